// Geometric utilities: frames by nautical angles, vector operations, the
// abscissae of edge nodes, record widths, and the small dense solver they use.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "../helpers/fatal_capture.h"
#include "machine_constants.h"
#include "mesh_geometry_support.h"
#include "utilitai/dense_solvers.h"
#include "utilitai/geometry.h"

namespace {

using V3 = std::array<double, 3>;
constexpr double pi = std::numbers::pi;

JvSpan<const double> cv(const V3& v) { return {v.data(), 3}; }
JvSpan<double> mv(V3& v) { return {v.data(), 3}; }

// P (by columns) as rows: row i = local axis i.
std::array<V3, 3> frame_rows(const V3& angles) {
    double p[9];
    matrot(cv(angles), {p, 9});
    std::array<V3, 3> r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[i][j] = p[i + 3 * j];
    return r;
}

void expect_vec(const V3& got, const V3& want, double tol, const char* what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], tol) << what << " component " << i + 1;
}

TEST(FrameAngles, MatrotIsTheTransposeOfTheThreeRotations) {
    // Independent construction: R = Rz(a).Ry(b).Rx(g); its columns are the
    // local axes, so P = R^T.
    for (const V3& ang : {V3{0, 0, 0}, V3{pi / 2, 0, 0}, V3{0.3, -0.7, 1.1}, V3{-2.0, 0.4, -0.9}}) {
        const double ca = std::cos(ang[0]), sa = std::sin(ang[0]), cb = std::cos(ang[1]), sb = std::sin(ang[1]),
                     cg = std::cos(ang[2]), sg = std::sin(ang[2]);
        const double rz[3][3] = {{ca, -sa, 0}, {sa, ca, 0}, {0, 0, 1}};
        const double ry[3][3] = {{cb, 0, sb}, {0, 1, 0}, {-sb, 0, cb}};
        const double rx[3][3] = {{1, 0, 0}, {0, cg, -sg}, {0, sg, cg}};
        double t[3][3] = {}, r[3][3] = {};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                for (int k = 0; k < 3; ++k) t[i][j] += rz[i][k] * ry[k][j];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                for (int k = 0; k < 3; ++k) r[i][j] += t[i][k] * rx[k][j];
        const auto p = frame_rows(ang);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) EXPECT_NEAR(p[i][j], r[j][i], 1e-15) << i << j;
    }
    const auto q = frame_rows({pi / 2, 0, 0});
    expect_vec(q[0], {0, 1, 0}, 1e-16, "x axis");
    expect_vec(q[1], {-1, 0, 0}, 1e-16, "y axis");
    expect_vec(frame_rows({0, 0, 0})[2], {0, 0, 1}, 0.0, "identity");
}

TEST(FrameAngles, AnglesOfOneVector) {
    struct Case {
        V3 v;
        double alpha, beta;
    };
    for (const Case& c : {Case{{0, 0, 1}, 0, -pi / 2}, Case{{0, 0, 0}, 0, 0}, Case{{-1, 0, 0}, pi, 0},
                          Case{{0, 2, 0}, pi / 2, 0}, Case{{1, 1, std::sqrt(2.0)}, pi / 4, -pi / 4}}) {
        double a = 9, b = 9;
        angvx(cv(c.v), a, b);
        EXPECT_NEAR(a, c.alpha, 1e-15);
        EXPECT_NEAR(b, c.beta, 1e-15);
    }
    // The local x axis of the angles is the direction of the vector.
    for (const V3& v : {V3{3, -4, 12}, V3{-0.2, 0.1, -7}, V3{5, 0, -5}}) {
        V3 ang{0, 0, 0.8};
        angvx(cv(v), ang[0], ang[1]);
        const double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        expect_vec(frame_rows(ang)[0], {v[0] / n, v[1] / n, v[2] / n}, 1e-15, "local x");
    }
}

TEST(FrameAngles, AnglesOfTwoVectors) {
    struct Case {
        V3 x, y;
        double gamma;
    };
    for (const Case& c : {Case{{1, 0, 0}, {2, 0, 0}, 0}, Case{{1, 0, 0}, {0, 0, 1}, pi / 2},
                          Case{{1, 0, 0}, {0, -1, 0}, pi}}) {
        V3 ang{9, 9, 9};
        angvxy(cv(c.x), cv(c.y), mv(ang));
        EXPECT_NEAR(ang[2], c.gamma, 1e-15);
    }
    // Local y lies in the plane of the vectors, on the y vector's side, and
    // need not be orthogonal to x.
    const V3 x{1, 2, -1}, y{0.5, -1, 3};
    V3 ang{};
    angvxy(cv(x), cv(y), mv(ang));
    const auto p = frame_rows(ang);
    V3 n;
    provec(cv(x), cv(y), mv(n));
    EXPECT_NEAR(p[1][0] * n[0] + p[1][1] * n[1] + p[1][2] * n[2], 0.0, 1e-14);
    EXPECT_GT(p[1][0] * y[0] + p[1][1] * y[1] + p[1][2] * y[2], 0.0);
}

TEST(VectorOps, ProductNormDistance) {
    V3 a{1, 2, 3};
    const V3 b{-4, 0.5, 2};
    V3 c;
    provec(cv(a), cv(b), mv(c));
    expect_vec(c, {2.5, -14, 8.5}, 0.0, "a x b");
    provec(cv(a), cv(b), mv(a));  // result over an input
    expect_vec(a, {2.5, -14, 8.5}, 0.0, "in place");

    struct Case {
        V3 v, unit;
        double norm;
    };
    for (const Case& k : {Case{{0, 0, 0}, {0, 0, 0}, 0}, Case{{3, 0, 4}, {0.6, 0, 0.8}, 5},
                          Case{{0, -1e-200, 0}, {0, -1e-200, 0}, 0}}) {  // last: the sum of squares underflows to 0
        V3 v = k.v;
        double n = -1;
        normev(mv(v), n);
        EXPECT_EQ(n, k.norm);
        expect_vec(v, k.unit, 1e-16, "normalised");
    }

    const V3 p{1, 2, 3}, q{4, 6, 3};
    EXPECT_EQ(padist(0, cv(p), cv(q)), 0.0);
    EXPECT_EQ(padist(2, cv(p), cv(q)), 5.0);
    EXPECT_EQ(padist(3, cv(p), cv(q)), 5.0);
}

TEST(EdgeAbscissae, StraightAndCircularEdges) {
    const double r2 = std::sqrt(2.0);
    // Turning by an angle t at node 3 (degrees) on a two-piece line of unit
    // pieces; node order 1, 2 (ends), 3 (middle).
    auto bent = [](double deg) {
        const double t = deg * pi / 180;
        return std::vector<double>{0, 0, 0, 1 + std::cos(t), std::sin(t), 0, 1, 0, 0};
    };
    struct Case {
        const char* what;
        Int n;
        std::vector<double> coor, absc;
    };
    const double arc09 = 2.0;  // measured straight: the sum of the two pieces
    const double t11 = 1.1 * pi / 180;
    // Arc through the three nodes: chord of each piece 1 subtends 2 asin(1/(2R)), R = 1 / (2 sin(t/2)).
    const double rad = 1.0 / (2 * std::sin(t11 / 2));
    const double arcPiece = rad * t11;
    const std::vector<Case> cases = {
        {"one node", 1, {5, 5, 5}, {0}},
        {"two nodes", 2, {1, 1, 1, 4, 5, 1}, {0, 5}},
        {"three collinear", 3, {0, 0, 0, 3, 0, 0, 1, 0, 0}, {0, 3, 1}},
        {"four collinear", 4, {0, 0, 0, 6, 0, 0, 1, 0, 0, 3, 0, 0}, {0, 6, 1, 3}},
        {"quarter circle", 3, {2, 0, 0, 0, 2, 0, r2, r2, 0}, {0, pi, pi / 2}},
        {"four on a half circle", 4, {1, 0, 0, -1, 0, 0, 0.5, std::sqrt(0.75), 0, -0.5, std::sqrt(0.75), 0},
         {0, pi, pi / 3, 2 * pi / 3}},
        {"turn of 0.9 degree", 3, bent(0.9), {0, arc09, 1}},
        {"turn of 1.1 degrees", 3, bent(1.1), {0, 2 * arcPiece, arcPiece}},
    };
    for (const Case& c : cases) {
        std::vector<double> absc(c.n, -1.0);
        arcseg34(c.n, {c.coor.data(), static_cast<Int>(c.coor.size())}, {absc.data(), c.n});
        for (Int i = 0; i < c.n; ++i) EXPECT_NEAR(absc[i], c.absc[i], 1e-12) << c.what << " node " << i + 1;
    }
    // The straight measure of the 1.1 degree edge would be 2: the arc is longer.
    EXPECT_GT(2 * arcPiece, 2.0);
}

TEST(EdgeAbscissae, Failures) {
    std::vector<double> absc(5);
    std::vector<double> coor(15, 0.0);
    EXPECT_KERNEL_ASSERT(arcseg34(5, {coor.data(), 15}, {absc.data(), 5}), "nbno .ge. 1 .and. nbno .le. 4");
    EXPECT_KERNEL_ASSERT(arcseg34(0, {coor.data(), 15}, {absc.data(), 5}), "nbno .ge. 1 .and. nbno .le. 4");
    // Node 4 far off the circle through nodes 1, 3, 2.
    std::vector<double> off = {2, 0, 0, 0, 2, 0, std::sqrt(2.0), std::sqrt(2.0), 0, 5, 5, 0};
    clear_log();
    EXPECT_FATAL_KEY(arcseg34(4, {off.data(), 12}, {absc.data(), 4}), "MODELISA_4");
    const auto log = logged();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().ints, std::vector<Int>{4});
    EXPECT_EQ(log.back().reals, (std::vector<double>{2, 0, 0, 0, 2, 0}));
}

TEST(RecordWidths, ByTheFirstFiveCharacters) {
    struct Case {
        const char* code;
        Int width;
    };
    for (const Case& c : {Case{"ZXAIN", 5}, Case{"ZXCAR", 12}, Case{"ZXBAS", 14}, Case{"ZXEDG", 25},
                          Case{"ZXAINXYZ", 5}, Case{"ZXEDG   ", 25}})
        EXPECT_EQ(xxmmvd(c.code), c.width) << c.code;
    EXPECT_KERNEL_ASSERT(xxmmvd("ZXAI"), "lvect");
    EXPECT_KERNEL_ASSERT(xxmmvd("ZXPIN"), "lvect");
}

TEST(DenseSystems, OptionsOfTheSolver) {
    // A = [[0, 2], [3, 1]] needs a row exchange; det = -6; A.x = (4, 5) gives x = (1, 2).
    struct Case {
        const char* opt;
        bool transposed;
    };
    for (const Case& c : {Case{"NFVD", false}, Case{"NFSD", false}, Case{"NFWD", false}, Case{"TFVD", true},
                          Case{"TCSD", true}, Case{"TCWD", true}}) {
        std::vector<double> a = {0, 3, 2, 1};  // by columns
        const std::vector<double> a0 = a;
        // Right-hand side of the solution (1, 2): A.x = (4, 5), A^T.x = (6, 4).
        std::vector<double> b = c.transposed ? std::vector<double>{6, 4} : std::vector<double>{4, 5};
        double det = 0;
        Int iret = -1;
        mgauss(c.opt, {a.data(), 4}, {b.data(), 2}, 2, 2, 1, det, iret);
        EXPECT_EQ(iret, 0) << c.opt;
        EXPECT_NEAR(b[0], 1.0, 1e-14) << c.opt;
        EXPECT_NEAR(b[1], 2.0, 1e-14) << c.opt;
        EXPECT_NEAR(det, -6.0, 1e-13) << c.opt;
        if (c.opt[2] != 'W' || c.transposed) EXPECT_EQ(a, a0) << c.opt << ": A kept";
        else EXPECT_NE(a, a0) << c.opt << ": A eliminated in place";
    }
    // Without the determinant: NaN after V and S, zero after W.
    for (const char* opt : {"NFVP", "NFSP", "NFWP"}) {
        std::vector<double> a = {2, 0, 0, 4}, b = {2, 4};
        double det = 7;
        Int iret = -1;
        mgauss(opt, {a.data(), 4}, {b.data(), 2}, 2, 2, 1, det, iret);
        EXPECT_EQ(b, (std::vector<double>{1, 1})) << opt;
        if (opt[2] == 'W') EXPECT_EQ(det, 0.0);
        else EXPECT_TRUE(std::isnan(det)) << opt;
    }
}

TEST(DenseSystems, SingularMatrices) {
    auto run = [](const char* opt, std::vector<double> a, Int& iret) {
        std::vector<double> b = {1, 1};
        double det = 0;
        mgauss(opt, {a.data(), 4}, {b.data(), 2}, 2, 2, 1, det, iret);
    };
    // tiny stays well scaled once equilibrated; nearly is singular to working precision.
    const std::vector<double> singular = {1, 2, 2, 4}, tiny = {1, 0, 0, 1e-17},
                              nearly = {1, 1, 1, 1 + std::ldexp(1.0, -52)};
    Int iret = -1;
    clear_log();
    run("NCVP", singular, iret);
    EXPECT_EQ(iret, 2);
    run("NCWP", tiny, iret);
    EXPECT_EQ(iret, 1);  // pivots 1e17 apart
    run("NCSP", tiny, iret);
    EXPECT_EQ(iret, 0);
    run("NCSP", nearly, iret);
    EXPECT_EQ(iret, 3);  // singular to working precision: n + 1
    EXPECT_TRUE(logged().empty());
    EXPECT_FATAL_KEY(run("NFSP", singular, iret), "CALCULEL6_15");
    EXPECT_EQ(logged().back().ints, (std::vector<Int>{2, 2}));
    EXPECT_FATAL_KEY(run("NFSP", nearly, iret), "CALCULEL3_79");
    EXPECT_FATAL_KEY(run("NFVP", singular, iret), "CALCULEL3_79");
    EXPECT_KERNEL_ASSERT(run("XFVP", singular, iret), "(cara2(1:1) .eq. 'N')");
    EXPECT_KERNEL_ASSERT(run("NFQP", singular, iret), "(cara2(3:3) .eq. 'V')");
}

}  // namespace
