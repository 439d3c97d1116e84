#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "../helpers/fatal_capture.h"
#include "element_context_fake.h"
#include "element_families.h"
#include "elements/point_derivatives.h"
#include "elements/reference_elements.h"
#include "elements/reference_mapping.h"

namespace {

// Real nodes (ndim per node) of a curved cell: the reference nodes through a
// smooth nonlinear map, each moved a little at random.
std::vector<double> curved_cell(const std::string& el, Int& nno, Int& ndim) {
    double ref[81];
    elrfno(el, {.nno = &nno, .ndim = &ndim, .nodeCoor = ref});
    std::mt19937 gen(5);
    std::uniform_real_distribution<double> u(-0.05, 0.05);
    std::vector<double> x;
    for (Int n = 0; n < nno; ++n) {
        const double* p = &ref[3 * n];
        const double q[3] = {1.7 * p[0] + 0.2 * p[1] * p[1] + 1.0, 1.3 * p[1] + 0.3 * p[0] + 0.1 * std::sin(p[2]),
                             0.9 * p[2] + 0.1 * p[0] * p[1] - 0.4};
        for (Int i = 0; i < ndim; ++i) x.push_back(q[i] + u(gen));
    }
    return x;
}

// Physical derivatives at point ipg of the family through dfdm2d/dfdm3d:
// d[j * nno + n] = dN_n / dx_j.
double physical(const Family& f, Int ipg, const std::vector<double>& x, std::vector<double>& d) {
    d.assign(3 * f.nno, NAN);
    double jac = 0.0;
    const JvSpan<const double> c{x.data(), Int(x.size())};
    JvSpan<double> dx{d.data(), f.nno}, dy{d.data() + f.nno, f.nno}, dz{d.data() + 2 * f.nno, f.nno};
    if (f.ndim == 3) dfdm3d(f.nno, ipg, f.ipoids, f.idfde, c, jac, dx, dy, dz);
    else dfdm2d(f.nno, ipg, f.ipoids, f.idfde, c, jac, dx, dy);
    return jac;
}

TEST(PointDerivatives, MatchFiniteDifferencesOnCurvedCells) {
    const char* cases[][2] = {{"HE8", "FPG8"}, {"H20", "FPG8"}, {"TE4", "FPG4"}, {"T10", "FPG4"},
                              {"PE6", "FPG6"}, {"P15", "FPG6"}, {"PY5", "FPG5"}, {"QU4", "FPG4"},
                              {"QU8", "FPG4"}, {"TR3", "FPG3"}, {"TR6", "FPG3"}};
    const double h = 1e-5;
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        const Family f = family(c[0], c[1]);
        Int nno = 0, ndim = 0;
        const std::vector<double> x = curved_cell(c[0], nno, ndim);
        const JvSpan<const double> xc{x.data(), Int(x.size())};
        Int d = 0, npg = 0;
        double coopg[3 * 64], poipg[64];
        elraga(c[0], c[1], d, npg, coopg, poipg);
        ASSERT_EQ(npg, f.npg);
        for (Int g = 1; g <= f.npg; ++g) {
            std::vector<double> dn;
            const double jac = physical(f, g, x, dn);
            double det = 0.0;
            if (ndim == 3) dfdm3j(nno, g, f.idfde, xc, det);
            else dfdm2j(nno, g, f.idfde, xc, det);
            EXPECT_GT(det, 0.0);
            EXPECT_NEAR(jac, std::abs(det) * poipg[g - 1], 1e-12);
            double xg[3];
            reerel(c[0], nno, ndim, xc, {&coopg[ndim * (g - 1)], ndim}, {xg, ndim});
            for (Int j = 0; j < ndim; ++j) {
                double ff[2][27];
                for (int s = 0; s < 2; ++s) {
                    double xp[3] = {xg[0], xg[1], xg[2]}, xe[3];
                    xp[j] += s == 0 ? h : -h;
                    Int iret = 0;
                    reereg("S", c[0], nno, xc, {xp, ndim}, ndim, {xe, ndim}, iret, {.toler = 1e-26});
                    elrfvf(c[0], {xe, ndim}, {ff[s], 27});
                }
                for (Int n = 0; n < nno; ++n)
                    EXPECT_NEAR(dn[j * nno + n], (ff[0][n] - ff[1][n]) / (2 * h), 1e-7) << g << " " << j << " " << n;
            }
        }
    }
}

// The reference element itself gives det 1, the weight as Jacobian and the
// reference derivatives; its mirror (x -> -x) a negative determinant, the
// same Jacobian and x-derivatives of opposite sign.
TEST(PointDerivatives, IdentityAndMirroredMaps) {
    const char* cases[][2] = {{"HE8", "FPG8"}, {"T10", "FPG4"}, {"P15", "FPG6"}, {"QU8", "FPG4"}, {"TR3", "FPG3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        const Family f = family(c[0], c[1]);
        double ref[81];
        elrfno(c[0], {.nodeCoor = ref});
        std::vector<double> x, mirror;
        for (Int n = 0; n < f.nno; ++n)
            for (Int i = 0; i < f.ndim; ++i) {
                x.push_back(ref[3 * n + i]);
                mirror.push_back(i == 0 ? -ref[3 * n + i] : ref[3 * n + i]);
            }
        for (Int g = 1; g <= f.npg; ++g) {
            std::vector<double> d, dm;
            EXPECT_NEAR(physical(f, g, x, d), zr(f.ipoids + g - 1), 1e-14);
            EXPECT_NEAR(physical(f, g, mirror, dm), zr(f.ipoids + g - 1), 1e-14);
            double det = 0.0, detm = 0.0;
            const JvSpan<const double> xs{x.data(), Int(x.size())}, ms{mirror.data(), Int(mirror.size())};
            if (f.ndim == 3) dfdm3j(f.nno, g, f.idfde, xs, det), dfdm3j(f.nno, g, f.idfde, ms, detm);
            else dfdm2j(f.nno, g, f.idfde, xs, det), dfdm2j(f.nno, g, f.idfde, ms, detm);
            EXPECT_NEAR(det, 1.0, 1e-13);
            EXPECT_NEAR(detm, -1.0, 1e-13);
            for (Int j = 0; j < f.ndim; ++j)
                for (Int n = 0; n < f.nno; ++n) {
                    const double refd = zr(f.idfde + f.ndim * f.nno * (g - 1) + f.ndim * n + j);
                    EXPECT_NEAR(d[j * f.nno + n], refd, 1e-13);
                    EXPECT_NEAR(dm[j * f.nno + n], j == 0 ? -refd : refd, 1e-13);
                }
        }
    }
    double none = 1.0;
    dfdm3j(0, 1, 1, {}, none);
    EXPECT_EQ(none, 0.0);
    none = 1.0;
    dfdm2j(0, 1, 1, {}, none);
    EXPECT_EQ(none, 0.0);
}

// Flattened cells: a hexahedron in a plane, a collapsed quadrangle, a line
// reduced to a point.
TEST(PointDerivatives, NullJacobianIsFatal) {
    const Family h = family("HE8", "FPG8"), q = family("QU4", "FPG4");
    std::vector<double> flat3, flat2;
    double ref[81];
    elrfno("HE8", {.nodeCoor = ref});
    for (Int n = 0; n < 8; ++n) flat3.insert(flat3.end(), {ref[3 * n], ref[3 * n + 1], 0.0});
    elrfno("QU4", {.nodeCoor = ref});
    for (Int n = 0; n < 4; ++n) flat2.insert(flat2.end(), {ref[3 * n], 2.0 * ref[3 * n]});
    std::vector<double> d;
    set_element_cell("M17");
    const FatalSeen seen = run_expecting_fatal([&] { physical(h, 1, flat3, d); });
    set_element_cell("");
    EXPECT_EQ(seen.key, "ALGORITH2_59");
    EXPECT_NE(seen.printed.find("M17"), std::string::npos) << seen.printed;
    EXPECT_FATAL_KEY(physical(q, 2, flat2, d), "ALGORITH2_59");
    double jac = 0.0;
    EXPECT_FATAL_KEY(dfdm3d(8, 1, h.ipoids, h.idfde, {flat3.data(), 24}, jac), "ALGORITH2_59");
    const double point[6] = {1, 2, 1, 2, 1, 2}, dk[3] = {-0.5, 0.5, 0.0};
    double out[3], cour, jacp, cosa, sina;
    EXPECT_FATAL_KEY(dfdm1d(3, 1.0, {dk, 3}, {point, 6}, {out, 3}, cour, jacp, cosa, sina), "ALGORITH2_59");
}

TEST(PointDerivatives, DerivativeArraysGoTogether) {
    const Family h = family("HE8", "FPG8"), q = family("QU4", "FPG4");
    double ref[81], x3[24], x2[8], a[8], b[8], jac = 0.0;
    elrfno("HE8", {.nodeCoor = ref});
    for (Int i = 0; i < 24; ++i) x3[i] = ref[i];
    elrfno("QU4", {.nodeCoor = ref});
    for (Int n = 0; n < 4; ++n) x2[2 * n] = ref[3 * n], x2[2 * n + 1] = ref[3 * n + 1];
    const JvSpan<double> s{a, 8}, t{b, 8};
    EXPECT_KERNEL_ASSERT(dfdm3d(8, 1, h.ipoids, h.idfde, {x3, 24}, jac, s, t), "present(dfdz)");
    EXPECT_KERNEL_ASSERT(dfdm3d(8, 1, h.ipoids, h.idfde, {x3, 24}, jac, s), "present(dfdy)");
    EXPECT_KERNEL_ASSERT(dfdm3d(8, 1, h.ipoids, h.idfde, {x3, 24}, jac, std::nullopt, s), ".not. present(dfdy)");
    EXPECT_KERNEL_ASSERT(dfdm3d(8, 1, h.ipoids, h.idfde, {x3, 24}, jac, std::nullopt, std::nullopt, s),
                         ".not. present(dfdz)");
    EXPECT_KERNEL_ASSERT(dfdm2d(4, 1, q.ipoids, q.idfde, {x2, 8}, jac, s), "present(dfdy)");
    EXPECT_KERNEL_ASSERT(dfdm2d(4, 1, q.ipoids, q.idfde, {x2, 8}, jac, std::nullopt, s), ".not. present(dfdy)");
    // Without derivative arrays only the measure is computed.
    dfdm3d(8, 2, h.ipoids, h.idfde, {x3, 24}, jac);
    EXPECT_NEAR(jac, zr(h.ipoids + 1), 1e-14);
}

// Three-node lines of the plane: the parabola y = c (1 - x^2) through
// (-1, 0), (1, 0), (0, c) at the reference point xi (x = xi there), and
// straight lines along +x.
TEST(PointDerivatives, PlaneLines) {
    struct Case {
        double c, xi;
    };
    const Case cases[] = {{0.0, 0.0}, {0.0, 0.4}, {0.3, 0.0}, {0.3, 0.4}, {-0.5, -0.7}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.c);
        const double x[6] = {-1, 0, 1, 0, 0, k.c};
        double d3[9];
        elrfdf("SE3", {&k.xi, 1}, {d3, 9});
        const double dks[3] = {d3[0], d3[3], d3[6]};
        double out[3], cour, jacp, cosa, sina;
        dfdm1d(3, 0.25, {dks, 3}, {x, 6}, {out, 3}, cour, jacp, cosa, sina);
        const double slope = -2.0 * k.c * k.xi, len = std::sqrt(1.0 + slope * slope);
        EXPECT_NEAR(cour, -2.0 * k.c / (len * len * len), 1e-13);
        EXPECT_NEAR(jacp, 0.25 * len, 1e-13);
        EXPECT_NEAR(cosa, slope / len, 1e-13);
        EXPECT_NEAR(sina, -1.0 / len, 1e-13);
        for (int n = 0; n < 3; ++n) EXPECT_NEAR(out[n], dks[n] / len, 1e-13);
    }
    // A two-node segment along +x.
    const double seg[4] = {2, 1, 5, 1}, dk2[2] = {-0.5, 0.5};
    double out[2], cour = NAN, jacp, cosa, sina;
    dfdm1d(2, 2.0, {dk2, 2}, {seg, 4}, {out, 2}, cour, jacp, cosa, sina);
    EXPECT_NEAR(cosa, 0.0, 1e-15);
    EXPECT_NEAR(sina, -1.0, 1e-15);
    EXPECT_EQ(cour, 0.0);
    EXPECT_NEAR(jacp, 3.0, 1e-14);
    EXPECT_NEAR(out[1], 1.0 / 3.0, 1e-15);
}

// Derivatives at the nodes against finite differences of the shape values.
TEST(PointDerivatives, DerivativesAtNodes) {
    const double h = 1e-6;
    for (const char* el : {"SE3", "TR6", "QU4", "HE8", "T10", "PE6"}) {
        SCOPED_TRACE(el);
        Int ndim = 0, nno = 0, nnos = 0, nno2 = 0, nnos2 = 0;
        double ref[81], dfdn[27 * 3 * 27];
        dffno(el, ndim, nno, nnos, {dfdn, 27 * 3 * 27});
        elrfno(el, {.nno = &nno2, .nnos = &nnos2, .nodeCoor = ref});
        EXPECT_EQ(nno, nno2);
        EXPECT_EQ(nnos, nnos2);
        for (Int i = 0; i < nno; ++i)
            for (Int j = 0; j < ndim; ++j) {
                double p[3] = {ref[3 * i], ref[3 * i + 1], ref[3 * i + 2]}, m[3] = {p[0], p[1], p[2]};
                p[j] += h;
                m[j] -= h;
                double fp[27], fm[27];
                elrfvf(el, {p, ndim}, {fp, 27});
                elrfvf(el, {m, ndim}, {fm, 27});
                for (Int k = 0; k < nno; ++k)
                    EXPECT_NEAR(dfdn[i * ndim * nno + j * nno + k], (fp[k] - fm[k]) / (2 * h), 1e-7)
                        << i << " " << j << " " << k;
            }
    }
}

}  // namespace
