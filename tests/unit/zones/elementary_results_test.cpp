// Lists of elementary results: creation, growth by 10 slots, what is added
// and what is ignored, the empty elementary vector, and the scaling of an
// elementary result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../helpers/fatal_capture.h"
#include "calcul/elementary_results.h"
#include "jeveux/jeveux.h"
#include "utilitai/data_structures.h"
#include "zones_support.h"

using namespace zonetest;

namespace {

std::string n19(std::string_view n) { return std::string(K19(n).view()); }

// An elementary result with nbgrel groups; groups listed in values get a
// member of .RESL with those values, the others none.
void make_resuelem(const std::string& name, Int nbgrel, const std::vector<std::pair<Int, std::vector<double>>>& values) {
    const std::string r = n19(name);
    JvSpan<Int> desc;
    wkvect(r + ".DESC", "V V I", 2, desc);
    desc(2) = nbgrel;
    Int a = 0;
    wkvect(r + ".NOLI", "V V K24", 4, a);
    jecrec(r + ".RESL", "V V R", "NU", "DISPERSE", "VARIABLE", nbgrel);
    for (const auto& [g, v] : values) {
        jeecra(jexnum(r + ".RESL", g), "LONMAX", Int(v.size()));
        jecroc(jexnum(r + ".RESL", g));
        JvSpan<double> s;
        jeveuo(jexnum(r + ".RESL", g), "E", s);
        for (Int i = 1; i <= s.size(); ++i) s(i) = v[std::size_t(i - 1)];
    }
}

std::vector<std::string> list_of(const std::string& matvec) {
    const std::string relr = n19(matvec) + ".RELR";
    Int used = 0;
    jelira(relr, "LONUTI", used);
    JvSpan<K24> v;
    jeveuo(relr, "L", v);
    std::vector<std::string> out;
    for (Int i = 1; i <= used; ++i) out.emplace_back(v(i).trimmed());
    return out;
}

Int attr(const std::string& name, std::string_view a) {
    Int n = 0;
    jelira(name, a, n);
    return n;
}

class ElementaryResults : public ::testing::Test {
protected:
    static void SetUpTestSuite() { use_exception_mode(); }
    void SetUp() override { jemarq(); }
    void TearDown() override { jedema(); }
};

}  // namespace

TEST_F(ElementaryResults, ListGrowsAndKeepsOnlyExistingResults) {
    const std::string m = "ZMATEL";
    const std::string relr = n19(m) + ".RELR";
    reajre(m, " ", "G");
    EXPECT_EQ(attr(relr, "LONMAX"), 10);
    EXPECT_EQ(attr(relr, "LONUTI"), 0);
    K8 clas;
    jelira(relr, "CLAS", clas);
    EXPECT_EQ(clas.trimmed(), "G");
    reajre(m, " ", "V");  // nothing changes on an existing list
    EXPECT_EQ(attr(relr, "LONMAX"), 10);

    make_resuelem("ZRE1", 1, {{1, {1.0}}});
    JvSpan<double> vale;
    wkvect("ZCHNO              .VALE", "V V R", 1, vale);
    Int a = 0;
    wkvect("ZCHNO              .REFE", "V V K24", 4, a);
    std::vector<std::string> expected;
    // The 11th and 21st additions lengthen the list by 10.
    struct Step {
        const char* name;
        bool added;
    };
    for (int i = 1; i <= 21; ++i) {
        const Step s = i == 5 ? Step{"ZCHNO", true} : i == 7 ? Step{"ZNONE", false} : Step{"ZRE1", true};
        reajre(m, s.name, "V");
        if (s.added) expected.push_back(s.name);
        const Int n = Int(expected.size());
        EXPECT_EQ(attr(relr, "LONMAX"), n <= 10 ? 10 : n <= 20 ? 20 : 30) << i;
    }
    EXPECT_EQ(list_of(m), expected);
    JvSpan<K24> raw;
    jeveuo(relr, "L", raw);
    EXPECT_EQ(raw(1).view(), "ZRE1                    ");
    jelira(relr, "CLAS", clas);
    EXPECT_EQ(clas.trimmed(), "G");
    jedetr(relr);
}

TEST_F(ElementaryResults, EmptyVectorReplacesTheOldOne) {
    const std::string v = "ZVECEL";
    make_resuelem("ZRE2", 1, {{1, {1.0}}});
    vemare("V", v, "MODA");
    reajre(v, "ZRE2", "V");
    maveElemCreate("V", v, "MODB");
    EXPECT_FALSE(exists(n19("ZRE2") + ".DESC"));  // the old results are destroyed
    EXPECT_TRUE(list_of(v).empty());
    JvSpan<K24> rerr;
    jeveuo(n19(v) + ".RERR", "L", rerr);
    EXPECT_EQ(rerr(1).view(), "MODB                    ");
    EXPECT_KERNEL_ASSERT(maveElemCreate("V", v, " "), "model .ne. ' '");
    detrsd("VECT_ELEM", v);
}

TEST_F(ElementaryResults, ScalingTouchesComputedGroupsOnly) {
    make_resuelem("ZRE3", 3, {{1, {1.0, -2.0}}, {3, {4.0}}});
    multResuElem("ZRE3", -0.5);
    const std::string resl = n19("ZRE3") + ".RESL";
    JvSpan<double> g1, g3;
    jeveuo(jexnum(resl, 1), "L", g1);
    jeveuo(jexnum(resl, 3), "L", g3);
    EXPECT_EQ((std::vector<double>{g1(1), g1(2), g3(1)}), (std::vector<double>{-0.5, 1.0, -2.0}));
    detrsd("RESUELEM", "ZRE3");
    EXPECT_KERNEL_ASSERT(multResuElem("ZRE3", 2.0), "iret .ne. 0");
}
