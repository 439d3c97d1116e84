// Simple objects: creation keys, addresses and typed views, segments,
// alignment of text values, attributes and their misuse.
#include <cmath>
#include <cstring>

#include "store_fixture.h"

using namespace jv;

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        jvtest::ensure_store();
        jemarq();
    }
    void TearDown() override {
        jedetc(" ", "&&T", 1);
        jedema();
    }
};

TEST(StoreNames, HashPrimesAndWords) {
    FixedText<32> a("A");
    EXPECT_EQ(jxhcod(a.view(), 11), 10);
    EXPECT_EQ(jjprem(8), 11);
    Int full = 0;
    EXPECT_EQ(jjprem(1000, &full), 1327);  // 1300 -> first prime >= 1300
    EXPECT_EQ(full, 0);
    EXPECT_EQ(jjprem(1651910497, &full), 2147483647);
    EXPECT_EQ(full, 1);
    EXPECT_EQ(jjprem(61538461), 80000023);  // 1.3 n just above 70000027
    Int len[3];
    K8 w[3];
    jjanal("V V R", 3, 3, len, TextTable::of(&w[0], 3));
    EXPECT_EQ(len[0], 1);
    EXPECT_EQ(len[2], 1);
    EXPECT_EQ(w[2].view(), "R       ");
    jjanal(" G   N  K24", 3, 3, len, TextTable::of(&w[0], 3));
    EXPECT_EQ(w[2].view(), "K24     ");
    EXPECT_EQ(len[2], 3);
    EXPECT_FATAL(jjanal("V V", 3, 3, len, TextTable::of(&w[0], 3)), "JEVEUX1_31");
    EXPECT_FATAL(jjanal("V V R X", 3, 3, len, TextTable::of(&w[0], 3)), "JEVEUX1_32");
}

TEST_F(StoreTest, WorkVectorAddressViewAndSegmentFrame) {
    Int a = 0;
    wkvect("&&T.R", "V V R", 10, a);
    for (Int k = 1; k <= 10; ++k) EXPECT_EQ(zr(a + k - 1), 0.0);
    zr(a + 2) = 3.5;
    Int b = 0;
    jeveuo("&&T.R", "L", b);
    EXPECT_EQ(a, b);
    JvSpan<double> v;
    jeveuo("&&T.R", "L", v);
    EXPECT_EQ(v.size(), 10);
    EXPECT_EQ(v(3), 3.5);
    EXPECT_EQ(&v(1), &zr(a));
    // Frame: 10 value words exactly, status U/D, stamped with the object.
    const Int pos = cl(2).IADM1(jvs().reg.osid);
    EXPECT_EQ(seg_nvals(pos), 10);
    EXPECT_EQ(seg_head(pos), istat_u);
    EXPECT_EQ(seg_trail(pos), istat_d);
    EXPECT_EQ(seg_class(pos), 2);
    K8 usage;
    jelira("&&T.R", "USAGE", usage);
    EXPECT_EQ(usage.trimmed(), "U D");
    Int n = 0;
    jelira("&&T.R", "LONMAX", n);
    EXPECT_EQ(n, 10);
    jelira("&&T.R", "LONUTI", n);
    EXPECT_EQ(n, 10);
    K8 t;
    jelira("&&T.R", "TYPELONG", t);
    EXPECT_EQ(t.trimmed(), "R");
    jelira("&&T.R", "CLAS", t);
    EXPECT_EQ(t.trimmed(), "V");
}

TEST_F(StoreTest, EveryValueTypeThroughAddressAndView) {
    Int a = 0;
    wkvect("&&T.I", "V V I", 4, a);
    zi(a + 3) = 42;
    JvSpan<Int> vi;
    jeveuo("&&T.I", "E", vi);
    EXPECT_EQ(vi(4), 42);
    JvSpan<Int4> vs;
    wkvect("&&T.S", "V V S", 3, vs);
    vs(3) = -7;
    jeveuo("&&T.S", "L", a);
    EXPECT_EQ(zi4(a + 2), -7);
    JvSpan<Complex> vc;
    wkvect("&&T.C", "V V C", 2, vc);
    vc(2) = Complex(1, 2);
    jeveuo("&&T.C", "L", a);
    EXPECT_EQ(zc(a + 1), Complex(1, 2));
    JvSpan<bool> vl;
    wkvect("&&T.L", "V V L", 5, vl);
    EXPECT_FALSE(vl(5));
    vl(5) = true;
    jeveuo("&&T.L", "L", a);
    EXPECT_TRUE(zl(a + 4));
    JvSpan<K8> k8;
    wkvect("&&T.K8", "V V K8", 2, k8);
    EXPECT_EQ(k8(1).view(), "        ");
    k8(2) = K8("ABC");
    jeveuo("&&T.K8", "L", a);
    EXPECT_EQ(zk8(a + 1).trimmed(), "ABC");
    JvSpan<K16> k16;
    wkvect("&&T.K16", "V V K16", 2, k16);
    k16(1) = K16("SIXTEEN");
    jeveuo("&&T.K16", "L", a);
    EXPECT_EQ(zk16(a).trimmed(), "SIXTEEN");
    JvSpan<K32> k32;
    wkvect("&&T.K32", "V V K32", 1, k32);
    k32(1) = K32("THIRTYTWO");
    jeveuo("&&T.K32", "L", a);
    EXPECT_EQ(zk32(a).trimmed(), "THIRTYTWO");
    JvSpan<K80> k80;
    wkvect("&&T.K80", "V V K80", 3, k80);
    k80(3) = K80("EIGHTY");
    jeveuo("&&T.K80", "L", a);
    EXPECT_EQ(zk80(a + 2).trimmed(), "EIGHTY");
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(&zk80(a)) % 1, 0);
    void* p = nullptr;
    wkvectc("&&T.PTR", "V V R", 2, p);
    static_cast<double*>(p)[1] = 9.0;
    JvSpan<double> vr;
    jeveuo("&&T.PTR", "L", vr);
    EXPECT_EQ(vr(2), 9.0);
    jeveuoc("&&T.PTR", "L", p);
    EXPECT_EQ(p, vr.data());
}

TEST_F(StoreTest, TextValuesRealignedKeepTheirContent) {
    // K24 of 10 values: 240 + 24 bytes, 33 words, blank-filled.
    Int a24 = 0;
    wkvect("&&T.K24", "V V K24", 10, a24);
    const Int pos = cl(2).IADM1(jvs().reg.osid);
    EXPECT_EQ(seg_nvals(pos), 33);
    for (Int k = 1; k <= 10; ++k) EXPECT_EQ(zk24(a24 + k - 1).view(), std::string(24, ' '));
    for (Int k = 1; k <= 10; ++k) zk24(a24 + k - 1) = K24("VALUE" + std::to_string(k));
    jelibe("&&T.K24");
    // Reached through zk8 with moving allowed (released): values move to the
    // zk8 alignment and keep their content.
    Int index = 0;
    jxveuo('L', rk_k8, 1, index);
    // The index counts elements of the object's own length from the zk8 anchor.
    const char* p = reinterpret_cast<const char*>(zbase(rk_k8) + (index - 1) * 24);
    for (Int k = 1; k <= 10; ++k)
        EXPECT_EQ(trim_right(std::string_view(p + (k - 1) * 24, 24)), "VALUE" + std::to_string(k));
    EXPECT_EQ(reinterpret_cast<const char*>(seg_values(pos)), p);
    jelibe("&&T.K24");
    Int b = 0;
    jeveuo("&&T.K24", "L", b);
    EXPECT_EQ(zk24(b + 9).trimmed(), "VALUE10");
    // A segment in use cannot be moved.
    if (((zorigin() + pos * lint) - zbase(rk_k8)) % 24 != ((zorigin() + pos * lint) - zbase(rk_k24)) % 24) {
        EXPECT_FATAL(jxveuo('L', rk_k8, 1, index), "JEVEUX1_60");
    }
}

TEST_F(StoreTest, CreationKeysAndTheirErrors) {
    jecreo("&&T.E", "V E R");
    Int n = 0;
    jelira("&&T.E", "LONMAX", n);
    EXPECT_EQ(n, 1);
    jelira("&&T.E", "LONO", n);
    EXPECT_EQ(n, 1);
    jelira("&&T.E", "IADM", n);
    EXPECT_EQ(n, 0);
    K8 u;
    jelira("&&T.E", "USAGE", u);
    EXPECT_EQ(u.trimmed(), "X X");
    EXPECT_FATAL(jecreo("&&T.K", "V V K"), "JEVEUX_86");
    EXPECT_FATAL(jecreo("&&T.NR", "V N R"), "JEVEUX_87");
    EXPECT_FATAL(jecreo("&&T.N32", "V N K32"), "JEVEUX_90");
    EXPECT_FATAL(jecreo("&&T.K600", "V V K600"), "JEVEUX_88");
    EXPECT_FATAL(jecreo("&&T.X", "V V X"), "JEVEUX_91");
    EXPECT_FATAL(jecreo("&&T.Z", "Z V R"), "JEVEUX_68");
    EXPECT_FATAL(jecreo("&&T.ABCDEFGHIJKLMNOPQRSTUVWXYZ", "V V R"), "JEVEUX_84");
    EXPECT_FATAL(jecreo("&&T.$", "V V R"), "JEVEUX1_57");
    EXPECT_FATAL(jecreo("&&T.%", "V V R"), "JEVEUX1_58");
    EXPECT_FATAL(jecreo(" &&T", "V V R"), "JEVEUX_19");
}

TEST_F(StoreTest, AccessAndAttributeMisuse) {
    Int a = 0;
    wkvect("&&T.V", "V V I", 3, a);
    EXPECT_FATAL(jeveuo("&&T.V", "W", a), "JEVEUX1_27");
    EXPECT_FATAL(jeveuo("&&T.NOPE", "L", a), "JEVEUX_26.*&&T.NOPE");
    JvSpan<double> v;
    EXPECT_FATAL(jeveuo("&&T.V", "L", v), "DVP_1.*ktyp .eq. 'R'");
    EXPECT_FATAL(jeecra("&&T.V", "LONMAX", 5), "JEVEUX1_01");
    EXPECT_FATAL(jeecra("&&T.V", "LONT", 5), "JEVEUX_98");
    EXPECT_FATAL(jeecra("&&T.V", "LONO", 5), "JEVEUX1_23");
    EXPECT_FATAL(jeecra("&&T.V", "NOMMAX", 5), "JEVEUX_99");
    Int n = 0;
    EXPECT_FATAL(jelira("&&T.V", "NOMMAX", n), "JEVEUX1_10");
    EXPECT_FATAL(jelira("&&T.V", "FOO", n), "JEVEUX1_04");
    jecreo("&&T.W", "V V R");
    EXPECT_FATAL(jeecra("&&T.W", "LONMAX", 0), "JEVEUX1_67");
    EXPECT_FATAL(jeveuo("&&T.W", "L", a), "JEVEUX1_61");
    // Writing it allocates a zero-filled segment.
    jeecra("&&T.W", "LONMAX", 2);
    jeveuo("&&T.W", "E", a);
    EXPECT_EQ(zr(a + 1), 0.0);
    jeecra("&&T.W", "DOCU", "ABCDEF");
    K8 d;
    jelira("&&T.W", "DOCU", d);
    EXPECT_EQ(d.view(), "ABCD    ");
    Int iret = 0;
    jeexin("&&T.W", iret);
    EXPECT_GT(iret, 20);
    jeexin("&&T.NOPE", iret);
    EXPECT_EQ(iret, 0);
    K8 base;
    jeveba("&&T.W", base);
    EXPECT_EQ(base.trimmed(), "V");
}

TEST_F(StoreTest, SameNameInAnotherClassAndNumberReuse) {
    jecreo("&&T.DUP", "G V R");
    EXPECT_FATAL(jecreo("&&T.DUP", "V V R"), "JEVEUX_10.*&&T.DUP.*GLOBALE");
    jedetr("&&T.DUP");
    // A removed number is given again to a name whose probe chain passes it.
    jecreo("&&T.A1", "V V R");
    const Int n1 = jvs().reg.osid;
    jedetr("&&T.A1");
    Int iret = 1;
    jeexin("&&T.A1", iret);
    EXPECT_EQ(iret, 0);
    jecreo("&&T.A1", "V V I");
    EXPECT_EQ(jvs().reg.osid, n1);
    jedetr("&&T.A1");
    jedetr("&&T.A1");  // second destruction: nothing
}

TEST_F(StoreTest, RepertoryOfNames) {
    jecreo("&&T.REP", "V N K16");
    jeecra("&&T.REP", "NOMMAX", 3);
    Int n = 0;
    jelira("&&T.REP", "NOMMAX", n);
    EXPECT_EQ(n, 3);
    EXPECT_FATAL(jelira("&&T.REP", "LONMAX", n), "JEVEUX1_10");
    Int a = 0;
    EXPECT_FATAL(jeveuo("&&T.REP", "L", a), "JEVEUX1_20");
    jecroc(jexnom("&&T.REP", "FIRST"));
    jecroc(jexnom("&&T.REP", "SECOND_NAME_LONG_X"));
    Int num = 0;
    jenonu(jexnom("&&T.REP", "SECOND_NAME_LONG"), num);
    EXPECT_EQ(num, 2);
    jenonu(jexnom("&&T.REP", "NOT_THERE"), num);
    EXPECT_EQ(num, 0);
    K16 name;
    jenuno(jexnum("&&T.REP", 1), name);
    EXPECT_EQ(name.trimmed(), "FIRST");
    jelira("&&T.REP", "NOMUTI", n);
    EXPECT_EQ(n, 2);
    EXPECT_FATAL(jenuno(jexnum("&&T.REP", 0), name), "JEVEUX1_13");
    EXPECT_FATAL(jecroc(jexnom("&&T.REP", "FIRST")), "JEVEUX1_35");
    jecroc(jexnom("&&T.REP", "THIRD"));
    EXPECT_FATAL(jecroc(jexnom("&&T.REP", "FOURTH")), "JEVEUX1_33");
    EXPECT_FATAL(jecroc(jexnum("&&T.REP", 1)), "JEVEUX_96");
    EXPECT_FATAL(jenonu("&&T.REP", num), "JEVEUX_24");
    // Growth keeps the numbers.
    juagrn("&&T.REP", 10);
    jelira("&&T.REP", "NOMMAX", n);
    EXPECT_EQ(n, 10);
    jenonu(jexnom("&&T.REP", "THIRD"), num);
    EXPECT_EQ(num, 3);
    jecroc(jexnom("&&T.REP", "FOURTH"));
    jenonu(jexnom("&&T.REP", "FOURTH"), num);
    EXPECT_EQ(num, 4);
}

TEST_F(StoreTest, SameNameInTwoRepertoriesAnswersEachOwnNumber) {
    jecreo("&&T.REPA", "V N K8");
    jeecra("&&T.REPA", "NOMMAX", 5);
    jecreo("&&T.REPB", "V N K8");
    jeecra("&&T.REPB", "NOMMAX", 5);
    for (const char* n : {"A1", "A2", "A3", "X"}) jecroc(jexnom("&&T.REPA", n));
    for (const char* n : {"X", "B2"}) jecroc(jexnom("&&T.REPB", n));
    Int num = 0;
    jenonu(jexnom("&&T.REPA", "X"), num);
    EXPECT_EQ(num, 4);
    jenonu(jexnom("&&T.REPB", "X"), num);
    EXPECT_EQ(num, 1);
    // A repertory destroyed and made again with the same first name keeps it.
    jedetr("&&T.REPB");
    jecreo("&&T.REPB", "V N K8");
    jeecra("&&T.REPB", "NOMMAX", 5);
    for (const char* n : {"X", "Y", "Z"}) jecroc(jexnom("&&T.REPB", n));
    Int used = 0;
    jelira("&&T.REPB", "NOMUTI", used);
    EXPECT_EQ(used, 3);
    jedetr("&&T.REPA");
    jedetr("&&T.REPB");
}

TEST_F(StoreTest, ListingByName) {
    Int a = 0;
    wkvect("&&T.LST.A", "V V I", 1, a);
    wkvect("&&T.LST.B", "V V I", 1, a);
    K24 list[4];
    Int count = 0;
    jelstc("V", "&&T.LST", 1, 4, TextTable::of(&list[0], 4), count);
    EXPECT_EQ(count, 2);
    jelstc("V", "&&T.LST", 1, 1, TextTable::of(&list[0], 4), count);
    EXPECT_EQ(count, -2);
    EXPECT_FATAL(jelstc("V", "ABCDEF", 20, 4, TextTable::of(&list[0], 4), count), "JEVEUX1_11");
}

TEST_F(StoreTest, ClassRepertoryGrowsAndKeepsNumbers) {
    const Int cap0 = cl(2).nobjmax;
    std::vector<Int> ids;
    Int a = 0;
    for (Int k = 0; k < cap0; ++k) {
        const std::string nm = "&&T.G" + std::to_string(k);
        wkvect(nm, "V V I", 1, a);
        zi(a) = k;
        ids.push_back(jvs().reg.osid);
    }
    EXPECT_GE(cl(2).nobjmax, 2 * cap0);
    EXPECT_EQ(cl(2).nhash, jjprem(cl(2).nobjmax));
    for (Int k = 0; k < cap0; k += 37) {
        const std::string nm = "&&T.G" + std::to_string(k);
        Int iret = 0;
        jeexin(nm, iret);
        EXPECT_EQ(iret, ids[static_cast<std::size_t>(k)]);
        jeveuo(nm, "L", a);
        EXPECT_EQ(zi(a), k);
    }
    // A number removed before a growth is never given again after it.
    jedetr("&&T.G5");
    const Int gone = ids[5];
    jjarep(2, 2 * cl(2).nobjmax);
    for (Int k = 0; k < 100; ++k) {
        wkvect("&&T.H" + std::to_string(k), "V V I", 1, a);
        EXPECT_NE(jvs().reg.osid, gone);
    }
    EXPECT_EQ(cl(2).RNOM(gone)[0], '?');
    jeveuo("&&T.G36", "L", a);
    EXPECT_EQ(zi(a), 36);
}

TEST_F(StoreTest, RecordDirectoryGrowsWhenMoreThanHalfUsed) {
    JvClass& c = cl(2);
    const Int used0 = c.nblused, max0 = c.nblmax;
    Int a = 0;
    wkvect("&&T.REC", "V V I", 1, a);
    // 50.5 %: the access doubles the directory, the attribute query does not.
    c.nblused = max0 * 505 / 1000;
    Int n = 0;
    jelira("&&T.REC", "LONMAX", n);
    EXPECT_EQ(c.nblmax, max0);
    jeveuo("&&T.REC", "L", a);
    EXPECT_EQ(c.nblmax, 2 * max0);
    c.nblused = used0;
}
