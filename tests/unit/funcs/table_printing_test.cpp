// Printing of tables in column formats: exact text in the three formats,
// absent cells, the width rule of the number format, titles and markers.
#include <functional>

#include "funcs_support.h"
#include "machine_constants.h"
#include "utilitai/tables.h"

namespace {

// What the routine wrote on the standard output, without the lines of the
// message log.
std::string printed(const std::function<void()>& f) {
    testing::internal::CaptureStdout();
    f();
    const std::string all = testing::internal::GetCapturedStdout();
    std::string out;
    std::size_t pos = 0;
    while (pos < all.size()) {
        std::size_t end = all.find('\n', pos);
        end = end == std::string::npos ? all.size() : end + 1;
        if (all[pos] != '<') out += all.substr(pos, end - pos);
        pos = end;
    }
    return out;
}

void make_table() {
    tbcrsd("T", "G");
    std::vector<K24> names = {"NUME_ORDRE", "INST", "NOEUD", "VALE_C"};
    std::vector<K8> types = {"I", "R", "K8", "C"};
    tbajpa("T", 4, TextTable::of(names.data(), 4), TextTable::of(types.data(), 4));
    const Int vi[2] = {1, 2};
    const double vr[2] = {0.5, r8vide()};
    const Complex vc[2] = {Complex(1.0, -2.0), Complex(r8vide(), r8vide())};
    K8 vk[2] = {K8("N1"), K8("N2")};
    for (int l = 0; l < 2; ++l)
        tbajli("T", 4, TextTable::of(names.data(), 4), {&vi[l], 1}, {&vr[l], 1}, {&vc[l], 1},
               TextTable::of(&vk[l], 1), 0);
}

void print(std::string_view format, std::vector<K24> cols) {
    tbimpr("T", format, 6, Int(cols.size()), TextTable::of(cols.data(), cols.size()), 0, "1PE12.5");
}

}  // namespace

class TablePrinting : public ::testing::Test {
protected:
    void SetUp() override {
        ftest::clear_log();
    }
    void TearDown() override {
        jedetc("G", "T                ", 1);
        jedetc("G", "T2               ", 1);
    }
};

TEST_F(TablePrinting, ColumnFormats) {
    make_table();
    const std::string excel = printed([] { print("EXCEL", {"NUME_ORDRE", "INST", "NOEUD"}); });
    EXPECT_EQ(excel,
              "  \n"
              "  NUME_ORDRE      INST       NOEUD   \n"
              "            1  5.00000E-01 N1        \n"
              "            2      -       N2        \n");
    const std::string agraf = printed([] { print("AGRAF", {"INST", "NOEUD"}); });
    EXPECT_EQ(agraf,
              "  \n"
              "     INST      NOEUD   \n"
              "  5.00000E-01 \\N1      \n"
              "     \\-       \\N2      \n");
    JvSpan<K80> titr;
    wkvect("T                  .TITR", "G V K80", 2, titr);
    fassign(titr(1), "FIRST TITLE");
    fassign(titr(2), "SECOND");
    const std::string vimbo = printed([] { print("VIMBO", {"NOEUD", "VALE_C"}); });
    const std::string t1 = "#TITRE FIRST TITLE" + std::string(69, ' ') + "\n";
    const std::string t2 = "#TITRE SECOND" + std::string(74, ' ') + "\n";
    EXPECT_EQ(vimbo, "  \n#DEBUT_TABLE\n" + t1 + t2 +
                         "  NOEUD                    VALE_C  \n"
                         "  K8               C               \n"
                         " N1        1.00000E+00-2.00000E+00 \n"
                         " N2                  -             \n"
                         "#FIN_TABLE\n");
}

TEST_F(TablePrinting, EmptyTablesAndMissingColumns) {
    ftest::clear_log();
    const std::string none = printed([] { print("EXCEL", {"A"}); });
    EXPECT_TRUE(none.empty());
    tbcrsd("T", "G");
    printed([] { print("EXCEL", {"A"}); });
    std::vector<K24> names = {"A"};
    std::vector<K8> types = {"I"};
    tbajpa("T", 1, TextTable::of(names.data(), 1), TextTable::of(types.data(), 1));
    printed([] { print("EXCEL", {"A"}); });
    EXPECT_EQ(ftest::logged_keys(), (std::vector<std::string>{"A UTILITAI4_64", "A UTILITAI4_65", "A UTILITAI4_76"}));
    const Int v = 7;
    K8 blank;
    tbajli("T", 1, TextTable::of(names.data(), 1), {&v, 1}, {}, {}, TextTable::of(&blank, 1), 0);
    EXPECT_EQ(printed([] { print("TABLEAU_INCONNU", {"A"}); }), "  \n");
    ftest::clear_log();
    const FatalSeen seen = run_expecting_fatal([] { print("EXCEL", {"A", "B", "C"}); });
    EXPECT_EQ(seen.key, "PREPOST_60");
    EXPECT_EQ(ftest::logged_keys(), (std::vector<std::string>{"A UTILITAI6_89", "A UTILITAI6_89", "F PREPOST_60"}));
    EXPECT_FATAL_KEY(tbimpr("T", "EXCEL", 6, 1, TextTable::of(names.data(), 1), 1, "1PE12.5"), "UTILITAI4_85");
}

TEST_F(TablePrinting, NumberFormatWidth) {
    tbcrsd("T", "G");
    std::vector<K24> names = {"X"};
    std::vector<K8> types = {"R"};
    tbajpa("T", 1, TextTable::of(names.data(), 1), TextTable::of(types.data(), 1));
    const double v = 123.456;
    K8 blank;
    tbajli("T", 1, TextTable::of(names.data(), 1), {}, {&v, 1}, {}, TextTable::of(&blank, 1), 0);
    auto body = [&](std::string_view formar) {
        return printed([&] { tbimex("T", 6, 1, TextTable::of(names.data(), 1), "EXCEL", formar); });
    };
    EXPECT_EQ(body("F8.3"), "    X    \n  123.456\n");
    EXPECT_EQ(body("1PE12.5"), "      X      \n  1.23456E+02\n");
    EXPECT_EQ(body("1pe12.5"), "      X      \n  1.23456E+02\n");  // lower case: width 12
    EXPECT_EQ(body("1PD10.3"), "     X     \n  1.235D+02\n");
}
