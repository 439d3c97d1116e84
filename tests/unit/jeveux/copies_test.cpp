// Duplication, growth, resizing and zeroing.
#include <cmath>
#include <limits>

#include "store_fixture.h"

using namespace jv;

class CopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        jvtest::ensure_store();
        jemarq();
    }
    void TearDown() override {
        jedetc(" ", "&&D", 1);
        jedema();
    }
};

TEST_F(CopyTest, DuplicateSimpleObjectKeepsValuesAndLeavesSource) {
    JvSpan<double> v;
    wkvect("&&D.SRC", "V V R", 4, v);
    v(4) = 2.5;
    jeecra("&&D.SRC", "DOCU", "ABCD");
    jeecra("&&D.SRC", "LONUTI", 3);
    jelibe("&&D.SRC");
    jedupo("&&D.SRC", "G", "&&D.DST", false);
    K8 u;
    jelira("&&D.SRC", "USAGE", u);
    EXPECT_EQ(u.trimmed(), "X D");
    jelira("&&D.DST", "USAGE", u);
    EXPECT_EQ(u.trimmed(), "X D");
    jelira("&&D.DST", "CLAS", u);
    EXPECT_EQ(u.trimmed(), "G");
    jelira("&&D.DST", "DOCU", u);
    EXPECT_EQ(u.trimmed(), "ABCD");
    Int n = 0;
    jelira("&&D.DST", "LONUTI", n);
    EXPECT_EQ(n, 3);
    JvSpan<double> w;
    jeveuo("&&D.DST", "L", w);
    EXPECT_EQ(w.size(), 4);
    EXPECT_EQ(w(4), 2.5);
    // jedup1 of a missing name does nothing; jedupc renames by text.
    jedup1("&&D.MISSING", "V", "&&D.OTHER");
    Int iret = 0;
    jeexin("&&D.OTHER", iret);
    EXPECT_EQ(iret, 0);
    jedupc("V", "&&D.SRC", 1, "V", "&&D.CPY", false);
    jeveuo("&&D.CPY", "L", w);
    EXPECT_EQ(w(4), 2.5);
    EXPECT_FATAL(jedupc("V", "&&D.S", 1, "V", "&&D.XY", false), "JEVEUX_93");
    EXPECT_FATAL(jedupc("V", "&&D.S", 1, "V", "&&D.S", false), "JEVEUX_94");
    EXPECT_FATAL(jedupc("V", "&&D.S", 21, "V", "&&D.T", false), "JEVEUX_92");
}

TEST_F(CopyTest, DuplicateDispersedCollectionAndGrowIt) {
    jecrec("&&D.COL", "V V I", "NO", "DISPERSE", "VARIABLE", 3);
    for (Int k = 1; k <= 3; ++k) {
        Int a = 0;
        jucroc("&&D.COL", "M" + std::to_string(k), 0, k, a);
        zi(a + k - 1) = 10 * k;
    }
    jedupo("&&D.COL", "V", "&&D.COL2", false);
    JvSpan<Int> v;
    jeveuo(jexnom("&&D.COL2", "M3"), "L", v);
    EXPECT_EQ(v.size(), 3);
    EXPECT_EQ(v(3), 30);
    Int num = 0;
    jenonu(jexnom("&&D.COL2", "M2"), num);
    EXPECT_EQ(num, 2);
    jeagco("&&D.COL", "&&D.BIG", 10, 0, "V");
    Int n = 0;
    jelira("&&D.BIG", "NMAXOC", n);
    EXPECT_EQ(n, 10);
    jelira("&&D.BIG", "NUTIOC", n);
    EXPECT_EQ(n, 3);
    jenonu(jexnom("&&D.BIG", "M2"), num);
    EXPECT_EQ(num, 2);
    jeveuo(jexnom("&&D.BIG", "M2"), "L", v);
    EXPECT_EQ(v(2), 20);
    jecroc(jexnom("&&D.BIG", "M4"));
    jeecra(jexnom("&&D.BIG", "M4"), "LONMAX", 5);
    jeveuo(jexnom("&&D.BIG", "M4"), "E", v);
    EXPECT_EQ(v.size(), 5);
    EXPECT_FATAL(jeagco("&&D.COL", "&&D.SMALL", 2, 0, "V"), "nmax .le. nbocnw");
}

TEST_F(CopyTest, CompactContiguousCollection) {
    jecrec("&&D.CC", "V V R", "NU", "CONTIG", "VARIABLE", 2);
    jeecra("&&D.CC", "LONT", 20);
    for (Int k = 1; k <= 2; ++k) {
        jecroc(jexnum("&&D.CC", k));
        jeecra(jexnum("&&D.CC", k), "LONMAX", 2 * k);
        JvSpan<double> v;
        jeveuo(jexnum("&&D.CC", k), "E", v);
        v(2) = double(k);
    }
    jeccta("&&D.CC");
    Int n = 0;
    jelira("&&D.CC", "LONT", n);
    EXPECT_EQ(n, 7);  // LONCUM(m + 1): 1, 3, 7
    JvSpan<double> v;
    jeveuo(jexnum("&&D.CC", 2), "L", v);
    EXPECT_EQ(v.size(), 4);
    EXPECT_EQ(v(2), 2.0);
}

TEST_F(CopyTest, ResizeVectors) {
    JvSpan<Int> v;
    wkvect("&&D.RES", "V V I", 5, v);
    for (Int k = 1; k <= 5; ++k) v(k) = k;
    jeecra("&&D.RES", "LONUTI", 4);
    juveca("&&D.RES", 3);
    Int n = 0;
    jelira("&&D.RES", "LONMAX", n);
    EXPECT_EQ(n, 3);
    jelira("&&D.RES", "LONUTI", n);
    EXPECT_EQ(n, 3);
    jeveuo("&&D.RES", "L", v);
    EXPECT_EQ(v(3), 3);
    JvSpan<bool> l;
    wkvect("&&D.LOG", "V V L", 2, l);
    l(1) = true;
    l(2) = true;
    juveca("&&D.LOG", 6);
    jeveuo("&&D.LOG", "L", l);
    EXPECT_TRUE(l(2));
    EXPECT_FALSE(l(6));
    EXPECT_FATAL(juveca("&&D.LOG", 0), "long .gt. 0");
}

TEST_F(CopyTest, ZeroingAndEmptyValues) {
    JvSpan<K24> k;
    wkvect("&&D.K24", "V V K24", 5, k);
    for (Int i = 1; i <= 5; ++i) k(i) = K24("X");
    jerazo("&&D.K24", 3, 2);
    jeveuo("&&D.K24", "L", k);
    EXPECT_EQ(k(1).trimmed(), "X");
    EXPECT_EQ(k(2).trimmed(), "");
    EXPECT_EQ(k(4).trimmed(), "");
    EXPECT_EQ(k(5).trimmed(), "X");
    JvSpan<double> r;
    wkvect("&&D.NAN", "V V R", 3, r);
    r(1) = std::numeric_limits<double>::max();
    r(2) = 1.0;
    r(3) = std::numeric_limits<double>::quiet_NaN();
    juvinn("&&D.NAN");
    jeveuo("&&D.NAN", "L", r);
    EXPECT_TRUE(std::isnan(r(1)));
    EXPECT_EQ(r(2), 1.0);
    EXPECT_TRUE(std::isnan(r(3)));
    jecrec("&&D.CZ", "V V I", "NU", "CONTIG", "CONSTANT", 3);
    jeecra("&&D.CZ", "LONMAX", 2);
    Int a = 0;
    jeveuo("&&D.CZ", "E", a);
    for (Int i = 0; i < 6; ++i) zi(a + i) = 7;
    jecroc(jexnum("&&D.CZ", 1));
    jecroc(jexnum("&&D.CZ", 2));
    jerazo(jexnum("&&D.CZ", 2), 2, 1);
    jeveuo("&&D.CZ", "L", a);
    EXPECT_EQ(zi(a + 1), 7);
    EXPECT_EQ(zi(a + 2), 0);
    EXPECT_EQ(zi(a + 3), 0);
    EXPECT_EQ(zi(a + 4), 7);
}

TEST_F(CopyTest, SourcesOnDiskOnly) {
    JvSpan<double> v;
    wkvect("&&D.DISK", "V V R", 3, v);
    v(3) = 8.5;
    jecrec("&&D.DCOL", "V V I", "NU", "DISPERSE", "VARIABLE", 3);
    for (Int k = 1; k <= 3; ++k) {
        Int a = 0;
        jucroc("&&D.DCOL", " ", k, 2, a);
        zi(a + 1) = k;
    }
    jedema();
    Int freed = 0;
    jjldyn(1, -1, freed);  // written to the volatile base, memory given back
    jemarq();
    Int iadm = 1, iadd = 0;
    jelira("&&D.DISK", "IADM", iadm);
    jelira("&&D.DISK", "IADD", iadd);
    ASSERT_EQ(iadm, 0);
    ASSERT_GT(iadd, 0);
    jedupo("&&D.DISK", "V", "&&D.DISK2", false);
    jelira("&&D.DISK", "IADM", iadm);
    EXPECT_EQ(iadm, 0);  // the source stays on disk
    jeveuo("&&D.DISK2", "L", v);
    EXPECT_EQ(v(3), 8.5);
    // One member back in memory, the others on disk only.
    Int am = 0;
    jeveuo(jexnum("&&D.DCOL", 2), "L", am);
    jedupo("&&D.DCOL", "V", "&&D.DCOL2", false);
    for (Int k = 1; k <= 3; ++k) {
        JvSpan<Int> w;
        jeveuo(jexnum("&&D.DCOL2", k), "L", w);
        EXPECT_EQ(w(2), k);
    }
    const Int nfreed0 = cl(2).nfreed;
    jedetr("&&D.DCOL");
    EXPECT_GE(cl(2).nfreed - nfreed0, 3);  // every member's disk place
}
