// Evaluation of functions at a point: interpolation scales, prolongations on
// both sides with their error codes, two-variable functions, the parameter
// map, the constant zero function and the evaluation cache.
#include <cmath>

#include "funcs_support.h"
#include "machine_constants.h"
#include "utilitai/element_services.h"

using ftest::eval;

class Evaluation : public ftest::FunctionTest {
protected:
    std::vector<std::string> names() const override {
        return {"F1", "F2", "F3", "F4", "F5", "FLOG", "FP", "NAP", "K1", "K2", "K3", "K4", "K5", "&FOZERO", "FORM"};
    }
};

TEST_F(Evaluation, InterpolationScales) {
    Int ier = -1;
    ftest::make_function("F1", {1.0, 2.0, 4.0}, {10.0, 20.0, 0.0});
    EXPECT_DOUBLE_EQ(eval("F1", {"X"}, {1.5}, ier), 15.0);
    EXPECT_EQ(ier, 0);
    EXPECT_DOUBLE_EQ(eval("F1", {"X"}, {2.0}, ier), 20.0);  // at an inner abscissa
    EXPECT_DOUBLE_EQ(eval("F1", {"X"}, {3.0}, ier), 10.0);
    // y = x^2 is exact on log-log scales; y = exp(x) on lin-log; y = ln(x) on log-lin.
    ftest::make_function("F2", {1.0, 10.0}, {1.0, 100.0}, "LOG LOG");
    EXPECT_NEAR(eval("F2", {"X"}, {3.0}, ier), 9.0, 1e-12);
    ftest::make_function("F3", {0.0, 2.0}, {1.0, std::exp(2.0)}, "LIN LOG");
    EXPECT_NEAR(eval("F3", {"X"}, {0.5}, ier), std::exp(0.5), 1e-12);
    ftest::make_function("F4", {1.0, std::exp(2.0)}, {0.0, 2.0}, "LOG LIN");
    EXPECT_NEAR(eval("F4", {"X"}, {std::exp(1.5)}, ier), 1.5, 1e-12);
    EXPECT_EQ(ier, 0);
    // A zero value on a logarithmic scale: code 250 and its alarm.
    ftest::make_function("FLOG", {1.0, 2.0}, {0.0, 1.0}, "LOG LOG");
    ftest::clear_log();
    const double r = eval("FLOG", {"X"}, {1.5}, ier);
    EXPECT_EQ(ier, 250);
    EXPECT_EQ(r, r8vide());
    const auto log = ftest::logged();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].key, "UTILITAI6_15");
    EXPECT_EQ(log[0].reals, (std::vector<double>{1.5, 1.0, 2.0}));
    // An unknown interpolation code: 230.
    ftest::make_function("F5", {1.0, 2.0}, {0.0, 1.0}, "NON NON");
    eval("F5", {"X"}, {1.5}, ier);
    EXPECT_EQ(ier, 230);
}

// Prolongations: the points are (1, 10), (2, 20), (4, 0).
TEST_F(Evaluation, ProlongationsOnBothSides) {
    struct Case {
        const char* prol;
        double x;
        double value;
        Int ier;
        const char* key;
    };
    const double eps = std::sqrt(r8prem());
    const Case cases[] = {
        {"CC", 0.0, 10.0, 0, ""},
        {"CC", 5.0, 0.0, 0, ""},
        {"LL", 0.0, 0.0, 0, ""},
        {"LL", 5.0, -10.0, 0, ""},
        {"EE", 1.0 - 0.5 * eps, 10.0, 0, ""},
        {"EE", 4.0 + eps, 0.0, 0, ""},  // within eps times the last interval (2)
        {"EE", 0.5, 0.0, 30, "FONCT0_19"},
        {"EE", 5.0, 0.0, 40, "FONCT0_20"},
        {"II", 0.0, 0.0, 240, "UTILITAI_85"},
        {"II", 4.0, 0.0, 240, "UTILITAI_85"},  // on the last abscissa: the right side
        {"II", 1.0, 0.0, 240, "UTILITAI_85"},
        {"CL", 0.0, 10.0, 0, ""},
        {"LC", 5.0, 0.0, 0, ""},
        {"EL", 5.0, -10.0, 0, ""},
        {"XE", 0.0, 0.0, 20, "FONCT0_21"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prol) + " at " + std::to_string(c.x));
        foint0();
        ftest::destroy("F1");
        ftest::make_function("F1", {1.0, 2.0, 4.0}, {10.0, 20.0, 0.0}, "LIN LIN", c.prol);
        ftest::clear_log();
        Int ier = -1;
        const double r = eval("F1", {"X"}, {c.x}, ier);
        EXPECT_EQ(ier, c.ier);
        if (c.ier == 0) {
            EXPECT_NEAR(r, c.value, 1e-12);
            EXPECT_TRUE(ftest::logged().empty());
        } else {
            EXPECT_EQ(r, r8vide());
            const auto log = ftest::logged();
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(log[0].key, c.key);
        }
    }
    // The arguments of the excluded sides: [x, end abscissa].
    foint0();
    ftest::destroy("F1");
    ftest::make_function("F1", {1.0, 2.0, 4.0}, {10.0, 20.0, 0.0}, "LIN LIN", "EE");
    ftest::clear_log();
    Int ier = 0;
    eval("F1", {"X"}, {0.5}, ier);
    eval("F1", {"X"}, {6.0}, ier);
    const auto log = ftest::logged();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].kind, "E");
    EXPECT_EQ(log[0].reals, (std::vector<double>{0.5, 1.0}));
    EXPECT_EQ(log[1].reals, (std::vector<double>{6.0, 4.0}));
}

TEST_F(Evaluation, LocationAndSinglePoint) {
    const double x[] = {0.0, 1.0, 2.0, 3.0, 4.0};
    const double eps = std::sqrt(r8prem());
    Int i = 0, ier = 0;
    char coli = ' ';
    for (Int start : {0, 1, 3, 5, 7}) {
        i = start;
        folocx({x, 5}, 5, 2.0, "EE", i, eps, coli, ier);
        EXPECT_EQ(i, 3);  // a point on an abscissa falls in the interval that starts there
        EXPECT_EQ(coli, 'I');
        i = start;
        folocx({x, 5}, 5, 3.5, "EE", i, eps, coli, ier);
        EXPECT_EQ(i, 4);
    }
    i = 1;
    folocx({x, 5}, 5, 4.0, "LL", i, eps, coli, ier);
    EXPECT_EQ(i, 4);
    EXPECT_EQ(coli, 'E');
    folocx({x, 0}, 0, 1.0, "EE", i, eps, coli, ier);
    EXPECT_EQ(ier, 10);
    EXPECT_EQ(coli, '?');
    // Single point with "EE": a relative tolerance around x1.
    ftest::make_function("F1", {2.0}, {7.0});
    Int e = 0;
    EXPECT_DOUBLE_EQ(eval("F1", {"X"}, {2.0 * (1 + 1e-9)}, e), 7.0);
    EXPECT_EQ(e, 0);
    ftest::clear_log();
    eval("F1", {"X"}, {4.0}, e);
    EXPECT_EQ(e, 30);
    EXPECT_EQ(ftest::logged_keys(), (std::vector<std::string>{"E FONCT0_23"}));
    ftest::make_function("F2", {2.0}, {7.0}, "LIN LIN", "CE");
    EXPECT_DOUBLE_EQ(eval("F2", {"X"}, {1.0}, e), 7.0);
    eval("F2", {"X"}, {3.0}, e);
    EXPECT_EQ(e, 30);
}

TEST_F(Evaluation, ParameterMapAndReports) {
    ftest::make_function("F1", {0.0, 1.0}, {0.0, 10.0}, "LIN LIN", "EE", "X");
    Int ier = 0;
    EXPECT_DOUBLE_EQ(eval("F1", {"INST", "X", "Y"}, {9.0, 0.25, 7.0}, ier), 2.5);
    EXPECT_DOUBLE_EQ(eval("F1", {"INST", "X", "Y"}, {9.0, 0.5, 7.0}, ier), 5.0);  // a hit, map rebuilt
    EXPECT_DOUBLE_EQ(eval("F1", {"X"}, {0.75}, ier), 7.5);                        // a hit, identity
    EXPECT_DOUBLE_EQ(eval("F1", {"Y", "X"}, {0.1, 0.2}, ier), 2.0);
    ftest::clear_log();
    eval("F1", {"INST"}, {1.0}, ier);
    EXPECT_EQ(ier, 130);
    auto log = ftest::logged();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].kind + log[0].key, "A+FONCT0_9");
    EXPECT_EQ(log[1].kind + log[1].key, "A+FONCT0_16");
    EXPECT_EQ(log[1].texts, (std::vector<std::string>{"X"}));
    EXPECT_EQ(log[2].kind + log[2].key, "AFONCT0_17");
    EXPECT_EQ(log[2].texts, (std::vector<std::string>{"INST"}));
    ftest::clear_log();
    eval("F1", {"X", "X"}, {1.0, 2.0}, ier);
    EXPECT_EQ(ier, 120);
    EXPECT_EQ(ftest::logged_keys(), (std::vector<std::string>{"A+ FONCT0_9", "A FONCT0_15"}));
    ftest::make_nappe("NAP", "P", {1.0, 2.0}, "X", {{0.0, 1.0}, {0.0, 1.0}}, {{0.0, 1.0}, {0.0, 3.0}});
    ftest::clear_log();
    eval("NAP", {"P"}, {1.0}, ier);
    EXPECT_EQ(ier, 160);
    log = ftest::logged();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].key, "FONCT0_14");
    EXPECT_EQ(log[1].ints, (std::vector<Int>{1, 2}));
    // A report mode adds FONCT0_9 and FONCT0_54 with the caller's names.
    ftest::clear_log();
    eval("F1", {"INST"}, {3.0}, ier, "A");
    log = ftest::logged();
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[3].kind + log[3].key, "A+FONCT0_9");
    EXPECT_EQ(log[4].kind + log[4].key, "AFONCT0_54");
    EXPECT_EQ(log[4].texts, (std::vector<std::string>{"INST"}));
    EXPECT_EQ(log[4].ints, (std::vector<Int>{1}));
    // With "F" the run stops after FONCT0_9 and FONCT0_54.
    const FatalSeen seen = run_expecting_fatal([&] { eval("F1", {"INST"}, {3.0}, ier, "F"); });
    EXPECT_EQ(seen.key, "FONCT0_9");
    EXPECT_EQ(ftest::logged().back().kind + ftest::logged().back().key, "FFONCT0_54");
}

TEST_F(Evaluation, TwoVariableFunctions) {
    // Members at P = 1 (y = x) and P = 3 (y = 3x), abscissae 0 and 1.
    ftest::make_nappe("NAP", "P", {1.0, 3.0}, "X", {{0.0, 1.0}, {0.0, 1.0}}, {{0.0, 1.0}, {0.0, 3.0}});
    Int ier = -1;
    EXPECT_DOUBLE_EQ(eval("NAP", {"X", "P"}, {0.5, 2.0}, ier), 1.0);  // blend of 0.5 and 1.5
    EXPECT_EQ(ier, 0);
    EXPECT_DOUBLE_EQ(eval("NAP", {"P", "X"}, {1.0, 0.5}, ier), 0.5);
    EXPECT_DOUBLE_EQ(eval("NAP", {"P", "X"}, {3.0, 0.5}, ier), 1.5);
    ier = 0;
    eval("NAP", {"P", "X"}, {4.0, 0.5}, ier);  // beyond the last parameter, "EE"
    EXPECT_EQ(ier, 40);
    eval("NAP", {"P", "X"}, {2.0, 2.0}, ier);  // beyond a member's abscissae
    EXPECT_EQ(ier, 40);
    ftest::destroy("NAP");
    foint0();
    ftest::make_nappe("NAP", "P", {1.0, 3.0}, "X", {{0.0, 1.0}, {0.0, 1.0}}, {{0.0, 1.0}, {0.0, 3.0}}, "LIN LIN",
                      "IL");
    ftest::clear_log();
    eval("NAP", {"P", "X"}, {0.0, 0.5}, ier);
    EXPECT_EQ(ier, 140);
    const auto log = ftest::logged();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].key, "FONCT0_12");
    EXPECT_EQ(log[1].reals, (std::vector<double>{0.5}));
    EXPECT_DOUBLE_EQ(eval("NAP", {"P", "X"}, {5.0, 0.5}, ier), 2.5);  // linear beyond the last member
}

TEST_F(Evaluation, ConstantZeroFunction) {
    fozero("&FOZERO");
    JvSpan<K24> p;
    jeveuo(fobj("&FOZERO", ".PROL"), "L", p);
    ASSERT_EQ(p.size(), 6);
    EXPECT_EQ(p(1), "CONSTANT");
    EXPECT_EQ(p(3), "TOUTPARA");
    EXPECT_EQ(p(5), "CC");
    EXPECT_EQ(p(6), "&FOZERO");
    Int ier = -1;
    EXPECT_EQ(eval("&FOZERO", {"INST", "ANYTHING"}, {1.0, 2.0}, ier), 0.0);
    EXPECT_EQ(ier, 0);
    EXPECT_EQ(eval("&FOZERO", {}, {}, ier), 0.0);
    // A second creation leaves the first untouched.
    JvSpan<double> v;
    jeveuo(fobj("&FOZERO", ".VALE"), "E", v);
    v(2) = 5.0;
    fozero("&FOZERO");
    jeveuo(fobj("&FOZERO", ".VALE"), "L", v);
    EXPECT_EQ(v(2), 5.0);
    // Parameters of a constant: none, the first slot gets "TOUTPARA".
    K8 kind;
    K16 names[10];
    Int nbpf = -1;
    fonbpa("&FOZERO", TextTable::of(p.data(), 6), kind, 10, nbpf, TextTable::of(names, 10));
    EXPECT_EQ(nbpf, 0);
    EXPECT_EQ(names[0], "TOUTPARA");
    EXPECT_EQ(kind, "CONSTANT");
}

TEST_F(Evaluation, ParameterNamesAndMemberCodes) {
    ftest::make_nappe("NAP", "AMOR", {1.0, 2.0, 3.0}, "FREQ", {{0.0, 1.0}, {0.0, 1.0}, {0.0, 1.0}},
                      {{0.0, 1.0}, {0.0, 1.0}, {0.0, 1.0}});
    JvSpan<K24> p;
    jeveuo(fobj("NAP", ".PROL"), "E", p);
    fassign(p(12), "LOG LOG");
    fassign(p(13), "CL");
    K16 names[10];
    K24 kind;
    Int nbpf = 0;
    fonbpa("NAP", TextTable::of(p.data(), p.size()), kind, 10, nbpf, TextTable::of(names, 10));
    EXPECT_EQ(nbpf, 2);
    EXPECT_EQ(names[0], "AMOR");
    EXPECT_EQ(names[1], "FREQ");
    FixedText<2> prolgd;
    K8 interp;
    fopro1(TextTable::of(p.data(), p.size()), 3, prolgd, interp);
    EXPECT_EQ(prolgd.view(), "CL");
    EXPECT_EQ(interp, "LOG LOG");
    fopro1(TextTable::of(p.data(), p.size()), 0, prolgd, interp);
    EXPECT_EQ(prolgd.view(), "EE");
    // A formula of 11 variables with room for 10.
    JvSpan<K24> f;
    wkvect(fobj("FORM", ".PROL"), "G V K24", 6, f);
    fassign(f(1), "INTERPRE");
    JvSpan<K24> nova;
    wkvect(fobj("FORM", ".NOVA"), "G V K24", 11, nova);
    const FatalSeen seen = run_expecting_fatal(
        [&] { fonbpa("FORM", TextTable::of(f.data(), 6), kind, 10, nbpf, TextTable::of(names, 10)); });
    EXPECT_EQ(seen.key, "UTILITAI6_37");
    const auto log = ftest::logged();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().ints, (std::vector<Int>{11, 10}));
}

// The cache keeps four functions; a constant's value is kept in its slot, so
// a change of the stored value shows only once the slot has been given up.
TEST_F(Evaluation, CacheSlotsEvictionAndReset) {
    const char* names[] = {"K1", "K2", "K3", "K4", "K5"};
    for (int k = 0; k < 5; ++k) focste(names[k], "TOUTRESU", double(k + 1), "G");
    auto set = [](const char* n, double v) {
        JvSpan<double> vale;
        jeveuo(fobj(n, ".VALE"), "E", vale);
        vale(2) = v;
    };
    Int ier = 0;
    EXPECT_EQ(eval("K1", {}, {}, ier), 1.0);
    set("K1", 100.0);
    EXPECT_EQ(eval("K1", {}, {}, ier), 1.0);  // cached
    for (const char* n : {"K2", "K3", "K4"}) eval(n, {}, {}, ier);
    EXPECT_EQ(eval("K1", {}, {}, ier), 1.0);  // four functions: still cached
    EXPECT_EQ(eval("K5", {}, {}, ier), 5.0);  // takes slot 1 back
    EXPECT_EQ(eval("K1", {}, {}, ier), 100.0);  // read again; takes slot 2 (K2)
    set("K3", 300.0);
    EXPECT_EQ(eval("K3", {}, {}, ier), 3.0);  // K3 still in slot 3
    set("K2", 200.0);
    EXPECT_EQ(eval("K2", {}, {}, ier), 200.0);  // K2 was evicted by K1
    foint0();
    EXPECT_EQ(eval("K3", {}, {}, ier), 300.0);  // the reset forgets every slot
    // A changed function after a reset is read again (the addresses are not reused).
    ftest::make_function("F1", {0.0, 1.0}, {0.0, 1.0});
    EXPECT_DOUBLE_EQ(eval("F1", {"X"}, {0.5}, ier), 0.5);
    foint0();
    ftest::destroy("F1");
    ftest::make_function("F1", {0.0, 1.0}, {0.0, 4.0});
    EXPECT_DOUBLE_EQ(eval("F1", {"X"}, {0.5}, ier), 2.0);
}

// Inside an element computation: the command variables with a value at the
// point come first. This test program stands in for the element driver's
// reading of command variables: TEMP = 20 and SECH = 0.5 at the point, HYDR
// undefined.
void rcvarc(std::string_view, std::string_view name, std::string_view, std::string_view, Int, Int, double& value,
            Int& iret) {
    iret = 0;
    if (feq(name, "TEMP"))
        value = 20.0;
    else if (feq(name, "SECH"))
        value = 0.5;
    else
        iret = 1;
}

TEST_F(Evaluation, CommandVariablesOfAnElementComputation) {
    using namespace calcul_module;
    ftest::make_function("F1", {0.0, 1.0}, {0.0, 100.0}, "LIN LIN", "EE", "SECH");
    ftest::make_function("F2", {0.0, 10.0}, {0.0, 10.0}, "LIN LIN", "EE", "X");
    K16 nm[2] = {K16("X"), K16("Y")};
    const double vals[2] = {3.0, 4.0};
    double r = 0.0;
    Int ier = 0;
    EXPECT_KERNEL_ASSERT(fointe_varc(" ", "RIGI", 1, 1, "+", "F1", 2, TextTable::of(nm, 2), {vals, 2}, r, ier),
                         "ca_iactif_ .gt. 0");
    JvSpan<K8> cv;
    wkvect("&&TEST.CVRC", "V V K8", 3, cv);
    fassign(cv(1), "TEMP");
    fassign(cv(2), "HYDR");
    fassign(cv(3), "SECH");
    Int a = 0;
    jeveuo("&&TEST.CVRC", "L", a);
    ca_iactif_ = 1;
    ca_nbcvrc_ = 3;
    ca_jvcnom_ = a;
    fointe_varc(" ", "RIGI", 1, 1, "+", "F1", 2, TextTable::of(nm, 2), {vals, 2}, r, ier);
    EXPECT_EQ(ier, 0);
    EXPECT_DOUBLE_EQ(r, 50.0);
    fointe_varc(" ", "RIGI", 1, 1, "+", "F2", 2, TextTable::of(nm, 2), {vals, 2}, r, ier);
    EXPECT_DOUBLE_EQ(r, 3.0);
    // The list fointe receives: the two present command variables, then the caller's.
    ftest::clear_log();
    ftest::make_function("F3", {0.0, 1.0}, {0.0, 1.0}, "LIN LIN", "EE", "INST");
    fointe_varc(" ", "RIGI", 1, 1, "+", "F3", 2, TextTable::of(nm, 2), {vals, 2}, r, ier);
    EXPECT_EQ(ier, 130);
    const auto log = ftest::logged();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2].texts, (std::vector<std::string>{"TEMP", "SECH", "X", "Y"}));
    ca_iactif_ = 0;
    ca_nbcvrc_ = 0;
    ca_jvcnom_ = 0;
}
