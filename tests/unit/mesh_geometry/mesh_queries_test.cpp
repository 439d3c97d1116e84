// Mesh queries: cells by dimension and by group, groups of a cell, mesh
// dimension, edge lengths, skins and their normals, cell classes, keywords
// of the current command, naming of new entities, and the reading of a point.
#include "../sys/sys_support.h"
// (Python.h first)
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../helpers/fatal_capture.h"
#include "elements/reference_elements.h"
#include "jeveux/jeveux.h"
#include "mesh/mesh_queries.h"
#include "mesh_fixture.h"
#include "mesh_geometry_support.h"
#include "mpi/vbmpi.h"
#include "modelisa/joint_flags.h"
#include "modelisa/mesh.h"
#include "utilitai/geometry.h"
#include "utilitai/geometric_characteristics.h"

namespace {

using namespace mesh_module;
using meshfix::MeshArrays;
using vbtest::CurrentCommand;
using vbtest::py_exec;

std::vector<Int> range(Int a, Int b) {
    std::vector<Int> v;
    for (Int i = a; i <= b; ++i) v.push_back(i);
    return v;
}
JvSpan<const Int> view(const std::vector<Int>& v) { return {v.data(), static_cast<Int>(v.size())}; }

// Reference cells of some volume types side by side (pyramid scaled by 3),
// then a QUAD8 of side 2 with middle nodes, a SEG2 of length 0, a POI1 and a
// pair cell TR3QU4 that has no edge table.
MeshArrays volumes() {
    MeshArrays s;
    struct Cell {
        const char *type, *elref;
        double scale;
    };
    double shift = 0;
    for (const Cell& c : {Cell{"HEXA8", "HE8", 1}, Cell{"PENTA6", "PE6", 1}, Cell{"TETRA4", "TE4", 1},
                          Cell{"PYRAM5", "PY5", 3}, Cell{"QUAD8", "QU8", 1}}) {
        Int nno = 0;
        double ref[81];
        elrfno(c.elref, {.nno = &nno, .nodeCoor = ref});
        std::vector<Int> nodes;
        for (Int k = 0; k < nno; ++k) {
            s.coords.insert(s.coords.end(), {c.scale * ref[3 * k] + shift, c.scale * ref[3 * k + 1], c.scale * ref[3 * k + 2]});
            nodes.push_back(static_cast<Int>(s.coords.size() / 3));
        }
        s.cell_types.push_back(c.type);
        s.connectivity.push_back(nodes);
        shift += 10;
    }
    s.cell_types.insert(s.cell_types.end(), {"SEG2", "POI1", "TR3QU4"});
    s.connectivity.push_back({1, 1});
    s.connectivity.push_back({1});
    s.connectivity.push_back(range(1, 7));
    return s;
}

class MeshQueries : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        py_exec("from code_vimbo.testing import make_command\n");
        MeshArrays cube = meshfix::unit_cube();
        cube.node_groups.push_back({"TOP_CORNER", {7}});
        // Cell 1 in five groups (numbers 3 to 8, OTHER between them).
        for (const char* g : {"G1", "G2", "OTHER", "G3", "G4", "G5"})
            cube.cell_groups.push_back({g, std::string(g) == "OTHER" ? std::vector<Int>{2} : std::vector<Int>{1, 8}});
        meshfix::make_mesh("CUBE", cube);
        meshfix::make_mesh("VOLS", volumes());
        MeshArrays flat;
        flat.coords = {0, 0, 2, 1, 0, 2, 1, 1, 2, 0, 1, 2};
        flat.cell_types = {"QUAD4", "SEG2", "SEG2", "POI1"};
        flat.connectivity = {{1, 2, 3, 4}, {1, 2}, {2, 1}, {3}};
        meshfix::make_mesh("FLAT", flat);
        // The geometric characteristics that reading a mesh attaches to it.
        cargeo("FLAT");
        cargeo("CUBE");
    }
    static void TearDownTestSuite() {
        for (const char* m : {"CUBE", "VOLS", "FLAT"}) meshfix::destroy_mesh(m);
    }
    void SetUp() override { jemarq(); }
    void TearDown() override { jedema(); }
};

TEST_F(MeshQueries, CellsByDimensionAndByGroup) {
    const std::vector<Int> all = range(1, 8);
    struct Case {
        Int dime;
        std::vector<Int> kept;
    };
    for (const Case& c : {Case{3, {1}}, Case{2, range(2, 7)}, Case{1, {8}}}) {
        Int n = -7;
        std::vector<Int> list;
        getskincell("CUBE", c.dime, 8, view(all), n, list);
        EXPECT_EQ(n, static_cast<Int>(c.kept.size()));
        EXPECT_EQ(list, c.kept);
    }
    // Nothing of the wanted dimension: the outputs stay as they were.
    Int n = -7;
    std::vector<Int> list;
    const std::vector<Int> volumeAndFace = {1, 2};
    getskincell("CUBE", 1, 2, view(volumeAndFace), n, list);
    EXPECT_EQ(n, -7);
    EXPECT_TRUE(list.empty());
    EXPECT_KERNEL_ASSERT(getskincell("CUBE", 0, 2, view(volumeAndFace), n, list), "cellSkinDime .ge. 1");
    EXPECT_KERNEL_ASSERT(getskincell("CUBE", 2, 0, view(volumeAndFace), n, list), "nbCell .gt. 0");

    JvSpan<const Int> cells;
    Int nb = 0;
    getcellsfromgroup("CUBE", "FACES", nb, cells);
    ASSERT_EQ(nb, 6);
    EXPECT_EQ(std::vector<Int>(cells.begin(), cells.end()), range(2, 7));
    EXPECT_FATAL_KEY(getcellsfromgroup("CUBE", "NOWHERE", nb, cells), "MESH3_11");
    EXPECT_EQ(logged().back().texts, std::vector<std::string>{"NOWHERE"});
    EXPECT_FATAL_KEY(getcellsfromgroup("VOLS", "FACES", nb, cells), "MESH3_12");
}

TEST_F(MeshQueries, GroupsOfACell) {
    struct Case {
        const char* mesh;
        Int cell;
        std::vector<std::string> groups;
    };
    for (const Case& c : {Case{"CUBE", 1, {"VOLUME", "G1", "G2", "G3"}}, Case{"CUBE", 2, {"FACES", "OTHER"}},
                          Case{"CUBE", 8, {"G1", "G2", "G3", "G4"}}, Case{"VOLS", 1, {}}}) {
        std::array<K24, 4> names;
        names.fill(K24("stale"));
        Int n = -1;
        getgroupsfromcell(c.mesh, c.cell, names, n);
        EXPECT_EQ(n, static_cast<Int>(c.groups.size())) << c.mesh << " " << c.cell;
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_EQ(std::string(names[k].trimmed()), k < c.groups.size() ? c.groups[k] : "") << c.cell << " " << k;
    }
}

TEST_F(MeshQueries, NodeOfAGroupAndMeshDimension) {
    struct Case {
        const char* group;
        Int number;
        const char* message;  // kind and key, or empty
    };
    for (const Case& c : {Case{"TOP_CORNER", 7, ""}, Case{"BOTTOM", 0, "A MESH3_2"}}) {
        K8 name = "stale";
        Int number = -1;
        clear_log();
        getfirstnodefromnodegroup("CUBE", c.group, name, number);
        EXPECT_EQ(number, c.number) << c.group;
        EXPECT_EQ(logged_keys(), std::string(c.message).empty() ? std::vector<std::string>{}
                                                                 : std::vector<std::string>{c.message});
        if (c.number > 0) EXPECT_EQ(name, "7");
    }
    K8 name;
    Int number = 0;
    EXPECT_FATAL_KEY(getfirstnodefromnodegroup("CUBE", "NOWHERE", name, number), "MESH3_1");

    Int dime = 0;
    getmeshdimension("FLAT", dime);
    EXPECT_EQ(dime, 2);
    getmeshdimension("CUBE", dime);
    EXPECT_EQ(dime, 3);
}

TEST_F(MeshQueries, EdgeLengths) {
    struct Case {
        const char* what;
        std::vector<Int> cells;  // empty: the whole mesh of VOLS
        double min, max;
    };
    const double r2 = std::sqrt(2.0);
    for (const Case& c : {Case{"hexahedron", {1}, 2, 2}, Case{"wedge", {2}, 1, 2}, Case{"tetrahedron", {3}, 1, r2},
                          Case{"pyramid", {4}, 3 * r2, 3 * r2}, Case{"QUAD8 of side 2", {5}, 2, 2},
                          Case{"zero-length edge", {6}, 0, 0}, Case{"point cells", {7}, 0, 0},
                          Case{"zero edge among others", {6, 3}, 1, r2}}) {
        double mn = -1, mx = -1;
        compminmaxedges("VOLS", mn, mx, {.nbCell = static_cast<Int>(c.cells.size()), .listCell = view(c.cells)});
        EXPECT_NEAR(mn, c.min, 1e-14) << c.what;
        EXPECT_NEAR(mx, c.max, 1e-14) << c.what;
    }
    double mn = -1, mx = -1;
    compminmaxedges("CUBE", mn, mx);
    EXPECT_EQ(mn, 1.0);
    EXPECT_EQ(mx, 1.0);
    EXPECT_FATAL_KEY(compminmaxedges("VOLS", mn, mx), "MESH3_10");  // the pair cell
    EXPECT_EQ(logged().back().texts, std::vector<std::string>{"TR3QU4"});
    const std::vector<Int> one = {1};
    EXPECT_KERNEL_ASSERT(compminmaxedges("VOLS", mn, mx, {.nbCell = 9, .listCell = view(one)}),
                         "nbCell .le. nbCellMesh");
    EXPECT_KERNEL_ASSERT(compminmaxedges("VOLS", mn, mx, {.nbCell = 1}), "present(listCellNume_)");
}

TEST_F(MeshQueries, SkinsAndTheirNormals) {
    struct Skin {
        const char* what;
        std::vector<Int> cells;
        bool forbid2d;
        const char* fatal;
        bool line, surface;
    };
    for (const Skin& c : {Skin{"faces", range(2, 7), false, "", false, true}, Skin{"edge", {8}, true, "", true, false},
                          Skin{"edge then face", {8, 2}, false, "MESH3_98", true, true},
                          Skin{"point", {7}, false, "MESH3_94", false, false},
                          Skin{"forbidden faces", {2}, true, "MESH3_92", false, true}}) {
        const char* mesh = c.cells == std::vector<Int>{7} ? "VOLS" : "CUBE";
        std::vector<K8> names(c.cells.size());
        bool line = false, surface = false;
        const std::string fatal = run_expecting_fatal([&] {
            checkcellsareskin(mesh, static_cast<Int>(c.cells.size()), view(c.cells), c.forbid2d,
                              {names.data(), static_cast<Int>(names.size())}, line, surface);
        }).key;
        EXPECT_EQ(fatal, c.fatal) << c.what;
        if (*c.fatal) continue;
        EXPECT_EQ(line, c.line) << c.what;
        EXPECT_EQ(surface, c.surface) << c.what;
        EXPECT_EQ(names[0], c.cells[0] == 8 ? "SEG2" : "QUAD4");
    }

    // Outward faces of the cube, then the bottom face given the other way round.
    struct Normals {
        const char* mesh;
        Int dime;
        std::vector<Int> skins, supports;
        bool misoriented;
        std::vector<std::string> messages;
    };
    const std::vector<Normals> cases = {
        {"CUBE", 3, range(2, 7), {1, 1, 1, 1, 1, 1}, false, {}},
        {"CUBE", 3, {2, 3}, {0, 1}, false, {"A FLUID1_3"}},
        {"FLAT", 2, {2}, {1}, false, {}},
        {"FLAT", 2, {3}, {1}, true, {}},
    };
    for (const Normals& c : cases) {
        const Int n = static_cast<Int>(c.skins.size());
        std::vector<Int> nbNode(c.skins.size()), indx(c.skins.size());
        bool surf = false, line = false;
        getpropertiesoflistofcells(c.mesh, n, view(c.skins), {nbNode.data(), n}, {indx.data(), n}, surf, line);
        EXPECT_EQ(surf, c.dime == 3);
        EXPECT_EQ(line, c.dime == 2);
        EXPECT_EQ(nbNode[0], c.dime == 3 ? 4 : 2);
        clear_log();
        bool mis = !c.misoriented;
        checknormalonskincell(c.mesh, c.dime, n, view(c.skins), view(nbNode), view(indx), view(c.supports), mis);
        EXPECT_EQ(mis, c.misoriented) << c.mesh << " " << c.skins[0];
        EXPECT_EQ(logged_keys(), c.messages);
    }
    // The cube's bottom face with its nodes reversed in the connectivity.
    JvSpan<Int> connex, loncum;
    jeveuo(mesh_object("CUBE", MESH_CONNEX), "E", connex);
    jeveuo(jexatr(mesh_object("CUBE", MESH_CONNEX), "LONCUM"), "L", loncum);
    std::swap(connex(loncum(2) + 1), connex(loncum(2) + 3));
    const std::vector<Int> bottom = {2}, supp = {1}, nb4 = {4}, at = {loncum(2)};
    bool mis = false;
    checknormalonskincell("CUBE", 3, 1, view(bottom), view(nb4), view(at), view(supp), mis);
    std::swap(connex(loncum(2) + 1), connex(loncum(2) + 3));
    EXPECT_TRUE(mis);
}

TEST_F(MeshQueries, ClassesAndOrdersOfCellTypes) {
    struct Case {
        const char* type;
        const char* cls;
        Int order;
    };
    for (const Case& c : {Case{"POI1", "PONC", 0}, Case{"SEG4", "LINE", 3}, Case{"TRIA7", "SURF", 2},
                          Case{"QUAD4", "SURF", 1}, Case{"PENTA21", "VOLU", 2}, Case{"HEXA9", "VOLU", 1},
                          Case{"PENTA7", "VOLU", 1}, Case{"PYRAM13", "VOLU", 2}}) {
        FixedText<4> cls;
        Int order = -1;
        getpropertiesofcell(c.type, {.cellClass = &cls, .cellOrder = &order});
        EXPECT_EQ(cls, c.cls) << c.type;
        EXPECT_EQ(order, c.order) << c.type;
    }
    EXPECT_KERNEL_ASSERT(getpropertiesofcell("TR3QU4"), ".false.");
    checkinclude();  // the generated catalogue numbers the types as the kernel does
}

TEST_F(MeshQueries, KeywordsOfTheCommand) {
    py_exec("QCMD = make_command('DEMO', {'TOUT': 'OUI', 'AFFE': [{'TOUT': 'OUI'}, {'GROUP_MA': ('FACES', "
            "'VOLUME')}, {}, {'GROUP_MA': 'NOWHERE'}]})\n"
            "QNONE = make_command('DEMO', {'AFFE': [{}]})\n");
    CurrentCommand cmd("QCMD");
    struct Case {
        Int iocc;
        bool all, groups;
        std::vector<std::string> names;
    };
    for (const Case& c : {Case{1, true, false, {}}, Case{2, false, true, {"FACES", "VOLUME"}}, Case{3, false, false, {}}}) {
        EXPECT_EQ(allcellsdefinedfromcmd("AFFE", c.iocc), c.all) << c.iocc;
        EXPECT_EQ(hascellsdefinedfromcmd("AFFE", c.iocc), c.groups) << c.iocc;
        Int n = -1;
        std::vector<K24> names;
        getlistofcellgroup("CUBE", "AFFE", c.iocc, n, names);
        EXPECT_EQ(n, static_cast<Int>(c.names.size()));
        ASSERT_EQ(names.size(), c.names.size());
        for (std::size_t k = 0; k < names.size(); ++k) EXPECT_EQ(std::string(names[k].trimmed()), c.names[k]);
    }
    EXPECT_TRUE(allcellsdefinedfromcmd(" ", 0));
    Int n = 0;
    std::vector<K24> names;
    EXPECT_FATAL_KEY(getlistofcellgroup("CUBE", "AFFE", 4, n, names), "MODELISA7_77");
    {
        CurrentCommand none("QNONE");
        EXPECT_FALSE(allcellsdefinedfromcmd(" ", 0));
    }
}

TEST_F(MeshQueries, NamesOfNewNodesAndCells) {
    bool active = true, activeNume = true;
    K8 prefix = "X";
    Int counter = 0;
    getnodeoptionforname(active, prefix, counter);
    EXPECT_FALSE(active);
    EXPECT_EQ(prefix, "");
    EXPECT_EQ(counter, -1);
    prefix = K8("Y");
    getcelloptionforname(active, activeNume, prefix, counter);
    EXPECT_FALSE(active || activeNume);
    EXPECT_EQ(prefix, "");
    EXPECT_EQ(counter, -1);

    struct Case {
        const char* prefix;
        Int counter;
        const char* name;  // empty: too long
    };
    for (const Case& c : {Case{"M", 12, "M12"}, Case{"MA", 0, "MA0"}, Case{"ABCDEFG", 9, "ABCDEFG9"},
                          Case{"ABCDEFG", 10, ""}, Case{"", 123, "123"}}) {
        K8 name = "stale";
        Int k = c.counter;
        const std::string fatal = run_expecting_fatal([&] { createnameofcell(name, c.prefix, k); }).key;
        EXPECT_EQ(fatal, *c.name ? "" : "MESH2_1") << c.prefix << c.counter;
        if (!*c.name) continue;
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(k, c.counter + 1);
        K8 node;
        k = c.counter;
        createnameofnode(node, true, c.prefix, k);
        EXPECT_EQ(node, c.name);
    }
    K8 node;
    EXPECT_KERNEL_ASSERT(createnameofnode(node, false, "N", counter), "prefNodeName");
}

TEST_F(MeshQueries, PointReadUnderAKeywordFactor) {
    py_exec("PCMD = make_command('DEMO', {'CREA': [{'POINT': (1.0, 2.0, 3.0)}, {'POINT': (1.0, 2.0)},"
            " {'POINT': (1.0, 2.0, 3.0, 4.0)}, {'NOEUD_CENTRE': 'N7'}, {'NOEUD_CENTRE': '2'},"
            " {'GROUP_NO_CENTRE': 'TOP_CORNER'}, {'GROUP_NO_CENTRE': 'BOTTOM'}, {'GROUP_NO_CENTRE': 'NOWHERE'},"
            " {}, {'NOEUD_CENTRE': ' '}, {'POINT': (5.0,)}]})\n");
    CurrentCommand cmd("PCMD");
    const std::array<std::string_view, 3> keys = {"POINT", "NOEUD_CENTRE", "GROUP_NO_CENTRE"};
    struct Case {
        Int iocc, dim;
        std::vector<double> point;  // as read
        Int found;
        std::vector<std::string> messages;
        std::vector<Int> ints;  // of the last message
    };
    const std::vector<Case> cases = {
        {1, 3, {1, 2, 3}, 1, {}, {}},
        {1, 2, {1, 2, -9}, 1, {"F+ MODELISA9_23", "F+ MODELISA9_24", "F MODELISA9_26"}, {3, 2}},
        {2, 3, {}, 0, {"F+ MODELISA9_23", "F+ MODELISA9_25", "F MODELISA9_26"}, {2, 3}},
        {3, 3, {}, 0, {"F+ MODELISA9_23", "F+ MODELISA9_25", "F MODELISA9_26"}, {4, 3}},
        {4, 3, {1, 1, 1}, 1, {}, {}},
        {5, 2, {1, 0, -9}, 1, {}, {}},
        {6, 3, {1, 1, 1}, 1, {}, {}},
        {7, 3, {0, 0, 0}, 1, {"A MODELISA9_29"}, {7}},
        {8, 3, {}, 0, {"F MODELISA9_28"}, {8}},
        {9, 3, {-9, -9, -9}, 0, {}, {}},
        {10, 3, {}, 0, {"F MODELISA9_27"}, {10}},
        {11, 2, {}, 0, {"F+ MODELISA9_23", "F+ MODELISA9_24", "F MODELISA9_26"}, {1, 2}},
    };
    for (const Case& c : cases) {
        std::vector<double> point = {-9, -9, -9};
        Int found = -1;
        clear_log();
        const std::string fatal = run_expecting_fatal([&] {
            utcono("CREA", keys, c.iocc, "CUBE", c.dim, {point.data(), 3}, found);
        }).key;
        EXPECT_EQ(logged_keys(), c.messages) << "occurrence " << c.iocc;
        if (!c.ints.empty()) EXPECT_EQ(logged().back().ints, c.ints) << "occurrence " << c.iocc;
        if (!fatal.empty()) continue;
        EXPECT_EQ(found, c.found) << "occurrence " << c.iocc;
        EXPECT_EQ(point, c.point) << "occurrence " << c.iocc;
    }
}

TEST_F(MeshQueries, FlagsOfAMeshWithoutJoints) {
    std::vector<Int4> flags = {0, 1, 0, 2, 0, 0, 1, 0};
    const std::vector<Int4> before = flags;
    addPhantomNodesFromCells("CUBE", {flags.data(), 8});
    EXPECT_EQ(flags, before);
    EXPECT_FALSE(isParallelMesh("CUBE"));
}

}  // namespace
