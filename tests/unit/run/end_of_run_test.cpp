// The catalogue base written from the global base and read back, the end of
// a run by its options, the clean-up after commands, sizes of results and
// collections, and the printing entries of Python.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "../helpers/fatal_capture.h"
#include "jeveux/jeveux.h"
#include "run_fixture.h"
#include "supervis/runtime_services.h"

using runtest::StoreRun;

TEST_F(StoreRun, CatalogueBaseIsWrittenFromTheGlobalBaseAndCopiedBack) {
    const std::string elements = runtest::fresh_dir("elements_of_" + dir.substr(dir.rfind('/') + 1));
    setenv("VIMBO_ELEMENTSDIR", elements.c_str(), 1);
    JvSpan<K16> names;
    wkvect("&CATA.TE.NOMTE", "G V K16", 2, names);
    names(1) = K16("MECA_HEXA8");
    names(2) = K16("MECA_TETRA4");
    Int a = 0;
    wkvect("NOT_CATA.OBJECT", "G V I", 1, a);

    // Inside a command's mark, as operator 20 runs it.
    jemarq();
    ibcael("ECRIRE");
    jedema();
    EXPECT_TRUE(runtest::exists(elements + "/elem.1"));
    jedetr("&CATA.TE.NOMTE");

    ibcael("LIRE");
    JvSpan<K16> back;
    jeveuo("&CATA.TE.NOMTE", "L", back);
    EXPECT_EQ(back(1).trimmed(), "MECA_HEXA8");
    EXPECT_EQ(back(2).trimmed(), "MECA_TETRA4");
    const auto keys = runtest::logged_keys();
    EXPECT_NE(std::find(keys.begin(), keys.end(), "SUPERVIS_16"), keys.end());
    EXPECT_NE(std::find(keys.begin(), keys.end(), "SUPERVIS_17"), keys.end());
    unsetenv("VIMBO_ELEMENTSDIR");
}

TEST_F(StoreRun, EndWithoutSavingDeletesTheBaseFiles) {
    // The run's bases are working copies until a save.
    ASSERT_TRUE(runtest::exists(dir + "/glob.1.work"));
    ASSERT_TRUE(runtest::exists(dir + "/vola.1.work"));
    // Bit 8: no check of the alarms over the processes (MPI is not started here).
    op9999(8);
    ended = true;
    EXPECT_FALSE(runtest::exists(dir + "/glob.1.work"));
    EXPECT_FALSE(runtest::exists(dir + "/glob.1"));
    EXPECT_FALSE(runtest::exists(dir + "/vola.1.work"));
    EXPECT_FALSE(runtest::exists(dir + "/vola.1"));
    const auto keys = runtest::logged_keys();
    EXPECT_NE(std::find(keys.begin(), keys.end(), "SUPERVIS2_99"), keys.end());
}

TEST_F(StoreRun, NormalEndSavesTheGlobalBaseOnly) {
    Int a = 0;
    wkvect("KEPT.VALUES", "G V I", 3, a);
    zi(a + 2) = 42;
    op9999(1 + 8);
    ended = true;
    EXPECT_TRUE(runtest::exists(dir + "/glob.1"));
    EXPECT_FALSE(runtest::exists(dir + "/vola.1"));

    // The saved base reopens with its objects.
    jedebu(4, 256 * 1024 * 1024, 0);
    jeinif("POURSUITE", "SAUVE", "GLOBALE", "G", 2000, 0, 100);
    JvSpan<Int> v;
    jeveuo("KEPT.VALUES", "L", v);
    EXPECT_EQ(v(3), 42);
    jelibf("SAUVE", "G");
    jefini("NORMAL", true);
}

TEST_F(StoreRun, CompactionLineGoesToTheResultUnit) {
    // Without the run's unit table, "RESULTAT" is the standard output.
    testing::internal::CaptureStdout();
    op9999(1 + 4 + 8);
    ended = true;
    const std::string result = testing::internal::GetCapturedStdout();
    const std::string line = " <I> <FIN> RETASSAGE DE LA BASE \"GLOBALE\" EFFECTUEE, ";
    const auto pos = result.rfind(line);
    ASSERT_NE(pos, std::string::npos) << result;
    // The number of files of the compacted base, in a field of two characters.
    EXPECT_EQ(result.substr(pos + line.size(), 25), " 1 FICHIER(S) UTILISE(S).");
}

TEST_F(StoreRun, DotObjectsOfTheGlobalBaseAreDestroyedOnRequest) {
    Int a = 0;
    wkvect(".HIDDEN", "G V I", 1, a);
    wkvect("VISIBLE", "G V I", 1, a);
    op9999(1 + 8 + 16);
    ended = true;
    jedebu(4, 256 * 1024 * 1024, 0);
    jeinif("POURSUITE", "SAUVE", "GLOBALE", "G", 2000, 0, 100);
    Int hidden = -1, visible = -1;
    jeexin(".HIDDEN", hidden);
    jeexin("VISIBLE", visible);
    EXPECT_EQ(hidden, 0);
    EXPECT_NE(visible, 0);
    jelibf("SAUVE", "G");
    jefini("NORMAL", true);
}

TEST_F(StoreRun, CleanUpAfterACommandEmptiesTheVolatileBase) {
    Int a = 0;
    wkvect("&&WORK.VOLATILE", "V V R", 10, a);
    wkvect("RESULT.GLOBAL", "G V R", 10, a);
    deletecachedobjects();
    Int vol = -1, glob = -1;
    jeexin("&&WORK.VOLATILE", vol);
    jeexin("RESULT.GLOBAL", glob);
    EXPECT_EQ(vol, 0);
    EXPECT_NE(glob, 0);
}

TEST_F(StoreRun, SizesOfResultsAndCollections) {
    Int sizes[3] = {7, 7, 7};
    tailsd("LIST_RESULTAT", "NOT_A_RESULT", {sizes, 3});
    EXPECT_EQ(sizes[0], 0);
    EXPECT_EQ(sizes[1], -1);
    EXPECT_EQ(sizes[2], 0);

    jecreo("EVOL               .DESC", "G N K16");
    jeecra("EVOL               .DESC", "NOMMAX", 2);
    jecreo("EVOL               .NOVA", "G N K16");
    jeecra("EVOL               .NOVA", "NOMMAX", 3);
    Int a = 0;
    wkvect("EVOL               .ORDR", "G V I", 10, a);
    jeecra("EVOL               .ORDR", "LONUTI", 4);
    tailsd("LIST_RESULTAT", "EVOL", {sizes, 3});
    EXPECT_EQ(sizes[0], 2);
    EXPECT_EQ(sizes[1], 3);
    EXPECT_EQ(sizes[2], 4);

    jecrec("COLL", "G V I", "NU", "DISPERSE", "VARIABLE", 5);
    tailsd("LIST_COLLECTION", "COLL", {sizes, 3});
    EXPECT_EQ(sizes[0], 5);
    jecroc(jexnum("COLL", 1));
    jecroc(jexnum("COLL", 2));
    tailsd("LIST_COLLECTION", "COLL", {sizes, 3});
    EXPECT_EQ(sizes[0], 2);
    sizes[0] = 9;
    tailsd("OTHER", "COLL", {sizes, 3});
    EXPECT_EQ(sizes[0], 9);
}

TEST_F(StoreRun, PrintingEntriesOfPython) {
    testing::internal::CaptureStdout();
    affich("MESSAGE", "shown on the message unit");
    affich("NO_SUCH_UNIT", "shown nowhere");
    impers();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("shown on the message unit\n"), std::string::npos);
    EXPECT_EQ(out.find("shown nowhere"), std::string::npos);
    EXPECT_NE(out.find(" <S> ERREUR UTILISATEUR RECUPEREE PAR LE SUPERVISEUR\n"), std::string::npos);
}
