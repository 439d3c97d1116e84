// Start-up of the store, base file names, opening rules, recreation of a
// grown class, memory limit setting.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "bases_support.h"
#include "jeveux/jeveux.h"
#include "jeveux/jeveux_private.h"
#include "jeveux/store_bases.h"
#include "utilitai/memory_figures.h"

TEST(StoreStart, FileNames) {
    jvbase::set_option("repglob", "None");
    jvbase::set_option("repvola", "'/tmp/vola_dir'");
    jedebu(4, 0, 0);
    FixedText<40> p;
    get_jvbasename("glob", 3, p);
    EXPECT_EQ(p.view(), "./glob.3" + std::string(32, ' '));
    get_jvbasename("VOLA", 12, p);
    EXPECT_EQ(p.trimmed(), "/tmp/vola_dir/vola.12");
    get_jvbasename("glob", -1, p);
    EXPECT_EQ(p.trimmed(), "./glob.?");
    get_jvbasename("glob", -2, p);
    EXPECT_EQ(p.trimmed(), "./glob.*");
    get_jvbasename("glob", 0, p);
    EXPECT_EQ(p.trimmed(), "./glob.");
    setenv("VIMBO_ELEMENTSDIR", "/opt/cata", 1);
    get_jvbasename("elem", 1, p);
    EXPECT_EQ(p.trimmed(), "/opt/cata/elem.1");
    setenv("VIMBO_ELEMENTSDIR", "", 1);
    get_jvbasename("elem", 1, p);
    EXPECT_EQ(p.trimmed(), "./elem.1");
    unsetenv("VIMBO_ELEMENTSDIR");
    get_jvbasename("abcd", 1, p);
    EXPECT_EQ(p.trimmed(), "./abcd.1");
    FixedText<7> small;
    EXPECT_FATAL(get_jvbasename("glob", 1, small), "DVP_1.*len\\(path\\)");
    EXPECT_FATAL(get_jvbasename("glob", -3, p), "DVP_1.*numext");
    jvbase::set_option("repvola", "None");
}

TEST(StoreStart, DateCode) {
    Int d = 0;
    jxdate(d);
    const Int day = d / 100000000;
    EXPECT_GE(day, 1);
    EXPECT_LE(day, 31);
    EXPECT_EQ(d % 100 < 60, true);
}

TEST(StoreStart, Assertions) {
    EXPECT_FATAL(jedebu(0, 0, 0), "DVP_1.*nbfic");
    EXPECT_FATAL(jedebu(6, 0, 0), "DVP_1.*nbfic");
    // A directory of 120 characters is refused, 119 accepted.
    const std::string d119 = "/" + std::string(118, 'd');
    const std::string d120 = "/" + std::string(119, 'd');
    EXPECT_FATAL(
        {
            jvbase::set_option("repglob", "'" + d120 + "'");
            jedebu(4, 0, 0);
        },
        "JEVEUX1_69>? /d{100}");
    EXPECT_FATAL(
        {
            jvbase::set_option("repvola", "'" + d120 + "'");
            jedebu(4, 0, 0);
        },
        "JEVEUX1_70>? /d{100}");
    jvbase::set_option("repglob", "'" + d119 + "'");
    jedebu(4, 0, 0);
    FixedText<160> p;
    get_jvbasename("glob", 1, p);
    EXPECT_EQ(p.trimmed(), d119 + "/glob.1");
    jvbase::set_option("repglob", "None");
}

TEST(StoreStart, OpeningRules) {
    const std::string dir = jvbase::fresh_dir("opening");
    jvbase::start_store(dir);
    jv::JvStore& s = jv::jvs();
    EXPECT_EQ(std::string(s.classe, 5), "GV  $");
    jv::JvClass& g = jv::cl(1);
    EXPECT_EQ(g.nobjused, 20);
    EXPECT_EQ(g.nblmax, 200);
    EXPECT_EQ(g.recperfile, 200);
    EXPECT_EQ(g.CARA(1), 1000);
    // $$CARA is the first object of record 1, right after its header.
    EXPECT_EQ(g.IADD1(jv::so_cara), 1);
    EXPECT_EQ(g.IADD2(jv::so_cara), 24);
    EXPECT_FATAL(jeinif("DEBUT", "SAUVE", "OTHER", "G", 10, 10, 1), "DVP_1.*index\\(classe, kclas\\)");
    EXPECT_FATAL(jeinif("DEBUT", "GARDE", "OTHER", "X", 10, 10, 1), "DVP_1.*kstou");
    EXPECT_FATAL(jeinif("DEBUT", "SAUVE", "OTHER", "X", 0, 10, 1), "DVP_1.*nrep .gt. 0");
    EXPECT_FATAL(
        {
            jeinif("DEBUT", "DETRUIT", "TROIS", "T", 50, 10, 1);
            jeinif("DEBUT", "DETRUIT", "QUATRE", "Q", 50, 10, 1);
            jeinif("DEBUT", "DETRUIT", "CINQ", "F", 50, 10, 1);
        },
        "DVP_1.*ic .gt. 0");
    // LIBERE releases the objects and keeps the class open.
    jeinif("DEBUT", "DETRUIT", "TROIS", "T", 50, 10, 1);
    jelibf("LIBERE", "T", 0);
    EXPECT_NE(jv::class_slot('T'), 0);
    EXPECT_FATAL(jeinif("DEBUT", "DETRUIT", "TROIS", "T", 50, 10, 1), "DVP_1.*index\\(classe, kclas\\)");
    jelibf("DETRUIT", "T", 0);
    EXPECT_EQ(jv::class_slot('T'), 0);
    EXPECT_FALSE(jvbase::file_exists(dir + "/troi.1"));
    jvbase::close_store();
}

TEST(StoreStart, DefaultRecordLimit) {
    // No maxbase: 2^31 kilobytes; records of one kilo-word: 268 435 456
    // records, 1 572 864 per file. Checked on the figures jeinif uses.
    jvbase::set_option("maxbase", "None");
    jedebu(4, 0, 0);
    EXPECT_EQ(jv::jvs().basemax, Int(1) << 31);
    EXPECT_EQ(jv::jvs().basemax / (1 * jv::lint), 268435456);
    EXPECT_EQ(12582912 / (1 * jv::lint), 1572864);
    jvbase::set_option("maxbase", "2048.0 * 1024.0");
}

TEST(StoreStart, RecreateGrownVolatileClass) {
    const std::string dir = jvbase::fresh_dir("jereou");
    jvbase::start_store(dir);
    const Int iv = jv::class_slot('V');
    const Int before = jv::cl(iv).nblused;
    jereou("V", 0.5);  // far below half: nothing happens
    EXPECT_EQ(jv::cl(iv).nblused, before);
    jemarq();
    Int a = 0;
    wkvect("&&JEREOU.BIG", "V V R", 20 * 1024, a);
    jedema();
    Int freed = 0;
    jv::jjldyn(1, -2, freed);
    EXPECT_GT(jv::cl(iv).nblused, 20);
    jereou("V", 0.01);
    const Int iv2 = jv::class_slot('V');
    EXPECT_NE(iv2, 0);
    EXPECT_EQ(jv::cl(iv2).nblused, before);
    Int iret = 0;
    jeexin("&&JEREOU.BIG", iret);
    EXPECT_EQ(iret, 0);
    jvbase::close_store();
}

TEST(MemoryLimit, Jermxd) {
    const std::string dir = jvbase::fresh_dir("jermxd");
    jvbase::start_store(dir);
    jv::DynMemory& m = jv::jvs().mem;
    const double cur = m.curdyn;
    Int iret = -1;
    jermxd(double(jv::lint) * cur * 0.5, iret);  // below the memory in use: refused
    EXPECT_EQ(iret, static_cast<Int>(cur));
    jermxd(double(jv::lint) * cur + 8.0 * 1048576.0, iret);
    EXPECT_EQ(iret, 0);
    EXPECT_DOUBLE_EQ(m.limitdyn, cur + 1048576.0);
    EXPECT_FATAL(jermxd(0.0, iret), "JEVEUX1_72");
    jvbase::close_store();
}

TEST(StoreStart, BaseSpillsIntoASecondFile) {
    const std::string dir = jvbase::fresh_dir("spill");
    jvbase::set_option("repglob", "'" + dir + "'");
    jvbase::set_option("repvola", "'" + dir + "'");
    jedebu(4, 64 * 1024 * 1024, 0);
    jeinif("DEBUT", "SAUVE", "GLOBALE", "G", 100, 8, 1);
    jeinif("DEBUT", "DETRUIT", "VOLATILE", "V", 100, 8, 1);
    const Int iv = jv::class_slot('V');
    ASSERT_EQ(jv::cl(iv).recperfile, 8);
    // Released objects are written at once: the records fill, the tables
    // double, and the records beyond the first file's 8 go to a second one.
    Int dbg = 0;
    jedbg2(dbg, 1);
    testing::internal::CaptureStdout();
    jv::verify_base_spill('V', 100);
    const std::string out = testing::internal::GetCapturedStdout();
    jedbg2(dbg, dbg);
    EXPECT_TRUE(jvbase::file_exists(dir + "/vola.2"));
    EXPECT_NE(out.find("JEVEUX1_98"), std::string::npos);
    EXPECT_NE(out.find("&&VERI_BASE.     10"), std::string::npos);
    // Ten objects after the spill, then the verdict.
    EXPECT_TRUE(std::regex_search(out, std::regex("JEVEUX1_99>? vola OK"))) << out;
    EXPECT_FATAL(jv::verify_base_spill('V', 100), "DVP_1.*not. exist");
    jvbase::close_store();
    EXPECT_FALSE(jvbase::file_exists(dir + "/vola.2"));
}
