// Compensated arithmetic, the scalar Newton solver and the tolerance search.
#include <gtest/gtest.h>

#include "test_views.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "fatal_capture.h"
#include "utilifor/compensated_arithmetic.h"
#include "utilifor/newton_solver.h"

namespace {

using Vec = std::vector<double>;
using namespace compensated_ops_module;
using namespace scalar_newton_module;
using namespace searchlist_module;

TEST(CompensatedArithmetic, ErrorFreeTransformations) {
    double s, e, h, l, p;
    twosum(1.0, 1e-20, s, e);
    EXPECT_EQ(s, 1.0);
    EXPECT_EQ(e, 1e-20);
    split(1.0, h, l);
    EXPECT_EQ(h, 1.0);
    EXPECT_EQ(l, 0.0);
    const double x = 1.0 + std::ldexp(1.0, -30);
    twoproduct(x, x, p, e);
    EXPECT_EQ(p, 1.0 + std::ldexp(1.0, -29));
    EXPECT_EQ(e, std::ldexp(1.0, -60));
    twoproductfma(x, x, p, e);
    EXPECT_EQ(e, std::ldexp(1.0, -60));
    // Exactness on random pairs: the errors recover what rounding lost.
    std::mt19937 gen(1);
    std::uniform_real_distribution<double> u(-1e3, 1e3);
    for (int k = 0; k < 200; ++k) {
        const double a = u(gen), b = u(gen) * 1e-9;
        double h1, l1;
        split(a, h1, l1);
        EXPECT_EQ(h1 + l1, a);
        twosum(a, b, s, e);
        EXPECT_EQ(s - a, b - e);  // exact in this range
        double p1, e1, p2, e2;
        twoproduct(a, b, p1, e1);
        twoproductfma(a, b, p2, e2);
        EXPECT_EQ(p1, p2);
        EXPECT_EQ(e1, e2);
    }
    double acc = -1.0;
    addfma(0.1, 10.0, acc);
    EXPECT_NE(acc, 0.0);
    EXPECT_NEAR(acc, 5.551115123125783e-17, 1e-30);
}

TEST(CompensatedArithmetic, SumsAndDotsBeatNaiveOnIllConditionedData) {
    const Vec x = {1e16, 1.0, -1e16};
    double naive = 0.0;
    for (double v : x) naive += v;
    EXPECT_EQ(naive, 0.0);
    EXPECT_EQ(sum2s(csp(x)), 1.0);
    const Vec ones = {1, 1, 1};
    EXPECT_EQ(dot2s(csp(x), csp(ones)), 1.0);
    EXPECT_EQ(dot2fma(csp(x), csp(ones)), 1.0);

    // Large cancelling pairs around small integers whose exact sum is known.
    std::mt19937 gen(4);
    std::uniform_real_distribution<double> big(1e10, 1e14);
    Vec v;
    double exact = 0.0;
    for (int k = 0; k < 200; ++k) {
        const double b = big(gen);
        v.push_back(b);
        v.push_back(0.5 * (k % 7));
        v.push_back(-b);
        exact += 0.5 * (k % 7);
    }
    std::shuffle(v.begin(), v.end(), gen);
    double plain = 0.0;
    for (double t : v) plain += t;
    EXPECT_GT(std::abs(plain - exact), 1e-3);
    EXPECT_NEAR(sum2s(csp(v)), exact, 1e-9);
    const Vec w(v.size(), 1.0);
    EXPECT_NEAR(dot2fma(csp(v), csp(w)), exact, 1e-9);
    EXPECT_EQ(norm2fma(csp(Vec{3, 4})), 5.0);
    EXPECT_EQ(sum2s(csp(Vec{2.5})), 2.5);
}

TEST(CompensatedArithmetic, MatrixProductsAndDeterminants) {
    // A (2 x 3) and B (3 x 2) by columns, with cancelling terms.
    const Vec a = {1e16, 2, 1, 3, -1e16, 4}, b = {1, 1, 1, 5, 6, 7};
    Vec c(4), y(2);
    matmul2({c.data(), 2, 2}, {a.data(), 2, 3}, {b.data(), 3, 2});
    EXPECT_EQ(c[0], 1.0);  // 1e16 + 1 - 1e16
    EXPECT_EQ(c[1], 2.0 + 3.0 + 4.0);
    matmul_vect({y.data(), 2}, {a.data(), 2, 3}, csp(Vec{1, 1, 1}));
    EXPECT_EQ(y[0], 1.0);
    EXPECT_EQ(y[1], 9.0);

    const Vec id3 = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    EXPECT_EQ(det2({id3.data(), 3, 3}), 1.0);
    const Vec m2 = {3, 1, 4, 2};  // det = 3*2 - 4*1
    EXPECT_EQ(det2({m2.data(), 2, 2}), 2.0);
    const Vec m3 = {2, 0, 1, 1, 3, 0, 0, 1, 4};
    EXPECT_EQ(det2({m3.data(), 3, 3}), 2 * (3 * 4 - 1 * 0) - 1 * (0 * 4 - 1 * 1) + 0.0);
    const Vec m4(16, 1.0);
    EXPECT_KERNEL_ASSERT(det2({m4.data(), 4, 4}), ".false.");
}

// Newton iterates of f(x) = x^2 - 2 from x = 1 in [0, 2].
TEST(ScalarNewton, ConvergesInsideTheBracket) {
    Newton_state mem;
    double x = 1.0;
    std::vector<double> iterates;
    for (Int ite = 1; ite <= 30 && std::abs(x * x - 2.0) > 1e-15; ++ite) {
        x = utnewt(x, x * x - 2.0, 2.0 * x, ite, mem, {.xmin = 0.0, .xmax = 2.0});
        iterates.push_back(x);
        EXPECT_GE(x, 0.0);
        EXPECT_LE(x, 2.0);
    }
    EXPECT_NEAR(x, std::sqrt(2.0), 1e-15);
    ASSERT_GE(iterates.size(), 3u);
    for (std::size_t k = 0; k + 1 < iterates.size(); ++k) EXPECT_GE(iterates[k], std::sqrt(2.0) - 1e-15);
    EXPECT_LT(iterates.size(), 8u);
}

TEST(ScalarNewton, GuardsAtTheEnds) {
    struct Case {
        bool usemin;
        double expect;
        bool at_low;
    };
    // From x = 1 with f = 5, df = 1: the Newton step -4 is below xmin = 0.
    for (const Case& c : {Case{false, 0.5, false}, Case{true, 0.0, true}}) {
        Newton_state mem;
        const double y = utnewt(1.0, 5.0, 1.0, 1, mem, {.xmin = 0.0, .usemin = c.usemin});
        EXPECT_EQ(y, c.expect);
        EXPECT_EQ(mem.at_low, c.at_low);
    }
    // A root found exactly: both ends equal x and the next iterate is x.
    Newton_state mem;
    EXPECT_EQ(utnewt(1.5, 0.0, 3.0, 1, mem), 1.5);
    EXPECT_TRUE(mem.low_set && mem.high_set);
    // A non-decreasing step with both ends known falls back on bisection.
    Newton_state m2;
    EXPECT_EQ(utnewt(1.0, -1.0, -2.0, 1, m2, {.xmin = 0.0, .xmax = 3.0}), 2.0);
    EXPECT_TRUE(is_small(1e-200, 1.0));
    EXPECT_FALSE(is_small(2.0, 1e300));
}

TEST(ScalarNewton, FailureCodes) {
    Newton_state mem;
    EXPECT_KERNEL_ASSERT(utnewt(1.0, 1.0, 0.0, 1, mem), "df .gt. 0");
    Newton_state m2;
    EXPECT_KERNEL_ASSERT(utnewt(1.0, 1.0, 1.0, 0, m2), "ite .ge. 1");
    Newton_state m3;
    EXPECT_KERNEL_ASSERT(utnewt(-1.0, 1.0, 1.0, 1, m3, {.xmin = 0.0}), "xmin .le. x");
    Newton_state m4;
    EXPECT_KERNEL_ASSERT(utnewt(0.0, 1.0, 1.0, 1, m4, {.xmin = 0.0}), "f .le. 0");
    Newton_state m5;
    EXPECT_KERNEL_ASSERT(utnewt(1.0, 1.0, 1e-300, 1, m5), ".false.");
}

TEST(SearchList, BoundsCandidatesAndUniqueness) {
    double b[2];
    getbounds({b, 2}, -10.0, 0.1, "RELATIF");
    EXPECT_DOUBLE_EQ(b[0], -11.0);
    EXPECT_DOUBLE_EQ(b[1], -9.0);
    EXPECT_TRUE(almostequal(1.004, 1.0, 0.005, "ABSOLU"));
    EXPECT_FALSE(almostequal(1.006, 1.0, 0.005, "RELATIF"));
    EXPECT_KERNEL_ASSERT(getbounds({b, 2}, 1.0, 0.1, "AUTRE"), "VIMBO_FALSE");

    const Vec list = {0.99, 1.0, 1.2, 1.005};
    bool all[4] = {true, true, true, true}, some[4] = {true, false, true, true};
    std::vector<Int> idx = {42};
    searchcandidates(idx, 1.0, csp(list), 0.01, "ABSOLU", {all, 4});
    EXPECT_EQ(idx, (std::vector<Int>{1, 2, 4}));
    searchcandidates(idx, 1.0, csp(list), 0.01, "ABSOLU", {some, 4});
    EXPECT_EQ(idx, (std::vector<Int>{1, 4}));
    searchcandidates(idx, 5.0, csp(list), 0.01, "ABSOLU", {all, 4});
    EXPECT_TRUE(idx.empty());
    EXPECT_EQ(getunique(1.0, csp(list), 0.01, "ABSOLU"), 0);
    EXPECT_EQ(getunique(1.0, csp(list), 0.001, "ABSOLU"), 2);
    EXPECT_FALSE(isunique(1.0, csp(list), 0.01, "ABSOLU"));
    EXPECT_TRUE(allunique(csp(list), 0.001, "RELATIF"));
    EXPECT_FALSE(allunique(csp(Vec{1.0, 1.0}), 0.001, "RELATIF"));
    EXPECT_TRUE(allunique(csp(Vec{}), 0.001, "RELATIF"));
    bool only_first[2] = {true, false};
    EXPECT_TRUE(isunique(1.0, csp(Vec{1.0, 1.0}), 0.001, "ABSOLU", {.mask = JvSpan<const bool>{only_first, 2}}));
}

}  // namespace
