// Geometric characteristics of a mesh (table "CARA_GEOM"): bounding box and
// edge lengths on small known meshes, a table replaced on a second call, and
// the space dimension of a plane mesh that leaves z = 0.
#include <cmath>

#include "mesh_groups_support.h"
#include "utilitai/ds_reading.h"
#include "utilitai/geometric_characteristics.h"
#include "utilitai/tables.h"

using namespace mgtest;

namespace {

const std::vector<std::string> kBounds = {"X_MIN", "X_MAX", "Y_MIN", "Y_MAX", "Z_MIN", "Z_MAX"};

// Columns of the table in their order, and its number of lines.
std::vector<std::string> columns(const std::string& mesh, Int& lines) {
    K19 table;
    ltnotb(mesh, "CARA_GEOM", table);
    const auto np = ints_of(std::string(table.view()) + ".TBNP");
    lines = np[1];
    JvSpan<K24> lp;
    jeveuo(std::string(table.view()) + ".TBLP", "L", lp);
    std::vector<std::string> out;
    for (Int k = 0; k < np[0]; ++k) out.emplace_back(lp(4 * k + 1).trimmed());
    return out;
}

double value(const std::string& mesh, std::string_view para) { return dsread::table_real(mesh, "CARA_GEOM", para); }

// The unit cube of the fixture stretched by sx, sy, sz along the axes.
meshfix::MeshArrays box(double sx, double sy, double sz) {
    auto s = meshfix::unit_cube();
    for (std::size_t i = 0; i < s.coords.size(); i += 3) {
        s.coords[i] *= sx;
        s.coords[i + 1] *= sy;
        s.coords[i + 2] *= sz;
    }
    return s;
}

class GeometricCharacteristics : public MeshTest {};

TEST_F(GeometricCharacteristics, BoundsAndEdgesOfSmallMeshes) {
    struct Case {
        const char* what;
        meshfix::MeshArrays arrays;
        bool connectivity;
        std::vector<double> expected;  // bounds, then AR_MIN and AR_MAX with a connectivity
    };
    meshfix::MeshArrays point{.coords = {1.5, -2.0, 0.25}, .cell_types = {"POI1"}, .connectivity = {{1}}};
    meshfix::MeshArrays shifted = box(2.0, 3.0, 0.5);
    for (std::size_t i = 0; i < shifted.coords.size(); i += 3) shifted.coords[i] -= 7.0;
    const std::vector<Case> cases = {
        {"stretched cube: edges 0.5 to 3", box(2.0, 3.0, 0.5), true, {0, 2, 0, 3, 0, 0.5, 0.5, 3}},
        {"moved along x", shifted, true, {-7, -5, 0, 3, 0, 0.5, 0.5, 3}},
        // No edge: the edge-length service answers 0 for both.
        {"one node on a point cell: no edge", point, true, {1.5, 1.5, -2, -2, 0.25, 0.25, 0, 0}},
        {"nodes alone: six columns", point, false, {1.5, 1.5, -2, -2, 0.25, 0.25}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        make("MGEO", c.arrays);
        if (!c.connectivity) jedetr(mesh_object("MGEO", MESH_CONNEX));
        cargeo("MGEO");
        Int lines = 0;
        auto names = kBounds;
        if (c.connectivity) names.insert(names.end(), {"AR_MIN", "AR_MAX"});
        EXPECT_EQ(columns("MGEO", lines), names);
        EXPECT_EQ(lines, 1);
        for (std::size_t k = 0; k < names.size(); ++k) EXPECT_DOUBLE_EQ(value("MGEO", names[k]), c.expected[k]) << names[k];
    }
}

TEST_F(GeometricCharacteristics, ASecondCallReplacesTheTable) {
    make("MGEO", box(1.0, 1.0, 1.0));
    cargeo("MGEO");
    K19 first;
    ltnotb("MGEO", "CARA_GEOM", first);
    JvSpan<double> coor;
    jeveuo(mesh_object("MGEO", MESH_COORDO_VALE), "E", coor);
    coor(3 * 7 + 1) = 4.0;  // node 8 moves to x = 4: edges up to sqrt(17)
    cargeo("MGEO");
    EXPECT_EQ(attr(mesh_object("MGEO", MESH_LTNT), "LONUTI"), 1);
    Int lines = 0;
    columns("MGEO", lines);
    EXPECT_EQ(lines, 1);
    EXPECT_DOUBLE_EQ(value("MGEO", "X_MAX"), 4.0);
    EXPECT_DOUBLE_EQ(value("MGEO", "AR_MAX"), std::sqrt(17.0));
}

TEST_F(GeometricCharacteristics, PlaneMeshLeavingZeroBecomesThreeDimensional) {
    struct Case {
        const char* what;
        Int dim;
        double z;
        Int after;
    };
    for (const Case& c : {Case{"plane, z = 1e-12 at a node", 2, 1e-12, 3}, Case{"plane, every z = 0", 2, 0.0, 2},
                          Case{"already three-dimensional", 3, 0.0, 3}}) {
        SCOPED_TRACE(c.what);
        auto s = box(1.0, 1.0, 0.0);
        s.dim = c.dim;
        s.coords[2] = c.z;
        make("MPLANE", s);
        cargeo("MPLANE");
        mai2a3("MPLANE");
        EXPECT_EQ(mesh_space_dim("MPLANE"), c.after);
    }
}

}  // namespace
