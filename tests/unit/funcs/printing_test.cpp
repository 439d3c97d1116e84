// Printing of functions: exact text of a real function, the number of value
// lines by level, the order of the prolongation lines, two-variable
// functions as tables or member by member, and complex functions at a list.
#include <functional>
#include <regex>

#include "funcs_support.h"

namespace {

std::string printed(const std::function<void()>& f) {
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}

// Lines of printed points (pairs of 1PD12.5 fields).
Int value_lines(const std::string& text) {
    static const std::regex row("^ [ -][0-9]\\.[0-9]{5}D[-+][0-9]{2}.*$");
    Int n = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        if (std::regex_match(text.substr(pos, end - pos), row)) ++n;
        pos = end + 1;
    }
    return n;
}

Int count_lines_starting(const std::string& text, const std::string& prefix) {
    Int n = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find('\n', pos);
        if (text.compare(pos, prefix.size(), prefix) == 0) ++n;
        if (end == std::string::npos) break;
        pos = end + 1;
    }
    return n;
}

}  // namespace

class Printing : public ftest::FunctionTest {
protected:
    std::vector<std::string> names() const override { return {"F1", "FC", "NAP", "LIST"}; }
};

TEST_F(Printing, RealFunctionText) {
    ftest::make_function("F1", {1.0, 2.0, 3.0, 4.0}, {-0.5, 123.45, 0.0, 1.0e-120}, "LIN LIN", "EC", "INST");
    const std::string out = printed([] { foimpr("F1", 3, 6, 0, " "); });
    const std::string expected =
        "\n" + std::string(80, '-') + "\n" +
        "  \n"
        "  FONCTION F1                  : TOUTRESU = F(INST    )\n"
        "     DONNEE EN                     4  POINTS\n"
        "     INTERPOLATION LIN LIN \n"
        "     PROLONGEMENT A DROITE : CONSTANT\n"
        "     PROLONGEMENT A GAUCHE : EXCLU   \n"
        "\n"
        " <-PARAMETRE-><-RESULTAT->  <-PARAMETRE-><-RESULTAT->  <-PARAMETRE-><-RESULTAT->  \n"
        "   INST         TOUTRESU      INST         TOUTRESU      INST         TOUTRESU    \n"
        "  1.00000D+00 -5.00000D-01   2.00000D+00  1.23450D+02   3.00000D+00  0.00000D+00\n"
        "  4.00000D+00  1.00000-120\n";
    EXPECT_EQ(out, expected);
}

TEST_F(Printing, LevelsAndProlongations) {
    std::vector<double> x(25), y(25);
    for (int i = 0; i < 25; ++i) {
        x[i] = i;
        y[i] = 2 * i;
    }
    ftest::make_function("F1", x, y, "LIN LIN", "II");
    const std::string l2 = printed([] { foimpr("F1", 2, 6, 0, " "); });
    const std::string l3 = printed([] { foimpr("F1", 3, 6, 0, " "); });
    const std::string l1 = printed([] { foimpr("F1", 1, 6, 0, " "); });
    EXPECT_EQ(value_lines(l2), 4);  // 10 points, three per line
    EXPECT_NE(l2.find("  9.00000D+00  1.80000D+01\n"), std::string::npos) << l2;
    EXPECT_EQ(l2.find("1.00000D+01  2.00000D+01"), std::string::npos);  // the 11th point is not printed
    EXPECT_EQ(value_lines(l3), 9);
    EXPECT_NE(l3.find("2.40000D+01  4.80000D+01\n"), std::string::npos);
    EXPECT_EQ(l1.find("PARAMETRE"), std::string::npos);
    EXPECT_EQ(l3.find("PROLONGEMENT"), std::string::npos);  // "II": no prolongation line
    EXPECT_TRUE(printed([] { foimpr("F1", 0, 6, 0, " "); }).empty());
    ftest::clear_log();
    foimpr("F1", 1, 0, 0, " ");
    EXPECT_EQ(ftest::logged_keys(), (std::vector<std::string>{"A UTILITAI2_7"}));
}

TEST_F(Printing, TwoVariableFunctions) {
    std::vector<double> p;
    std::vector<std::vector<double>> xs, ys;
    for (int i = 1; i <= 7; ++i) {
        p.push_back(i);
        xs.push_back({0.0, 1.0});
        ys.push_back({double(i), double(10 * i)});
    }
    ftest::make_nappe("NAP", "AMOR", p, "FREQ", xs, ys);
    const std::string out = printed([] { foimpr("NAP", 3, 6, 0, " "); });
    EXPECT_NE(out.find(" NAPPE NAP                 : TOUTRESU = F(AMOR    , FREQ    )\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\n AMOR          1.00000E+00  2.00000E+00  3.00000E+00  4.00000E+00  5.00000E+00\n FREQ    \n"
                       "  0.00000E+00  1.00000E+00  2.00000E+00  3.00000E+00  4.00000E+00  5.00000E+00\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("\n AMOR          6.00000E+00  7.00000E+00\n FREQ    \n  0.00000E+00  6.00000E+00  7.00000E+00\n"
                       "  1.00000E+00  6.00000E+01  7.00000E+01\n"),
              std::string::npos)
        << out;
    ftest::destroy("NAP");
    ftest::make_nappe("NAP", "AMOR", {1.0, 2.0}, "FREQ", {{0.0, 1.0}, {0.0, 2.0}}, {{1.0, 1.0}, {2.0, 2.0}});
    const std::string each = printed([] { foimpr("NAP", 2, 6, 0, " "); });
    EXPECT_NE(each.find("\n\n\n\n  FONCTION NUMERO:                     2\n"), std::string::npos) << each;
    EXPECT_NE(each.find("     PARAMETRE : AMOR     =  2.0000000000000000E+00\n"), std::string::npos) << each;
    EXPECT_EQ(count_lines_starting(each, "     INTERPOLATION         : LIN LIN "), 2);
}

TEST_F(Printing, ComplexFunctionAtAList) {
    ftest::make_function("FC", {0.0, 1.0, 2.0, 3.0, 4.0}, {0, 0, 1, -1, 2, -2, 3, -3, 4, -4}, "LIN LIN", "EE", "FREQ",
                         "FONCT_C");
    JvSpan<double> l;
    wkvect(fobj("LIST", ".VALE"), "G V R", 2, l);
    l(1) = 0.5;
    l(2) = 2.5;
    const std::string out = printed([] { foimpr("FC", 3, 6, 1, "LIST"); });
    EXPECT_NE(out.find("  FONCT_C  FC                  : TOUTRESU = F(FREQ    )\n"), std::string::npos) << out;
    EXPECT_NE(out.find("     DONNEE EN                     5  POINTS\n"), std::string::npos) << out;
    EXPECT_NE(out.find("  5.0000E-01  5.0000E-01 -5.0000E-01   2.5000E+00  2.5000E+00 -2.5000E+00\n"),
              std::string::npos)
        << out;
}
