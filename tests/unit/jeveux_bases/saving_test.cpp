// Saved bases replaced as a whole: a class to be saved works on its copy,
// its save replaces the saved file at once (or when the held saves are
// committed), and a run that does not save leaves the saved file as it was.
#include <gtest/gtest.h>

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
