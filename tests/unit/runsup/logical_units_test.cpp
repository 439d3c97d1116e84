#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "message_capture.h"
#include "supervis/logical_units.h"

namespace {

std::string read_file(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void write_file(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::trunc);
    out << text;
}

std::string file_of(Int unit) {
    FixedText<255> f;
    char state = ' ';
    ulisog(unit, f, state);
    return f.str();
}

std::string name_of(Int unit) {
    K16 n;
    ulisop(unit, n);
    return n.str();
}

// Each test starts from a table holding the three standard outputs, as the
// start of a run defines them.
class LogicalUnits : public ::testing::Test {
  protected:
    void SetUp() override {
        ulinit();
        captured_messages().clear();
        std::filesystem::remove("fort.8");
        std::filesystem::remove("fort.9");
        uldefi(6, " ", "MESSAGE", "A", "N", "N");
        uldefi(8, " ", "RESULTAT", "A", "N", "O");
        uldefi(9, " ", "ERREUR", "A", "N", "N");
        ASSERT_TRUE(take_keys().empty());
    }
    void TearDown() override {
        ulclos();
        for (Int u : {8, 9}) fclose(u);
        captured_messages().clear();
    }
};

}  // namespace

TEST_F(LogicalUnits, StandardNamesAnswerUnitSix) {
    EXPECT_EQ(iunifi("MESSAGE"), 6);
    EXPECT_EQ(iunifi("RESULTAT"), 6);  // even though unit 8 bears that name
    EXPECT_EQ(iunifi("ERREUR"), 6);
    EXPECT_EQ(name_of(8), "RESULTAT");
    EXPECT_EQ(iunifi("NOBODY"), 0);
    EXPECT_EQ(file_of(8), "fort.8");
    EXPECT_TRUE(std::filesystem::exists("fort.8"));
    // Unit 6 keeps the standard output and is recorded under "MESSAGE".
    EXPECT_EQ(name_of(6), "MESSAGE");
    EXPECT_EQ(ulfile(6), stdout);
}

TEST_F(LogicalUnits, UnitSixWithBlankNameIsMessage) {
    ulinit();
    ulopen(6, " ", " ", "N", "N");
    EXPECT_EQ(name_of(6), "MESSAGE");
    EXPECT_EQ(file_of(6), "fort.6");
    EXPECT_FALSE(std::filesystem::exists("fort.6"));  // never opened
    EXPECT_EQ(ulfile(6), stdout);
}

TEST_F(LogicalUnits, NameMovesToTheNewestAssociation) {
    ulopen(31, "units_a.txt", "DATA", "N", "O");
    ulopen(32, "units_b.txt", "DATA", "N", "O");
    EXPECT_EQ(iunifi("DATA"), 32);
    EXPECT_EQ(name_of(31), "");
    EXPECT_EQ(name_of(32), "DATA");
    EXPECT_TRUE(take_keys().empty());
}

TEST_F(LogicalUnits, ReopeningTheSameAssociation) {
    ulopen(33, "units_c.txt", "C", "N", "O");
    ulopen(33, "units_c.txt", "C", "N", "O");
    ulopen(33, "units_c.txt", " ", "N", "O");
    EXPECT_TRUE(take_keys().empty());

    EXPECT_THROW(ulopen(33, "units_c.txt", "C", "A", "O"), FatalMessage);
    EXPECT_EQ(take_keys(), (std::vector<std::string>{"UTILITAI5_13", "UTILITAI5_14"}));

    EXPECT_THROW(ulopen(33, "units_c.txt", "OTHER", "N", "O"), FatalMessage);
    EXPECT_EQ(take_keys(), (std::vector<std::string>{"UTILITAI5_11", "UTILITAI5_12"}));

    EXPECT_THROW(ulopen(33, "units_d.txt", "C", "N", "O"), FatalMessage);
    ASSERT_EQ(captured_messages().size(), 1u);
    EXPECT_EQ(captured_messages()[0].key, "UTILITAI5_17");
    EXPECT_EQ(captured_messages()[0].valk[0], " 33");
    EXPECT_EQ(captured_messages()[0].valk[1], "units_c.txt");
}

TEST_F(LogicalUnits, DefaultFileNameAndExistingFortFiles) {
    ulopen(41, " ", "F41", "N", "O");
    EXPECT_EQ(file_of(41), "fort.41");
    EXPECT_TRUE(std::filesystem::exists("fort.41"));
    ulopen(-41, " ", " ", " ", " ");
    EXPECT_EQ(file_of(41), "");

    std::filesystem::remove("fort.42");
    EXPECT_FALSE(ulexis(42));
    write_file("fort.42", "x\n");
    EXPECT_TRUE(ulexis(42));
    char state = ' ';
    FixedText<255> f;
    ulisog(42, f, state);
    EXPECT_EQ(f.str(), "fort.42");
    EXPECT_EQ(state, 'O');
    char type = ' ';
    ultype(42, type);
    EXPECT_EQ(type, 'A');

    std::filesystem::remove("fort.43");
    EXPECT_THROW(ultype(43, type), FatalMessage);
    ASSERT_EQ(captured_messages().size(), 1u);
    EXPECT_EQ(captured_messages()[0].key, "DVP_1");
    EXPECT_EQ(captured_messages()[0].valk[0], "ulexis(unit)");
    captured_messages().clear();
    EXPECT_THROW(ultype(-43, type), FatalMessage);
    EXPECT_EQ(captured_messages()[0].key, "UTILITAI5_4");
    EXPECT_EQ(captured_messages()[0].valk[0], "  43");
}

TEST_F(LogicalUnits, OpeningOldFileThatIsMissingIsFatal) {
    std::filesystem::remove("units_missing.txt");
    EXPECT_THROW(ulopen(34, "units_missing.txt", " ", "O", "O"), FatalMessage);
    EXPECT_EQ(take_keys(), std::vector<std::string>{"UTILITAI5_1"});
}

TEST_F(LogicalUnits, Dissociation) {
    EXPECT_THROW(ulopen(-9, " ", " ", " ", " "), FatalMessage);  // flag N
    ASSERT_EQ(captured_messages().size(), 1u);
    EXPECT_EQ(captured_messages()[0].key, "UTILITAI5_23");
    EXPECT_EQ(captured_messages()[0].valk[0], "   9");
    captured_messages().clear();

    ulopen(-55, " ", " ", " ", " ");  // unknown unit: nothing
    EXPECT_TRUE(take_keys().empty());

    // A freed entry is reused by the next association.
    ulopen(35, "units_e.txt", "E", "N", "O");
    ulopen(-35, " ", " ", " ", " ");
    EXPECT_FALSE(ulisopen(35));
    ulopen(36, "units_f.txt", "F", "N", "O");
    EXPECT_EQ(ulisop(36, K16().sub_out(1, 16)), 4);
}

TEST_F(LogicalUnits, ReservedUnitStaysClosed) {
    ulopen(37, "units_r.txt", "RES", "N", "R");
    EXPECT_FALSE(ulisopen(37));
    char state = ' ';
    FixedText<255> f;
    ulisog(37, f, state);
    EXPECT_EQ(state, 'R');
    EXPECT_EQ(ulisop(37, K16().sub_out(1, 16)), 0);  // not open
    ulopen(37, "units_r.txt", "RES", "N", "O");
    EXPECT_FALSE(ulisopen(37));
    EXPECT_TRUE(take_keys().empty());
    // A reserved entry may be dissociated.
    ulopen(-37, " ", " ", " ", " ");
    EXPECT_TRUE(take_keys().empty());
}

TEST_F(LogicalUnits, TableHoldsAHundredAssociations) {
    // 3 entries already; 97 more fill the table.
    for (Int u = 101; u <= 197; ++u) ulaffe(u, "units_bin.med", " ", "N", "O");
    EXPECT_TRUE(take_keys().empty());
    EXPECT_THROW(ulaffe(198, "units_bin.med", " ", "N", "O"), FatalMessage);
    ASSERT_EQ(captured_messages().size(), 1u);
    EXPECT_EQ(captured_messages()[0].key, "UTILITAI5_21");
    EXPECT_EQ(captured_messages()[0].vali, std::vector<Int>{100});
    captured_messages().clear();
    EXPECT_THROW(uldefi(199, "units_bin.med", "B", "B", "N", "O"), FatalMessage);
    ASSERT_EQ(captured_messages().size(), 1u);
    EXPECT_EQ(captured_messages()[0].key, "UTILITAI5_8");
    EXPECT_EQ(captured_messages()[0].valk, std::vector<std::string>{"100"});
}

TEST_F(LogicalUnits, FreeUnitNumbers) {
    ulinit();
    EXPECT_EQ(ulnume(), 99);
    for (Int u = 99; u >= 70; --u) {
        EXPECT_EQ(ulnume(), u);
        ulaffe(u, "units_bin2.med", " ", "N", "O");
    }
    EXPECT_EQ(ulnume(), -1);
    EXPECT_EQ(take_keys(), std::vector<std::string>{"UTILITAI5_10"});
    EXPECT_EQ(captured_messages().size(), 0u);
}

TEST_F(LogicalUnits, LookupByFileName) {
    char access = ' ', type = ' ';
    EXPECT_EQ(ulnomf("units_none.txt", access, type), -1);
    EXPECT_EQ(access, '?');
    EXPECT_EQ(type, '?');
    ulaffe(60, "units_g.med", " ", "N", "O");
    EXPECT_EQ(ulnomf("units_g.med", access, type), 60);
    EXPECT_EQ(access, 'N');
    EXPECT_EQ(type, 'B');
    EXPECT_FALSE(ulisopen(60));  // another library opens it
}

TEST_F(LogicalUnits, BinaryAndFreeDefinitions) {
    uldefi(61, "units_h.bin", "BIN", "B", "N", "O");
    EXPECT_EQ(iunifi("BIN"), 61);
    EXPECT_THROW(uldefi(62, "units_h.bin", "BIN", "B", "N", "O"), FatalMessage);
    EXPECT_EQ(take_keys(), std::vector<std::string>{"UTILITAI5_7"});
    uldefi(63, " ", "FREE", "L", "N", "O");
    uldefi(64, " ", "FREE", "L", "N", "O");  // a free name follows its newest unit
    EXPECT_EQ(iunifi("FREE"), 64);
    EXPECT_EQ(file_of(64), "fort.64");
    for (auto [t, a, m, key] : {std::tuple{"X", "N", "O", "UTILITAI5_4"}, std::tuple{"B", "X", "O", "UTILITAI5_5"},
                                std::tuple{"B", "N", "X", "UTILITAI5_4"}}) {
        EXPECT_THROW(uldefi(65, " ", " ", t, a, m), FatalMessage);
        EXPECT_EQ(take_keys(), std::vector<std::string>{key});
    }
}

TEST_F(LogicalUnits, PositioningForAppendAndNew) {
    write_file("units_app.txt", "one\ntwo\nthree\n");
    ulopen(38, "units_app.txt", " ", "A", "O");
    std::fputs("four\n", ulfile(38));
    fclose(38);
    EXPECT_EQ(read_file("units_app.txt"), "one\ntwo\nthree\nfour\n");
    ulopen(-38, " ", " ", " ", " ");

    write_file("units_app2.txt", "one\ntwo");  // last record without its end of line
    ulopen(39, "units_app2.txt", " ", "A", "O");
    std::fputs("three\n", ulfile(39));
    ulopen(-39, " ", " ", " ", " ");
    EXPECT_EQ(read_file("units_app2.txt"), "one\ntwo\nthree\n");

    write_file("units_new.txt", "old contents\n");
    ulopen(40, "units_new.txt", " ", "N", "O");
    std::fputs("new\n", ulfile(40));
    ulopen(-40, " ", " ", " ", " ");
    EXPECT_EQ(read_file("units_new.txt"), "new\n");

    Int ierr = -1;
    ulopen(44, "units_pos.txt", " ", "N", "O");
    ulposi(44, "X", ierr);
    EXPECT_EQ(ierr, 105);
    EXPECT_EQ(take_keys(), std::vector<std::string>{"UTILITAI5_28"});
    ulposi(44, "O", ierr);
    EXPECT_EQ(ierr, 0);
    ulposi(45, "O", ierr);  // not open: reported, positioning still done
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(take_keys(), std::vector<std::string>{"UTILITAI5_26"});
}

TEST_F(LogicalUnits, PrintedTable) {
    ulopen(46, "units_print.txt", " ", "N", "O");
    ulaffe(47, "units_x.med", "MED", "A", "R");
    ulimpr(46);
    fclose(46);
    const std::string text = read_file("units_print.txt");
    std::vector<std::string> lines;
    std::stringstream ss(text);
    for (std::string l; std::getline(ss, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], "LA TABLE A CONTENU JUSQU'A    5 ASSOCIATION(S)");
    EXPECT_EQ(lines[1].size(), 256u);
    EXPECT_EQ(lines[1].substr(0, 8), " fort.6 ");
    EXPECT_EQ(lines[2], "      MESSAGE           6 ASCII    NEW      OPEN     N");
    EXPECT_EQ(lines[10], "      MED              47 BINARY   APPEND   RESERVE  O");
}

TEST_F(LogicalUnits, EndOfRunKeepsUnitsSixAndEight) {
    ulopen(48, "units_end.txt", "END", "N", "O");
    ulclos();
    EXPECT_FALSE(ulisopen(48));
    EXPECT_EQ(iunifi("END"), 0);
    EXPECT_EQ(name_of(8), "RESULTAT");
    EXPECT_TRUE(ulisopen(8));
    EXPECT_EQ(file_of(9), "");
    EXPECT_FALSE(ulisopen(9));
}
