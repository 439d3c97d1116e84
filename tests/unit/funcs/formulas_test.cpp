// Formulas: the evaluators hand the two handles of .ADDR and the caller's
// variables to the object layer's evaluator. This test program stands in for
// that evaluator: context 1 gives twice the sum of the values (and minus the
// sum as imaginary part), context 2 fails (code 4), context 3 reports
// mismatched names (code 1).
#include <functional>

#include "funcs_support.h"
#include "machine_constants.h"

void eval_formula(Int, Int context, TextTable, JvSpan<const double> values, Int nbvar, Int& ier, Int nbres,
                  JvSpan<double> results) {
    ier = context == 2 ? 4 : (context == 3 ? 1 : 0);
    if (ier != 0) return;
    double sum = 0.0;
    for (Int k = 1; k <= nbvar; ++k) sum += values(k);
    results(1) = 2.0 * sum;
    if (nbres >= 2) results(2) = -sum;
}

namespace {

void make_formula(std::string_view name, std::vector<std::string> vars, Int context) {
    JvSpan<K24> p;
    wkvect(fobj(name, ".PROL"), "G V K24", 6, p);
    Int k = 1;
    for (std::string_view item : {std::string_view("INTERPRE"), std::string_view("LIN LIN"),
                                  std::string_view("TOUTPARA"), std::string_view("TOUTRESU"), std::string_view("EE"),
                                  name})
        fassign(p(k++), item);
    JvSpan<K24> nova;
    wkvect(fobj(name, ".NOVA"), "G V K24", Int(vars.size()), nova);
    for (std::size_t k = 0; k < vars.size(); ++k) fassign(nova(Int(k) + 1), vars[k]);
    JvSpan<Int> addr;
    wkvect(fobj(name, ".ADDR"), "G V I", 2, addr);
    addr(1) = 100;
    addr(2) = context;
}

}  // namespace

class Formulas : public ftest::FunctionTest {
protected:
    std::vector<std::string> names() const override { return {"FORM", "FBAD", "FNAMES", "SAMP", "LIST"}; }
};

TEST_F(Formulas, PointEvaluation) {
    make_formula("FORM", {"X", "Y"}, 1);
    Int ier = -1;
    EXPECT_DOUBLE_EQ(ftest::eval("FORM", {"X", "Y"}, {1.0, 2.5}, ier), 7.0);
    EXPECT_EQ(ier, 0);
    // A formula takes no cache slot: evaluated again, it sees the new values.
    EXPECT_DOUBLE_EQ(ftest::eval("FORM", {"X", "Y"}, {1.0, 1.0}, ier), 4.0);
    make_formula("FBAD", {"X"}, 2);
    ftest::clear_log();
    EXPECT_EQ(ftest::eval("FBAD", {"X"}, {1.0}, ier), r8vide());
    EXPECT_EQ(ier, 200);
    EXPECT_EQ(ftest::logged_keys(), (std::vector<std::string>{"A+ FONCT0_9", "A+ FONCT0_70", "A FONCT0_52"}));
    make_formula("FNAMES", {"X"}, 3);
    ftest::clear_log();
    ftest::eval("FNAMES", {"X"}, {1.0}, ier, "E");
    EXPECT_EQ(ier, 200);
    EXPECT_EQ(ftest::logged_keys(), (std::vector<std::string>{"A+ FONCT0_9", "A+ FONCT0_67", "A FONCT0_52",
                                                              "E+ FONCT0_9", "E FONCT0_54"}));
    // A complex result: real and imaginary parts.
    K16 nm("X");
    const double x = 3.0;
    double re = 0, im = 0;
    fointc(" ", "FORM", 1, TextTable::of(&nm, 1), {&x, 1}, re, im, ier);
    EXPECT_EQ(ier, 0);
    EXPECT_DOUBLE_EQ(re, 6.0);
    EXPECT_DOUBLE_EQ(im, -3.0);
    fointc(" ", "FBAD", 1, TextTable::of(&nm, 1), {&x, 1}, re, im, ier);
    EXPECT_EQ(ier, 110);
}

TEST_F(Formulas, SamplingListsAndPrinting) {
    make_formula("FORM", {"INST"}, 1);
    const double xs[] = {1.0, 2.0, 4.0};
    calcfo(false, "FORM", "SAMP", 3, {xs, 3}, "INST");
    JvSpan<double> v;
    jeveuo(fobj("SAMP", ".VALE"), "L", v);
    EXPECT_EQ(std::vector<double>(v.begin(), v.end()), (std::vector<double>{1, 2, 4, 2, 4, 8}));
    // The list evaluator on a formula of one variable, and on a tabulation
    // whose codes ask for the formula.
    std::vector<K24> prol = {"INTERPRE", "LIN LIN", "INST", "TOUTRESU", "EE", "FORM"};
    double out[3] = {};
    Int ier = 0;
    fointr("FORM", TextTable::of(prol.data(), 6), 0, {}, {}, 3, {xs, 3}, {out, 3}, ier);
    EXPECT_EQ(std::vector<double>(out, out + 3), (std::vector<double>{2, 4, 8}));
    fassign(prol[0], "FONCTION");
    fassign(prol[1], "INT LIN");
    fassign(prol[4], "IC");
    const double var[] = {2.0, 3.0}, fon[] = {0.0, 0.0};
    const double asked[] = {1.0, 2.5, 4.0};
    fointr("FORM", TextTable::of(prol.data(), 6), 2, {var, 2}, {fon, 2}, 3, {asked, 3}, {out, 3}, ier);
    EXPECT_EQ(std::vector<double>(out, out + 3), (std::vector<double>{2, 5, 0}));
    make_formula("FBAD", {"X", "Y"}, 1);
    fointr("FBAD", TextTable::of(prol.data(), 6), 2, {var, 2}, {fon, 2}, 0, {}, {}, ier);  // nothing asked
    EXPECT_EQ(ier, 0);
    fassign(prol[1], "XXX XXX");
    EXPECT_FATAL_KEY(fointr("FBAD", TextTable::of(prol.data(), 6), 2, {var, 2}, {fon, 2}, 1, {asked + 1, 1}, {out, 1},
                            ier),
                     "FONCT0_21");
    fassign(prol[0], "INTERPRE");
    const FatalSeen seen =
        run_expecting_fatal([&] { fointr("FBAD", TextTable::of(prol.data(), 6), 0, {}, {}, 1, {xs, 1}, {out, 1}, ier); });
    EXPECT_EQ(seen.key, "FONCT0_24");
    EXPECT_EQ(ftest::logged().back().ints, (std::vector<Int>{2}));
    // Printed on a list of reals: re-sampled, header of the formula's name.
    JvSpan<double> l;
    wkvect(fobj("LIST", ".VALE"), "G V R", 3, l);
    l(1) = 1.0;
    l(2) = 2.0;
    l(3) = 3.0;
    testing::internal::CaptureStdout();
    foimpr("FORM", 2, 6, 1, "LIST");
    const std::string text = testing::internal::GetCapturedStdout();
    EXPECT_NE(text.find("  FONCTION FORM                : TOUTRESU = F(INST    )\n"
                        "     DONNEE EN                     3  POINTS\n"
                        "     INTERPOLATION LIN LIN \n"
                        "     PROLONGEMENT A GAUCHE : EXCLU   \n"
                        "     PROLONGEMENT A DROITE : EXCLU   \n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("  1.00000D+00  2.00000D+00   2.00000D+00  4.00000D+00   3.00000D+00  6.00000D+00\n"),
              std::string::npos)
        << text;
    ftest::clear_log();
    foimpr("FORM", 2, 6, 0, " ");
    EXPECT_EQ(ftest::logged_keys(), (std::vector<std::string>{"A UTILITAI2_10"}));
}
