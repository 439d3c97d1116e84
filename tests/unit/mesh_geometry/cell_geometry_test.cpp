// Geometry records of skin cells built from a mesh: type part, node
// coordinates, barycentres, diameter, image of parametric points, tangents
// and normals, inside test and projection onto the reference cell.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../helpers/fatal_capture.h"
#include "elements/reference_elements.h"
#include "jeveux/jeveux.h"
#include "mesh/cell_geometry.h"
#include "mesh_fixture.h"
#include "modelisa/mesh.h"

namespace {

using namespace mesh_cell_module;
using V3 = std::array<double, 3>;

// Affine map of the reference plane into space: every Lagrange cell whose
// nodes are images of its reference nodes maps any parametric point by it.
V3 affine(double xi, double eta) { return {1 + 2 * xi + 0.5 * eta, 3 + eta, 0.5 * xi}; }

struct CellCase {
    const char* type;
    const char* elref;
    Int bentNode;  // 0, or the node lifted by 1 along z
};

// Cells 1..7 affine (SEG2 SEG3 TRIA3 TRIA6 QUAD4 QUAD8 QUAD9), 8..11 with one
// node lifted (SEG3 middle, TRIA6 node 4, QUAD8 node 5, QUAD9 node 9), then a
// TRIA7 and a HEXA8, which are no skin cells of the records.
const std::vector<CellCase> kCells = {
    {"SEG2", "SE2", 0},  {"SEG3", "SE3", 0},  {"TRIA3", "TR3", 0}, {"TRIA6", "TR6", 0},
    {"QUAD4", "QU4", 0}, {"QUAD8", "QU8", 0}, {"QUAD9", "QU9", 0}, {"SEG3", "SE3", 3},
    {"TRIA6", "TR6", 4}, {"QUAD8", "QU8", 5}, {"QUAD9", "QU9", 9}, {"TRIA7", "TR7", 0},
    {"HEXA8", "HE8", 0}};

class CellGeometry : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        meshfix::MeshArrays s;
        for (const CellCase& c : kCells) {
            Int nno = 0, ndim = 0;
            double ref[81];
            elrfno(c.elref, {.nno = &nno, .ndim = &ndim, .nodeCoor = ref});
            std::vector<Int> nodes;
            for (Int k = 0; k < nno; ++k) {
                V3 p = ndim == 3 ? V3{ref[3 * k], ref[3 * k + 1], ref[3 * k + 2]} : affine(ref[3 * k], ref[3 * k + 1]);
                if (k + 1 == c.bentNode) p[2] += 1.0;
                s.coords.insert(s.coords.end(), p.begin(), p.end());
                nodes.push_back(static_cast<Int>(s.coords.size() / 3));
            }
            s.cell_types.push_back(c.type);
            s.connectivity.push_back(nodes);
        }
        meshfix::make_mesh("SKIN", s);
    }
    static void TearDownTestSuite() { meshfix::destroy_mesh("SKIN"); }

    void SetUp() override {
        jemarq();
        jeveuo(mesh_object("SKIN", MESH_COORDO_VALE), "L", coor);
        jeveuo(mesh_object("SKIN", MESH_TYPMAIL), "L", types);
        jeveuo(mesh_object("SKIN", MESH_CONNEX), "L", connex);
        jeveuo(jexatr(mesh_object("SKIN", MESH_CONNEX), "LONCUM"), "L", loncum);
    }
    void TearDown() override { jedema(); }

    Cell_geom create(Int cell, Cell_geom* line = nullptr) {
        Cell_geom g;
        cellcreate(cell, coor, types, connex, loncum, g, {.cellGeomLine = line});
        return g;
    }

    JvSpan<double> coor;
    JvSpan<Int> types, connex, loncum;
};

V3 image(const Cell_geom& g, V3 p) {
    V3 out{};
    cellpoinparatoglob(g, {p.data(), 3}, {out.data(), 3});
    return out;
}

void expect_near(const V3& got, const V3& want, const std::string& what, double tol = 1e-13) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], tol) << what << " component " << i + 1;
}

TEST_F(CellGeometry, TypePartOfEachSkinCell) {
    struct Case {
        Int cell;
        const char* code;
        Int dime, nbNode, nbVertex;
        bool linear;
    };
    for (const Case& c : {Case{1, "SE2", 1, 2, 2, true}, Case{2, "SE3", 1, 3, 2, false}, Case{3, "TR3", 2, 3, 3, true},
                          Case{4, "TR6", 2, 6, 3, false}, Case{5, "QU4", 2, 4, 4, true},
                          Case{6, "QU8", 2, 8, 4, false}, Case{7, "QU9", 2, 9, 4, false}}) {
        const Cell_geom g = create(c.cell);
        EXPECT_EQ(g.cellCode, c.code);
        EXPECT_TRUE(g.isSkin);
        EXPECT_EQ(g.isLinear, c.linear) << c.code;
        EXPECT_EQ(g.cellDime, c.dime) << c.code;
        EXPECT_EQ(g.nbNode, c.nbNode) << c.code;
        EXPECT_EQ(g.nbVertex, c.nbVertex) << c.code;
        // Global coordinates: the cell's nodes in connectivity order, zero beyond.
        for (Int i = 1; i <= g.nbNode; ++i) {
            const Int node = connex(loncum(c.cell) + i - 1);
            for (Int k = 1; k <= 3; ++k) EXPECT_EQ(g.coorNodeGlob[3 * (i - 1) + k - 1], coor(3 * (node - 1) + k));
        }
        for (Int k = 3 * g.nbNode; k < 81; ++k) EXPECT_EQ(g.coorNodeGlob[k], 0.0);
    }
    EXPECT_KERNEL_ASSERT(create(12), ".false.");  // TRIA7
    EXPECT_KERNEL_ASSERT(create(13), ".false.");  // HEXA8
}

TEST_F(CellGeometry, BarycentresAndDiameters) {
    const double third = 1.0 / 3.0;
    struct Case {
        Int cell;
        V3 meanPara;
        double diameter;
    };
    // Segments: ends g(-1), g(1) at distance |(4, 0, 1)|; quadrangles: the
    // longest diagonal g(1, 1) - g(-1, -1) = (5, 2, 1); triangles: the longest
    // side g(1, 0) - g(0, 0) = (2, 0, 0.5).
    for (const Case& c : {Case{1, {0, 0, 0}, std::sqrt(17.0)}, Case{2, {0, 0, 0}, std::sqrt(17.0)},
                          Case{3, {third, third, 0}, std::sqrt(4.25)}, Case{4, {third, third, 0}, std::sqrt(4.25)},
                          Case{5, {0, 0, 0}, std::sqrt(30.0)}, Case{6, {0, 0, 0}, std::sqrt(30.0)},
                          Case{7, {0, 0, 0}, std::sqrt(30.0)}}) {
        const Cell_geom g = create(c.cell);
        const std::string what = std::string(g.cellCode.trimmed());
        expect_near({g.baryPara[0], g.baryPara[1], g.baryPara[2]}, c.meanPara, what + " parametric centre");
        // The mean of the node images is the image of the mean (affine cells).
        expect_near({g.baryGlob[0], g.baryGlob[1], g.baryGlob[2]}, affine(c.meanPara[0], c.meanPara[1]),
                    what + " barycentre");
        EXPECT_NEAR(g.diameter, c.diameter, 1e-13) << what;
    }
    // QUAD8 with its linear record: four vertices, same diameter.
    Cell_geom line;
    const Cell_geom full = create(6, &line);
    EXPECT_EQ(line.cellCode, "QU4");
    EXPECT_EQ(line.nbNode, 4);
    EXPECT_TRUE(line.isLinear);
    EXPECT_FALSE(full.isLinear);
    EXPECT_EQ(full.nbNode, 8);
    EXPECT_EQ(line.nbVertex, 4);
    EXPECT_NEAR(line.diameter, std::sqrt(30.0), 1e-13);
    for (Int k = 12; k < 81; ++k) EXPECT_EQ(line.coorNodePara[k], 0.0);
    // Lifted QUAD8: node 5 at height 1 changes the full record's barycentre only.
    Cell_geom bentLine;
    const Cell_geom bent = create(10, &bentLine);
    EXPECT_NEAR(bent.baryGlob[2], 1.0 / 8.0, 1e-15);
    EXPECT_NEAR(bentLine.baryGlob[2], 0.0, 1e-15);
}

TEST_F(CellGeometry, ImageOfParametricPoints) {
    // Affine cells: every point maps by the affine map (segments along xi).
    for (Int cell = 1; cell <= 7; ++cell) {
        const Cell_geom g = create(cell);
        for (const V3& p : {V3{0.2, 0.1, 0}, V3{-0.7, 0.25, 0}, V3{0, 0, 0}}) {
            const V3 want = g.cellDime == 1 ? affine(p[0], 0) : affine(p[0], p[1]);
            expect_near(image(g, p), want, std::string(g.cellCode.trimmed()));
        }
    }
    // A lifted node adds its own shape function along z (hand values):
    // SE3 middle at xi = 0.5: 1 - xi^2 = 0.75; TR6 node 4 at (0.25, 0.25):
    // 4 L1 L2 = 0.5; QU8 node 5 at (0.5, -0.5): (1 - xi^2)(1 - eta)/2 = 0.5625;
    // QU9 centre at (0.5, 0.5): (1 - xi^2)(1 - eta^2) = 0.5625.
    struct Case {
        Int cell;
        V3 p;
        double lift;
    };
    for (const Case& c : {Case{8, {0.5, 0, 0}, 0.75}, Case{9, {0.25, 0.25, 0}, 0.5}, Case{10, {0.5, -0.5, 0}, 0.5625},
                          Case{11, {0.5, 0.5, 0}, 0.5625}}) {
        const Cell_geom g = create(c.cell);
        V3 want = g.cellDime == 1 ? affine(c.p[0], 0) : affine(c.p[0], c.p[1]);
        want[2] += c.lift;
        expect_near(image(g, c.p), want, std::string(g.cellCode.trimmed()) + " lifted");
    }
    // The global centre is the image of the parametric centre.
    const Cell_geom tri = create(9);
    V3 centre{};
    cellcompcenterglob(tri, {centre.data(), 3});
    V3 want = affine(1.0 / 3.0, 1.0 / 3.0);
    want[2] += 4.0 / 9.0;  // 4 L1 L2 at the centre
    expect_near(centre, want, "TR6 centre");
}

TEST_F(CellGeometry, TangentsAndNormals) {
    // Surfaces in 3D: tau1 = dg/dxi = (2, 0, 0.5), tau2 = dg/deta = (0.5, 1, 0);
    // the base normal is tau1 x tau2 normalised.
    const V3 n = {-0.5, 0.25, 2.0};
    const double nn = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (Int cell = 3; cell <= 7; ++cell) {
        const Cell_geom g = create(cell);
        Cell_skin_base base;
        const V3 p{0.1, 0.2, 0};
        cellcompbaseatpoint(g, 3, {p.data(), 3}, base);
        const std::string what(g.cellCode.trimmed());
        EXPECT_EQ(base.spaceDime, 3);
        EXPECT_TRUE(base.isSet);
        expect_near({base.tau1[0], base.tau1[1], base.tau1[2]}, {2, 0, 0.5}, what + " tau1");
        expect_near({base.tau2[0], base.tau2[1], base.tau2[2]}, {0.5, 1, 0}, what + " tau2");
        expect_near({base.normal[0], base.normal[1], base.normal[2]}, {n[0] / nn, n[1] / nn, n[2] / nn},
                    what + " normal");
        V3 atBary{};
        cellcompnormatbary(3, g, {atBary.data(), 3});
        expect_near(atBary, {n[0] / nn, n[1] / nn, n[2] / nn}, what + " normal at the centre");
    }
    // Segments in 2D: tau1 = (2, 0, 0), tau2 stays 0, normal (tau1(2), -tau1(1)).
    for (Int cell = 1; cell <= 2; ++cell) {
        const Cell_geom g = create(cell);
        Cell_skin_base base;
        const V3 p{0.3, 0, 0};
        cellcompbaseatpoint(g, 2, {p.data(), 3}, base);
        expect_near({base.tau1[0], base.tau1[1], base.tau1[2]}, {2, 0, 0}, "segment tau1");
        expect_near({base.tau2[0], base.tau2[1], base.tau2[2]}, {0, 0, 0}, "segment tau2");
        expect_near({base.normal[0], base.normal[1], base.normal[2]}, {0, -1, 0}, "segment normal");
    }
    const V3 t{1, 0, 0};
    V3 out{};
    EXPECT_KERNEL_ASSERT(cellcompnorm(4, {t.data(), 3}, {t.data(), 3}, {out.data(), 3}), ".false.");
    Cell_geom notSkin;
    EXPECT_KERNEL_ASSERT(cellcompnormatbary(3, notSkin, {out.data(), 3}), "cellGeom%isSkin");
}

TEST_F(CellGeometry, PointsInsideAndProjected) {
    const Cell_geom seg = create(1), tri = create(3), quad = create(5);
    struct Inside {
        const Cell_geom* g;
        double tol, x, y;
        bool in;
    };
    for (const Inside& c : {Inside{&tri, 0, 0, 1, true}, Inside{&tri, 0, 0.6, 0.6, false},
                            Inside{&tri, 0.2, 0.6, 0.6, true}, Inside{&tri, 0.1, -0.05, 0.5, true},
                            Inside{&seg, 0, 1, 0, true}, Inside{&seg, 0.1, -1.05, 0, true},
                            Inside{&seg, 0.1, -1.2, 0, false}, Inside{&quad, 0, -1, 1, true},
                            Inside{&quad, 0.05, 1.04, -1.04, true}, Inside{&quad, 0.05, 0, 1.06, false}}) {
        const V3 p{c.x, c.y, 0};
        EXPECT_EQ(cellpoininside(*c.g, c.tol, {p.data(), 3}), c.in) << c.g->cellCode.view() << " " << c.x << " " << c.y;
    }
    struct Adjust {
        const Cell_geom* g;
        double tol, x, y, px, py;
        Int code;
    };
    const double d08 = std::sqrt(0.08), d05 = std::sqrt(0.05);
    for (const Adjust& c : {
             Adjust{&tri, 1, 0.3, 0.3, 0.3, 0.3, 0},
             Adjust{&tri, d08 + 0.01, 0.8, 0.6, 0.6, 0.4, 1},  // on x + y = 1
             Adjust{&tri, d08 - 0.01, 0.8, 0.6, 0.6, 0.4, 2},
             Adjust{&tri, 0.1, -0.5, 1.5, 0, 1, 2},            // to vertex (0, 1)
             Adjust{&tri, 0.1, -0.5, -0.5, 0, 0, 2},
             Adjust{&tri, 0.1, -0.05, 0.5, 0, 0.5, 1},
             Adjust{&tri, 0.1, 0.5, -0.05, 0.5, 0, 1},
             Adjust{&tri, 1, 1.5, -0.2, 1, 0, 1},
             Adjust{&tri, 1, 0.1, 1.3, 0, 1, 1},               // beyond x + y = 1, y - x > 1
             Adjust{&tri, 1, 1.3, 0.1, 1, 0, 1},
             Adjust{&tri, 0, 0.5 + 4e-13, 0.5 + 4e-13, 0.5 + 4e-13, 0.5 + 4e-13, 0},  // sum snapped to 1
             Adjust{&tri, 0, -4e-13, 0.4, 0, 0.4, 0},
             Adjust{&seg, 0, 1 + 5e-13, 0, 1, 0, 0},
             Adjust{&seg, 0.4, 1.5, 0, 1, 0, 2},
             Adjust{&seg, 0.5, 1.5, 0, 1, 0, 1},
             Adjust{&seg, 0.5, -1.5, 0, -1, 0, 1},
             Adjust{&quad, d05 + 1e-3, 1.2, -1.1, 1, -1, 1},
             Adjust{&quad, d05 - 1e-3, 1.2, -1.1, 1, -1, 2},
             Adjust{&quad, 0.1, 0.3, 1.05, 0.3, 1, 1},
         }) {
        V3 p{c.x, c.y, 7};
        Int code = -1;
        cellpoinadjust(*c.g, c.tol, {p.data(), 3}, {.iProj = &code});
        const std::string what = std::string(c.g->cellCode.trimmed()) + " " + std::to_string(c.x) + " " + std::to_string(c.y);
        EXPECT_EQ(code, c.code) << what;
        EXPECT_NEAR(p[0], c.px, 1e-15) << what;
        if (c.g != &seg) EXPECT_NEAR(p[1], c.py, 1e-15) << what;
        else EXPECT_EQ(p[1], c.y) << what << ": the segment keeps the second coordinate";
    }
    // The code is optional.
    V3 p{2, 0, 0};
    cellpoinadjust(seg, 0.1, {p.data(), 3});
    EXPECT_EQ(p[0], 1.0);
}

TEST_F(CellGeometry, CopyOfTheTypeAndListing) {
    const Cell_geom g = create(6);
    Cell_geom c;
    cellcopytype(g, c);
    EXPECT_EQ(c.cellCode, "QU8");
    EXPECT_EQ(c.nbNode, 8);
    EXPECT_EQ(c.nbVertex, 4);
    EXPECT_FALSE(c.isLinear);
    EXPECT_TRUE(std::isnan(c.diameter));
    EXPECT_TRUE(std::isnan(c.baryGlob[1]) && std::isnan(c.baryPara[0]));
    EXPECT_TRUE(std::isnan(c.coorNodeGlob[0]) && std::isnan(c.coorNodeGlob[80]) && std::isnan(c.coorNodePara[5]));

    testing::internal::CaptureStdout();
    celldebug(create(3));
    const std::string out = testing::internal::GetCapturedStdout();
    auto count = [&](const std::string& s) {
        Int n = 0;
        for (std::size_t at = out.find(s); at != std::string::npos; at = out.find(s, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("Linéaire"), 1);
    EXPECT_EQ(count("Maille de bord"), 1);
    EXPECT_EQ(count("TR3"), 1);
    EXPECT_EQ(count("(global frame)"), 4);  // three nodes and the barycentre
    EXPECT_EQ(count("(local frame)"), 4);
}

}  // namespace
