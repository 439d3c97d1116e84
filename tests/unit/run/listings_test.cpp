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

#include "jeveux/jeveux.h"
#include "jeveux/store_bases.h"
#include "run_fixture.h"
#include "supervis/runtime_services.h"
#include "utilitai/concept_names.h"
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

// Files of a new global base holding 2 megabytes, once reopened.
Int files_of_new_base(const std::string& dir, std::optional<Int> size, std::function<void()> reopen) {
    jelibf("DETRUIT", "G");
    if (size) fenvje_set("GLOBALE", *size);
    jeinif("DEBUT", "SAUVE", "GLOBALE", "G", 2000, 0, 100);
    Int a = 0;
    wkvect("BIG.VALUES", "G V R", 250000, a);
    for (Int i = 0; i < 250000; ++i) zr(a + i) = static_cast<double>(i);
    reopen();
    JvSpan<double> v;
    jeveuo("BIG.VALUES", "L", v);
    EXPECT_EQ(v(2), 1.0);
    EXPECT_EQ(v(250000), 249999.0);
    Int n = 0;
    while (runtest::exists(dir + "/glob." + std::to_string(n + 1))) ++n;
    return n;
}

TEST_F(StoreRun, FileSizeOfANewBaseSpreadsItOverFiles) {
    // Records of 100 x 1024 words (800 kilobytes): one record per file.
    EXPECT_GE(files_of_new_base(dir, 800, [this] { reopen_global(); }), 3);
    for (const char* f : {"/glob.1", "/glob.2"})
        EXPECT_LE(std::filesystem::file_size(dir + f), 800u * 1024u + 8u) << f;
    // Two records per file.
    const Int two = files_of_new_base(dir, 1600, [this] { reopen_global(); });
    EXPECT_GE(two, 2);
    EXPECT_GT(std::filesystem::file_size(dir + "/glob.1"), 800u * 1024u + 8u);
    // A size below one record still holds one record per file.
    EXPECT_GE(files_of_new_base(dir, 1, [this] { reopen_global(); }), 3);
}

TEST_F(StoreRun, WithoutFileSizeANewBaseKeepsToOneFile) {
    EXPECT_EQ(files_of_new_base(dir, std::nullopt, [this] { reopen_global(); }), 1);
}

}  // namespace
