#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "utilitai/lexical_scanner.h"

namespace {

struct Token {
    Int kind;
    Int ival;
    double rval;
    std::string text;  // significant part of cval
    Int column;        // column after the token
};

std::vector<Token> scan_all(std::string_view line, std::size_t cwidth = 16) {
    std::vector<Token> out;
    Int column = 1;
    for (int guard = 0; guard < 100; ++guard) {
        Token t{};
        std::string cval(cwidth, '#');
        t.rval = -999.0;
        lxscan(line, column, t.kind, t.ival, t.rval, TextOut(cval.data(), cval.size()));
        t.column = column;
        if (t.kind == LX_IDENT || t.kind == LX_STRING)
            t.text = cval.substr(0, static_cast<std::size_t>(std::min<Int>(t.ival, static_cast<Int>(cwidth))));
        else if (t.kind == LX_END || t.kind == LX_INTEGER || t.kind == LX_REAL)
            t.text = cval == std::string(cwidth, '#') ? "" : "<text result changed>";
        else
            t.text = std::string(trim_right(cval));
        out.push_back(t);
        if (t.kind == LX_END || t.kind == LX_ERROR) break;
    }
    return out;
}

}  // namespace

TEST(LexicalScanner, EmptyAndBlankLinesEndAtOnce) {
    for (std::string_view line : {std::string_view(""), std::string_view("     "), std::string_view("\t  ")}) {
        auto t = scan_all(line);
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(t[0].kind, LX_END);
        EXPECT_EQ(t[0].ival, 0);
        EXPECT_EQ(t[0].column, static_cast<Int>(line.size()) + 1);
    }
}

TEST(LexicalScanner, KindsOfSingleTokens) {
    struct Case {
        std::string_view line;
        Int kind;
        Int ival;
        std::string text;
        Int column;
    };
    const Case cases[] = {
        {"  'IT''S' ", LX_STRING, 4, "IT'S", 10},
        {"''", LX_STRING, 0, "", 3},
        {"'ABC", LX_ERROR, 4, "'ABC", 5},
        {"12AB;", LX_ERROR, 4, "12AB", 5},
        {"=", LX_DELIM, 1, "=", 2},
        {"_X", LX_ERROR, 2, "_X", 3},
        {"-12", LX_INTEGER, -12, "", 4},
        {"ABC_1D", LX_IDENT, 6, "ABC_1D", 7},
        {"E12", LX_IDENT, 3, "E12", 4},
        {"1E5", LX_ERROR, 3, "1E5", 4},
        {"1.E ", LX_ERROR, 4, "1.E", 5},
        {"'A'B", LX_ERROR, 4, "'A'B", 5},
        {"$", LX_ERROR, 1, "$", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.line));
        auto t = scan_all(c.line);
        ASSERT_FALSE(t.empty());
        EXPECT_EQ(t[0].kind, c.kind);
        EXPECT_EQ(t[0].ival, c.ival);
        EXPECT_EQ(t[0].text, c.text);
        EXPECT_EQ(t[0].column, c.column);
    }
}

TEST(LexicalScanner, RealsNeedAPointAndClampExponents) {
    struct Case {
        std::string_view line;
        double value;
    };
    const Case cases[] = {{"1.5", 1.5},     {"1.", 1.0},       {"+.5", 0.5},     {"1.5E-3", 1.5e-3},
                          {"1.D0", 1.0},    {".5", 0.5},       {"-2.25d+2", -225.0}, {"1.0E80", 1.0e75},
                          {"-1.0E80", -1.0e75}, {"3.0E-80", 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.line));
        Int column = 1, kind = 0, ival = 7;
        double rval = -999.0;
        K16 cval;
        lxscan(c.line, column, kind, ival, rval, cval);
        EXPECT_EQ(kind, LX_REAL);
        EXPECT_EQ(ival, 0);
        EXPECT_DOUBLE_EQ(rval, c.value);
        EXPECT_EQ(column, static_cast<Int>(c.line.size()) + 1);
    }
    Int column = 1, kind = 0, ival = 0;
    double rval = 1.0;
    K16 cval;
    lxscan("-1.0E-80", column, kind, ival, rval, cval);
    EXPECT_EQ(kind, LX_REAL);
    EXPECT_EQ(rval, 0.0);
    EXPECT_TRUE(std::signbit(rval)) << "negative zero expected";
}

TEST(LexicalScanner, WalksALineTokenByToken) {
    // Identifier, lone sign, identifier; point ends an identifier and becomes a delimiter.
    auto t = scan_all("A+B A.B 1-2 - 12 (X,'Y')");
    std::vector<std::pair<Int, std::string>> got;
    for (const auto& k : t) got.emplace_back(k.kind, k.kind == LX_INTEGER ? std::to_string(k.ival) : k.text);
    const std::vector<std::pair<Int, std::string>> want = {
        {LX_IDENT, "A"},  {LX_DELIM, "+"}, {LX_IDENT, "B"}, {LX_IDENT, "A"},  {LX_DELIM, "."},
        {LX_IDENT, "B"},  {LX_INTEGER, "1"}, {LX_INTEGER, "-2"}, {LX_DELIM, "-"}, {LX_INTEGER, "12"},
        {LX_DELIM, "("}, {LX_IDENT, "X"},  {LX_DELIM, ","}, {LX_STRING, "Y"}, {LX_DELIM, ")"},
        {LX_END, ""}};
    EXPECT_EQ(got, want);
    // Every delimiter of the list is its own one-character token.
    auto d = scan_all("=():;,%&*/!");
    ASSERT_EQ(d.size(), 12u);
    for (std::size_t i = 0; i < 11; ++i) {
        EXPECT_EQ(d[i].kind, LX_DELIM);
        EXPECT_EQ(d[i].column, static_cast<Int>(i) + 2);
    }
}

TEST(LexicalScanner, LongIdentifierIsCutToTheResultWidth) {
    auto t = scan_all("ABCDEFGHIJ", 4);
    EXPECT_EQ(t[0].kind, LX_IDENT);
    EXPECT_EQ(t[0].ival, 10);
    EXPECT_EQ(t[0].text, "ABCD");
    // Positions after the identifier's length are left as they were.
    Int column = 1, kind = 0, ival = 0;
    double rval = 0.0;
    std::string cval = "########";
    lxscan("AB", column, kind, ival, rval, TextOut(cval.data(), cval.size()));
    EXPECT_EQ(cval, "AB######");
}

TEST(LexicalScanner, OneShotReaders) {
    Int ival = 0, ier = -1;
    lxliis("12 ABC", ival, ier);
    EXPECT_EQ(ier, 0);
    EXPECT_EQ(ival, 12);
    lxliis("12.0", ival, ier);
    EXPECT_EQ(ier, 1);
    double r = 0.0;
    lxlir8("12", r, ier);
    EXPECT_EQ(ier, 1);
    lxlir8(" -3.5E1 X", r, ier);
    EXPECT_EQ(ier, 0);
    EXPECT_DOUBLE_EQ(r, -35.0);
}

TEST(LexicalScanner, DelimiterList) {
    std::string room(15, ' ');
    Int n = 0;
    lxdeli(TextOut(room.data(), room.size()), n);
    EXPECT_EQ(n, 11);
    EXPECT_EQ(room.substr(0, 11), "=():;,%&*/!");
    std::string small(10, ' ');
    lxdeli(TextOut(small.data(), small.size()), n);
    EXPECT_EQ(n, 0);
}

TEST(CharacterRoutines, JustifyCaseLengthFindAndNames) {
    std::string s = "   AB C ";
    lxcadr(TextOut(s.data(), s.size()));
    EXPECT_EQ(s, "AB C    ");
    std::string blank = "    ";
    lxcadr(TextOut(blank.data(), blank.size()));
    EXPECT_EQ(blank, "    ");

    std::string m = "abZ_9\xe9q";
    lxcaps(TextOut(m.data(), m.size()));
    EXPECT_EQ(m, "ABZ_9\xe9Q");
    lxmins(TextOut(m.data(), m.size()));
    EXPECT_EQ(m, "abz_9\xe9q");

    EXPECT_EQ(lxlgut("AB\t  "), 3);
    EXPECT_EQ(lxlgut("    "), 0);
    EXPECT_EQ(lxlgut(""), 0);

    EXPECT_EQ(lxl_find("ABCB", "B"), 2);
    EXPECT_EQ(lxl_find("ABCB", "BX"), 2);
    EXPECT_EQ(lxl_find("ABC", "Z"), 0);
    EXPECT_EQ(lxl_find("", "A"), 0);

    K8 name;
    lxnoac("A B-1  ", name);
    EXPECT_EQ(name.view(), "A_B_1   ");
    FixedText<3> shortName;
    lxnoac(" X.YZ", shortName);
    EXPECT_EQ(shortName.view(), "_X_");
}
