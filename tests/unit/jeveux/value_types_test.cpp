// Every value type through vectors and collections: views and addresses,
// resizing, duplication, destruction.
#include <cstring>

#include "store_fixture.h"

using namespace jv;

namespace {

template <typename T> T value_of(int k);
template <> Int value_of<Int>(int k) { return 1000 + k; }
template <> Int4 value_of<Int4>(int k) { return -k; }
template <> double value_of<double>(int k) { return 0.5 * k; }
template <> Complex value_of<Complex>(int k) { return Complex(k, -k); }
template <> bool value_of<bool>(int k) { return k % 2 == 1; }
template <typename T> T text_value(int k) { return T("V" + std::to_string(k)); }
template <> K8 value_of<K8>(int k) { return text_value<K8>(k); }
template <> K16 value_of<K16>(int k) { return text_value<K16>(k); }
template <> K24 value_of<K24>(int k) { return text_value<K24>(k); }
template <> K32 value_of<K32>(int k) { return text_value<K32>(k); }
template <> K80 value_of<K80>(int k) { return text_value<K80>(k); }

template <typename T>
bool same(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, K8> || std::is_same_v<T, K16> || std::is_same_v<T, K24> ||
                  std::is_same_v<T, K32> || std::is_same_v<T, K80>)
        return a.view() == b.view();
    else
        return a == b;
}

// Element of the reference array of T at address a.
template <typename T>
T& at(Int a) {
    void* p = nullptr;
    jgetptc(a, p, JvTypeOf<T>::arr);
    return *static_cast<T*>(p);
}

}  // namespace

template <typename T>
class ValueTypeTest : public ::testing::Test {
protected:
    void SetUp() override {
        jvtest::ensure_store();
        jemarq();
    }
    void TearDown() override {
        jedetc(" ", "&&VT", 1);
        jedema();
    }
    static std::string key(char cls, char genre) {
        return std::string(1, cls) + " " + genre + " " + std::string(JvTypeOf<T>::text);
    }
};

using AllTypes = ::testing::Types<Int, Int4, double, Complex, bool, K8, K16, K24, K32, K80>;
TYPED_TEST_SUITE(ValueTypeTest, AllTypes);

TYPED_TEST(ValueTypeTest, VectorViewAddressResizeAndCopy) {
    using T = TypeParam;
    JvSpan<T> v;
    wkvect("&&VT.VEC", this->key('V', 'V'), 5, v);
    for (int k = 1; k <= 5; ++k) v(k) = value_of<T>(k);
    Int a = 0;
    jeveuo("&&VT.VEC", "L", a);
    EXPECT_TRUE(same(at<T>(a + 4), value_of<T>(5)));
    juveca("&&VT.VEC", 8);
    jeveuo("&&VT.VEC", "L", v);
    EXPECT_EQ(v.size(), 8);
    EXPECT_TRUE(same(v(5), value_of<T>(5)));
    jedupo("&&VT.VEC", "G", "&&VT.COPY", false);
    JvSpan<T> w;
    jeveuo("&&VT.COPY", "L", w);
    EXPECT_TRUE(same(w(3), value_of<T>(3)));
    jerazo("&&VT.COPY", 1, 3);
    jeveuo("&&VT.COPY", "L", w);
    EXPECT_TRUE(same(w(3), T{}));
    jedetr("&&VT.COPY");
    Int iret = 1;
    jeexin("&&VT.COPY", iret);
    EXPECT_EQ(iret, 0);
}

TYPED_TEST(ValueTypeTest, DispersedNamedAndContiguousNumbered) {
    using T = TypeParam;
    jecrec("&&VT.DIS", this->key('V', 'V'), "NO", "DISPERSE", "VARIABLE", 2);
    for (int m = 1; m <= 2; ++m) {
        const std::string nm = "M" + std::to_string(m);
        Int a = 0;
        jucroc("&&VT.DIS", nm, 0, m + 1, a);
        JvSpan<T> v;
        jeveuo(jexnom("&&VT.DIS", nm), "E", v);
        EXPECT_EQ(v.size(), m + 1);
        v(m + 1) = value_of<T>(m);
    }
    JvSpan<T> v;
    jeveuo(jexnum("&&VT.DIS", 2), "L", v);
    EXPECT_TRUE(same(v(3), value_of<T>(2)));
    constexpr bool contig_ok = !std::is_same_v<T, K32> && !std::is_same_v<T, K80>;
    if constexpr (contig_ok) {
        jecrec("&&VT.CON", this->key('V', 'V'), "NU", "CONTIG", "VARIABLE", 3);
        jeecra("&&VT.CON", "LONT", 6);
        for (int m = 1; m <= 3; ++m) {
            jecroc(jexnum("&&VT.CON", m));
            jeecra(jexnum("&&VT.CON", m), "LONMAX", m);
            jeveuo(jexnum("&&VT.CON", m), "E", v);
            v(m) = value_of<T>(10 * m);
        }
        Int whole = 0;
        jeveuo("&&VT.CON", "L", whole);
        EXPECT_TRUE(same(at<T>(whole + 5), value_of<T>(30)));  // last value of member 3
        EXPECT_TRUE(same(at<T>(whole + 2), value_of<T>(20)));
    }
    jedetr("&&VT.DIS");
    Int iret = 1;
    jeexin("&&VT.DIS", iret);
    EXPECT_EQ(iret, 0);
}
