#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../helpers/fatal_capture.h"
#include "elements/material_frames.h"
#include "utilitai/geometry.h"

namespace {

const double kPi = std::acos(-1.0);

TEST(MaterialFrames, AnglesFromTheCharacteristic) {
    struct Case {
        Int ndim;
        std::vector<double> carac;
        std::vector<double> point;
        std::vector<double> angles;
    };
    const Case cases[] = {
        {3, {1, 90, 0, 0, 0, 0, 0}, {5, 6, 7}, {kPi / 2, 0, 0}},
        {3, {2, 30, 45, -60, 0, 0, 0}, {0, 0, 0}, {kPi / 6, kPi / 4, -kPi / 3}},
        {2, {1, 90, 30, 40, 0, 0, 0}, {5, 6, 0}, {kPi / 2, 0, 0}},
        {3, {0, 90, 30, 40, 0, 0, 0}, {5, 6, 7}, {0, 0, 0}},
        {3, {-2, 90, 30, 40, 0, 0, 0}, {5, 6, 7}, {0, 0, 0}},
        {2, {-1, 0, 0, 0, 0, 0, 0}, {0, 2, 0}, {kPi / 2, 0, 0}},
        {2, {-1.0005, 0, 0, 0, 1, 1, 0}, {0, 0, 0}, {-3 * kPi / 4, 0, 0}},
    };
    for (const Case& c : cases) {
        double angl[3] = {9, 9, 9};
        material_frame_angles(c.ndim, {c.point.data(), 3}, {c.carac.data(), 7}, {angl, 3});
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(angl[i], c.angles[i], 1e-14) << c.carac[0] << " " << i;
    }
}

// Cylindrical frames in space: the rotation of the angles found has for
// first two axes the axis direction and the tangent of the cylinder.
TEST(MaterialFrames, CylindricalFrameAgainstHandRotations) {
    struct Case {
        double a, b;  // axis angles in degrees
        std::vector<double> origin, point, axis1, axis2;
    };
    const Case cases[] = {
        // Axis Z through the origin, point on Y: radial Y, tangent Z x X = ... X.
        {0, -90, {0, 0, 0}, {0, 2, 0}, {0, 0, 1}, {1, 0, 0}},
        // Axis X through (0, 0, 1), point at (3, 0, 4): radial Z, tangent Z x X = Y.
        {0, 0, {0, 0, 1}, {3, 0, 4}, {1, 0, 0}, {0, 1, 0}},
        // Axis Y, point on X: radial X, tangent X x Y = Z.
        {90, 0, {0, 0, 0}, {2, 5, 0}, {0, 1, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        const double carac[7] = {-1, c.a, c.b, 0, c.origin[0], c.origin[1], c.origin[2]};
        double angl[3], pgl[9];
        material_frame_angles(3, {c.point.data(), 3}, {carac, 7}, {angl, 3});
        matrot({angl, 3}, {pgl, 9});
        for (int j = 0; j < 3; ++j) {
            EXPECT_NEAR(pgl[3 * j], c.axis1[j], 1e-12) << c.a << " " << j;
            EXPECT_NEAR(pgl[3 * j + 1], c.axis2[j], 1e-12) << c.a << " " << j;
        }
    }
}

TEST(MaterialFrames, TensorChangesOfFrame) {
    const double id[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const double swap[9] = {0, 1, 0, 1, 0, 0, 0, 0, 1};
    double t[6] = {1, 2, 3, 4, 5, 6};
    tpsivp({id, 3, 3}, {t, 6});
    for (int i = 0; i < 6; ++i) EXPECT_EQ(t[i], i + 1.0);
    tpsivp({swap, 3, 3}, {t, 6});
    const double swapped[6] = {2, 1, 3, 4, 6, 5};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(t[i], swapped[i]) << i;
    // A rotation by 30 degrees about Z (columns: the turned axes): the XY
    // shear state (0, 0, 0, s) becomes s (sin 60, -sin 60, 0, cos 60, 0, 0).
    const double c = std::cos(kPi / 6), s = std::sin(kPi / 6);
    const double rot[9] = {c, s, 0, -s, c, 0, 0, 0, 1};
    double shear[6] = {0, 0, 0, 2, 0, 0};
    tpsivp({rot, 3, 3}, {shear, 6});
    const double expected[6] = {2 * std::sin(kPi / 3), -2 * std::sin(kPi / 3), 0, 2 * std::cos(kPi / 3), 0, 0};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(shear[i], expected[i], 1e-14) << i;
    const double bad[9] = {};
    EXPECT_KERNEL_ASSERT(tpsivp({bad, 2, 3}, {t, 6}), "size(p, 1) == 3");

    struct Plane {
        double dir[2];
        double tens[3];
        double res[3];
    };
    const double h = 0.5;
    for (const Plane& p : {Plane{{0, 1}, {1, 0, 0}, {0, 1, 0}}, Plane{{2, 2}, {1, 0, 0}, {h, h, h}},
                           Plane{{1, 0}, {1, 2, 3}, {1, 2, 3}}, Plane{{0, -3}, {0, 0, 1}, {0, 0, -1}}}) {
        double r[3];
        reflth({p.dir, 2}, {p.tens, 3}, {r, 3});
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(r[i], p.res[i], 1e-15) << p.dir[0] << " " << p.dir[1];
    }
}

TEST(MaterialFrames, SmallVectorOperations) {
    struct Stress {
        double sig[4];
        double largest;
    };
    for (const Stress& s : {Stress{{-1, -2, -3, 0}, 0}, Stress{{3, 1, 0, 1}, 2 + std::sqrt(2.0)},
                            Stress{{1, 1, 5, 0}, 5}, Stress{{0, 0, 0, -2}, 2}}) {
        double v = NAN;
        vpri2d({s.sig, 4}, v);
        EXPECT_NEAR(v, s.largest, 1e-15);
    }

    double v[3] = {1, 2, 3}, vn[3];
    pronor(0, 0, 1, {v, 3}, {vn, 3});
    const double vt[3] = {1, 2, 0}, nn[3] = {0, 0, 3};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(v[i], vt[i]);
        EXPECT_EQ(vn[i], nn[i]);
    }

    const double m[4] = {1, 2, 3, 4};  // rows (1, 2), (3, 4)
    const double a[2] = {1, 0}, b[2] = {0, 1};
    double r[2];
    matvec(2, {m, 4}, 1, {a, 2}, {b, 2}, {r, 2});
    EXPECT_EQ(r[0], 1.0);
    EXPECT_EQ(r[1], 3.0);
    matvec(2, {m, 4}, 2, {a, 2}, {b, 2}, {r, 2});
    EXPECT_EQ(r[0], 3.0);
    EXPECT_EQ(r[1], 7.0);
    EXPECT_FATAL_KEY(matvec(2, {m, 4}, 3, {a, 2}, {b, 2}, {r, 2}), "ELEMENTS2_34");
}

TEST(MaterialFrames, ShellInterpolationMatrices) {
    const Int p = 2;
    std::vector<double> xr(600, 0.0);
    for (Int i = 1; i <= 9; ++i) {
        xr[135 + 8 * (p - 1) + i - 1] = i;          // value of node i
        xr[207 + 8 * (p - 1) + i - 1] = 10 + i;     // derivative along the first coordinate
        xr[279 + 8 * (p - 1) + i - 1] = 20 + i;     // along the second
        xr[459 + 9 * (p - 1) + i - 1] = 100 + i;    // value of the nine-node function
    }
    std::vector<double> normals(27);
    for (Int i = 0; i < 9; ++i) {
        normals[i] = 1;            // n_x
        normals[9 + i] = 2;        // n_y
        normals[18 + i] = 3 + i;   // n_z
    }
    double n[153], d0[153], d1[153], d2[153];
    const double f1 = 0.5, f2 = 0.2;
    matrn(8, 9, {xr.data(), 600}, f1, f2, p, {normals.data(), 27}, {n, 153});
    auto at = [](const double* m, Int r, Int c) { return m[3 * (c - 1) + r - 1]; };
    for (Int i = 1; i <= 8; ++i) {
        for (Int k = 1; k <= 3; ++k) EXPECT_EQ(at(n, k, 6 * (i - 1) + k), double(i));
        const double l = f1 * f2 * (100 + i), nz = 3 + i - 1;
        // -l [n]x: row 1 is (0, l nz, -l ny).
        EXPECT_NEAR(at(n, 1, 6 * (i - 1) + 5), l * nz, 1e-12);
        EXPECT_NEAR(at(n, 1, 6 * (i - 1) + 6), -l * 2, 1e-12);
        EXPECT_NEAR(at(n, 2, 6 * (i - 1) + 4), -l * nz, 1e-12);
        EXPECT_EQ(at(n, 1, 6 * (i - 1) + 4), 0.0);
    }
    const double l9 = f1 * f2 * 109;
    EXPECT_NEAR(at(n, 3, 49), l9 * 2, 1e-12);   // -l (-n_y) on row 3, column 1
    EXPECT_NEAR(at(n, 3, 50), -l9 * 1, 1e-12);  // -l (n_x) on row 3, column 2
    int nonzero = 0;
    for (double v : n) nonzero += v != 0.0;
    EXPECT_EQ(nonzero, 8 * 3 + 9 * 6);

    matdn(8, {xr.data(), 600}, p, {d0, 153}, {d1, 153}, {d2, 153});
    for (Int i = 1; i <= 8; ++i)
        for (Int k = 1; k <= 3; ++k) {
            EXPECT_EQ(at(d0, k, 6 * (i - 1) + k), double(i));
            EXPECT_EQ(at(d1, k, 6 * (i - 1) + k), 10.0 + i);
            EXPECT_EQ(at(d2, k, 6 * (i - 1) + k), 20.0 + i);
            EXPECT_EQ(at(d0, k, 6 * (i - 1) + 3 + k), 0.0);
        }
}

}  // namespace
