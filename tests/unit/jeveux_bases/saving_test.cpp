// Saved bases replaced as a whole: a class to be saved works on its copy,
// its save replaces the saved file at once (or when the held saves are
// committed), and a run that does not save leaves the saved file as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bases_support.h"
#include "jeveux/jeveux.h"
#include "jeveux/jeveux_private.h"
#include "jeveux/store_bases.h"

namespace {

// A saved base in dir holding SAVE.VALUES = 1 .. 500.
void save_base(const std::string& dir) {
    jvbase::start_store(dir);
    jemarq();
    JvSpan<Int> v;
    wkvect("SAVE.VALUES", "G V I", 500, v);
    for (Int i = 1; i <= 500; ++i) v(i) = i;
    jedema();
    jvbase::close_store();
}

// Reopens the saved base of dir and changes SAVE.VALUES (written back at once
// in debug mode, as an unloading would).
void change_base(const std::string& dir) {
    jvbase::set_option("repglob", "'" + dir + "'");
    jvbase::set_option("repvola", "'" + dir + "'");
    jedebu(4, 64 * 1024 * 1024, 0);
    jeinif("POURSUITE", "SAUVE", "GLOBALE", "G", 1000, 200, 1);
    Int dbg = 0;
    jedbg2(dbg, 1);
    jemarq();
    JvSpan<Int> v;
    jeveuo("SAVE.VALUES", "E", v);
    v(1) = -7;
    jedema();
    jedbg2(dbg, dbg);
}

}  // namespace

TEST(BaseSaving, ChangesReachTheSavedFileOnlyWithTheSave) {
    const std::string dir = jvbase::fresh_dir("saving_whole");
    save_base(dir);
    const std::string saved = jvbase::file_bytes(dir + "/glob.1");
    EXPECT_FALSE(jvbase::file_exists(dir + "/glob.1.work"));

    change_base(dir);
    // The run works on its copy: the saved file is as before.
    EXPECT_TRUE(jvbase::file_exists(dir + "/glob.1.work"));
    EXPECT_EQ(jvbase::file_bytes(dir + "/glob.1"), saved);

    // A held save keeps the finished copy aside until it is committed.
    hold_saves(true);
    jelibf("SAUVE", "G");
    EXPECT_EQ(jvbase::file_bytes(dir + "/glob.1"), saved);
    EXPECT_TRUE(jvbase::file_exists(dir + "/glob.1.work"));
    commit_saves();
    hold_saves(false);
    EXPECT_FALSE(jvbase::file_exists(dir + "/glob.1.work"));
    EXPECT_NE(jvbase::file_bytes(dir + "/glob.1"), saved);

    jedebu(4, 64 * 1024 * 1024, 0);
    jeinif("POURSUITE", "LIBERE", "GLOBALE", "G", 1000, 200, 1);
    jemarq();
    JvSpan<Int> v;
    jeveuo("SAVE.VALUES", "L", v);
    EXPECT_EQ(v(1), -7);
    EXPECT_EQ(v(500), 500);
    jedema();
    jelibf("LIBERE", "G");
}

TEST(BaseSaving, DiscardedWorkLeavesTheSavedFile) {
    const std::string dir = jvbase::fresh_dir("saving_discard");
    save_base(dir);
    const std::string saved = jvbase::file_bytes(dir + "/glob.1");
    change_base(dir);
    // Held, then discarded: nothing of the run remains.
    hold_saves(true);
    jelibf("SAUVE", "G");
    discard_working_copies();
    hold_saves(false);
    EXPECT_FALSE(jvbase::file_exists(dir + "/glob.1.work"));
    EXPECT_EQ(jvbase::file_bytes(dir + "/glob.1"), saved);
}

TEST(BaseSaving, AClassClosedWithoutSaveRemovesItsCopy) {
    const std::string dir = jvbase::fresh_dir("saving_destroy");
    save_base(dir);
    const std::string saved = jvbase::file_bytes(dir + "/glob.1");
    change_base(dir);
    jelibf("DETRUIT", "G");
    EXPECT_FALSE(jvbase::file_exists(dir + "/glob.1.work"));
    EXPECT_EQ(jvbase::file_bytes(dir + "/glob.1"), saved);
}

namespace {

// Directory of the base of several files (fixed: the child process finds it).
std::string multi_dir() { return std::filesystem::current_path() / "saving_multi"; }

// Opens the base of multi_dir (new or existing) to be saved.
void open_multi(std::string_view start) {
    jvbase::set_option("repglob", "'" + multi_dir() + "'");
    jvbase::set_option("repvola", "'" + multi_dir() + "'");
    jedebu(4, 64 * 1024 * 1024, 0);
    // Files of 3 records of 8 kilobytes: the base spreads over several files.
    fenvje_set("GLOBALE", 24);
    jeinif(start, "SAUVE", "GLOBALE", "G", 200, 200, 1);
}

// Fills MULTI.BIG (6000 values over several files) with base + i.
void fill_big(Int base) {
    jemarq();
    JvSpan<Int> v;
    Int iret = 0;
    jeexin("MULTI.BIG", iret);
    if (iret == 0) wkvect("MULTI.BIG", "G V I", 6000, v);
    else jeveuo("MULTI.BIG", "E", v);
    for (Int i = 1; i <= 6000; ++i) v(i) = base + i;
    jedema();
}

}  // namespace

TEST(BaseSaving, ACutShortReplacementOfSeveralFilesIsCompletedAtTheNextOpening) {
    const std::string dir = jvbase::fresh_dir("saving_multi");
    open_multi("DEBUT");
    fill_big(0);
    jelibf("SAUVE", "G");
    ASSERT_TRUE(jvbase::file_exists(dir + "/glob.3"));

    // A second process changes the values and is killed after the first
    // renaming of its save: the saved files are a mix of both states.
    EXPECT_EQ(jvbase::run_child("BaseSaving.ChangeOfSeveralFilesKilledWhileRenaming", "VIMBO_SAVE_STOP",
                                "renamed:9"),
              128 + 9);
    EXPECT_TRUE(jvbase::file_exists(dir + "/glob.1.commit"));

    // The next opening completes the replacement: the second state, whole.
    open_multi("POURSUITE");
    EXPECT_FALSE(jvbase::file_exists(dir + "/glob.1.commit"));
    jemarq();
    JvSpan<Int> v;
    jeveuo("MULTI.BIG", "L", v);
    Int bad = 0;
    for (Int i = 1; i <= 6000; ++i) bad += v(i) != 1000000 + i ? 1 : 0;
    EXPECT_EQ(bad, 0);
    jedema();
    jelibf("DETRUIT", "G");
    for (const auto& e : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(e.path().string().find(".work"), std::string::npos) << e.path();
}

TEST(BaseSaving, ChangeOfSeveralFilesKilledWhileRenaming) {
    if (std::getenv("VIMBO_SAVE_STOP") == nullptr) GTEST_SKIP() << "run by the test above";
    open_multi("POURSUITE");
    fill_big(1000000);
    jelibf("SAUVE", "G");
}
