// Fixed-width texts, named store objects and typed vector views, checked
// against the store's own access routines on the same objects.
#include <cmath>
#include <cstring>
#include <complex>

#include "MemoryManager/JeveuxVector.h"
#include "jeveux/jeveux.h"
#include "objcore_support.h"
#include "shared_variables.h"

using objtest::attr;
using objtest::exists;

namespace {

class Views : public ::testing::Test {
  protected:
    void SetUp() override { objtest::ensure_run(); }
};

}  // namespace

TEST(JeveuxStringTest, CutPadCompareAndStrip) {
    const JeveuxString<8> cut("ABCDEFGHIJ"), pad("AB"), blank("");
    EXPECT_EQ(std::string(cut.data(), 8), "ABCDEFGH");
    EXPECT_EQ(std::string(pad.data(), 8), "AB      ");
    EXPECT_EQ(std::string(blank.data(), 8), std::string(8, ' '));
    // A short text equals the item padded with blanks; a long one its first N characters.
    const JeveuxString<32> four("MESH");
    EXPECT_TRUE(four == "MESH");
    EXPECT_TRUE(four == std::string("MESH") + std::string(28, ' '));
    EXPECT_FALSE(four == "MESHES");
    EXPECT_TRUE(JeveuxString<4>("ABCDEF") == "ABCDXY");
    EXPECT_EQ(JeveuxString<16>("TWO WORDS\t  ").rstrip(), "TWO WORDS");
    EXPECT_EQ(JeveuxString<8>("\t \n").rstrip(), "");
    EXPECT_EQ(JeveuxString<8>(std::string("A\0", 2)).rstrip(), std::string("A\0", 2));
    // One store value: same size and layout as the kernel's fixed texts.
    static_assert(sizeof(JeveuxString<24>[3]) == 3 * sizeof(K24));
    K24 kernel("SAME TEXT");
    EXPECT_EQ(std::memcmp(&kernel, JeveuxString<24>("SAME TEXT").data(), 24), 0);
}

TEST_F(Views, StoreObjectsByName) {
    {
        JeveuxObjectClass none("");
        EXPECT_FALSE(none.exists());
    }
    Int a = 0;
    wkvect("OBJ.OWNED", "G V I", 2, a);
    {
        JeveuxObjectClass one("OBJ.OWNED"), padded("OBJ.OWNED         ");
        EXPECT_TRUE(one.exists());
        EXPECT_TRUE(padded.exists());
        EXPECT_TRUE(jeveuxExists("OBJ.OWNED"));
        {
            JeveuxObjectClass other("OBJ.OWNED");
        }
        // Destroying either instance deleted the shared object.
        EXPECT_FALSE(one.exists());
    }
    // After the end of the store the destructor makes no store call.
    wkvect("OBJ.KEPT", "G V I", 2, a);
    register_sh_jeveux_status(0);
    { JeveuxObjectClass kept("OBJ.KEPT"); }
    register_sh_jeveux_status(1);
    EXPECT_TRUE(exists("OBJ.KEPT"));
    jedetr("OBJ.KEPT");
}

TEST_F(Views, ViewAndKernelShareTheValues) {
    JeveuxVectorReal none("VEC.NONE");
    EXPECT_EQ(none->size(), 0);
    EXPECT_EQ(none->capacity(), 0);
    EXPECT_TRUE(none->toVector().empty());
    EXPECT_EQ(none->getInformationParameter(), "");

    JeveuxVectorReal v("VEC.R", 3);
    EXPECT_EQ(attr("VEC.R", "LONMAX"), 3);
    EXPECT_EQ(attr("VEC.R", "LONUTI"), 3);
    EXPECT_EQ(objtest::text_attr("VEC.R", "CLAS").substr(0, 1), "G");
    EXPECT_EQ(objtest::text_attr("VEC.R", "TYPE").substr(0, 1), "R");
    // Written through the view, read by the kernel.
    v->updateValuePointer();
    (*v)[0] = 1.5;
    (*v)[2] = -2.0;
    jemarq();
    JvSpan<double> s;
    jeveuo("VEC.R", "E", s);
    EXPECT_EQ(s(1), 1.5);
    EXPECT_EQ(s(3), -2.0);
    // Written by the kernel, read through the view.
    s(2) = 7.25;
    jedema();
    EXPECT_EQ(v->toVector(), (std::vector<double>{1.5, 7.25, -2.0}));
    EXPECT_EQ(v->getInformationParameter().size(), 4u);

    // Texts: the kernel's K24 values are the view's items.
    JeveuxVectorChar24 t("VEC.K24", 2);
    t->updateValuePointer();
    (*t)[1] = JeveuxChar24("SECOND");
    Int a = 0;
    jeveuo("VEC.K24", "L", a);
    EXPECT_TRUE(zk24(a + 1) == "SECOND");
    EXPECT_TRUE(zk24(a) == "");
}

TEST_F(Views, GrowthAndLengths) {
    JeveuxVectorLong v("VEC.PUSH");
    std::vector<Int> capacities;
    for (long i = 1; i <= 15; ++i) {
        v->push_back(10 * i);
        if (capacities.empty() || capacities.back() != v->capacity()) capacities.push_back(v->capacity());
        if (i == 5) {
            EXPECT_EQ(attr("VEC.PUSH", "LONUTI"), 5);
            EXPECT_EQ(attr("VEC.PUSH", "LONMAX"), 6);
        }
    }
    EXPECT_EQ(capacities, (std::vector<Int>{2, 6, 14, 30}));
    const auto values = v->toVector();
    ASSERT_EQ(values.size(), 15u);
    for (long i = 0; i < 15; ++i) EXPECT_EQ(values[i], 10 * (i + 1));

    JeveuxVectorReal r("VEC.RESERVE");
    r->reserve(10);
    EXPECT_EQ(r->capacity(), 10);
    EXPECT_EQ(r->size(), 0);
    JeveuxVectorReal four("VEC.FOUR", std::vector<double>{1, 2, 3, 4});
    four->reserve(10);
    EXPECT_EQ(four->capacity(), 10);
    EXPECT_EQ(four->size(), 4);
    EXPECT_EQ(four->toVector(), (std::vector<double>{1, 2, 3, 4}));
    JeveuxVectorReal five("VEC.FIVE", std::vector<double>{1, 2, 3, 4, 5});
    five->resize(2);
    EXPECT_EQ(five->size(), 2);
    EXPECT_EQ(five->capacity(), 5);
    five->resize(7);
    EXPECT_EQ(five->capacity(), 7);
    EXPECT_EQ(five->slice(0, 2), (std::vector<double>{1, 2}));
}

TEST_F(Views, AssignmentsCopiesAndEquality) {
    JeveuxVectorLong v("VEC.ASSIGN", std::vector<long>{1, 2, 3});
    *v = std::vector<long>{};
    EXPECT_FALSE(exists("VEC.ASSIGN"));
    JeveuxVectorLong empty("VEC.EMPTY", std::vector<long>{});
    EXPECT_FALSE(exists("VEC.EMPTY"));

    // Deep copy: capacity, used length, values and label.
    JeveuxVectorReal src("VEC.SRC");
    src->reserve(10);
    for (double x : {1.0, 2.0, 3.0, 4.0}) src->push_back(x);
    src->setInformationParameter("ABCD");
    JeveuxVectorReal dst("VEC.DST", std::vector<double>{9.0});
    *dst = *src;
    EXPECT_EQ(attr("VEC.DST", "LONMAX"), 10);
    EXPECT_EQ(attr("VEC.DST", "LONUTI"), 4);
    EXPECT_EQ(dst->toVector(), (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(dst->getInformationParameter(), "ABCD");
    JeveuxVectorReal nothing("VEC.NOTHING");
    *dst = *nothing;
    EXPECT_FALSE(exists("VEC.DST"));
    // A copy onto an object of the same name keeps it.
    JeveuxVectorReal alias("VEC.SRC");
    *alias = *src;
    EXPECT_EQ(src->toVector(), (std::vector<double>{1, 2, 3, 4}));
    alias->deallocate();
    EXPECT_FALSE(exists("VEC.SRC"));

    // An existing object without used values is replaced, not refused.
    JeveuxVectorReal zero("VEC.ZERO");
    zero->reserve(3);
    *zero = std::vector<double>{5.0};
    EXPECT_EQ(zero->toVector(), (std::vector<double>{5.0}));
    *zero = 2.5;
    EXPECT_EQ(zero->toVector(), (std::vector<double>{2.5}));

    JeveuxVectorLong a("VEC.EQ.A", std::vector<long>{1, 2}), b("VEC.EQ.B", std::vector<long>{1, 2});
    JeveuxVectorLong c("VEC.EQ.C"), d("VEC.EQ.D");
    EXPECT_TRUE(*c == *d);
    EXPECT_TRUE(*a == *b);
    *b = std::vector<long>{1, 3};
    EXPECT_FALSE(*a == *b);
}

TEST_F(Views, UnloadedObjectsComeBackWithTheirValues) {
    JeveuxVectorReal v("VEC.UNLOAD", std::vector<double>{1.0, 2.0, 3.0});
    objtest::unload_released();
    EXPECT_EQ(objtest::text_attr("VEC.UNLOAD", "USAGE").substr(0, 1), "X");
    EXPECT_EQ(v->toVector(), (std::vector<double>{1.0, 2.0, 3.0}));
    // Values written through the view after a reload reach the base file:
    // they survive the next unloading.
    objtest::unload_released();
    // As in a command: what the view loads is released with the caller's mark.
    jemarq();
    *v *= 2.0;
    jedema();
    objtest::unload_released();
    EXPECT_EQ(objtest::text_attr("VEC.UNLOAD", "USAGE").substr(0, 1), "X");
    EXPECT_EQ(v->toVector(), (std::vector<double>{2.0, 4.0, 6.0}));
    jemarq();
    v->push_back(8.0);
    jedema();
    objtest::unload_released();
    EXPECT_EQ(objtest::text_attr("VEC.UNLOAD", "USAGE").substr(0, 1), "X");
    EXPECT_EQ(v->toVector(), (std::vector<double>{2.0, 4.0, 6.0, 8.0}));
    Int a = 0;
    jemarq();
    jeveuo("VEC.UNLOAD", "L", a);
    EXPECT_EQ(zr(a + 3), 8.0);
    jedema();
}

TEST_F(Views, ViewOutlivingItsObjectOrTheStore) {
    auto v = std::make_unique<JeveuxVectorReal>("VEC.GONE", 2);
    jedetr("VEC.GONE");
    EXPECT_EQ((*v)->size(), 0);
    v.reset();  // its object is gone: the delete request finds nothing
    JeveuxVectorReal kept("VEC.AFTER.END", 2);
    register_sh_jeveux_status(0);
    kept->deallocate();
    { JeveuxVectorReal copy("VEC.AFTER.END"); }
    register_sh_jeveux_status(1);
    EXPECT_TRUE(exists("VEC.AFTER.END"));
}

TEST_F(Views, MissingObjectIsTheStoresFatalMessage) {
    JeveuxVectorReal v("VEC.MISSING");
    EXPECT_MESSAGE_KEY(*v = 1.0, "JEVEUX_26");
    JeveuxVectorReal w("VEC.TWICE", 1);
    // The store refuses a second creation of the name.
    EXPECT_MESSAGE_KEY(w->allocate(2), "JEVEUX_10");
    EXPECT_EQ(attr("VEC.TWICE", "LONMAX"), 1);
}

TEST_F(Views, Arithmetic) {
    JeveuxVectorReal r("ARI.R", std::vector<double>{1.0, -1.0, 0.0});
    *r += *r;
    EXPECT_EQ(r->toVector(), (std::vector<double>{2.0, -2.0, 0.0}));
    *r -= *r;
    EXPECT_EQ(r->toVector(), (std::vector<double>{0.0, 0.0, 0.0}));
    *r = std::vector<double>{1.0, -1.0, 0.0};
    *r /= 0.0;
    const auto q = r->toVector();
    EXPECT_TRUE(std::isinf(q[0]) && q[0] > 0);
    EXPECT_TRUE(std::isinf(q[1]) && q[1] < 0);
    EXPECT_TRUE(std::isnan(q[2]));
    *r = std::vector<double>{2.0, 9.0};
    JeveuxVectorReal d("ARI.D", std::vector<double>{4.0, 3.0});
    *r /= *d;
    EXPECT_EQ(r->toVector(), (std::vector<double>{0.5, 3.0}));
    *r *= 4.0;
    EXPECT_EQ(r->toVector(), (std::vector<double>{2.0, 12.0}));

    // Values beyond the used length are not touched.
    JeveuxVectorLong i("ARI.I");
    i->reserve(4);
    for (long x : {1L, -2L, 3L}) i->push_back(x);
    i->updateValuePointer();
    (*i)[3] = 77;
    *i *= 2L;
    EXPECT_EQ(i->toVector(), (std::vector<long>{2, -4, 6}));
    EXPECT_EQ(i->slice(3, 1), (std::vector<long>{77}));
    JeveuxVectorLong j("ARI.J", std::vector<long>{1, 1, 1});
    *i += *j;
    EXPECT_EQ(i->toVector(), (std::vector<long>{3, -3, 7}));

    JeveuxVectorComplex c("ARI.C", std::vector<std::complex<double>>{{1, 2}, {3, -1}});
    *c *= std::complex<double>(0, 1);
    EXPECT_EQ(c->toVector(), (std::vector<std::complex<double>>{{-2, 1}, {1, 3}}));
    *c += *c;
    EXPECT_EQ(c->toVector(), (std::vector<std::complex<double>>{{-4, 2}, {2, 6}}));

    JeveuxVectorReal e1("ARI.E1", 0 + 1), e2("ARI.E2", 1);
    e1->setSize(0);
    e2->setSize(0);
    *e1 += *e2;
    EXPECT_EQ(e1->size(), 0);
}

using ViewsDeathTest = Views;

TEST_F(ViewsDeathTest, StopsOfTheViews) {
    EXPECT_OBJECT_LAYER_STOP("JeveuxVector VEC.NULLallocate null size", JeveuxVectorReal("VEC.NULL", 0));
    EXPECT_OBJECT_LAYER_STOP("Incompatible sizes: 3 vs 4", {
            JeveuxVectorReal a("DEATH.A", 3), b("DEATH.B", 4);
            *a += *b;
        });
    EXPECT_OBJECT_LAYER_STOP("Assertion failed: size == other.size\\(\\)", {
            JeveuxVectorReal a("DEATH.A", 3), b("DEATH.B", 4);
            *a /= *b;
        });
    EXPECT_OBJECT_LAYER_STOP("Assertion failed: n <= this->capacity\\(\\)", {
            JeveuxVectorReal a("DEATH.A", 3);
            a->setSize(4);
        });
    EXPECT_OBJECT_LAYER_STOP("Assertion failed: exists\\(\\)", JeveuxVectorReal("DEATH.NONE")->setSize(1));
}
