// Geometric utilities: plate planeity, node distance, IDEAS descriptors.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "test_views.h"
#include "utilitai/geometry.h"

namespace {

using Vec = std::vector<double>;

TEST(Geometry, Planeity) {
    using namespace plateGeom_module;
    // P4 = (1, 1, h): |P4 - P1| = sqrt(2 + h^2), distance h.
    const double h = 0.01 * std::sqrt(2.0) / std::sqrt(1.0 - 1e-4);  // 1 % of |P4 - P1|
    struct Case {
        Vec coor;
        double tol;
        Int code;
        double dist, warp;
    };
    const std::vector<Case> cases = {
        {{0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, 1e-3, 0, 0.0, 0.0},
        {{0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, h}, 1e-3, 3, h, 1.0},
        {{0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, -h}, 1e-3, 3, h, -1.0},
        {{0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, h}, 0.02, 0, 0.0, 0.0},
        {{0, 0, 0, 1, 1, 1, 2, 2, 2, 5, -3, 7}, 1e-3, 1, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        Int code = -1;
        double dist = -1, warp = -1;
        checkplaneity(csp(c.coor), c.tol, code, dist, warp);
        EXPECT_EQ(code, c.code);
        EXPECT_NEAR(dist, c.dist, 1e-12);
        EXPECT_NEAR(warp, c.warp, 1e-9);
    }
}

TEST(Geometry, DistanceAndIdeasDescriptors) {
    const Vec coor = {0, 0, 0, 1, 2, 2, 4, 6, 2};
    EXPECT_EQ(dis2no(csp(coor), 1, 2), 3.0);
    EXPECT_EQ(dis2no(csp(coor), 3, 2), 5.0);
    struct Case {
        const char* name;
        Int version, descriptor;
    };
    for (const Case& c : {Case{"TRIA3", 5, 91}, Case{"TRIA3   ", 4, 74}, Case{"PYRAM13", 5, 6001}, Case{"HEXA27", 4, 116},
                          Case{"QUAD9", 5, 95}, Case{"QUAD9", 6, 75}, Case{"SEG4", 5, 21}, Case{"POI2", 5, 0}}) {
        Int d = -1;
        utidea(c.name, d, c.version);
        EXPECT_EQ(d, c.descriptor) << c.name << " " << c.version;
    }
}

}  // namespace
