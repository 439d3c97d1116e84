#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "../helpers/fatal_capture.h"
#include "element_context_fake.h"
#include "element_families.h"
#include "elements/reference_elements.h"
#include "elements/solid_strains.h"
#include "elements/strain_operators.h"

namespace {

using Attributes = std::map<std::string, std::string>;
const Attributes k3d{{"DIM_TOPO_MAILLE", "3"}}, kPlane{{"D_PLAN", "OUI"}}, kAxis{{"AXIS", "OUI"}},
    kFourier{{"AXIS", "OUI"}, {"FOURIER", "OUI"}};

std::vector<double> random_values(Int n, unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<double> v(n);
    for (double& x : v) x = u(gen);
    return v;
}

// Reference nodes of el through x = A xi + c (ndim per node).
std::vector<double> affine_cell(const std::string& el, const double a[3][3], const double c[3], Int& nno, Int& ndim,
                                double& refVolume) {
    double ref[81];
    elrfno(el, {.nno = &nno, .ndim = &ndim, .nodeCoor = ref, .refeVolu = &refVolume});
    std::vector<double> x;
    for (Int n = 0; n < nno; ++n)
        for (Int i = 0; i < ndim; ++i) {
            double v = c[i];
            for (Int j = 0; j < ndim; ++j) v += a[i][j] * ref[3 * n + j];
            x.push_back(v);
        }
    return x;
}

// K = jacob B^T D B by plain loops; b(nbsig, nbinco), d(nbsig, nbsig).
std::vector<double> plain_product(const double* b1, const double* b2, const double* d, double jacob, Int nbsig,
                                  Int nbinco) {
    std::vector<double> k(nbinco * nbinco, 0.0);
    for (Int i = 0; i < nbinco; ++i)
        for (Int j = 0; j < nbinco; ++j)
            for (Int m = 0; m < nbsig; ++m)
                for (Int q = 0; q < nbsig; ++q)
                    k[i + nbinco * j] += jacob * b2[m + nbsig * j] * d[m + nbsig * q] * b1[q + nbsig * i];
    return k;
}

// An affine map of every 3-D cell type: B reproduces the constant strain of a
// linear displacement field, D B u its stress, and the internal forces of a
// constant stress do the work volume x stress . strain on the field.
TEST(StrainOperators, AffineMapsGiveConstantStrainOnEverySolid) {
    const char* cases[][2] = {{"HE8", "FPG8"}, {"H20", "FPG27"}, {"H27", "FPG27"}, {"TE4", "FPG4"},
                              {"T10", "FPG4"}, {"PE6", "FPG6"},  {"P15", "FPG21"}, {"P18", "FPG21"},
                              {"PY5", "FPG5"}, {"P13", "FPG5"}};
    const double a[3][3] = {{1.2, 0.3, -0.1}, {0.2, 0.9, 0.25}, {-0.15, 0.1, 1.4}}, c[3] = {2.0, -1.0, 0.5};
    const double deta = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                        a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                        a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    const double g[3][3] = {{0.01, 0.02, -0.03}, {0.005, -0.02, 0.04}, {0.07, 0.03, 0.015}}, u0[3] = {0.3, -0.2, 0.7};
    const double eps[6] = {g[0][0], g[1][1], g[2][2], g[0][1] + g[1][0], g[0][2] + g[2][0], g[1][2] + g[2][1]};
    const std::vector<double> d = random_values(36, 7), sig = random_values(6, 8);
    set_element_attributes(k3d);
    for (const auto& cs : cases) {
        SCOPED_TRACE(cs[0]);
        const Family f = family(cs[0], cs[1]);
        Int nno = 0, ndim = 0;
        double volume = 0.0;
        const std::vector<double> x = affine_cell(cs[0], a, c, nno, ndim, volume);
        std::vector<double> u;
        for (Int n = 0; n < nno; ++n)
            for (Int i = 0; i < 3; ++i)
                u.push_back(u0[i] + g[i][0] * x[3 * n] + g[i][1] * x[3 * n + 1] + g[i][2] * x[3 * n + 2]);
        const Int nbinco = 3 * nno;
        for (Int p = 1; p <= f.npg; ++p) {
            double b[6 * 81], jac = 0.0, s[6];
            bmatmc(p, 6, {x.data(), Int(x.size())}, f.ipoids, f.ivf, f.idfde, nno, 0.0, jac, {b, 6 * 81});
            EXPECT_NEAR(jac, deta * zr(f.ipoids + p - 1), 1e-13);
            for (Int r = 0; r < 6; ++r) {
                double e = 0.0;
                for (Int j = 0; j < nbinco; ++j) e += b[r + 6 * j] * u[j];
                EXPECT_NEAR(e, eps[r], 1e-13) << p << " " << r;
            }
            dbudef({u.data(), nbinco}, {b, 6 * 81}, {d.data(), 36}, 6, nbinco, {s, 6});
            for (Int r = 0; r < 6; ++r) {
                double expected = 0.0;
                for (Int k = 0; k < 6; ++k) expected += d[r + 6 * k] * eps[k];
                EXPECT_NEAR(s[r], expected, 1e-12);
            }
        }
        std::vector<double> sigma, force(nbinco, NAN);
        for (Int p = 0; p < f.npg; ++p) sigma.insert(sigma.end(), sig.begin(), sig.end());
        bsigmc(nno, 3, 6, f.npg, f.ipoids, f.ivf, f.idfde, {x.data(), Int(x.size())}, 0.0,
               {sigma.data(), Int(sigma.size())}, {force.data(), nbinco});
        double work = 0.0, expected = 0.0;
        for (Int j = 0; j < nbinco; ++j) work += force[j] * u[j];
        for (Int r = 0; r < 6; ++r) expected += deta * volume * sig[r] * eps[r];
        EXPECT_NEAR(work, expected, 1e-12);
    }
}

// Fourier rows for u = (a r, 0, c r) of harmonic h: (a, 0, a - h c, 0, h a, 0).
TEST(StrainOperators, FourierRows) {
    set_element_attributes(kFourier);
    const Family f = family("QU8", "FPG9");
    const double am[3][3] = {{0.8, 0.1, 0}, {0.2, 1.1, 0}, {0, 0, 1}}, c[3] = {2.5, 0.4, 0};
    Int nno = 0, ndim = 0;
    double vol = 0.0;
    const std::vector<double> x = affine_cell("QU8", am, c, nno, ndim, vol);
    const double a = 0.03, cr = -0.02, h = 2.0;
    std::vector<double> u;
    for (Int n = 0; n < nno; ++n) u.insert(u.end(), {a * x[2 * n], 0.0, cr * x[2 * n]});
    const double expected[6] = {a, 0.0, a - h * cr, 0.0, h * a, 0.0};
    for (Int p = 1; p <= f.npg; ++p) {
        double b[6 * 81], jac = 0.0, jac2 = 0.0, dx[8], dy[8];
        bmatmc(p, 6, {x.data(), Int(x.size())}, f.ipoids, f.ivf, f.idfde, nno, h, jac, {b, 6 * 81});
        double r = 0.0;
        for (Int n = 0; n < nno; ++n) r += zr(f.ivf + nno * (p - 1) + n) * x[2 * n];
        dfdm2d(nno, p, f.ipoids, f.idfde, {x.data(), Int(x.size())}, jac2, JvSpan<double>{dx, 8},
               JvSpan<double>{dy, 8});
        EXPECT_NEAR(jac, jac2 * r, 1e-13);
        for (Int k = 0; k < 6; ++k) {
            double e = 0.0;
            for (Int j = 0; j < 3 * nno; ++j) e += b[k + 6 * j] * u[j];
            EXPECT_NEAR(e, expected[k], 1e-13) << p << " " << k;
        }
    }
}

// Points at the nodes of a ring section touching the axis: at a node on the
// axis the hoop row holds dN/dr and the measure is 0.
TEST(StrainOperators, AxisymmetricPointOnTheAxis) {
    set_element_attributes(kAxis);
    const Family f = family("QU4", "NOEU");
    const double x[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    double b[4 * 81], jac = NAN, jac2 = 0.0, dx[4], dy[4];
    bmatmc(1, 4, {x, 8}, f.ipoids, f.ivf, f.idfde, 4, 0.0, jac, {b, 4 * 81});
    dfdm2d(4, 1, f.ipoids, f.idfde, {x, 8}, jac2, JvSpan<double>{dx, 4}, JvSpan<double>{dy, 4});
    EXPECT_EQ(jac, 0.0);
    for (Int n = 0; n < 4; ++n) {
        EXPECT_EQ(b[2 + 4 * (2 * n)], dx[n]);
        EXPECT_EQ(b[2 + 4 * (2 * n + 1)], 0.0);
    }
    set_element_attributes({});
    EXPECT_FATAL_KEY(bmatmc(1, 4, {x, 8}, f.ipoids, f.ivf, f.idfde, 4, 0.0, jac, {b, 4 * 81}), "ELEMENTS_11");
}

// Stiffness of one point: the isotropic path (kind 1), the general product
// (kind 2) and plain loops agree, added to what the matrix held.
TEST(StrainOperators, StiffnessOfOnePoint) {
    struct Case {
        Attributes attributes;
        const char* el;
        const char* fam;
        Int nddl, nbsig;
    };
    const Case cases[] = {{k3d, "HE8", "FPG8", 3, 6},
                          {k3d, "T10", "FPG4", 3, 6},
                          {kPlane, "QU8", "FPG4", 2, 4},
                          {kAxis, "TR6", "FPG3", 2, 4},
                          {kFourier, "QU4", "FPG4", 3, 6}};
    const double am[3][3] = {{1.1, 0.2, 0.1}, {-0.1, 0.9, 0.2}, {0.05, 0.1, 1.3}}, c[3] = {1.5, 0.5, 0.2};
    const double d11 = 3.0, d12 = 1.2, d44 = 0.9;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.el);
        set_element_attributes(k.attributes);
        const Family f = family(k.el, k.fam);
        Int nno = 0, ndim = 0;
        double vol = 0.0;
        const std::vector<double> x = affine_cell(k.el, am, c, nno, ndim, vol);
        double b[6 * 81], jac = 0.0;
        bmatmc(2, k.nbsig, {x.data(), Int(x.size())}, f.ipoids, f.ivf, f.idfde, nno, 1.0, jac, {b, 6 * 81});
        std::vector<double> d(k.nbsig * k.nbsig, 0.0);
        for (Int i = 0; i < k.nbsig; ++i)
            for (Int j = 0; j < k.nbsig; ++j)
                d[i + k.nbsig * j] = i < 3 && j < 3 ? (i == j ? d11 : d12) : i == j ? d44 : 0.0;
        const Int nbinco = k.nddl * nno;
        const std::vector<double> ref = plain_product(b, b, d.data(), jac, k.nbsig, nbinco);
        for (Int kind : {1, 2, 4, 6}) {
            SCOPED_TRACE(kind);
            std::vector<double> stiff(81 * 81, 1.0);
            btdbmc({b, 6 * 81}, {d.data(), Int(d.size())}, jac, k.nddl, nno, k.nbsig, kind, {stiff.data(), 81 * 81});
            for (Int i = 0; i < nbinco; ++i)
                for (Int j = 0; j < nbinco; ++j) EXPECT_NEAR(stiff[i + 81 * j] - 1.0, ref[i + nbinco * j], 1e-12);
            EXPECT_EQ(stiff[nbinco + 81 * nbinco], 1.0);
        }
        std::vector<double> stiff(81 * 81, 0.0);
        EXPECT_KERNEL_ASSERT(btdbmc({b, 6 * 81}, {d.data(), Int(d.size())}, jac, k.nddl, nno, k.nbsig, 7,
                                    {stiff.data(), 81 * 81}),
                             "elasticity kind");
    }
    set_element_attributes({});
    std::vector<double> b(6 * 24, 0.0), d(36, 1.0), stiff(81 * 81, 0.0);
    EXPECT_KERNEL_ASSERT(btdbmc({b.data(), 144}, {d.data(), 36}, 1.0, 3, 8, 6, 1, {stiff.data(), 81 * 81}),
                         "modelling of the element");
}

// Non-symmetric D: the general product keeps the lower triangle and mirrors
// it; the two-operator product takes every entry as it stands.
TEST(StrainOperators, ProductsWithNonSymmetricMaterial) {
    const Int nbsig = 5, nbinco = 7;
    const std::vector<double> b1 = random_values(nbsig * nbinco, 1), b2 = random_values(nbsig * nbinco, 2),
                              d = random_values(nbsig * nbsig, 3);
    const double jac = 0.7;
    std::vector<double> stiff(81 * 81, 0.5), k12(nbinco * nbinco, 0.25), k11(nbinco * nbinco, 0.0);
    btdbpr({b1.data(), Int(b1.size())}, {d.data(), Int(d.size())}, jac, nbsig, nbinco, {stiff.data(), 81 * 81});
    const std::vector<double> ref = plain_product(b1.data(), b1.data(), d.data(), jac, nbsig, nbinco);
    for (Int i = 0; i < nbinco; ++i)
        for (Int j = 0; j <= i; ++j) {
            EXPECT_NEAR(stiff[i + 81 * j], 0.5 + ref[i + nbinco * j], 1e-13);
            EXPECT_EQ(stiff[j + 81 * i], stiff[i + 81 * j]);
        }
    b1tdb2({b1.data(), Int(b1.size())}, {b2.data(), Int(b2.size())}, {d.data(), Int(d.size())}, jac, nbsig, nbinco,
           {k12.data(), Int(k12.size())});
    const std::vector<double> ref12 = plain_product(b1.data(), b2.data(), d.data(), jac, nbsig, nbinco);
    for (Int i = 0; i < nbinco * nbinco; ++i) EXPECT_NEAR(k12[i], 0.25 + ref12[i], 1e-13);
    // Same operator twice and a symmetric material: the general product.
    std::vector<double> ds(nbsig * nbsig);
    for (Int i = 0; i < nbsig; ++i)
        for (Int j = 0; j < nbsig; ++j) ds[i + nbsig * j] = d[i + nbsig * j] + d[j + nbsig * i];
    std::vector<double> sym(81 * 81, 0.0);
    btdbpr({b1.data(), Int(b1.size())}, {ds.data(), Int(ds.size())}, jac, nbsig, nbinco, {sym.data(), 81 * 81});
    b1tdb2({b1.data(), Int(b1.size())}, {b1.data(), Int(b1.size())}, {ds.data(), Int(ds.size())}, jac, nbsig,
           nbinco, {k11.data(), Int(k11.size())});
    for (Int i = 0; i < nbinco; ++i)
        for (Int j = 0; j < nbinco; ++j) EXPECT_NEAR(k11[i + nbinco * j], sym[i + 81 * j], 1e-13);
}

TEST(StrainOperators, InternalForcesAndBilinearForm) {
    const Int nbsig = 4, nbinco = 6;
    const std::vector<double> b = random_values(nbsig * nbinco, 4), s = random_values(nbsig, 5),
                              a = random_values(nbinco * nbinco, 6), v = random_values(nbinco, 9);
    std::vector<double> f(nbinco, 2.0);
    btsig(nbinco, nbsig, 0.3, {b.data(), Int(b.size())}, {s.data(), nbsig}, {f.data(), nbinco});
    double bil = 0.0;
    for (Int i = 0; i < nbinco; ++i) {
        double e = 0.0;
        for (Int m = 0; m < nbsig; ++m) e += b[m + nbsig * i] * s[m];
        EXPECT_NEAR(f[i], 2.0 + 0.3 * e, 1e-14);
        for (Int k = 0; k < nbinco; ++k) bil += v[k] * a[k + nbinco * i] * f[i];
    }
    EXPECT_NEAR(biline(nbinco, {f.data(), nbinco}, {a.data(), Int(a.size())}, {v.data(), nbinco}), bil, 1e-13);
    EXPECT_EQ(biline(0, {}, {}, {}), 0.0);
}

// Beam operator: rigid motions (twist, rotations about y and z) give their
// own twist and slopes at each point, whatever the shear coefficients, with
// the cubic and with the linear interpolation.
TEST(StrainOperators, BeamOperator) {
    const double len = 2.0, theta = 0.01;
    double b[56];
    bsigma(2, len, 0.0, 0.0, {b, 56}, true);
    EXPECT_DOUBLE_EQ(b[0 + 4 * 3], 0.5);
    EXPECT_DOUBLE_EQ(b[0 + 4 * 10], 0.5);
    EXPECT_DOUBLE_EQ(b[0 + 4 * 6], len / 8);
    EXPECT_DOUBLE_EQ(b[0 + 4 * 13], -len / 8);
    struct Motion {
        Int dofs[4];
        double values[4];
        double expected[4];
    };
    // DX DY DZ DRX DRY DRZ warp at node 1 (columns 1-7), node 2 (8-14).
    const Motion motions[] = {
        {{4, 11, 0, 0}, {theta, theta, 0, 0}, {theta, 0, 0, 0}},                                 // twist
        {{2, 9, 6, 13}, {-theta * len / 2, theta * len / 2, theta, theta}, {0, theta, 0, 0}},    // about z
        {{3, 10, 5, 12}, {theta * len / 2, -theta * len / 2, theta, theta}, {0, 0, -theta, 0}},  // about y
    };
    for (bool intpol : {true, false})
        for (Int ip = 1; ip <= 3; ++ip) {
            bsigma(ip, len, 0.3, 0.6, {b, 56}, intpol);
            for (const Motion& m : motions) {
                for (Int r = 0; r < 4; ++r) {
                    double v = 0.0;
                    for (Int k = 0; k < 4; ++k)
                        if (m.dofs[k] > 0) v += b[r + 4 * (m.dofs[k] - 1)] * m.values[k];
                    EXPECT_NEAR(v, m.expected[r], 1e-15) << intpol << " " << ip << " " << r;
                }
            }
        }
}

}  // namespace
