// Nodes of a list of cells, all of them or by kind (vertices, mid-side,
// centres), and the linear counterparts of quadratic reference elements.
#include <numeric>

#include "mesh_groups_support.h"
#include "modelisa/group_utilities.h"

using namespace mgtest;

namespace {

std::vector<Int> select_nodes(const std::string& mesh, std::vector<Int> cells, std::string_view selection) {
    const Int nno = mesh_nb_nodes(mesh);
    std::vector<Int> work(static_cast<std::size_t>(nno), -7), nodes(static_cast<std::size_t>(nno), -1);
    Int found = -1;
    gmgnre(mesh, nno, {work.data(), nno}, {cells.data(), static_cast<Int>(cells.size())},
           static_cast<Int>(cells.size()), {nodes.data(), nno}, found, selection);
    nodes.resize(static_cast<std::size_t>(found));
    return nodes;
}

// Numbers first..last.
std::vector<Int> range(Int first, Int last) {
    std::vector<Int> v;
    for (Int n = first; n <= last; ++n) v.push_back(n);
    return v;
}

class NodeSelection : public MeshTest {};

TEST_F(NodeSelection, ByKindOnEveryCellType) {
    make("MALL", every_cell_type());
    // Numbers of vertices, mid-side and centre nodes of each type.
    struct Kind {
        const char* type;
        Int vertices, midside, centre;
    };
    const std::vector<Kind> kinds = {
        {"HEXA8", 8, 0, 0},    {"HEXA20", 8, 12, 0},  {"HEXA27", 8, 12, 7}, {"PENTA6", 6, 0, 0},
        {"PENTA15", 6, 9, 0},  {"PENTA18", 6, 9, 3},  {"PYRAM5", 5, 0, 0},  {"PYRAM13", 5, 8, 0},
        {"TETRA4", 4, 0, 0},   {"TETRA10", 4, 6, 0},  {"QUAD4", 4, 0, 0},   {"QUAD8", 4, 4, 0},
        {"QUAD9", 4, 4, 1},    {"TRIA3", 3, 0, 0},    {"TRIA6", 3, 3, 0},   {"TRIA7", 3, 3, 1},
        {"SEG2", 2, 0, 0},     {"SEG3", 2, 1, 0},     {"POI1", 1, 0, 0},
    };
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        const Kind& t = kinds[k];
        SCOPED_TRACE(t.type);
        const Int cell = static_cast<Int>(k) + 1;
        ASSERT_EQ(cell_type_name(ints_of(mesh_object("MALL", MESH_TYPMAIL))[k]), t.type);
        // The block of the cell is listed backwards: position p holds last + 1 - p.
        const Int last = block_start(cell) + t.vertices + t.midside + t.centre - 1;
        EXPECT_EQ(select_nodes("MALL", {cell}, "SOMMET"), range(last - t.vertices + 1, last));
        EXPECT_EQ(select_nodes("MALL", {cell}, "MILIEU"),
                  range(last - t.vertices - t.midside + 1, last - t.vertices));
        EXPECT_EQ(select_nodes("MALL", {cell}, "CENTRE"), range(block_start(cell), block_start(cell) + t.centre - 1));
        EXPECT_EQ(select_nodes("MALL", {cell}, "TOUS"), range(block_start(cell), last));
    }
    // Every cell: every node but the last one, which no cell holds.
    std::vector<Int> all(19);
    std::iota(all.begin(), all.end(), 1);
    EXPECT_EQ(select_nodes("MALL", all, "TOUS"), range(1, mesh_nb_nodes("MALL") - 1));
    EXPECT_EQ(select_nodes("MALL", all, "SOMMET").size(), 86U);
}

TEST_F(NodeSelection, SharedNodesOnceInIncreasingOrder) {
    // Two QUAD8 sharing the edge 2-3 (mid-side node 6): seven mid-side nodes.
    meshfix::MeshArrays s;
    for (int k = 0; k < 13; ++k) s.coords.insert(s.coords.end(), {double(k), 0.0, 0.0});
    s.cell_types = {"QUAD8", "QUAD8", "HEXA20"};
    s.connectivity = {{1, 2, 3, 4, 13, 6, 12, 8}, {2, 9, 10, 3, 11, 7, 5, 6}, range(1, 20)};
    s.coords.resize(3 * 20, 0.0);
    make("MQ8", s);
    EXPECT_EQ(select_nodes("MQ8", {2, 1}, "MILIEU"), (std::vector<Int>{5, 6, 7, 8, 11, 12, 13}));
    EXPECT_EQ(select_nodes("MQ8", {3}, "CENTRE"), std::vector<Int>{});
    EXPECT_EQ(select_nodes("MQ8", {}, "SOMMET"), std::vector<Int>{});
}

TEST_F(NodeSelection, TypeOutsideTheSelectionTable) {
    meshfix::MeshArrays s;
    s.coords.assign(3 * 4, 0.0);
    s.cell_types = {"SEG4"};
    s.connectivity = {{1, 2, 3, 4}};
    make("MSEG4", s);
    EXPECT_EQ(select_nodes("MSEG4", {1}, "TOUS"), range(1, 4));
    const auto mark = log_mark();
    EXPECT_FATAL_KEY(select_nodes("MSEG4", {1}, "SOMMET"), "MODELISA4_68");
    const auto seen = logged_messages();
    ASSERT_GT(seen.size(), mark);
    EXPECT_EQ(seen.back().texts, std::vector<std::string>{"SEG4"});
}

TEST(LinearCounterpart, QuadraticElementsFromLevelTwo) {
    struct Case {
        Int level;
        const char* given;
        const char* linear;
        Int nno, nnos;
    };
    const std::vector<Case> cases = {
        {2, "QU8", "QU4", 8, 4}, {2, "TR6", "TR3", 6, 3},  {2, "SE3", "SE2", 3, 2}, {2, "H20", "HE8", 20, 8},
        {2, "P15", "PE6", 15, 6}, {2, "P13", "PY5", 13, 5}, {2, "T10", "TE4", 10, 4},
        // Below level 2, or a linear or other element: itself with its own counts.
        {1, "H20", "H20", 20, 8}, {2, "HE8", "HE8", 8, 8}, {3, "QU9", "QU9", 9, 4}, {0, "TR6", "TR6", 6, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.given) + " level " + std::to_string(c.level));
        K8 linear("XXXXXXXX");
        Int nno = -1, nnos = -1;
        elelin(c.level, c.given, linear, nno, nnos);
        EXPECT_EQ(linear, c.linear);
        EXPECT_EQ(nno, c.nno);
        EXPECT_EQ(nnos, c.nnos);
    }
}

}  // namespace
