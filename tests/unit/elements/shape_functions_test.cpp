#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "../helpers/fatal_capture.h"
#include "elements/reference_elements.h"

namespace {

const char* kAll[] = {"PO1", "SE2", "SE3", "SE4", "TR3", "TR6", "TR7", "QU4", "QU8",
                      "QU9", "TE4", "T10", "T15", "PE6", "P15", "P18", "P21", "PE7",
                      "PY5", "P13", "P19", "HE8", "H20", "H27", "HE9"};
const char* kWithSecond[] = {"SE2", "SE3", "SE4", "TR3", "TR6", "TR7", "QU4", "QU8", "QU9", "TE4"};

struct Ref {
    Int nno = 0, nnos = 0, ndim = 0;
    double node[81] = {};
};

Ref ref(const std::string& el) {
    Ref r;
    elrfno(el, {.nno = &r.nno, .nnos = &r.nnos, .ndim = &r.ndim, .nodeCoor = r.node});
    return r;
}

// Nodes whose function is identically zero (extra nodes of the enriched cells).
bool zero_node(const std::string& el, Int k) {
    return (el == "HE9" && k == 9) || (el == "T15" && k > 10) || (el == "P19" && k > 13) ||
           (el == "P21" && k > 18);
}

std::vector<double> values(const std::string& el, const double* x) {
    std::vector<double> f(27, NAN);
    Int nno = 0;
    elrfvf(el, {x, 3}, {f.data(), 27}, {.nno = &nno});
    f.resize(nno);
    return f;
}

// Random points strictly inside the reference cell: convex combinations of
// its nodes (every reference cell is convex).
std::vector<std::array<double, 3>> inner_points(const Ref& r, int n) {
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> u(0.05, 1.0);
    std::vector<std::array<double, 3>> pts;
    for (int p = 0; p < n; ++p) {
        std::array<double, 3> x{0, 0, 0};
        double sum = 0;
        for (Int k = 0; k < r.nno; ++k) {
            const double w = u(gen);
            sum += w;
            for (int i = 0; i < 3; ++i) x[i] += w * r.node[3 * k + i];
        }
        for (int i = 0; i < 3; ++i) x[i] /= sum;
        pts.push_back(x);
    }
    return pts;
}

TEST(ShapeFunctions, KroneckerAtNodesAndPartitionOfUnity) {
    for (const std::string el : kAll) {
        SCOPED_TRACE(el);
        const Ref r = ref(el);
        for (Int k = 1; k <= r.nno; ++k) {
            if (el == "PE7" || zero_node(el, k)) continue;
            const std::vector<double> f = values(el, &r.node[3 * (k - 1)]);
            ASSERT_EQ(Int(f.size()), r.nno);
            for (Int m = 1; m <= r.nno; ++m) EXPECT_NEAR(f[m - 1], m == k ? 1.0 : 0.0, 1e-12) << k << " " << m;
        }
        for (const auto& x : inner_points(r, 5)) {
            const std::vector<double> f = values(el, x.data());
            double sum = 0;
            for (Int m = 1; m <= (el == "PE7" ? 6 : r.nno); ++m) sum += f[m - 1];
            EXPECT_NEAR(sum, 1.0, 1e-12);
            for (Int m = 1; m <= r.nno; ++m)
                if (zero_node(el, m)) EXPECT_EQ(f[m - 1], 0.0);
        }
    }
}

TEST(ShapeFunctions, ExtraNodesAndTurnedWedge) {
    const Ref h = ref("HE9");
    const std::vector<double> f = values("HE9", &h.node[3 * 8]);
    for (Int m = 0; m < 8; ++m) EXPECT_NEAR(f[m], 0.125, 1e-15);
    EXPECT_EQ(f[8], 0.0);

    const double centre[3] = {1.0 / 3.0, 1.0 / 3.0, 0.0};
    const std::vector<double> c = values("PE7", centre);
    for (Int m = 0; m < 6; ++m) EXPECT_NEAR(c[m], 1.0 / 6.0, 1e-15);
    EXPECT_NEAR(c[6], 1.0, 1e-15);
    // The vertex (0, 0, -1) is node 1, carried by the third function.
    const double bottom[3] = {0.0, 0.0, -1.0};
    const std::vector<double> b = values("PE7", bottom);
    const double expected[6] = {0, 0, 1, 0, 0, 0};
    for (Int m = 0; m < 6; ++m) EXPECT_EQ(b[m], expected[m]) << m;
}

// First derivatives against central differences of the values (and second
// derivatives against central differences of the first), inside every cell.
TEST(ShapeFunctions, DerivativesAgainstFiniteDifferences) {
    const double h = 1e-6;
    for (const std::string el : kAll) {
        SCOPED_TRACE(el);
        const Ref r = ref(el);
        if (r.ndim == 0) continue;
        for (const auto& x : inner_points(r, 4)) {
            std::vector<double> d(81, NAN);
            Int nno = 0, ndim = 0;
            elrfdf(el, {x.data(), 3}, {d.data(), 81}, {.nno = &nno, .ndim = &ndim});
            ASSERT_EQ(nno, r.nno);
            ASSERT_EQ(ndim, r.ndim);
            for (Int i = 0; i < r.ndim; ++i) {
                auto xp = x, xm = x;
                xp[i] += h;
                xm[i] -= h;
                const auto fp = values(el, xp.data()), fm = values(el, xm.data());
                for (Int k = 0; k < nno; ++k)
                    EXPECT_NEAR(d[3 * k + i], (fp[k] - fm[k]) / (2 * h), 1e-6) << "node " << k + 1 << " dir " << i + 1;
            }
        }
    }
    for (const std::string el : kWithSecond) {
        SCOPED_TRACE(el);
        const Ref r = ref(el);
        for (const auto& x : inner_points(r, 3)) {
            std::vector<double> d2(243, NAN);
            Int nno = 0, ndim = 0;
            elrfd2(el, {x.data(), 3}, 243, {d2.data(), 243}, {.nno = &nno, .ndim = &ndim});
            ASSERT_EQ(nno, r.nno);
            for (Int j = 0; j < ndim; ++j) {
                auto xp = x, xm = x;
                xp[j] += h;
                xm[j] -= h;
                double dp[81], dm[81];
                elrfdf(el, {xp.data(), 3}, {dp, 81});
                elrfdf(el, {xm.data(), 3}, {dm, 81});
                for (Int k = 0; k < nno; ++k)
                    for (Int i = 0; i < ndim; ++i)
                        EXPECT_NEAR(d2[9 * k + 3 * j + i], (dp[3 * k + i] - dm[3 * k + i]) / (2 * h), 1e-6);
            }
        }
    }
}

// The same derivatives along a polynomial of known degree: second derivatives
// of the cubic segment at a point, by hand.
TEST(ShapeFunctions, SecondDerivativesOfCubicSegment) {
    const double x = 0.3;
    double d2[36];
    elrfd2("SE4", {&x, 1}, 36, {d2, 36});
    const double a = 1.777777777777778, b = 0.5925925925925926, t = 1.0 / 3.0;
    // (x - p)(x - q)(x - s) has second derivative 6x - 2(p + q + s).
    const double expected[4] = {(6 * x - 2 * (1 - t + t)) / -a, (6 * x - 2 * (-1 - t + t)) / a,
                                (6 * x - 2 * (1 - 1 + t)) / b, (6 * x - 2 * (1 - 1 - t)) / -b};
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(d2[9 * k], expected[k], 1e-12);
}

TEST(ShapeFunctions, PyramidApex) {
    struct Case {
        const char* el;
        double dz[5];  // derivative along z of N1..N5 at the apex
    };
    for (const Case& c : {Case{"PY5", {-0.25, -0.25, -0.25, -0.25, 1}}, Case{"P13", {0.25, 0.25, 0.25, 0.25, 3}},
                          Case{"P19", {0.25, 0.25, 0.25, 0.25, 3}}}) {
        SCOPED_TRACE(c.el);
        const double in[3] = {0.0, 0.0, 1.0 - 9e-7};
        const std::vector<double> f = values(c.el, in);
        for (std::size_t k = 0; k < f.size(); ++k) EXPECT_EQ(f[k], k == 4 ? 1.0 : 0.0);
        double d[81];
        elrfdf(c.el, {in, 3}, {d, 81});
        for (int k = 0; k < 5; ++k) EXPECT_EQ(d[3 * k + 2], c.dz[k]);
        if (std::string(c.el) != "PY5") EXPECT_EQ(d[3 * 9], 2.0);  // node 10 along x

        // Just outside the apex band: the general formulas.
        const double out[3] = {0.0, 0.0, 1.0 - 1.1e-6};
        const std::vector<double> g = values(c.el, out);
        EXPECT_NE(g[4], 1.0);
        double sum = 0;
        for (double v : g) sum += v;
        EXPECT_NEAR(sum, 1.0, 1e-9);
        elrfdf(c.el, {out, 3}, {d, 81});
        for (int k = 0; k < 81; ++k) EXPECT_TRUE(std::isfinite(d[k]));
    }
}

TEST(ShapeFunctions, OnlyLeadingRowsWritten) {
    const double x[3] = {0.2, 0.3, 0.0};
    double d[81];
    std::fill_n(d, 81, -7.0);
    elrfdf("QU8", {x, 3}, {d, 81});
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(d[3 * k + 2], -7.0);
        EXPECT_NE(d[3 * k], -7.0);
    }

    std::fill_n(d, 81, -7.0);
    Int nno = -1, ndim = -1;
    elrfdf("PO1", {x, 3}, {d, 81}, {.nno = &nno, .ndim = &ndim});
    EXPECT_EQ(nno, 1);
    EXPECT_EQ(ndim, 0);
    EXPECT_EQ(d[0], -7.0);

    double d2[243];
    std::fill_n(d2, 243, -7.0);
    elrfd2("QU8", {x, 3}, 243, {d2, 243}, {.nno = &nno, .ndim = &ndim});
    EXPECT_EQ(nno, 8);
    EXPECT_EQ(ndim, 2);
    for (int k = 0; k < 8; ++k)
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) EXPECT_EQ(d2[9 * k + 3 * j + i] == -7.0, i == 2 || j == 2);

    std::fill_n(d2, 243, -7.0);
    elrfd2("H20", {x, 3}, 243, {d2, 243}, {.nno = &nno, .ndim = &ndim});
    EXPECT_EQ(nno, 0);
    EXPECT_EQ(ndim, 0);
    EXPECT_EQ(d2[0], -7.0);
}

TEST(ShapeFunctions, MeasuresAndBadNames) {
    struct Case {
        const char* el;
        double measure;
    };
    for (const Case& c : {Case{"TE4", 1.0 / 6.0}, Case{"PY5", 2.0 / 3.0}, Case{"P19", 2.0 / 3.0}, Case{"PE7", 1.0}}) {
        double m = 0;
        elrfno(c.el, {.refeVolu = &m});
        EXPECT_EQ(m, c.measure) << c.el;
    }
    const double x[3] = {0, 0, 0};
    double f[81];
    EXPECT_KERNEL_ASSERT(elrfvf("SE2x", {x, 3}, {f, 81}), "VIMBO_FALSE");
    EXPECT_KERNEL_ASSERT(elrfdf("XX9", {x, 3}, {f, 81}), "VIMBO_FALSE");
    double d2[243];
    EXPECT_KERNEL_ASSERT(elrfd2("QU9", {x, 3}, 35, {d2, 243}), "dimd .ge. (cellNbNode*cellDime*cellDime)");
}

}  // namespace
