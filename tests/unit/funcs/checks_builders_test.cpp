// Order checks and reordering of functions, members of two-variable
// functions, the builders (constants, integrals, samples) and the other
// evaluators (complex, prepared, list, plain interpolation).
#include <cmath>

#include "funcs_support.h"
#include "machine_constants.h"
#include "supervis/logging.h"

namespace {

std::vector<double> values_of(std::string_view name) {
    JvSpan<double> v;
    jeveuo(fobj(name, ".VALE"), "L", v);
    Int l = 0;
    jelira(fobj(name, ".VALE"), "LONUTI", l);
    return {v.data(), v.data() + l};
}

std::vector<std::string> prol_of(std::string_view name) {
    JvSpan<K24> p;
    jeveuo(fobj(name, ".PROL"), "L", p);
    std::vector<std::string> r;
    for (Int i = 1; i <= p.size(); ++i) r.push_back(p(i).str());
    return r;
}

Int code_of(std::vector<double> v, Int required = 0) {
    Int code = required;
    foverf({v.data(), Int(v.size())}, Int(v.size()), code);
    return code;
}

// The integer entry of a prepared function (8 items, the first ones given);
// returns its address.
Int make_entry(std::initializer_list<Int> items) {
    JvSpan<Int> e;
    wkvect("&&TEST.ENTRY", "V V I", 8, e);
    Int k = 1;
    for (Int v : items) e(k++) = v;
    Int entry = 0;
    jeveuo("&&TEST.ENTRY", "E", entry);
    return entry;
}

}  // namespace

class ChecksBuilders : public ftest::FunctionTest {
protected:
    std::vector<std::string> names() const override {
        return {"F1", "F2", "F3", "FC", "NAP", "K1", "KC", "INTEG", "SAMP", "SAMPC", "SNAP", "NAP0"};
    }
};

TEST_F(ChecksBuilders, OrderCodes) {
    EXPECT_EQ(code_of({1, 1, 2}), 1);
    EXPECT_EQ(code_of({3, 2, 1}), -2);
    EXPECT_EQ(code_of({5}), 2);
    EXPECT_EQ(code_of({5}, -1), -1);
    EXPECT_EQ(code_of({2, 2, 2}), 1);
    EXPECT_EQ(code_of({3, 2, 2}), -1);
    EXPECT_EQ(code_of({1, 2, 3}, 2), 2);
    infmaj_ext(2);
    testing::internal::CaptureStdout();
    EXPECT_EQ(code_of({1, 2, 2}), 1);
    EXPECT_EQ(code_of({1, 3, 2}), 0);
    EXPECT_EQ(code_of({3, 1, 2, 0}), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    infmaj_ext(1);
    EXPECT_NE(out.find("EGALITE       I=     3   VALEUR(I)   : 2.000000000E+00\n"), std::string::npos) << out;
    EXPECT_NE(out.find("DECROISSANT   I=     3   VALEUR(I-1) : 3.000000000E+00   VALEUR(I)   : 2.000000000E+00\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("CROISSANT     I=     3   VALEUR(I-1) : 1.000000000E+00"), std::string::npos) << out;
    EXPECT_EQ(out.find("DECROISSANT   I=     4"), std::string::npos) << out;  // the scan stops
    EXPECT_FATAL_KEY(code_of({1, 2, 2}, 2), "FONCT0_44");
    EXPECT_FATAL_KEY(code_of({1, 2, 3}, 1), "FONCT0_45");
    EXPECT_FATAL_KEY(code_of({1, 2, 3}, -2), "FONCT0_47");
}

// A two-variable function without parameters: reordering leaves both
// objects in place, empty and readable, and can be asked again.
TEST_F(ChecksBuilders, ReorderingWithoutParameters) {
    ftest::make_nappe("NAP0", "P", {1.0}, "X", {{0, 1}}, {{0, 2}});
    jeecra(fobj("NAP0", ".PARA"), "LONUTI", 0);
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_NO_THROW(ordonp("NAP0"));
        Int iret = 0, n = -1;
        jeexin(fobj("NAP0", ".PARA"), iret);
        ASSERT_NE(iret, 0);
        jelira(fobj("NAP0", ".PARA"), "LONUTI", n);
        EXPECT_EQ(n, 0);
        JvSpan<double> pv;
        EXPECT_NO_THROW(jeveuo(fobj("NAP0", ".PARA"), "L", pv));
        JvSpan<Int> loncum;
        EXPECT_NO_THROW(jeveuo(jexatr(fobj("NAP0", ".VALE"), "LONCUM"), "L", loncum));
        const K24 vale = fobj("NAP0", ".VALE");
        jeexin(vale, iret);
        ASSERT_NE(iret, 0);
        K8 genr;
        jelira(vale, "TYPE", genr);
        EXPECT_EQ(genr, "R");
        jelira(vale, "NUTIOC", n);
        EXPECT_EQ(n, 0);
        jelira(vale, "LONT", n);
        EXPECT_EQ(n, 0);
    }
}

TEST_F(ChecksBuilders, OrderingOfFunctions) {
    ftest::make_function("F1", {3, 2, 1}, {30, 20, 10});
    ordonn("F1", 0);
    EXPECT_EQ(values_of("F1"), (std::vector<double>{1, 2, 3, 10, 20, 30}));
    EXPECT_EQ(ftest::logged_keys(), (std::vector<std::string>{"A+ FONCT0_62", "A FONCT0_66"}));
    ftest::clear_log();
    ftest::make_function("F2", {1, 3, 2}, {10, 30, 20});
    EXPECT_FATAL_KEY(ordonn("F2", 1), "FONCT0_62");
    EXPECT_EQ(ftest::logged_keys().back(), "F FONCT0_64");
    ftest::clear_log();
    ordonn("F2", 0);
    EXPECT_EQ(values_of("F2"), (std::vector<double>{1, 2, 3, 10, 20, 30}));
    EXPECT_EQ(ftest::logged_keys(), (std::vector<std::string>{"A+ FONCT0_62", "A FONCT0_65"}));
    ftest::make_function("F3", {1, 1, 2}, {10, 30, 20});
    EXPECT_FATAL_KEY(ordonn("F3", 0), "FONCT0_62");
    // A complex function: abscissae then pairs.
    ftest::make_function("FC", {2, 1}, {20, -2, 10, -1}, "LIN LIN", "EE", "FREQ", "FONCT_C");
    ordonn("FC", 0);
    EXPECT_EQ(values_of("FC"), (std::vector<double>{1, 2, 10, -1, 20, -2}));
    // A two-variable function with decreasing parameters: members swapped.
    ftest::make_nappe("NAP", "P", {2.0, 1.0}, "X", {{0, 1}, {5, 6, 7}}, {{0, 2}, {50, 60, 70}});
    JvSpan<K24> np;
    jeveuo(fobj("NAP", ".PROL"), "E", np);
    fassign(np(10), "LOG LOG");  // member 2
    fassign(np(11), "CC");
    ftest::clear_log();
    ordonn("NAP", 0);
    EXPECT_EQ(ftest::logged_keys(), (std::vector<std::string>{"A UTILITAI3_37"}));
    JvSpan<double> p, m1;
    jeveuo(fobj("NAP", ".PARA"), "L", p);
    EXPECT_EQ(p(1), 1.0);
    EXPECT_EQ(p(2), 2.0);
    jeveuo(jexnum(fobj("NAP", ".VALE"), 1), "L", m1);
    ASSERT_EQ(m1.size(), 6);
    EXPECT_EQ(m1(1), 5.0);
    EXPECT_EQ(m1(6), 70.0);
    jeveuo(fobj("NAP", ".PROL"), "L", np);
    EXPECT_EQ(np(8), "LOG LOG");  // the member codes follow their member
    EXPECT_EQ(np(9), "CC");
    EXPECT_EQ(np(10), "LIN LIN");
    std::vector<double> sorted(4);
    const double in[] = {2, 1, 2, 0};
    fgordo(4, {in, 4}, {sorted.data(), 4});
    EXPECT_EQ(sorted, (std::vector<double>{0, 1, 2, 2}));
}

TEST_F(ChecksBuilders, MembersOfTwoVariableFunctions) {
    ftest::make_function("F1", {0, 1}, {0, 1}, "LOG LOG", "CL", "FREQ");
    focste("K1", "TOUTRESU", 2.0, "G");
    K24 names[2] = {K24("K1"), K24("F1")};
    std::vector<K24> prol(11);
    Int ier = 0;
    fovern(TextTable::of(names, 2), 2, TextTable::of(prol.data(), 11), ier);
    EXPECT_EQ(ier, 0);
    EXPECT_EQ(prol[6], "FREQ");
    EXPECT_EQ(prol[7], "LIN LIN");
    EXPECT_EQ(prol[8], "CC");
    EXPECT_EQ(prol[9], "LOG LOG");
    EXPECT_EQ(prol[10], "CL");
    ftest::make_function("F2", {0, 1}, {0, 1}, "LIN LIN", "EE", "INST");
    K24 mixed[2] = {K24("F1"), K24("F2")};
    fovern(TextTable::of(mixed, 2), 2, TextTable::of(prol.data(), 11), ier);
    EXPECT_EQ(ier, 1);
    const auto log = ftest::logged();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().key, "UTILITAI8_2");
    EXPECT_EQ(log.back().texts, (std::vector<std::string>{"F2", "INST", "FREQ"}));
    K24 only_const[1] = {K24("K1")};
    ier = 0;
    fovern(TextTable::of(only_const, 1), 1, TextTable::of(prol.data(), 11), ier);
    EXPECT_EQ(ier, 1);
    // The members' values gathered into a collection.
    jecrec("&&TEST.COLL", "V V R", "NU", "CONTIG", "VARIABLE", 2);
    foston("&&TEST.COLL", TextTable::of(mixed, 2), 2);
    Int lont = 0;
    jelira("&&TEST.COLL", "LONT", lont);
    EXPECT_EQ(lont, 8);
    JvSpan<double> m2;
    jeveuo(jexnum("&&TEST.COLL", 2), "L", m2);
    EXPECT_EQ(m2.size(), 4);
}

TEST_F(ChecksBuilders, ConstantsAndIntegrals) {
    focste("K1", "DX", 3.0, "G");
    focste("K1", "DY", 4.0, "G");
    EXPECT_EQ(values_of("K1"), (std::vector<double>{1.0, 4.0}));
    EXPECT_EQ(prol_of("K1"), (std::vector<std::string>{"CONSTANT", "LIN LIN", "TOUTPARA", "DX", "CC", "K1"}));
    focstc("KC", "TOUTRESU", 2.0, -1.0, "V");
    EXPECT_EQ(values_of("KC"), (std::vector<double>{1.0, 2.0, -1.0}));
    EXPECT_EQ(prol_of("KC")[0], "FONCT_C");
    EXPECT_EQ(prol_of("KC")[4], "CC");
    // Integration rules.
    std::vector<double> res(5);
    const double x3[] = {0, 1, 3}, y3[] = {0, 2, 2};
    foc2in("TRAPEZE", 3, {x3, 3}, {y3, 3}, 5.0, {res.data(), 3});
    EXPECT_EQ(std::vector<double>(res.begin(), res.begin() + 3), (std::vector<double>{5, 6, 10}));
    const double x5[] = {0, 1, 2, 3, 4}, y5[] = {0, 1, 4, 9, 16};
    foc2in("SIMPSON", 5, {x5, 5}, {y5, 5}, 0.0, {res.data(), 5});
    const double expected[] = {0.0, 0.5, 8.0 / 3.0, 55.0 / 6.0, 64.0 / 3.0};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(res[i], expected[i], 1e-12);
    // Steps 1 and 1.00005 count as equal; 1 and 1.001 do not.
    const double ye[] = {1, 2, 5};
    for (double h2 : {1.00005, 1.001}) {
        const double xe[] = {0, 1, 1 + h2};
        foc2in("SIMPSON", 3, {xe, 3}, {ye, 3}, 0.0, {res.data(), 3});
        const double h1 = 1.0;
        const double equal = (h1 + h2) / 6.0 * (1 + 4 * 2 + 5);
        const double uneven = (h1 + h2) / 6.0 *
                              ((2 - h2 / h1) * 1 + (4 + (h2 - h1) * (h2 - h1) / (h1 * h2)) * 2 + (2 - h1 / h2) * 5);
        EXPECT_DOUBLE_EQ(res[2], h2 < 1.0001 ? equal : uneven);
        EXPECT_NE(equal, uneven);
    }
    // Integral of an acceleration: a velocity; interpreted codes replaced.
    ftest::make_function("F1", {0, 1, 3}, {0, 2, 2}, "INT LIN", "IC", "INST");
    JvSpan<K24> p;
    jeveuo(fobj("F1", ".PROL"), "E", p);
    fassign(p(4), "ACCE_X");
    focain("TRAPEZE", "F1", 5.0, "INTEG", "G");
    EXPECT_EQ(values_of("INTEG"), (std::vector<double>{0, 1, 3, 5, 6, 10}));
    EXPECT_EQ(prol_of("INTEG"), (std::vector<std::string>{"FONCTION", "LIN LIN", "INST", "VITE", "EE", "INTEG"}));
    ftest::destroy("INTEG");
    jeveuo(fobj("F1", ".PROL"), "E", p);
    fassign(p(4), "TEMP");
    fassign(p(2), "LOG LIN");
    fassign(p(5), "CL");
    focain(" ", "F1", 5.0, "INTEG", "G");
    EXPECT_EQ(values_of("INTEG"), (std::vector<double>{0, 1, 3, 0, 0, 0}));
    EXPECT_EQ(prol_of("INTEG"), (std::vector<std::string>{"FONCTION", "LOG LIN", "INST", "TOUTRESU", "CL", "INTEG"}));
    ftest::destroy("INTEG");
    EXPECT_FATAL_KEY(focain("GAUSS", "F1", 0.0, "INTEG", "G"), "UTILITAI_82");
    ftest::destroy("INTEG");
    ftest::make_function("F2", {4.0}, {3.0});
    focain("TRAPEZE", "F2", 2.0, "INTEG", "V");
    EXPECT_EQ(values_of("INTEG"), (std::vector<double>{4, 5, 2, 5}));
}

TEST_F(ChecksBuilders, SampledFunctions) {
    ftest::make_function("F1", {0, 10}, {0, 100}, "LIN LIN", "EE", "X");
    const double xs[] = {1, 2, 5};
    calcfo(false, "F1", "SAMP", 3, {xs, 3}, "X");
    EXPECT_EQ(values_of("SAMP"), (std::vector<double>{1, 2, 5, 10, 20, 50}));
    EXPECT_EQ(prol_of("SAMP"), (std::vector<std::string>{"FONCTION", "LIN LIN", "X", "TOUTRESU", "EE", "SAMP"}));
    ftest::make_function("FC", {0, 10}, {0, 0, 10, -20}, "LIN LIN", "EE", "FREQ", "FONCT_C");
    calcfo(true, "FC", "SAMPC", 3, {xs, 3}, "FREQ");
    EXPECT_EQ(values_of("SAMPC"), (std::vector<double>{1, 2, 5, 1, -2, 2, -4, 5, -10}));
    EXPECT_EQ(prol_of("SAMPC")[0], "FONCT_C");
    // A function of two variables sampled on a grid of 2 x 3 values.
    ftest::make_nappe("NAP", "P", {1.0, 3.0}, "X", {{0.0, 1.0}, {0.0, 1.0}}, {{0.0, 1.0}, {0.0, 3.0}});
    const double ps[] = {1.0, 2.0}, xv[] = {0.0, 0.5, 1.0};
    calcna("NAP", "SNAP", 2, {ps, 2}, "P", 3, {xv, 3}, "X");
    const auto prol = prol_of("SNAP");
    ASSERT_EQ(prol.size(), 11u);
    EXPECT_EQ(prol[2], "P");
    EXPECT_EQ(prol[6], "X");
    EXPECT_EQ(prol[10], "EE");
    JvSpan<double> m2;
    jeveuo(jexnum(fobj("SNAP", ".VALE"), 2), "L", m2);
    ASSERT_EQ(m2.size(), 6);
    EXPECT_EQ(std::vector<double>(m2.begin(), m2.end()), (std::vector<double>{0, 0.5, 1, 0, 1, 2}));
    Int ier = 0;
    EXPECT_DOUBLE_EQ(ftest::eval("SNAP", {"X", "P"}, {0.5, 1.5}, ier), 0.75);
}

TEST_F(ChecksBuilders, ComplexAndListEvaluators) {
    ftest::make_function("FC", {0, 2}, {1, 10, 3, 30}, "LIN LIN", "CE", "INST", "FONCT_C");
    K16 nm("FREQ");
    double re = 0, im = 0;
    Int ier = -1;
    const double x = 1.0;
    fointc(" ", "FC", 1, TextTable::of(&nm, 1), {&x, 1}, re, im, ier);  // names not matched
    EXPECT_EQ(ier, 0);
    EXPECT_DOUBLE_EQ(re, 2.0);
    EXPECT_DOUBLE_EQ(im, 20.0);
    const double left = -1.0, right = 3.0;
    fointc(" ", "FC", 1, TextTable::of(&nm, 1), {&left, 1}, re, im, ier);
    EXPECT_DOUBLE_EQ(re, 1.0);
    ftest::clear_log();
    fointc("A", "FC", 1, TextTable::of(&nm, 1), {&right, 1}, re, im, ier);
    EXPECT_EQ(ier, 40);
    EXPECT_EQ(re, r8vide());
    EXPECT_EQ(ftest::logged_keys(), (std::vector<std::string>{"E FONCT0_20", "A FONCT0_9"}));
    // A list of increasing abscissae in one sweep: "CL" on (0, 1, 2).
    const std::vector<K24> prol = {"FONCTION", "LIN LIN", "X", "TOUTRESU", "CL", "F"};
    const double var[] = {0, 1, 2}, fon[] = {5, 7, 11};
    const double asked[] = {-1, 0.5, 1, 3};
    double out[4] = {};
    fointr("F", TextTable{const_cast<char*>(prol[0].data()), 24, 6}, 3, {var, 3}, {fon, 3}, 4, {asked, 4}, {out, 4},
           ier);
    EXPECT_EQ(ier, 0);
    EXPECT_DOUBLE_EQ(out[0], 5.0);
    EXPECT_DOUBLE_EQ(out[1], 6.0);
    EXPECT_DOUBLE_EQ(out[2], 7.0);  // at an abscissa: the end of the interval before
    EXPECT_DOUBLE_EQ(out[3], 15.0);
    // Every point left of the first abscissa: the left prolongation for all.
    const double all_left[] = {-2, -1};
    fointr("F", TextTable{const_cast<char*>(prol[0].data()), 24, 6}, 3, {var, 3}, {fon, 3}, 2, {all_left, 2},
           {out, 2}, ier);
    EXPECT_DOUBLE_EQ(out[0], 5.0);
    EXPECT_DOUBLE_EQ(out[1], 5.0);
    std::vector<K24> prol_e = prol;
    fassign(prol_e[4], "EE");
    EXPECT_FATAL_KEY(fointr("F", TextTable{prol_e[0].data(), 24, 6}, 3, {var, 3}, {fon, 3}, 4, {asked, 4}, {out, 4},
                            ier),
                     "FONCT0_9");
    EXPECT_EQ(ftest::logged().back().key, "FONCT0_19");
    const double one_point[] = {2.0};
    EXPECT_FATAL_KEY(fointr("F", TextTable{prol_e[0].data(), 24, 6}, 1, {one_point, 1}, {fon, 1}, 2, {asked, 2},
                            {out, 2}, ier),
                     "FONCT0_22");
    // Plain interpolation: no extrapolation.
    double y = -5.0;
    Int k = 0;
    interpolation({var, 3}, {fon, 3}, 3, 1.5, y, k);
    EXPECT_DOUBLE_EQ(y, 9.0);
    EXPECT_EQ(k, 3);
    y = -5.0;
    k = 0;
    interpolation({var, 3}, {fon, 3}, 3, 4.0, y, k);
    EXPECT_EQ(y, -5.0);
    EXPECT_EQ(k, 0);
}

// A function prepared as the coded material does: the integer entry holds
// the store addresses, the remembered interval lives in the entry.
TEST_F(ChecksBuilders, PreparedFunctions) {
    ftest::make_function("F1", {0, 1, 2, 3}, {0, 10, 20, 30}, "LIN LIN", "EE", "TEMP");
    Int aprol = 0, avale = 0;
    jeveut(fobj("F1", ".PROL"), "L", aprol);
    jeveut(fobj("F1", ".VALE"), "L", avale);
    const Int entry = make_entry({4, aprol, avale});
    K24 names[2] = {K24("TEMP"), K24("TEMP")};
    const double vals[2] = {0.5, 2.5};
    double r = 0.0;
    fointa(entry, 2, TextTable::of(names, 2), {vals, 2}, r);
    EXPECT_DOUBLE_EQ(r, 25.0);  // the last match
    EXPECT_EQ(zi(entry + 7), 3);
    K24 other[1] = {K24("INST")};
    EXPECT_FATAL_KEY(fointa(entry, 1, TextTable::of(other, 1), {vals, 1}, r), "CALCULEL6_62");
    JvSpan<K24> p;
    jeveuo(fobj("F1", ".PROL"), "E", p);
    fassign(p(3), "X");
    EXPECT_FATAL_KEY(fointa(entry, 1, TextTable::of(other, 1), {vals, 1}, r), "CALCULEL6_65");
    K24 x[1] = {K24("X")};
    const double far[1] = {9.0};
    EXPECT_FATAL_KEY(fointa(entry, 1, TextTable::of(x, 1), {far, 1}, r), "CALCULEL6_63");
}

// A two-variable function prepared in an entry: members located through the
// cumulative lengths of the collection, the parameter interval remembered.
TEST_F(ChecksBuilders, PreparedTwoVariableFunctions) {
    ftest::make_nappe("NAP", "P", {1.0, 3.0}, "X", {{0.0, 1.0}, {0.0, 0.5, 1.0}}, {{0.0, 1.0}, {0.0, 1.0, 3.0}});
    const K24 coll = fobj("NAP", ".VALE");
    Int aprol = 0, afirst = 0, acum = 0, apara = 0;
    jeveut(fobj("NAP", ".PROL"), "L", aprol);
    jeveut(jexnum(coll, 1), "L", afirst);
    jeveut(jexatr(coll, "LONCUM"), "L", acum);
    jeveut(fobj("NAP", ".PARA"), "L", apara);
    const Int entry = make_entry({0, aprol, afirst, acum, apara, 2});
    K24 names[2] = {K24("X"), K24("P")};
    const double vals[2] = {0.75, 2.0};
    double r = 0.0;
    fointa(entry, 2, TextTable::of(names, 2), {vals, 2}, r);
    EXPECT_DOUBLE_EQ(r, 0.5 * (0.75 + 2.0));  // member 1 gives 0.75, member 2 gives 2
    EXPECT_EQ(zi(entry + 7), 1);
    const double at_second[2] = {0.75, 3.0};
    fointa(entry, 2, TextTable::of(names, 2), {at_second, 2}, r);
    EXPECT_DOUBLE_EQ(r, 2.0);
    // A kind outside the five stops at the reading of its parameters.
    ftest::make_function("F1", {0, 1}, {0, 1}, "LIN LIN", "EE", "X", "XYZ");
    Int ier = 0;
    EXPECT_KERNEL_ASSERT(ftest::eval("F1", {"X"}, {0.5}, ier), "fonbpa");
}
