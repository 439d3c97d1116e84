// Mark levels: release of what was put in use under a level, nesting,
// objects kept for the run, the 200-level limit and unbalanced closing.
#include "store_fixture.h"

using namespace jv;

namespace {
std::string usage(std::string_view name) {
    K8 u;
    jelira(name, "USAGE", u);
    return std::string(u.trimmed());
}
}  // namespace

class MarkTest : public ::testing::Test {
protected:
    void SetUp() override { jvtest::ensure_store(); }
    void TearDown() override { jedetc(" ", "&&M", 1); }
};

TEST_F(MarkTest, LevelReleasesWhatItPinned) {
    Int level0 = 0;
    jevema(level0);
    jemarq();
    const Int used0 = jvs().mk.objlistused;
    jemarq();
    jedema();
    EXPECT_EQ(jvs().mk.objlistused, used0);
    Int a = 0;
    wkvect("&&M.A", "V V R", 3, a);
    zr(a) = 1.5;
    EXPECT_EQ(usage("&&M.A"), "U D");
    jemarq();
    jeveuo("&&M.A", "L", a);  // already in use: stays on level 1
    jecreo("&&M.B", "V V I");
    jeecra("&&M.B", "LONMAX", 2);
    Int b = 0;
    jeveuo("&&M.B", "E", b);
    jedema();
    EXPECT_EQ(usage("&&M.A"), "U D");
    EXPECT_EQ(usage("&&M.B"), "X D");
    jedema();
    EXPECT_EQ(usage("&&M.A"), "X D");
    // Released values stay in memory and come back without change.
    jemarq();
    jeveuo("&&M.A", "L", a);
    EXPECT_EQ(zr(a), 1.5);
    EXPECT_EQ(usage("&&M.A"), "U D");
    jelibe("&&M.A");
    EXPECT_EQ(usage("&&M.A"), "X D");
    const Int id = jvs().reg.osid;
    EXPECT_EQ(cl(2).MARQ1(id), 0);
    jedema();
    Int level = 0;
    jevema(level);
    EXPECT_EQ(level, level0);
}

TEST_F(MarkTest, KeptForTheRunAndDestroyedUnderAMark) {
    jemarq();
    Int a = 0;
    wkvect("&&M.KEEP", "V V I", 1, a);
    jelibe("&&M.KEEP");
    jeveut("&&M.KEEP", "L", a);
    wkvect("&&M.GONE", "V V I", 1, a);
    jedetr("&&M.GONE");
    jedema();
    EXPECT_EQ(usage("&&M.KEEP"), "U D");
    jelibz("V");
    EXPECT_EQ(usage("&&M.KEEP"), "X D");
}

TEST_F(MarkTest, CollectionsReleasedAtTheEndOfTheLevel) {
    jemarq();
    jecrec("&&M.COL", "V V I", "NU", "DISPERSE", "VARIABLE", 3);
    for (Int k = 1; k <= 3; ++k) {
        Int a = 0;
        jucroc("&&M.COL", " ", k, 2, a);
        zi(a) = k;
    }
    jedema();
    for (Int k = 1; k <= 3; ++k) EXPECT_EQ(usage(jexnum("&&M.COL", k)), "X D");
    // The descriptor and system objects are unmarked but stay in use.
    Int result = 0;
    jjcren(FixedText<32>("&&M.COL"), 0, result);
    ASSERT_EQ(result, 2);
    const Int coid = jvs().reg.coid;
    EXPECT_EQ(seg_head(cl(2).IADM1(coid)), istat_u);
    EXPECT_EQ(cl(2).MARQ1(coid), 0);
    jemarq();
    JvSpan<Int> v;
    jeveuo(jexnum("&&M.COL", 2), "L", v);
    EXPECT_EQ(v(1), 2);
    jedema();
}

TEST_F(MarkTest, LimitAndUnbalancedClose) {
    Int level0 = 0;
    jevema(level0);
    EXPECT_FATAL(jedema(), "JEVEUX_06");
    // Opening level 200 fails its assertion; a message issued while more than
    // 199 marks are open ends the run at once, without being printed.
    EXPECT_FATAL(
        {
            for (int k = 0; k < 199; ++k) jemarq();
            Int l = 0;
            jevema(l);
            if (l != 199) std::_Exit(0);
            if (jvs().mk.levelcap != 200) std::_Exit(0);
            jemarq();
        },
        "MPI_Abort with errorcode 6");
    for (int k = 0; k < 120; ++k) jemarq();
    for (int k = 0; k < 120; ++k) jedema();
    Int l = 0;
    jevema(l);
    EXPECT_EQ(l, level0);
    EXPECT_FATAL(jelibe("&&M.NOTHERE"), "JEVEUX_26");
    EXPECT_FATAL(jelibe(""), "JEVEUX1_08");
}

TEST_F(MarkTest, DebugSwitchFreesOnRelease) {
    Int prev = 0;
    jedbg2(prev, -1);
    EXPECT_EQ(prev, 0);
    EXPECT_FATAL(jedbg2(prev, 2), "DVP_1.*.false.");
    jemarq();
    Int a = 0;
    wkvect("&&M.DBG", "V V R", 2, a);
    const Int id = jvs().reg.osid;
    jelibe("&&M.DBG");
    // As if its values had been written to the base: unchanged since.
    seg_trail(cl(2).IADM1(id)) = istat_a;
    jedbg2(prev, 1);
    // Reading: released unchanged and freed at once.
    jemarq();
    jeveuo("&&M.DBG", "L", a);
    jedema();
    EXPECT_EQ(cl(2).IADM1(id), 0);
    jedbg2(prev, 0);
    EXPECT_EQ(prev, 1);
    jedema();
}

TEST_F(MarkTest, RecordsOfDestroyedSmallObjectsAreRecovered) {
    // A filler that takes nearly a whole record: the three small objects
    // written after it share a record of their own.
    JvClass& c = cl(1);
    jemarq();
    Int a = 0;
    wkvect("&&M.FILL", "G V R", 1016, a);
    for (int k = 0; k < 3; ++k) {
        wkvect("&&M.SMALL" + std::to_string(k), "G V R", 4, a);
        zr(a) = k;
    }
    jedema();
    Int freed = 0;
    jjldyn(0, -1, freed);  // written to the bases and freed
    Int iadd = 0;
    jelira("&&M.SMALL0", "IADD", iadd);
    ASSERT_GT(iadd, 0);
    EXPECT_EQ(c.USADI(3 * iadd - 2), 0);  // shared record
    // Read back from the base.
    jemarq();
    jeveuo("&&M.SMALL2", "L", a);
    EXPECT_EQ(zr(a), 2.0);
    jedema();
    const Int limit0 = c.freelimit;
    c.freelimit = 1;
    // One small object still alive: the record is kept.
    jedetr("&&M.SMALL0");
    jerecu("G");
    EXPECT_EQ(c.nfreedsmall, 0);
    EXPECT_EQ(c.USADI(3 * iadd - 2), 0);
    jedetr("&&M.SMALL1");
    jedetr("&&M.SMALL2");
    jerecu("G");
    c.freelimit = limit0;
    EXPECT_EQ(c.USADI(3 * iadd - 2), -1);
    EXPECT_EQ(c.USADI(3 * iadd - 1), -1);
}

TEST_F(MarkTest, MemberKeptForTheRun) {
    jemarq();
    jecrec("&&M.KC", "V V I", "NU", "DISPERSE", "CONSTANT", 2);
    jeecra("&&M.KC", "LONMAX", 3);
    jecroc(jexnum("&&M.KC", 1));
    jecroc(jexnum("&&M.KC", 2));
    Int a = 0;
    jeveuo(jexnum("&&M.KC", 2), "E", a);
    jelibe(jexnum("&&M.KC", 2));
    EXPECT_EQ(usage(jexnum("&&M.KC", 2)), "X D");
    jeveut(jexnum("&&M.KC", 1), "E", a);
    zi(a) = 5;
    jedema();
    EXPECT_EQ(usage(jexnum("&&M.KC", 1)), "U D");
    jelibz(" ");
    EXPECT_EQ(usage(jexnum("&&M.KC", 1)), "X D");
    jemarq();
    jeveuo(jexnum("&&M.KC", 1), "L", a);
    EXPECT_EQ(zi(a), 5);
    jedema();
}

TEST_F(MarkTest, LevelsAfterAnInterruptedStoreCall) {
    Int level0 = 0;
    jevema(level0);
    jemarq();
    jemarq();
    // As left by a name look-up ended by a fatal message.
    const Int save = jvs().mk.ipgc;
    jvs().mk.ipgc = -2;
    Int level = 0;
    jevema(level);
    EXPECT_EQ(level, save);
    jedema();
    jedema();
    jevema(level);
    EXPECT_EQ(level, level0);
    EXPECT_EQ(jvs().mk.ipgc, level0);
}
