// Listings of the start and end of a run: the machine constants, the usage of
// a base by concept; the file size of a base set by the first command.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../helpers/fatal_capture.h"
#include "jeveux/jeveux.h"
#include "jeveux/store_bases.h"
#include "run_fixture.h"
#include "supervis/runtime_services.h"
#include "utilitai/concept_names.h"
#include "message_history.h"
#include "unit_output.h"

using runtest::StoreRun;

namespace {

constexpr Int kUnit = 78;

std::vector<std::string> capture(const std::function<void(Int)>& print) { return capture_unit(kUnit, print); }

bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string label(std::string text) {
    text.resize(38, ' ');
    return " " + text;
}

TEST(MachineConstants, ListingOfEveryConstant) {
    const auto lines = capture([](Int u) { impvem(u); });
    ASSERT_GT(lines.size(), 100u);
    const std::string dashes(49, '-');
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
              (std::vector<std::string>{"", dashes, "---- ENVIMA VERSION 97 MULTI MACHINES    --------", dashes}));
    EXPECT_TRUE(has(lines, label("LBISEM  ENTIER   INTEGER") + " 64  "));
    EXPECT_TRUE(has(lines, label("LOC8EM  COMPLEXE COMPLEX*16") + " 16"));
    // The two significant-digit counts carry the label XXXXXX.
    EXPECT_TRUE(has(lines, label("XXXXXX") + " 19"));
    EXPECT_TRUE(has(lines, label("XXXXXX") + " 16"));
    EXPECT_TRUE(has(lines, label("MOFIEM  EN OCTETS") + "2147483648"));
    EXPECT_TRUE(has(lines, label("ISMAEM  ENTIER   INTEGER") + " 9223372036854775807  7FFFFFFFFFFFFFFF"));
    EXPECT_TRUE(has(lines, " FORMAT D'IMPRESSION DES FLOTTANTS (1X,A,1PD24.15,2X,Z16)            "));
    EXPECT_TRUE(has(lines, label("R8BAEM  BASE NUMERATION    REAL*8") + "   2.000000000000000D+00  4000000000000000"));
    EXPECT_TRUE(has(lines, label("R8NNEM  NOT A NUMBER       REAL*8") + std::string(21, ' ') + "NaN  7FF8000000000000"));
    EXPECT_TRUE(has(lines, label("R8MAEM  MAXIMAL            REAL*8") + "   1.797693134862316+308  7FEFFFFFFFFFFFFF"));
    EXPECT_TRUE(has(lines, label("RMINEM  B**(EMIN-1)") + "   2.225073858507201-308  0010000000000000"));
    EXPECT_TRUE(has(lines, label("R8PI    REEL  REAL*8") + "   3.141592653589793D+00  400921FB54442D18"));
    // Bit weights 1 to 63, the last one 2**62.
    EXPECT_TRUE(has(lines, "   1                     1"));
    EXPECT_TRUE(has(lines, "  63   4611686018427387904"));
    EXPECT_FALSE(has(lines, "  64  -9223372036854775808"));
    EXPECT_EQ(std::vector<std::string>(lines.end() - 10, lines.end()),
              (std::vector<std::string>{"", dashes, "", "---- FIN TEST ENVIMA MULTI MACHINES -------------", "",
                                        "   OK     ", "", dashes, "", " "}));
}

// A line of the usage table split into its fields.
struct UsageLine {
    std::string name, type;
    double mb = 0.0;
    Int objects = 0, segments = 0;
};
UsageLine parse(const std::string& l) {
    EXPECT_EQ(l.size(), 76u) << l;
    if (l.size() != 76) return {};
    auto trim = [](std::string s) {
        s.erase(0, s.find_first_not_of(' '));
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    };
    return {trim(l.substr(4, 8)), trim(l.substr(15, 16)), std::stod(l.substr(34, 12)), std::stoll(l.substr(49, 12)),
            std::stoll(l.substr(64, 12))};
}

TEST_F(StoreRun, EmptyBaseUsageIsNotPrinted) {
    EXPECT_TRUE(capture([](Int u) { uimpba("G", u); }).empty());
}

TEST_F(StoreRun, BaseUsageByConceptInOrderOfFirstObject) {
    Int a = 0;
    wkvect("NOTYPE.VALS", "G V R", 10, a);
    settco("MAIL", "MAILLAGE");
    wkvect("MAIL    .COORDO", "G V R", 300000, a);
    wkvect("CH.SUB             .VALE", "G V R", 5, a);
    settco("CH.SUB", "CHAM_NO");
    jecrec("MAIL    .CONNEX", "G V I", "NU", "DISPERSE", "VARIABLE", 3);
    for (Int i = 1; i <= 3; ++i) {
        jecroc(jexnum("MAIL    .CONNEX", i));
        jeecra(jexnum("MAIL    .CONNEX", i), "LONMAX", 4);
        jeveuo(jexnum("MAIL    .CONNEX", i), "E", a);
    }
    const auto lines = capture([](Int u) { uimpba("G", u); });
    ASSERT_EQ(lines.size(), 11u);
    const std::string dashes = " " + std::string(75, '-');
    EXPECT_EQ(lines[0], dashes);
    EXPECT_EQ(lines[1], " Concepts de la base: G");
    EXPECT_EQ(lines[2], " " + std::string("   Nom        Type                Taille (Mo)") + "         Nombre      Nombre de");
    EXPECT_EQ(lines[3], " " + std::string(44, ' ') + "        d'objets       segments");
    EXPECT_EQ(lines[5], "  ");
    EXPECT_EQ(lines[9], " (*) sous-objets non accessible directement");
    EXPECT_EQ(lines[10], dashes);

    const UsageLine total = parse(lines[4]);
    EXPECT_EQ(lines[4].substr(0, 31), "    TOTAL                      ");
    // Typed concepts first, each group in the order of first appearance.
    const UsageLine mail = parse(lines[6]), ch = parse(lines[7]), notype = parse(lines[8]);
    EXPECT_EQ(mail.name, "MAIL");
    EXPECT_EQ(mail.type, "MAILLAGE");
    EXPECT_EQ(mail.objects, 3);  // marker, coordinates, connectivity
    EXPECT_EQ(ch.name, "CH");
    EXPECT_EQ(ch.type, "*CHAM_NO");
    EXPECT_EQ(ch.objects, 2);
    EXPECT_EQ(notype.name, "NOTYPE");
    EXPECT_EQ(notype.type, "");
    EXPECT_EQ(notype.objects, 1);
    EXPECT_EQ(total.objects, 6);
    EXPECT_EQ(total.segments, mail.segments + ch.segments + notype.segments);
    EXPECT_GT(mail.segments, mail.objects);  // the members of the collection count
    EXPECT_NEAR(mail.mb, 2.29, 0.02);        // 300000 reals
    EXPECT_NEAR(total.mb, mail.mb + ch.mb + notype.mb, 0.015);
    // No work object is left behind.
    Int left = -1;
    jeexin("&&UIMPBA.LSTCON", left);
    EXPECT_EQ(left, 0);
}

TEST_F(StoreRun, BaseOfOneConceptHasItsTotal) {
    Int a = 0;
    wkvect("ONLY.A", "G V I", 1000, a);
    wkvect("ONLY.B", "G V K24", 10, a);
    const auto lines = capture([](Int u) { uimpba("G", u); });
    ASSERT_EQ(lines.size(), 9u);
    const UsageLine total = parse(lines[4]), only = parse(lines[6]);
    EXPECT_EQ(only.name, "ONLY");
    EXPECT_EQ(lines[4].substr(31), lines[6].substr(31));
    EXPECT_EQ(total.objects, 2);
}

// Records of the bases the tests create: small tables whatever the default
// size of a base.
constexpr Int kRecords = 1000;

// Recreates the global base with the file size (none: the default), fills
// it with count reals and reopens it; the number of files of the base.
Int files_of_new_base(const std::string& dir, std::optional<Int> size, Int count,
                      const std::function<void()>& reopen) {
    jelibf("DETRUIT", "G");
    if (size) fenvje_set("GLOBALE", *size);
    jeinif("DEBUT", "SAUVE", "GLOBALE", "G", 2000, kRecords, 100);
    Int a = 0;
    wkvect("BIG.VALUES", "G V R", count, a);
    for (Int i = 0; i < count; ++i) zr(a + i) = static_cast<double>(i);
    reopen();
    JvSpan<double> v;
    jeveuo("BIG.VALUES", "L", v);
    EXPECT_EQ(v(2), 1.0);
    EXPECT_EQ(v(count), static_cast<double>(count - 1));
    Int n = 0;
    while (runtest::exists(dir + "/glob." + std::to_string(n + 1))) ++n;
    return n;
}

// Records per file that the reopening of the base reported.
Int records_per_file() {
    Int last = -1;
    for (const auto& m : logged_messages())
        if (m.key == "JEVEUX_21") last = m.ints.back();
    return last;
}

TEST_F(StoreRun, FileSizeSetsTheRecordsPerFileOfANewBase) {
    // Records of 100 x 1024 words: 800 kilobytes.
    struct Case {
        std::optional<Int> size;
        Int per_file;
    };
    for (const Case& c : {Case{std::nullopt, kRecords}, Case{4000, 5}, Case{1600, 2}, Case{800, 1},
                          Case{1, 1}}) {
        runtest::clear_log();
        jelibf("DETRUIT", "G");
        if (c.size) fenvje_set("GLOBALE", *c.size);
        jeinif("DEBUT", "SAUVE", "GLOBALE", "G", 2000, kRecords, 100);
        reopen_global();
        EXPECT_EQ(records_per_file(), c.per_file) << c.size.value_or(0);
    }
}

TEST_F(StoreRun, FileSizeSpreadsABaseOverFiles) {
    // 8 megabytes of values: ten records at least. The setting holds for
    // the rest of the run, so the default comes first.
    EXPECT_EQ(files_of_new_base(dir, std::nullopt, 1000000, [this] { reopen_global(); }), 1);
    const Int files = files_of_new_base(dir, 4000, 1000000, [this] { reopen_global(); });
    EXPECT_GE(files, 2);
    for (Int f = 1; f <= files; ++f)
        EXPECT_LE(std::filesystem::file_size(dir + "/glob." + std::to_string(f)), 4000u * 1024u + 8u) << f;
}

TEST_F(StoreRun, CompactedBaseOfSmallFilesReopens) {
    const Int files = files_of_new_base(dir, 4000, 1000000, [] {
        op9999(1 + 4 + 8);
        jedebu(4, 256 * 1024 * 1024, 0);
        jeinif("POURSUITE", "SAUVE", "GLOBALE", "G", 2000, 0, 100);
    });
    EXPECT_GE(files, 2);
    jelibf("SAUVE", "G");
    jefini("NORMAL", true);
    ended = true;
}

TEST_F(StoreRun, BaseThatWouldNeedAHundredthFileIsFull) {
    jelibf("DETRUIT", "G");
    fenvje_set("GLOBALE", 800);
    jeinif("DEBUT", "SAUVE", "GLOBALE", "G", 2000, kRecords, 100);
    // 96 megabytes: more than 99 records of 800 kilobytes.
    Int a = 0;
    wkvect("HUGE.VALUES", "G V R", 12000000, a);
    EXPECT_FATAL_KEY(jelibf("SAUVE", "G"), "JEVEUX_42");
}

}  // namespace

