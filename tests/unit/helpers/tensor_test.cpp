// Tensor helpers of behaviour laws and spectral derivatives of symmetric tensors.
#include <gtest/gtest.h>

#include "test_views.h"

#include <array>
#include <cmath>
#include <vector>

#include "utilitai/symmetric_tensor_derivatives.h"
#include "utilitai/tensor_helpers.h"

namespace {

using Vec = std::vector<double>;
using M3 = std::array<std::array<double, 3>, 3>;
const double kR2 = std::sqrt(2.0);


void set_dims(Int ndt) {
    tdim().ndt = ndt;
    tdim().ndi = 3;
}

M3 from_mandel(const Vec& t) {
    return {{{t[0], t[3] / kR2, t[4] / kR2}, {t[3] / kR2, t[1], t[5] / kR2}, {t[4] / kR2, t[5] / kR2, t[2]}}};
}
Vec to_mandel(const M3& a) {
    return {a[0][0], a[1][1], a[2][2], kR2 * a[0][1], kR2 * a[0][2], kR2 * a[1][2]};
}
M3 mul(const M3& a, const M3& b, bool tb = false) {
    M3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) r[i][j] += a[i][k] * (tb ? b[j][k] : b[k][j]);
    return r;
}
M3 rotation(double a, double b, double c) {
    const M3 rz = {{{std::cos(a), -std::sin(a), 0}, {std::sin(a), std::cos(a), 0}, {0, 0, 1}}};
    const M3 rx = {{{1, 0, 0}, {0, std::cos(b), -std::sin(b)}, {0, std::sin(b), std::cos(b)}}};
    const M3 rz2 = {{{std::cos(c), -std::sin(c), 0}, {std::sin(c), std::cos(c), 0}, {0, 0, 1}}};
    return mul(mul(rz, rx), rz2);
}
double det(const M3& a) {
    return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
           a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
}

// Positive (or negative) part by Sylvester's formula on the closed-form
// eigenvalues: sum_i g(l_i) prod_{j != i} (A - l_j I)/(l_i - l_j). Distinct
// eigenvalues only.
M3 part_by_sylvester(const M3& a, bool positive) {
    const double q = (a[0][0] + a[1][1] + a[2][2]) / 3.0;
    const double p1 = a[0][1] * a[0][1] + a[0][2] * a[0][2] + a[1][2] * a[1][2];
    const double p2 = (a[0][0] - q) * (a[0][0] - q) + (a[1][1] - q) * (a[1][1] - q) + (a[2][2] - q) * (a[2][2] - q) +
                      2.0 * p1;
    const double p = std::sqrt(p2 / 6.0);
    M3 b = a;
    for (int i = 0; i < 3; ++i) {
        b[i][i] -= q;
        for (int j = 0; j < 3; ++j) b[i][j] /= p;
    }
    const double phi = std::acos(std::max(-1.0, std::min(1.0, det(b) / 2.0))) / 3.0;
    const double pi = std::acos(-1.0);
    const double l[3] = {q + 2 * p * std::cos(phi), q + 2 * p * std::cos(phi + 2 * pi / 3), 0.0};
    const double lam[3] = {l[0], l[1], 3 * q - l[0] - l[1]};
    M3 r{};
    for (int i = 0; i < 3; ++i) {
        const double g = positive ? std::max(lam[i], 0.0) : std::min(lam[i], 0.0);
        M3 proj = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
        for (int j = 0; j < 3; ++j) {
            if (j == i) continue;
            M3 f = a;
            for (int k = 0; k < 3; ++k) f[k][k] -= lam[j];
            proj = mul(proj, f);
            for (auto& row : proj)
                for (double& x : row) x /= lam[i] - lam[j];
        }
        for (int u = 0; u < 3; ++u)
            for (int v = 0; v < 3; ++v) r[u][v] += g * proj[u][v];
    }
    return r;
}

// Rotation of Mandel vectors: Q(p, q) = E_p : (R E_q R^T).
Vec mandel_rotation(const M3& r) {
    Vec q(36);
    for (int c = 0; c < 6; ++c) {
        Vec e(6, 0.0);
        e[c] = 1.0;
        const Vec col = to_mandel(mul(mul(r, from_mandel(e)), r, true));
        for (int p = 0; p < 6; ++p) q[c * 6 + p] = col[p];
    }
    return q;
}

TEST(TensorHelpers, InvariantsAndNorms) {
    set_dims(6);
    const Vec uni = {-300, 0, 0, 0, 0, 0}, shear = {0, 0, 0, kR2 * 50, 0, 0};
    EXPECT_NEAR(lciv2s(csp(uni)), 300.0, 1e-12);
    EXPECT_NEAR(lciv2s(csp(shear)), std::sqrt(3.0) * 50, 1e-12);
    Vec d(6, 9.0);
    lcdevi(csp(Vec{1, 2, 6, 4, 5, 7}), sp(d));
    EXPECT_EQ(d, (Vec{-2, -1, 3, 4, 5, 7}));
    EXPECT_EQ(lcnrte(csp(Vec{1, 0, 0, 0, 0, 0})), std::sqrt(0.66666666666666));
    EXPECT_LT(lcnrte(csp(Vec{1, 0, 0, 0, 0, 0})), std::sqrt(2.0 / 3.0));
    EXPECT_NEAR(lciv2e(csp(Vec{1, -0.5, -0.5, 0, 0, 0})), 1.0, 1e-13);

    // Determinant in 3D and 2D against the 3 x 3 matrix.
    const Vec t = {1.5, -2.0, 0.7, 0.3, -1.1, 0.4};
    double dt = 0.0;
    lcdete(csp(t), dt);
    EXPECT_NEAR(dt, det(from_mandel(t)), 1e-14);
    set_dims(4);
    lcdete(csp(t), dt);
    EXPECT_NEAR(dt, det(from_mandel({t[0], t[1], t[2], t[3], 0, 0})), 1e-14);
    set_dims(5);
    dt = 42.0;
    lcdete(csp(t), dt);
    EXPECT_EQ(dt, 42.0);
}

TEST(TensorHelpers, ProductsCopiesAndComparison) {
    set_dims(4);
    Vec m(36, -1.0), b(6, -1.0);
    lcprte(csp(Vec{1, 2, 3, 4}), csp(Vec{5, 6, 7, 8}), sp(m));
    EXPECT_EQ(m[1 * 6 + 2], 3.0 * 6.0);  // M(3, 2)
    EXPECT_EQ(m[4], -1.0);               // row 5 untouched with ndt = 4
    lcsomh(csp(Vec{1, 2, 3, 4}), 10.0, sp(b));
    EXPECT_EQ(b, (Vec{11, 12, 13, 4, -1, -1}));
    Vec r(6);
    lceqvn(3, csp(Vec{7, 8, 9}), sp(r));
    EXPECT_EQ(r[2], 9.0);
    char res[3];
    lcqeqv({res, 3}, csp(Vec{1, 2, 3, 0}), csp(Vec{1, 2, 3, 1e-9}));
    EXPECT_EQ(std::string(res, 3), "OUI");
    lcqeqv({res, 3}, csp(Vec{1, 2, 3, 0}), csp(Vec{1, 2, 3, 2e-9}));
    EXPECT_EQ(std::string(res, 3), "NON");
    // A 2 x 3 block of A (lda 4) at (2, 1) into B (ldb 5) at (3, 2).
    Vec a(16), bb(25, 0.0);
    for (int k = 0; k < 16; ++k) a[k] = k + 1;
    lcicma(csp(a), 4, 0, 2, 3, 2, 1, sp(bb), 5, 0, 3, 2);
    EXPECT_EQ(bb[1 * 5 + 2], 2.0);   // B(3, 2) = A(2, 1)
    EXPECT_EQ(bb[3 * 5 + 3], 11.0);  // B(4, 4) = A(3, 3)
    EXPECT_EQ(bb[0], 0.0);
}

TEST(TensorHelpers, ElasticStiffnessTimesComplianceIsIdentity) {
    const Int nmat = 90;
    Vec mat(nmat * 2, 0.0);
    mat[0] = 210000.0;
    mat[1] = 0.3;
    mat[nmat + 2] = 0.2;  // initial porosity, column 2 row 3
    const ColMajor<const double> mm{mat.data(), nmat, 2};
    struct Case {
        const char* mod;
        Int ndt;
    };
    for (const Case& c : {Case{"3D", 6}, Case{"D_PLAN", 4}, Case{"C_PLAN", 4}, Case{"AXIS", 4}}) {
        set_dims(c.ndt);
        Vec cm(36), sm(36);
        lcopli("ISOTROPE", c.mod, mm, sp(cm));
        lcopil("ISOTROPE", c.mod, mm, sp(sm));
        for (Int i = 0; i < 6; ++i)
            for (Int j = 0; j < 6; ++j) {
                double s = 0.0;
                for (Int k = 0; k < 6; ++k) s += cm[k * 6 + i] * sm[j * 6 + k];
                EXPECT_NEAR(s, (i == j && i < c.ndt) ? 1.0 : 0.0, 1e-12) << c.mod;
            }
        // The shear diagonal is twice the shear modulus.
        EXPECT_NEAR(cm[3 * 6 + 3], 210000.0 / 1.3, 1e-9);
        Vec rs(36), vind = {0.0, 0.36};
        rslpli("ISOTROPE", c.mod, mm, sp(rs), nmat, csp(vind));
        EXPECT_NEAR(rs[0], cm[0] * 0.8, 1e-9);
    }
    set_dims(6);
    Vec c1(36, 5.0);
    lcopli("ISOTROPE", "1D", mm, sp(c1));
    EXPECT_EQ(c1[0], 210000.0);
    EXPECT_EQ(c1[7], 0.0);
    lcopli("ELAS_XX ", "3D", mm, sp(c1));
    for (double v : c1) EXPECT_EQ(v, 0.0);
    for (int k = 0; k < 72; ++k) mat[k] = k + 1;
    lcopil("ORTHOTRO", "3D", mm, sp(c1));
    EXPECT_EQ(c1[0], 37.0);
    EXPECT_EQ(c1[35], 72.0);
}

TEST(TensorHelpers, ConvergenceErrorKinds) {
    const Vec dy = {2.0, 0.0, -4.0}, ddy = {0.2, 1e-3, 0.1};
    Vec err(3, 0.0);
    lcverr(csp(dy), csp(ddy), 3, 0, sp(err));
    EXPECT_NEAR(err[0], 0.1, 1e-15);  // the largest of 0.1, 1e-3, 0.025
    EXPECT_NEAR(err[1], 1e-3, 1e-18);
    EXPECT_NEAR(err[2], 0.025, 1e-16);
    lcverr(csp(dy), csp(ddy), 3, 1, sp(err));
    EXPECT_NEAR(err[0], std::sqrt(0.04 + 1e-6 + 0.01) / std::sqrt(20.0), 1e-15);
    lcverr(csp(dy), csp(ddy), 3, 2, sp(err));
    EXPECT_NEAR(err[0], std::sqrt(0.01 + 1e-6 + 0.025 * 0.025), 1e-15);
    lcverr(csp(Vec{0, 0}), csp(Vec{3, 4}), 2, 1, sp(err));
    EXPECT_NEAR(err[0], 5.0, 1e-15);
}

TEST(SpectralDerivatives, ScalarAndDiagonalCases) {
    struct Case {
        double t;
        bool positive;
        double d;
    };
    for (const Case& c : {Case{0.0, true, 0.0}, Case{2.0, true, 1.0}, Case{-1.0, false, 1.0}, Case{0.0, false, 0.0},
                          Case{-1.0, true, 0.0}}) {
        Vec t = {c.t}, d(1, -1.0);
        (c.positive ? dfpdf : dfmdf)(1, csp(t), sp(d));
        EXPECT_EQ(d[0], c.d);
    }
    Vec d(36);
    dfpdf(6, csp(Vec{2, -1, 3, 0, 0, 0}), sp(d));
    const Vec diag = {1, 0, 1, 2.0 / 3.0, 1, 0.75};
    for (int p = 0; p < 6; ++p)
        for (int q = 0; q < 6; ++q) EXPECT_NEAR(d[q * 6 + p], p == q ? diag[p] : 0.0, 1e-14);
    dfmdf(6, csp(Vec{0, 0, 0, 0, 0, 0}), sp(d));
    for (int p = 0; p < 6; ++p)
        for (int q = 0; q < 6; ++q) EXPECT_EQ(d[q * 6 + p], p == q ? 1.0 : 0.0);
    Vec d4(16, 3.0);
    dfpdf(4, csp(Vec{1, 2, 3, 4}), sp(d4));
    for (double v : d4) EXPECT_EQ(v, 0.0);
}

TEST(SpectralDerivatives, FiniteDifferencesOfThePartsIn3D) {
    const M3 r = rotation(0.3, 1.2, -0.8);
    for (bool positive : {true, false}) {
        for (const Vec& lam : {Vec{3.0, -1.0, 0.5}, Vec{-2.0, -0.5, 1.5}}) {
            const M3 a = mul(mul(r, M3{{{lam[0], 0, 0}, {0, lam[1], 0}, {0, 0, lam[2]}}}), r, true);
            const Vec t = to_mandel(a);
            Vec d(36);
            (positive ? dfpdf : dfmdf)(6, csp(t), sp(d));
            const double h = 1e-6;
            for (int q = 0; q < 6; ++q) {
                Vec tp = t, tm = t;
                tp[q] += h;
                tm[q] -= h;
                const Vec pp = to_mandel(part_by_sylvester(from_mandel(tp), positive));
                const Vec pm = to_mandel(part_by_sylvester(from_mandel(tm), positive));
                for (int p = 0; p < 6; ++p) EXPECT_NEAR(d[q * 6 + p], (pp[p] - pm[p]) / (2 * h), 1e-6);
            }
        }
    }
}

TEST(SpectralDerivatives, RepeatedEigenvaluesAreFrameIndependent) {
    // Diagonal (2, 2, -1): the double eigenvalue is separated, D is diagonal.
    Vec d0(36), d1(36);
    dfpdf(6, csp(Vec{2, 2, -1, 0, 0, 0}), sp(d0));
    const Vec diag = {1, 1, 0, 1, 2.0 / 3.0, 2.0 / 3.0};
    for (int p = 0; p < 6; ++p) EXPECT_NEAR(d0[p * 6 + p], diag[p], 1e-6);
    // The same tensor in a rotated frame: D rotates with it.
    const M3 r = rotation(0.7, -0.4, 1.9);
    const Vec t = to_mandel(mul(mul(r, from_mandel({2, 2, -1, 0, 0, 0})), r, true));
    dfpdf(6, csp(t), sp(d1));
    const Vec q = mandel_rotation(r);
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            double v = 0.0;
            for (int k = 0; k < 6; ++k) v += q[k * 6 + i] * d0[k * 6 + k] * q[k * 6 + j];
            EXPECT_NEAR(d1[j * 6 + i], v, 1e-6);
        }
}

TEST(SpectralDerivatives, PlaneCase) {
    // In-plane tensor (11, 22, 12 sqrt2) with eigenvalues 3 and -1.
    const double c = std::cos(0.4), s = std::sin(0.4);
    const double a11 = 3 * c * c - s * s, a22 = 3 * s * s - c * c, a12 = 4 * c * s;
    const Vec t = {a11, a22, kR2 * a12};
    Vec d(9);
    dfpdf(3, csp(t), sp(d));
    const double h = 1e-6;
    auto part = [&](const Vec& v) {
        const M3 m = from_mandel({v[0], v[1], 1.0, v[2], 0, 0});  // third eigenvalue kept apart
        const Vec pm = to_mandel(part_by_sylvester(m, true));
        return Vec{pm[0], pm[1], pm[3]};
    };
    for (int q = 0; q < 3; ++q) {
        Vec tp = t, tm = t;
        tp[q] += h;
        tm[q] -= h;
        const Vec pp = part(tp), pm = part(tm);
        for (int p = 0; p < 3; ++p) EXPECT_NEAR(d[q * 3 + p], (pp[p] - pm[p]) / (2 * h), 1e-6);
    }
    // Equal in-plane eigenvalues 0: the diagonal is set to 1.
    dfpdf(3, csp(Vec{0, 0, 0}), sp(d));
    for (int p = 0; p < 3; ++p) EXPECT_EQ(d[p * 3 + p], 1.0);
}

TEST(SpectralDerivatives, LargestPrincipalStress) {
    const M3 r = rotation(-0.5, 0.9, 0.2);
    const M3 s = mul(mul(r, M3{{{5, 0, 0}, {0, 1, 0}, {0, 0, -2}}}), r, true);
    const Vec e = {0.1, 0.2, -0.3, 0.05, 0.07, -0.02};  // without sqrt(2)
    double s1 = 0, e1 = 0;
    epdcp(csp(Vec{s[0][0], s[1][1], s[2][2], s[0][1], s[0][2], s[1][2]}), csp(e), s1, e1);
    EXPECT_NEAR(s1, 5.0, 1e-12);
    const double u[3] = {r[0][0], r[1][0], r[2][0]};
    const M3 em = {{{e[0], e[3], e[4]}, {e[3], e[1], e[5]}, {e[4], e[5], e[2]}}};
    double ref = 0.0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) ref += u[i] * em[i][j] * u[j];
    EXPECT_NEAR(e1, ref, 1e-12);
    epdcp(csp(Vec{-1, -2, -3, 0, 0, 0}), csp(e), s1, e1);
    EXPECT_EQ(s1, 0.0);
    EXPECT_EQ(e1, 0.0);
}

}  // namespace
