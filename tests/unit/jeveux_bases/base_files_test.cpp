// Placement of objects in records: growth of the record tables, a full base,
// reuse of released records, unloading of collection members, taking objects
// out of memory by name, end of the run.
#include <gtest/gtest.h>

#include <string>

#include "bases_support.h"
#include "jeveux/jeveux.h"
#include "jeveux/jeveux_private.h"
#include "jeveux/store_bases.h"

namespace {

// Creates an object and writes it to its base at once (debug release).
void written_vector(std::string_view name, std::string_view key, Int n) {
    Int dbg = 0;
    jedbg2(dbg, 1);
    jemarq();
    Int a = 0;
    wkvect(name, key, n, a);
    for (Int k = 1; k <= n; ++k) zr(a + k - 1) = double(k);
    jedema();
    jedbg2(dbg, dbg);
}

}  // namespace

TEST(RecordTables, DoubleWhenMoreThanHalfUsed) {
    const std::string dir = jvbase::fresh_dir("growth");
    jvbase::start_store(dir, 1, 100);
    jv::JvClass& g = jv::cl(jv::class_slot('G'));
    jv::JvClass& v = jv::cl(jv::class_slot('V'));
    // Fill G up to exactly half: nothing grows.
    written_vector("GROWTH.A", "G V R", (50 - g.nblused) * 1024);
    EXPECT_EQ(g.nblused, 50);
    written_vector("GROWTH.B", "G V R", 1024);
    EXPECT_EQ(g.nblmax, 100);
    EXPECT_EQ(g.nblused, 51);
    // More than half: the next new place doubles both classes.
    const Int ig = jv::class_slot('G');
    Int index = 0, pos = 0, handle = 0;
    jv::jjalls(1024 * 8, ig, 'V', 'R', 8, "INIT", jv::rk_r, index, pos, handle);
    Int daddr[2] = {0, 0};
    jv::jxecro(ig, pos, daddr, 1024 * 8, 0, 999);
    jv::jjlidy(handle, pos);
    EXPECT_EQ(daddr[0], 52);
    EXPECT_EQ(daddr[1], 0);
    EXPECT_EQ(g.nblmax, 200);
    EXPECT_EQ(v.nblmax, 200);
    // The enlarged tables keep the old marks.
    const auto a = jvbase::disk_address("GROWTH.A");
    EXPECT_GT(g.USADI(3 * a.first - 1), 20);
    EXPECT_EQ(g.USADI(3 * 199 - 2), -1);
    jvbase::close_store();
}

TEST(RecordTables, FullBaseIsFatal) {
    const std::string dir = jvbase::fresh_dir("full");
    jvbase::start_store(dir, 1, 100);
    jeinif("DEBUT", "DETRUIT", "TINY", "T", 50, 20, 1);
    EXPECT_FATAL(written_vector("FULL.BIG", "T V R", 30 * 1024), "JEVEUX_42.*TINY");
    jelibf("", "T", 0);
    jvbase::close_store();
}

TEST(RecordTables, ReleasedRecordsAreReused) {
    const std::string dir = jvbase::fresh_dir("reuse");
    jvbase::start_store(dir, 1, 100);
    written_vector("REUSE.A", "G V R", 3 * 1024);
    written_vector("REUSE.SMALL", "G V R", 10);
    const auto a = jvbase::disk_address("REUSE.A");
    const Int ig = jv::class_slot('G');
    const Int freed_small = jv::cl(ig).nfreedsmall;
    jedetr("REUSE.A");
    jedetr("REUSE.SMALL");
    EXPECT_EQ(jv::cl(ig).nfreedsmall, freed_small + 1);
    for (Int r = a.first; r < a.first + 3; ++r)
        EXPECT_LT(jv::cl(ig).USADI(3 * r - 2) + jv::cl(ig).USADI(3 * r - 1), 0) << r;
    written_vector("REUSE.B", "G V R", 3 * 1024);
    EXPECT_EQ(jvbase::disk_address("REUSE.B").first, a.first);
    jvbase::close_store();
}

TEST(Unloading, MemberOfCollectionInUse) {
    const std::string dir = jvbase::fresh_dir("members");
    jvbase::start_store(dir, 1, 100);
    const char* coll = "&&MEMBERS.COLL";
    jemarq();
    jecrec(coll, "V V R", "NU", "DISPERSE", "CONSTANT", 2);
    jeecra(coll, "LONMAX", 2000);
    for (Int k = 1; k <= 2; ++k) {
        jecroc(jexnum(coll, k).view());
        Int a = 0;
        jeveuo(jexnum(coll, k).view(), "E", a);
        for (Int j = 1; j <= 2000; ++j) zr(a + j - 1) = double(k * 10000 + j);
    }
    // Member 1 released by name; the descriptor and member 2 stay in use.
    jelibe(jexnum(coll, 1).view());
    Int freed = 0;
    jv::jjldyn(0, -2, freed);
    EXPECT_EQ(freed, 2000 + 8);
    Int kind = 0;
    jv::jjvern(FixedText<32>(coll).view(), 0, kind);
    const Int ic = jv::jvs().reg.coclass, id = jv::jvs().reg.coid;
    const Int descpos = jv::cl(ic).IADM1(id);
    ASSERT_NE(descpos, 0);
    const Int* iadm = jv::obj_ints(ic, jv::desc_word(descpos, 4));
    const Int* iadd = jv::obj_ints(ic, jv::desc_word(descpos, 3));
    EXPECT_EQ(iadm[0], 0);
    EXPECT_EQ(iadm[1], 0);
    EXPECT_NE(iadd[0], 0);
    EXPECT_NE(iadm[2], 0);  // member 2 in use: kept
    Int a = 0;
    jeveuo(jexnum(coll, 1).view(), "L", a);
    EXPECT_EQ(zr(a), 10001.0);
    EXPECT_EQ(zr(a + 1999), 12000.0);
    jedema();
    jvbase::close_store();
}

TEST(Unloading, TakeOutOfMemoryByName) {
    const std::string dir = jvbase::fresh_dir("jelibd");
    jvbase::start_store(dir, 1, 100);
    jemarq();
    Int a = 0;
    wkvect("&&JELIBD.V", "V V R", 3000, a);
    zr(a + 2999) = 7.5;
    jedema();
    Int freed = 0;
    jelibd("&&JELIBD.V", freed);
    EXPECT_EQ(freed, 3000 * 8);
    Int kind = 0;
    jv::jjvern(FixedText<32>("&&JELIBD.V").view(), 0, kind);
    EXPECT_EQ(jv::cl(jv::jvs().reg.osclass).IADM1(jv::jvs().reg.osid), 0);
    jemarq();
    jeveuo("&&JELIBD.V", "L", a);
    EXPECT_EQ(zr(a + 2999), 7.5);
    jedema();
    jelibd("&&JELIBD.UNKNOWN", freed);  // an alarm, nothing freed
    EXPECT_EQ(freed, 0);
    jvbase::close_store();
}

TEST(StoreEnd, EndOfRun) {
    const std::string dir = jvbase::fresh_dir("jefini");
    jvbase::start_store(dir, 1, 100);
    testing::internal::CaptureStdout();
    jefini("TEST");
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(" <I> <FIN> MEMOIRE JEVEUX MINIMALE REQUISE POUR L'EXECUTION :"), std::string::npos) << out;
    EXPECT_EQ(out.find("FERMETURE DES BASES"), std::string::npos);
    EXPECT_TRUE(jv::jvs().started);  // TEST leaves the store up
    EXPECT_FATAL(jefini("AUTRE"), "DVP_1");
    EXPECT_EXIT(jefini("ERREUR"), ::testing::ExitedWithCode(6), "");
    testing::internal::CaptureStdout();
    jefini("NORMAL", true);
    out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("<I>       FERMETURE DES BASES EFFECTUEE"), std::string::npos) << out;
    EXPECT_NE(out.find("NOMBRE TOTAL D'ALLOCATIONS"), std::string::npos);
    EXPECT_NE(out.find("<I>       FIN D'EXECUTION LE : "), std::string::npos);
    EXPECT_EQ(std::string(jv::jvs().classe, 5), "    $");
    EXPECT_TRUE(jvbase::file_exists(dir + "/glob.1"));
    EXPECT_FALSE(jvbase::file_exists(dir + "/vola.1"));
}
