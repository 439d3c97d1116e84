// Listings of data structures: the objects whose names hold a text at a
// position (names, attributes, contents by level), one object or collection,
// the listing of every process in turn, and the values of a table.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ds_fixture.h"
#include "utilitai/ds_dumps.h"
#include "utilitai/tables.h"
#include "unit_output.h"

using namespace dst;

namespace {

constexpr Int kUnit = 77;

std::vector<std::string> capture(const std::function<void(Int)>& print) { return capture_unit(kUnit, print); }

std::size_t count_with(const std::vector<std::string>& lines, std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

// The count line: one blank, the text, one blank and the count in 20 columns.
std::string count_line(Int n) {
    std::string v = std::to_string(n);
    return " NOMBRE D'OBJETS (OU COLLECTIONS) TROUVES : " + std::string(20 - v.size(), ' ') + v;
}

class Dumps : public StoreTest<Dumps> {
  public:
    void make_once() {
        vec_i("DUMPB.VALUES", {1, 2, 3});
        vec_r("DUMPA.REALS", {1.5});
        vec_k8("DUMPC.NAMES", {"ONE", "TWO"}, "V");
        vec_i("OTHER.VALUES", {9});
    }
};

TEST_F(Dumps, NamesAreSortedBetweenMarksAtLevelZero) {
    const auto lines = capture([](Int u) { utimsd(u, 0, false, false, "DUMP", 1, " "); });
    const std::string pattern = "DUMP" + std::string(20, '?');
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "",
                         " ====> IMPR_CO DE LA STRUCTURE DE DONNEE : " + pattern,
                         " ATTRIBUT :  F CONTENU :  F BASE : > <",
                         count_line(3),
                         "",
                         "       >DUMPA.REALS             <",
                         "       >DUMPB.VALUES            <",
                         "       >DUMPC.NAMES             <",
                         " ====> FIN IMPR_CO DE LA STRUCTURE DE DONNEE : " + pattern,
                     }));
    // One base only.
    const auto global = capture([](Int u) { utimsd(u, 0, true, true, "DUMP", 1, "G"); });
    ASSERT_GE(global.size(), 4u);
    EXPECT_EQ(global[2], " ATTRIBUT :  T CONTENU :  T BASE : >G<");
    EXPECT_EQ(global[3], count_line(2));
}

TEST_F(Dumps, PatternCountAndClosingLineByPositionAndLevel) {
    // Position 0: 24 "?" and every object of the base.
    auto lines = capture([](Int u) { utimsd(u, 0, false, false, "IGNORED", 0, "V"); });
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[1], " ====> IMPR_CO DE LA STRUCTURE DE DONNEE : " + std::string(24, '?'));
    EXPECT_EQ(count_with(lines, ">DUMPC.NAMES             <"), 1u);
    EXPECT_EQ(count_with(lines, "DUMPB"), 0u);

    // Nothing found: the heading, the count 0 and its empty line, no closing line.
    lines = capture([](Int u) { utimsd(u, 2, true, true, "ABC", 3, " "); });
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "",
                         " ====> IMPR_CO DE LA STRUCTURE DE DONNEE : ??ABC" + std::string(19, '?'),
                         " ATTRIBUT :  T CONTENU :  T BASE : > <",
                         count_line(0),
                         "",
                     }));

    // Level 1 with neither attributes nor contents, and level -2: nothing per name.
    for (const Int level : {1, -2}) {
        lines = capture([level](Int u) { utimsd(u, level, false, false, "DUMPB", 1, " "); });
        ASSERT_EQ(lines.size(), 6u) << level;
        EXPECT_EQ(lines[3], count_line(1));
        EXPECT_EQ(lines[5], " ====> FIN IMPR_CO DE LA STRUCTURE DE DONNEE : DUMPB" + std::string(19, '?'));
    }
}

TEST_F(Dumps, AttributesThenContentsOfEachObject) {
    const auto lines = capture([](Int u) { utimsd(u, 2, true, true, "DUMPB", 1, " "); });
    const auto attr = std::find(lines.begin(), lines.end(), "  IMPRESSION DES ATTRIBUTS DES OBJETS TROUVES :");
    const auto cont = std::find(lines.begin(), lines.end(), "  IMPRESSION DU CONTENU DES OBJETS TROUVES :");
    ASSERT_NE(attr, lines.end());
    ASSERT_NE(cont, lines.end());
    EXPECT_LT(attr, cont);
    EXPECT_EQ(*(attr - 1), std::string(80, '='));
    EXPECT_EQ(*(attr + 1), std::string(80, '-'));
    EXPECT_EQ(*(cont - 1), std::string(80, '='));
    // The store's own listings of the object follow.
    EXPECT_EQ(count_with(lines, " IMPRESSION SEGMENT DE VALEURS >DUMPB.VALUES"), 1u);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "      1 - " + std::string(20, ' ').replace(19, 1, "1") + " " +
                                                       std::string(19, ' ') + "2 " + std::string(19, ' ') + "3"),
              lines.end());
}

TEST_F(Dumps, CollectionMembersByLevel) {
    // 25 numbered members, member 3 never created.
    jecrec("DUMPCOL", "V V I", "NU", "DISPERSE", "VARIABLE", 25);
    for (Int i = 1; i <= 25; ++i) {
        if (i == 3) continue;
        jecroc(jexnum("DUMPCOL", i));
        jeecra(jexnum("DUMPCOL", i), "LONMAX", 2);
        JvSpan<Int> m;
        jeveuo(jexnum("DUMPCOL", i), "E", m);
        m(1) = i;
    }
    auto lines = capture([](Int u) { utimsd(u, 1, false, true, "DUMPCOL", 1, "V"); });
    EXPECT_EQ(count_with(lines, " IMPRESSION DE LA COLLECTION : DUMPCOL"), 1u);
    EXPECT_EQ(count_with(lines, "IMPRESSION OBJET DE COLLECTION >"), 9u);  // members 1..10 but 3
    EXPECT_EQ(count_with(lines, "<  OC :      3"), 0u);
    EXPECT_EQ(count_with(lines, "<  OC :     10"), 1u);
    EXPECT_EQ(count_with(lines, "REPERTOIRE DE NOMS"), 0u);             // numbered members
    lines = capture([](Int u) { utimsd(u, 2, false, true, "DUMPCOL", 1, "V"); });
    EXPECT_EQ(count_with(lines, "IMPRESSION OBJET DE COLLECTION >"), 24u);
    jedetr("DUMPCOL");

    // Named members: the repertory of names is listed with the contents.
    jecrec("DUMPNAMED", "V V I", "NO", "DISPERSE", "VARIABLE", 2);
    jecroc(jexnom("DUMPNAMED", "FIRST"));
    jeecra(jexnom("DUMPNAMED", "FIRST"), "LONMAX", 1);
    JvSpan<Int> m;
    jeveuo(jexnom("DUMPNAMED", "FIRST"), "E", m);
    lines = capture([](Int u) { utimco(u, "DUMPNAMED", 2, false, true); });
    EXPECT_EQ(count_with(lines, "REPERTOIRE DE NOMS DE LA COLLECTION :DUMPNAMED"), 1u);
    EXPECT_EQ(count_with(lines, "IMPRESSION OBJET DE COLLECTION >"), 1u);
    jedetr("DUMPNAMED");
}

TEST_F(Dumps, WrongArgumentsAreRefused) {
    EXPECT_FATAL_KEY(utimsd(kUnit, 0, false, false, std::string(25, 'A'), 1, " "), "UTILITAI5_42");
    EXPECT_FATAL_KEY(utimsd(kUnit, 0, false, false, "A", 25, " "), "UTILITAI5_43");
    EXPECT_FATAL_KEY(utimsd(kUnit, 0, false, false, "ABCDE", 22, " "), "UTILITAI5_44");
    EXPECT_KERNEL_ASSERT(utimsd(kUnit, -1, false, false, "DUMPB", 1, " "), "present(perm)");
    EXPECT_KERNEL_ASSERT(utimsd(kUnit, -1, false, false, "DUMPB", 1, " ", {.perm = "YES"}),
                         "perm .eq. 'OUI' .or. perm .eq. 'NON'");
    EXPECT_FATAL_KEY(utimob(kUnit, "DUMPB.VALUES", 1, true, false, "Z"), "UTILITAI5_41");
    EXPECT_FATAL_KEY(imprsd("RESUELEM", "DUMPB", kUnit, "T"), "UTILITAI_47");
    EXPECT_KERNEL_ASSERT(imprsd("TABLE", "DUMPB", 0, "T"), "(ific .ne. 0) .and. (ific .le. 100)");
    EXPECT_KERNEL_ASSERT(imprsd("TABLE", "DUMPB", 101, "T"), "(ific .ne. 0) .and. (ific .le. 100)");
    if (ulisopen(kUnit)) fclose(kUnit);
    std::filesystem::remove("fort.77");
    // These reach the marks of the message service: the test's own mark is gone.
    jemarq();
}

TEST_F(Dumps, AbsentObjectsGiveAnAlarmAndNothingElse) {
    for (const char* kind : {"S", "X"}) {
        testing::internal::CaptureStdout();
        const auto lines = capture([kind](Int u) { utimob(u, "NO.SUCH.OBJECT", 2, true, true, kind); });
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(lines, std::vector<std::string>{std::string(80, '-')}) << kind;
        EXPECT_NE(printed.find("UTILITAI_99"), std::string::npos) << printed;
    }
}

TEST_F(Dumps, DebugPrintListsTheContentsOnTheUnit) {
    const auto lines = capture([](Int u) { debug_print("DUMPA", {.unit = u}); });
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[2], " ATTRIBUT :  F CONTENU :  T BASE : > <");
    EXPECT_EQ(count_with(lines, "  IMPRESSION DU CONTENU DES OBJETS TROUVES :"), 1u);
    EXPECT_EQ(count_with(lines, " IMPRESSION SEGMENT DE VALEURS >DUMPA.REALS"), 1u);
    EXPECT_EQ(count_with(lines, "ATTRIBUTS"), 0u);
}

TEST_F(Dumps, TableOfANineteenCharacterNameUsesItsFirstSeventeen) {
    tbcrsd("DUMPTAB", "V");
    std::vector<K24> names{K24("NUME"), K24("VALE")}, types{K24("I"), K24("R")};
    tbajpa("DUMPTAB", 2, TextTable::of(names.data(), 2), TextTable::of(types.data(), 2));
    const Int vi[1] = {7};
    const double vr[1] = {2.5};
    tbajli("DUMPTAB", 2, TextTable::of(names.data(), 2), {vi, 1}, {vr, 1}, {}, TextTable{}, 0);
    const auto lines = capture([](Int u) { imprsd("TABLE", "DUMPTAB" + std::string(10, ' ') + "XY", u, "MY TITLE"); });
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], " " + std::string(47, '-'));
    EXPECT_EQ(lines[2], " MY TITLE");
    EXPECT_EQ(count_with(lines, "#DEBUT_TABLE"), 1u);
    EXPECT_EQ(count_with(lines, "NUME"), 1u);
    EXPECT_EQ(count_with(lines, "2.50000E+00"), 1u);
    EXPECT_EQ(count_with(lines, "#FIN_TABLE"), 1u);
    detrsd("TABLE", "DUMPTAB");
}

TEST_F(Dumps, FieldKindsPrintTheHeadingAndNameAnElementaryResult) {
    const std::string resu = "DUMPRESU" + std::string(11, ' ');
    for (const char* suffix : {".DESC", ".RESL", ".NOLI"}) vec_i(resu + suffix, {1});
    const std::vector<std::string> heading{"", " " + std::string(47, '-'), " TITLE"};
    for (const char* kind : {"CHAMP", "CHAMP_GD", "CHAMP_S"}) {
        auto with_line = heading;
        with_line.push_back(" TYPE : RESUELEM NON TRAITE.");
        EXPECT_EQ(capture([kind](Int u) { imprsd(kind, "DUMPRESU", u, "TITLE"); }), with_line) << kind;
        // No field under the name: the heading alone.
        EXPECT_EQ(capture([kind](Int u) { imprsd(kind, "NO_FIELD", u, "TITLE"); }), heading) << kind;
    }
    EXPECT_EQ(capture([](Int u) { imprsd("CARTE", "NO_MAP", u, "TITLE"); }), heading);
    for (const char* suffix : {".DESC", ".RESL", ".NOLI"}) jedetr(resu + suffix);
}

}  // namespace
