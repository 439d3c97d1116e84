// Frame changes checked against a dense reference T.M.T^T built from the
// layout rules, and the rotation tools against independent formulas.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "fatal_capture.h"
#include "utilitai/frame_change.h"

namespace {

using Vec = std::vector<double>;
using Member = void (*)(Int, Int, JvSpan<const double>, JvSpan<const double>, JvSpan<double>);

const double kPi = std::acos(-1.0);

// Rz(a).Rx(b).Rz(c), by columns.
Vec euler_rotation(double a, double b, double c) {
    const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
    const double cc = std::cos(c), sc = std::sin(c);
    const double r[3][3] = {{ca * cc - sa * cb * sc, -ca * sc - sa * cb * cc, sa * sb},
                            {sa * cc + ca * cb * sc, -sa * sc + ca * cb * cc, -ca * sb},
                            {sb * sc, sb * cc, cb}};
    Vec p(9);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) p[j * 3 + i] = r[i][j];
    return p;
}

// The transformation T of nn nodes of nc components, node by node: in 3D the
// components 1-3 and 4-6 of a node are rotated (only 1-3 for nc = 3), in 2D the
// pairs (1,2), (3,4)... for even nc and the pair (1,2) of nc = 3.
Vec reference_t(int dim, Int nn, Int nc, const Vec& p) {
    const Int n = nn * nc;
    Vec t(n * n, 0.0);
    for (Int node = 0; node < nn; ++node)
        for (Int c = 0; c < nc; ++c) {
            const Int row = node * nc + c;
            Int first, size = dim;
            if (dim == 3) {
                first = c / 3 * 3;
                if (nc % 3 != 0 && first >= 6) first = -1;
            } else {
                first = (nc % 2 == 0 || c < 2) ? c / 2 * 2 : -1;
            }
            if (first < 0) {
                t[row * n + row] = 1.0;
                continue;
            }
            for (Int k = 0; k < size; ++k) t[(node * nc + first + k) * n + row] = p[k * 3 + (c - first)];
        }
    return t;
}

Vec mul(const Vec& a, const Vec& b, Int n, bool ta, bool tb) {
    Vec r(n * n, 0.0);
    for (Int i = 0; i < n; ++i)
        for (Int j = 0; j < n; ++j)
            for (Int k = 0; k < n; ++k)
                r[j * n + i] += (ta ? a[i * n + k] : a[k * n + i]) * (tb ? b[k * n + j] : b[j * n + k]);
    return r;
}

Vec transpose(const Vec& a, Int n) {
    Vec r(n * n);
    for (Int i = 0; i < n; ++i)
        for (Int j = 0; j < n; ++j) r[i * n + j] = a[j * n + i];
    return r;
}

Vec pack_lower(const Vec& m, Int n) {
    Vec v;
    for (Int i = 0; i < n; ++i)
        for (Int j = 0; j <= i; ++j) v.push_back(m[j * n + i]);
    return v;
}

enum class Kind { vector, sym, anti, full_columns, full_transposed, full };

struct MemberCase {
    std::string name;
    Member fn;
    int dim;
    Int nn, nc;
    Kind kind;
    bool to_global;
};

class FrameMembers : public testing::TestWithParam<MemberCase> {};

TEST_P(FrameMembers, MatchDenseReference) {
    const MemberCase& c = GetParam();
    const Vec p = euler_rotation(0.4, -1.1, 2.3);
    const Int n = c.nn * c.nc;
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    Vec m(n * n);
    for (double& x : m) x = u(gen);
    if (c.kind == Kind::sym || c.kind == Kind::anti)
        for (Int i = 0; i < n; ++i)
            for (Int j = 0; j <= i; ++j) {
                m[i * n + j] = c.kind == Kind::sym ? m[j * n + i] : -m[j * n + i];
                if (i == j && c.kind == Kind::anti) m[i * n + i] = 0.0;
            }
    const Vec t = reference_t(c.dim, c.nn, c.nc, p);
    Vec in, expect;
    if (c.kind == Kind::vector) {
        in.assign(m.begin(), m.begin() + n);
        expect.assign(n, 0.0);
        for (Int i = 0; i < n; ++i)
            for (Int k = 0; k < n; ++k) expect[i] += (c.to_global ? t[i * n + k] : t[k * n + i]) * in[k];
    } else {
        // T.M.T^T towards the local frame, T^T.M.T towards the global one.
        const Vec r = c.to_global ? mul(mul(t, m, n, true, false), t, n, false, false)
                                  : mul(mul(t, m, n, false, false), t, n, false, true);
        if (c.kind == Kind::sym || c.kind == Kind::anti) {
            in = pack_lower(m, n);
            expect = pack_lower(r, n);
        } else {
            in = m;
            expect = c.kind == Kind::full_transposed ? transpose(r, n) : r;
        }
    }
    Vec out(in.size(), -99.0);
    c.fn(c.nn, c.nc, {p.data(), 9}, {in.data(), Int(in.size())}, {out.data(), Int(out.size())});
    for (std::size_t k = 0; k < out.size(); ++k) EXPECT_NEAR(out[k], expect[k], 1e-13) << c.name << " at " << k;
}

INSTANTIATE_TEST_SUITE_P(
    AllLayouts, FrameMembers,
    testing::Values(MemberCase{"ut2vgl_even", ut2vgl, 2, 3, 2, Kind::vector, false},
                    MemberCase{"ut2vlg_odd", ut2vlg, 2, 2, 3, Kind::vector, true},
                    MemberCase{"utpvgl_3", utpvgl, 3, 2, 3, Kind::vector, false},
                    MemberCase{"utpvgl_7", utpvgl, 3, 2, 7, Kind::vector, false},
                    MemberCase{"utpvlg_8", utpvlg, 3, 2, 8, Kind::vector, true},
                    MemberCase{"ut2mgl_even", ut2mgl, 2, 3, 2, Kind::sym, false},
                    MemberCase{"ut2mlg_N6", ut2mlg, 2, 2, 3, Kind::sym, true},
                    MemberCase{"ut2mgl_N3", ut2mgl, 2, 1, 3, Kind::sym, false},
                    MemberCase{"utpsgl_6", utpsgl, 3, 2, 6, Kind::sym, false},
                    MemberCase{"utpslg_3", utpslg, 3, 3, 3, Kind::sym, true},
                    MemberCase{"utpsgl_7", utpsgl, 3, 2, 7, Kind::sym, false},
                    MemberCase{"utpslg_8", utpslg, 3, 2, 8, Kind::sym, true},
                    MemberCase{"ut2agl", ut2agl, 2, 2, 2, Kind::anti, false},
                    MemberCase{"ut2alg", ut2alg, 2, 3, 2, Kind::anti, true},
                    MemberCase{"utpagl", utpagl, 3, 2, 3, Kind::anti, false},
                    MemberCase{"utpalg", utpalg, 3, 2, 6, Kind::anti, true},
                    MemberCase{"ut2pgl", ut2pgl, 2, 2, 2, Kind::full_columns, false},
                    MemberCase{"ut2plg", ut2plg, 2, 3, 2, Kind::full_columns, true},
                    MemberCase{"utppgl", utppgl, 3, 2, 3, Kind::full_columns, false},
                    MemberCase{"utpplg", utpplg, 3, 2, 6, Kind::full_columns, true},
                    MemberCase{"utpngl", utpngl, 3, 2, 3, Kind::full_transposed, false},
                    MemberCase{"utpnlg", utpnlg, 3, 3, 3, Kind::full_transposed, true},
                    MemberCase{"ut3mlg", ut3mlg, 3, 2, 3, Kind::full, true},
                    MemberCase{"utpslg2", utpslg2, 3, 2, 6, Kind::full, true}),
    [](const testing::TestParamInfo<MemberCase>& i) { return i.param.name; });

TEST(FrameChange, IdentityAndRoundTrip) {
    const Vec id = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const Vec p = euler_rotation(1.0, 0.5, -0.3);
    Vec m(21);
    for (std::size_t k = 0; k < m.size(); ++k) m[k] = 0.1 * double(k + 1);  // packed, N = 6
    Vec loc(21), back(21);
    utpsgl(2, 3, {id.data(), 9}, {m.data(), 21}, {loc.data(), 21});
    for (std::size_t k = 0; k < m.size(); ++k) EXPECT_DOUBLE_EQ(loc[k], m[k]);
    utpsgl(2, 3, {p.data(), 9}, {m.data(), 21}, {loc.data(), 21});
    utpslg(2, 3, {p.data(), 9}, {loc.data(), 21}, {back.data(), 21});
    for (std::size_t k = 0; k < m.size(); ++k) EXPECT_NEAR(back[k], m[k], 1e-14);
    // The packed members work in place.
    Vec inplace = m;
    utpsgl(2, 3, {p.data(), 9}, {inplace.data(), 21}, {inplace.data(), 21});
    for (std::size_t k = 0; k < m.size(); ++k) EXPECT_NEAR(inplace[k], loc[k], 1e-15);
}

TEST(FrameChange, PlaneQuarterTurnAndUnsupportedLayouts) {
    // Local x along global y: a quarter turn about z.
    const Vec p = {0, -1, 0, 1, 0, 0, 0, 0, 1};
    const Vec g = {1, 0, 5};
    Vec l(3);
    ut2vgl(1, 3, {p.data(), 9}, {g.data(), 3}, {l.data(), 3});
    EXPECT_NEAR(l[0], 0.0, 1e-15);
    EXPECT_NEAR(l[1], -1.0, 1e-15);
    EXPECT_EQ(l[2], 5.0);
    // nc odd in 2D with N = 9, and nc not a multiple of 3 in the antisymmetric
    // 3D members, leave the output untouched.
    Vec in(45, 1.0), out(45, -7.0);
    ut2mgl(3, 3, {p.data(), 9}, {in.data(), 45}, {out.data(), 45});
    utpagl(2, 4, {p.data(), 9}, {in.data(), 36}, {out.data(), 36});
    for (double v : out) EXPECT_EQ(v, -7.0);
}

TEST(FrameChange, AssertionsOnComponentCounts) {
    const Vec p = euler_rotation(0.1, 0.2, 0.3);
    Vec a(144, 0.0), b(144);
    EXPECT_KERNEL_ASSERT(utpslg2(3, 4, {p.data(), 9}, {a.data(), 144}, {b.data(), 144}), "mod(nc, 3) .eq. 0");
    EXPECT_KERNEL_ASSERT(utpngl(2, 6, {p.data(), 9}, {a.data(), 144}, {b.data(), 144}), "nnc .eq. 3");
    EXPECT_KERNEL_ASSERT(mavec({a.data(), 9}, 3, {b.data(), 5}, 5), "n .ge. m*(m+1)/2");
}

TEST(StorageConversions, PackUnpackAndTranspose) {
    const Vec full = {1, 2, 3, 4, 5, 6, 7, 8, 9};  // by columns
    Vec v(9), back(9);
    mapvec({full.data(), 9}, 3, {v.data(), 9});
    EXPECT_EQ(v, (Vec{1, 4, 7, 2, 5, 8, 3, 6, 9}));
    vecmap({v.data(), 9}, 9, {back.data(), 9}, 3);
    EXPECT_EQ(back, transpose(full, 3));
    Vec packed(6), sym(9);
    mavec({full.data(), 9}, 3, {packed.data(), 6}, 6);
    EXPECT_EQ(packed, (Vec{1, 2, 5, 3, 6, 9}));
    vecma({packed.data(), 6}, 6, {sym.data(), 9}, 3);
    EXPECT_EQ(sym, (Vec{1, 2, 3, 2, 5, 6, 3, 6, 9}));
}

TEST(StorageConversions, ChmalgAgainstReference) {
    const Vec p = euler_rotation(-0.7, 0.9, 0.2);
    // T = diag(P, P, 1).
    Vec t(49, 0.0);
    for (int b = 0; b < 2; ++b)
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) t[(3 * b + j) * 7 + 3 * b + i] = p[j * 3 + i];
    t[48] = 1.0;
    Vec v = {1, 2, 3, 4, 5, 6, 7}, expect(7, 0.0);
    for (int i = 0; i < 7; ++i)
        for (int k = 0; k < 7; ++k) expect[i] += t[i * 7 + k] * v[k];
    chmalg({v.data(), 7}, {p.data(), 9}, 1, 7);
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(v[i], expect[i], 1e-14);
    // A 6 x 6 matrix: T^T.M.T with the leading block of T.
    Vec m(36), t6(36);
    for (int k = 0; k < 36; ++k) m[k] = std::sin(k + 1.0);
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) t6[j * 6 + i] = t[j * 7 + i];
    const Vec r = mul(mul(t6, m, 6, true, false), t6, 6, false, false);
    chmalg({m.data(), 36}, {p.data(), 9}, 6, 6);
    for (int k = 0; k < 36; ++k) EXPECT_NEAR(m[k], r[k], 1e-14);
    Vec big(64, 3.0);
    chmalg({big.data(), 64}, {p.data(), 9}, 8, 8);
    for (double x : big) EXPECT_EQ(x, 3.0);
}

// q (x) (v, 0) (x) conj(q) with proqua.
Vec rotate_by_quaternion(const Vec& q, const Vec& v) {
    const Vec pv = {v[0], v[1], v[2], 0.0}, qc = {-q[0], -q[1], -q[2], q[3]};
    Vec t(4), r(4);
    proqua({q.data(), 4}, {pv.data(), 4}, {t.data(), 4});
    proqua({t.data(), 4}, {qc.data(), 4}, {r.data(), 4});
    return {r[0], r[1], r[2]};
}

TEST(RotationTools, MarotaAgreesWithQuaternionsAndRoundTrips) {
    const std::vector<Vec> thetas = {{0.3, -0.2, 0.9}, {1e-5, 2e-5, -1e-5}, {0.0, 0.0, 3.0}, {2.0, -1.5, 0.5}};
    const Vec v = {0.3, -1.2, 2.0};
    for (const Vec& th : thetas) {
        Vec r(9), q(4), back(3);
        marota({th.data(), 3}, {r.data(), 9});
        vroqua({th.data(), 3}, {q.data(), 4});
        const Vec rq = rotate_by_quaternion(q, v);
        for (int i = 0; i < 3; ++i) {
            double rv = 0.0;
            for (int k = 0; k < 3; ++k) rv += r[k * 3 + i] * v[k];
            EXPECT_NEAR(rv, rq[i], 1e-13);
        }
        // R is orthogonal and leaves the axis unchanged.
        const Vec rtr = mul(r, r, 3, true, false);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) EXPECT_NEAR(rtr[j * 3 + i], i == j ? 1.0 : 0.0, 1e-14);
        quavro({q.data(), 4}, {back.data(), 3});
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], th[i], 1e-12);
    }
    const Vec tiny = {1e-60, 0, 0};
    Vec r(9);
    marota({tiny.data(), 3}, {r.data(), 9});
    EXPECT_EQ(r, (Vec{1, 0, 0, 0, 1, 0, 0, 0, 1}));
}

TEST(RotationTools, AnglesAndCylindricalFrame) {
    Vec a = {2, 0, 0}, b = {3, 3, 0};
    double ang = 0.0;
    angvec({a.data(), 3}, {b.data(), 3}, ang);
    EXPECT_NEAR(ang, kPi / 4.0, 1e-15);
    EXPECT_NEAR(a[0], 1.0, 1e-15);
    EXPECT_NEAR(b[1], std::sqrt(0.5), 1e-15);

    const Vec m = {3, 4, 7}, d = {0, 0, 2}, o = {0, 0, 0};
    Vec p(9);
    utrcyl({m.data(), 3}, {d.data(), 3}, {o.data(), 3}, {p.data(), 9});
    const Vec expect = {0, 0.8, 0.6, 0, -0.6, 0.8, 1, 0, 0};  // rows x, y, z by columns
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(p[k], expect[k], 1e-15);
}

TEST(RotationTools, NauticalAnglesRebuildTheEulerFrame) {
    const std::vector<Vec> eulers = {{0, 0, 0}, {30, 40, 50}, {-120, 75, 200}, {10, 170, -35}};
    for (const Vec& e : eulers) {
        Vec n(3);
        eulnau({e.data(), 3}, {n.data(), 3});
        const double dg = kPi / 180.0;
        const Vec r = euler_rotation(e[0] * dg, e[1] * dg, e[2] * dg);
        const double al = n[0] * dg, be = n[1] * dg, ga = n[2] * dg;
        const double ca = std::cos(al), sa = std::sin(al), cb = std::cos(be), sb = std::sin(be);
        const double cg = std::cos(ga), sg = std::sin(ga);
        // Rows 1 and 2 of the frame of the nautical angles are the columns 1, 2 of R.
        const double x[3] = {ca * cb, sa * cb, -sb};
        const double y[3] = {ca * sb * sg - sa * cg, sa * sb * sg + ca * cg, cb * sg};
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(x[i], r[i], 1e-12);
            EXPECT_NEAR(y[i], r[3 + i], 1e-12);
        }
        for (double v : n) {
            EXPECT_GE(v, 0.0);
            EXPECT_LT(v, 360.0);
        }
    }
}

TEST(RotationTools, TrigomClampsAndStops) {
    EXPECT_EQ(trigom("ACOS", 1.0000000000005), 0.0);
    EXPECT_NEAR(trigom("ASIN", -1.0000000000005), -kPi / 2.0, 1e-15);
    EXPECT_NEAR(trigom("ASIN", 0.5), kPi / 6.0, 1e-15);
    EXPECT_FATAL_KEY(trigom("ACOS", 1.00001), "UTILITAI5_50");
    EXPECT_KERNEL_ASSERT(trigom("ATAN", 0.5), "fonc .eq. 'ASIN' .or. fonc .eq. 'ACOS'");
}

}  // namespace
