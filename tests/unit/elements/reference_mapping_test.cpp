#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "../helpers/fatal_capture.h"
#include "algorith/small_matrices.h"
#include "elements/reference_elements.h"
#include "elements/reference_mapping.h"
#include "jeveux/jeveux.h"

namespace {

struct Cell {
    Int nno = 0, ndim = 0;
    double ref[81] = {};          // reference nodes, 3 per node
    std::vector<double> coor;     // real nodes, ndim per node
};

// A curved real cell: the reference nodes moved by a smooth nonlinear map
// and a random shift of every node.
Cell distorted(const std::string& el, double amplitude) {
    Cell c;
    elrfno(el, {.nno = &c.nno, .ndim = &c.ndim, .nodeCoor = c.ref});
    std::mt19937 gen(11);
    std::uniform_real_distribution<double> u(-amplitude, amplitude);
    for (Int n = 0; n < c.nno; ++n) {
        const double* p = &c.ref[3 * n];
        const double q[3] = {2.0 * p[0] + 0.2 * p[1] * p[1] + 1.0, 1.5 * p[1] + 0.15 * std::sin(p[0] + p[2]) - 3.0,
                             p[2] + 0.1 * p[0] * p[1] + 0.5};
        for (Int i = 0; i < c.ndim; ++i) c.coor.push_back(q[i] + u(gen));
    }
    return c;
}

TEST(ReferenceMapping, InvertsDistortedCells) {
    const double inside[][3] = {{0.1, 0.2, 0.15}, {0.3, 0.05, 0.4}, {0.02, 0.6, 0.1}};
    for (const char* el : {"H20", "T10", "HE8", "P15", "QU8", "TR6", "SE3"}) {
        SCOPED_TRACE(el);
        const Cell c = distorted(el, 0.05);
        for (const auto& xi : inside) {
            double xg[3], xe[3] = {9, 9, 9};
            reerel(el, c.nno, c.ndim, {c.coor.data(), Int(c.coor.size())}, {xi, 3}, {xg, 3});
            Int iret = -1;
            reereg("S", el, c.nno, {c.coor.data(), Int(c.coor.size())}, {xg, 3}, c.ndim, {xe, 3}, iret,
                   {.toler = 1e-26});
            EXPECT_EQ(iret, 0);
            for (Int i = 0; i < c.ndim; ++i) EXPECT_NEAR(xe[i], xi[i], 1e-12);
        }
        // A node of the real cell maps back to its reference node.
        const Int last = c.nno - 1;
        double xe[3];
        Int iret = -1;
        reereg("C", el, c.nno, {c.coor.data(), Int(c.coor.size())}, {&c.coor[c.ndim * last], c.ndim}, c.ndim,
               {xe, 3}, iret);
        EXPECT_EQ(iret, 0);
        for (Int i = 0; i < c.ndim; ++i) EXPECT_NEAR(xe[i], c.ref[3 * last + i], 1e-4);
    }
}

// Derivatives along the real coordinates reproduce the real coordinates'
// own gradient: sum_n dN_n/dx_i x_n,j = delta_ij; values sum to one.
TEST(ReferenceMapping, RealDerivativesOfDistortedHexahedron) {
    const Cell c = distorted("H20", 0.05);
    double xg[3], xe[3], ff[20], dfdi[60];
    const double xi[3] = {-0.3, 0.4, 0.2};
    reerel("H20", 20, 3, {c.coor.data(), 60}, {xi, 3}, {xg, 3});
    reeref("H20", 20, {c.coor.data(), 60}, {xg, 3}, 3, {xe, 3}, {ff, 20}, JvSpan<double>{dfdi, 60});
    double sum = 0;
    for (double f : ff) sum += f;
    EXPECT_NEAR(sum, 1.0, 1e-12);
    for (Int i = 0; i < 3; ++i)
        for (Int j = 0; j < 3; ++j) {
            double g = 0;
            for (Int n = 0; n < 20; ++n) g += dfdi[i * 20 + n] * c.coor[3 * n + j];
            EXPECT_NEAR(g, i == j ? 1.0 : 0.0, 1e-12);
        }
    for (Int i = 0; i < 3; ++i) EXPECT_NEAR(xe[i], xi[i], 1e-6);
}

TEST(ReferenceMapping, OutsidePointIsStillInverted) {
    const double coor[6] = {0, 0, 2, 0, 0, 1};  // TR3 with legs 2 and 1
    const double xg[2] = {3.0, 2.0};
    double xe[2];
    Int iret = -1;
    reereg("S", "TR3", 3, {coor, 6}, {xg, 2}, 2, {xe, 2}, iret);
    EXPECT_EQ(iret, 0);
    EXPECT_NEAR(xe[0], 1.5, 1e-12);
    EXPECT_NEAR(xe[1], 2.0, 1e-12);
}

TEST(ReferenceMapping, Failures) {
    // All nodes on one line: singular at the first iteration.
    const double flat[8] = {0, 0, 1, 1, 2, 2, 3, 3};
    const double xg[2] = {0.5, 0.7};
    double xe[2];
    Int iret = 0;
    reereg("C", "QU4", 4, {flat, 8}, {xg, 2}, 2, {xe, 2}, iret);
    EXPECT_EQ(iret, 1);
    EXPECT_FATAL_KEY(reereg("S", "QU4", 4, {flat, 8}, {xg, 2}, 2, {xe, 2}, iret), "ALGORITH5_19");

    // A bent segment whose image never reaches the point: no convergence.
    const double bent[3] = {-1.0, 1.0, 0.9};
    const double far = 5.0;
    iret = 0;
    reereg("C", "SE3", 3, {bent, 3}, {&far, 1}, 1, {xe, 1}, iret);
    EXPECT_EQ(iret, 1);
    EXPECT_FATAL_KEY(reereg("S", "SE3", 3, {bent, 3}, {&far, 1}, 1, {xe, 1}, iret), "ELEMENTS2_58");

    EXPECT_KERNEL_ASSERT(reereg("S", "SE3", 2, {bent, 3}, {&far, 1}, 1, {xe, 1}, iret), "nno .eq. nnop");
}

TEST(ReferenceMapping, InverseJacobianOfCurvesAndSurfaces) {
    struct Case {
        const char* el;
        Int ndim;
        std::vector<double> coor;
        std::vector<double> inverse;  // expected leading block, by columns
    };
    const Case cases[] = {
        {"SE2", 2, {0, 0, 2, 0}, {1, 0, 0, 1}},
        // Turned segment: tangent (0, 1) completed by the normal (-1, 0).
        {"SE2", 2, {0, 0, 0, 4}, {0, -0.5, 0.5, 0}},
        // Triangle in the plane z = 1 with legs 2 and 3: normal column (0, 0, 6).
        {"TR3", 3, {0, 0, 1, 2, 0, 1, 0, 3, 1}, {0.5, 0, 0, 0, 1.0 / 3, 0, 0, 0, 1.0 / 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.el);
        const double x[3] = {0.2, 0.2, 0};
        double dff[81];
        Int nno = 0, nderiv = 0;
        elrfdf(c.el, {x, 3}, {dff, 81}, {.nno = &nno, .ndim = &nderiv});
        double inv[9];
        std::fill_n(inv, 9, -1.0);
        Int singular = -1;
        invjax("S", nno, c.ndim, nderiv, {dff, 81}, {c.coor.data(), Int(c.coor.size())}, {inv, 9}, singular);
        EXPECT_EQ(singular, 0);
        for (Int j = 0; j < 3; ++j)
            for (Int i = 0; i < 3; ++i) {
                const double e = i < c.ndim && j < c.ndim ? c.inverse[j * c.ndim + i] : 0.0;
                EXPECT_NEAR(inv[3 * j + i], e, 1e-15) << i << " " << j;
            }
    }
    double dff[81], inv[9];
    const double x[1] = {0};
    elrfdf("SE2", {x, 1}, {dff, 81});
    const double coor[6] = {0, 0, 0, 1, 1, 1};
    Int singular = 0;
    EXPECT_KERNEL_ASSERT(invjax("S", 2, 3, 1, {dff, 81}, {coor, 6}, {inv, 9}, singular), "ndim .eq. nderiv+1");
}

TEST(SmallMatrices, InverseAndSingularity) {
    const std::vector<std::vector<double>> mats = {{4.0}, {2, 1, 7, 5}, {2, -1, 0.5, 3, 1, 4, -2, 0.3, 1.5}};
    for (const auto& a : mats) {
        const Int n = Int(std::lround(std::sqrt(double(a.size()))));
        std::vector<double> inv(a.size());
        double det = 0;
        matinv("S", n, {a.data(), Int(a.size())}, {inv.data(), Int(inv.size())}, det);
        if (n == 2) EXPECT_DOUBLE_EQ(det, 3.0);
        for (Int i = 0; i < n; ++i)
            for (Int j = 0; j < n; ++j) {
                double p = 0;
                for (Int k = 0; k < n; ++k) p += a[k * n + i] * inv[j * n + k];
                EXPECT_NEAR(p, i == j ? 1.0 : 0.0, 1e-14) << n;
            }
    }
    const double sing[9] = {1, 2, 3, 2, 4, 6, 0, 1, 1};
    double inv[9] = {-5, -5, -5, -5, -5, -5, -5, -5, -5}, det = 1;
    matinv("C", 3, {sing, 9}, {inv, 9}, det);
    EXPECT_EQ(det, 0.0);
    EXPECT_EQ(inv[0], -5.0);
    EXPECT_FATAL_KEY(matinv("S", 3, {sing, 9}, {inv, 9}, det), "ALGORITH5_19");
    EXPECT_KERNEL_ASSERT(matinv("S", 4, {sing, 9}, {inv, 9}, det), ".false.");
}

}  // namespace

namespace {

// An affine hexahedron x = A xi + b read through the element-reference
// objects: the weights add up to its volume 8 det A and the inverse
// Jacobian (of J(k, m) = dx_m/dxi_k = A(m, k)) is the inverse of A^T.
TEST(ReferenceMapping, InverseJacobianFromTheFamilyObjects) {
    K24 names[2];
    Int nbobj = 0;
    jni002("HE8", 3, TextTable::of(names, 2), nbobj);
    Int ii = 0, ir = 0;
    jeveuo(names[0].view(), "L", ii);
    jeveuo(names[1].view(), "L", ir);
    // Families NOEU (8 points), NOEU_S (8), FPG1 (1), then FPG8.
    Int start = ir;
    for (Int f = 1; f <= 3; ++f) start += zi(ii + 3 + f) * (3 + 8 * (9 + 3 + 2) + 1) + 2;
    const Int npg = zi(ii + 3 + 4);
    ASSERT_EQ(npg, 8);
    const Int ipoids = start, idfde = start + npg * (1 + 3 + 8);
    const double a[9] = {2, 0.5, 0, 0.3, 1, 0.2, 0, 0.1, 1.5};  // by columns
    std::vector<double> coor(24);
    double ref[81];
    elrfno("HE8", {.nodeCoor = ref});
    for (Int n = 0; n < 8; ++n)
        for (Int m = 0; m < 3; ++m) {
            coor[3 * n + m] = 1.0 + m;
            for (Int k = 0; k < 3; ++k) coor[3 * n + m] += a[3 * k + m] * ref[3 * n + k];
        }
    const double deta = 2 * (1 * 1.5 - 0.2 * 0.1) - 0.3 * (0.5 * 1.5 - 0) + 0;
    double volume = 0;
    for (Int p = 1; p <= npg; ++p) {
        double inv[9], jac = 0;
        invjac(8, p, ipoids, idfde, {coor.data(), 24}, {inv, 9}, jac);
        volume += jac;
        // inv(k, m) * A^T(m, l) = delta
        for (Int k = 0; k < 3; ++k)
            for (Int l = 0; l < 3; ++l) {
                double s = 0;
                for (Int m = 0; m < 3; ++m) s += inv[3 * m + k] * a[3 * m + l];
                EXPECT_NEAR(s, k == l ? 1.0 : 0.0, 1e-13);
            }
    }
    EXPECT_NEAR(volume, 8 * deta, 1e-12);
}

}  // namespace
