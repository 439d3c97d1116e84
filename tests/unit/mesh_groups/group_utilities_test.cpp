// Group utilities: copy of the groups of one mesh into another, removal of
// blank-named groups, the cell groups of a cell, and node groups made from
// cell groups by the CREA_GROUP_NO keywords.
#include "../sys/sys_support.h"
// (Python.h first)
#include <set>

#include "mesh_groups_support.h"
#include "modelisa/group_utilities.h"
#include "utilitai/mesh_group_helpers.h"

using namespace mgtest;
using vbtest::CurrentCommand;
using vbtest::py_exec;

namespace {

std::string obj(const std::string& mesh, std::string_view suffix) { return std::string(mesh_object(mesh, suffix).view()); }

// Groups of a kind as (name, used members), in number order; empty without
// the collection.
std::vector<std::pair<std::string, std::vector<Int>>> groups(const std::string& mesh, bool cells) {
    std::vector<std::pair<std::string, std::vector<Int>>> out;
    const std::string coll = obj(mesh, cells ? MESH_GROUPEMA : MESH_GROUPENO);
    if (!exists(coll)) return out;
    for (const auto& n : names_of(obj(mesh, cells ? MESH_PTRNOMMAI : MESH_PTRNOMNOE)))
        out.emplace_back(n, ints_of(jexnom(coll, n), true));
    return out;
}

class GroupUtilities : public MeshTest {};

TEST_F(GroupUtilities, CopyKeepsNamesOrderMembersAndEmptyGroups) {
    auto arrays = every_cell_type();
    make("MALL", arrays);
    jeecra(jexnom(obj("MALL", MESH_GROUPEMA), "FACES"), "LONUTI", 0);
    auto target = meshfix::unit_cube();  // groups of its own, replaced
    target.node_groups.clear();
    make("MCOPY", target);
    cpclma("MALL", "MCOPY", "GROUPEMA", "G");
    cpclma("MALL", "MCOPY", "GROUPENO", "V");
    EXPECT_EQ(groups("MCOPY", true), groups("MALL", true));
    EXPECT_EQ(groups("MCOPY", true)[1], (std::pair<std::string, std::vector<Int>>{"FACES", {}}));
    EXPECT_EQ(attr(jexnom(obj("MCOPY", MESH_GROUPEMA), "FACES"), "LONMAX"), 1);
    EXPECT_EQ(groups("MCOPY", false), groups("MALL", false));
    K8 base;
    jelira(obj("MCOPY", MESH_GROUPENO), "CLAS", base);
    EXPECT_EQ(base, "V");
    // A source without groups of the kind leaves the target without them.
    make("MNONE", meshfix::MeshArrays{.coords = {0, 0, 0}, .cell_types = {"POI1"}, .connectivity = {{1}}});
    cpclma("MNONE", "MCOPY", "GROUPENO", "G");
    EXPECT_FALSE(exists(obj("MCOPY", MESH_GROUPENO)));
    EXPECT_FALSE(exists(obj("MCOPY", MESH_PTRNOMNOE)));
    EXPECT_KERNEL_ASSERT(cpclma("MALL", "MCOPY", "GROUPE", "G"), "GROUPEMA");
}

TEST_F(GroupUtilities, BlankNamedGroupsRemoved) {
    struct Case {
        const char* what;
        std::vector<meshfix::Group> cells, nodes;
        std::vector<std::string> alarms;
        bool cell_objects;
    };
    const std::vector<Case> cases = {
        {"every cell group blank: no cell group objects; node groups on their own",
         {{" ", {1, 2}}},
         {{"BOTTOM", {1, 2, 3, 4}}, {" ", {5}}, {"TOP", {8, 7}}},
         {"A MODELISA5_36", "A MODELISA5_37"},
         false},
        {"a blank group among others: the others in order",
         {{"VOLUME", {1}}, {" ", {2, 3}}, {"FACES", {4, 3, 2}}},
         {{"BOTTOM", {1, 2, 3, 4}}},
         {"A MODELISA5_36"},
         true},
        {"no blank name: nothing changed", {{"VOLUME", {1}}}, {{"BOTTOM", {1, 2, 3, 4}}}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto arrays = meshfix::unit_cube();
        arrays.cell_groups = c.cells;
        arrays.node_groups = c.nodes;
        make("MBLANK", arrays);
        const auto mark = log_mark();
        mavegr("MBLANK");
        EXPECT_EQ(keys_since(mark), c.alarms);
        const auto kept = [](const std::vector<meshfix::Group>& g) {
            std::vector<std::pair<std::string, std::vector<Int>>> out;
            for (const auto& x : g)
                if (x.name != " ") out.emplace_back(x.name, x.members);
            return out;
        };
        EXPECT_EQ(groups("MBLANK", true), kept(c.cells));
        EXPECT_EQ(groups("MBLANK", false), kept(c.nodes));
        EXPECT_EQ(exists(obj("MBLANK", MESH_PTRNOMMAI)), c.cell_objects);
        if (c.cell_objects) {
            EXPECT_EQ(attr(obj("MBLANK", MESH_GROUPEMA), "NMAXOC"), static_cast<Int>(kept(c.cells).size()));
        }
        EXPECT_FALSE(exists("&&MAVEGR.GROUPEMA"));
        EXPECT_FALSE(exists("&&MAVEGR.GROUPENO"));
    }
    // Room beyond the groups is kept when no name is blank: no rebuild.
    addGroupElem("MBLANK", 2);
    mavegr("MBLANK");
    EXPECT_EQ(attr(obj("MBLANK", MESH_GROUPEMA), "NMAXOC"), 3);
}

TEST_F(GroupUtilities, CellGroupsOfACell) {
    auto arrays = meshfix::unit_cube();
    arrays.cell_groups.push_back({"TWICE", {5, 2, 2}});
    make("MCUBE", arrays);
    struct Case {
        const char* cell;
        std::vector<Int> groups;
    };
    for (const Case& c : {Case{"2", {2, 3, 3}}, Case{"M2", {2, 3, 3}}, Case{"N1", {1}}, Case{"8", {}}}) {
        SCOPED_TRACE(c.cell);
        std::vector<Int> list(4, -1);
        Int count = -1, ier = -1;
        ingrma("MCUBE", c.cell, {list.data(), 4}, count, ier);
        EXPECT_EQ(ier, 0);
        ASSERT_EQ(count, static_cast<Int>(c.groups.size()));
        EXPECT_EQ(std::vector<Int>(list.begin(), list.begin() + count), c.groups);
        EXPECT_TRUE(std::all_of(list.begin() + count, list.end(), [](Int v) { return v == -1; }));
    }
    std::vector<Int> list(4);
    Int count = 0, ier = 0;
    EXPECT_KERNEL_ASSERT(ingrma("MCUBE", " ", {list.data(), 4}, count, ier), "DVP");
    auto bare = meshfix::unit_cube();
    bare.cell_groups.clear();
    make("MBARE", bare);
    EXPECT_KERNEL_ASSERT(ingrma("MBARE", "1", {list.data(), 4}, count, ier), "DVP");
}

// Node groups from cell groups on the mesh of every cell type: each case is
// one occurrence of CREA_GROUP_NO (a Python dictionary), in the room made for
// the node groups, and the groups it must add.
class NodeGroupsFromCellGroups : public MeshTest {
protected:
    static void SetUpTestSuite() { py_exec("from code_vimbo.testing import make_command\n"); }
    void SetUp() override {
        MeshTest::SetUp();
        make("MALL", every_cell_type());
    }
    Int run(const std::string& occurrence, Int room) {
        addGroupNode("MALL", room);
        py_exec("CMD = make_command('DEFI_GROUP', {'CREA_GROUP_NO': [" + occurrence + "]})\n");
        CurrentCommand cmd("CMD");
        Int created = -1;
        ssgngm("MALL", 1, created);
        return created;
    }
    // Nodes of the blocks of cells first..last, in increasing order.
    static std::vector<Int> block_nodes(Int first, Int last) {
        std::vector<Int> v;
        for (Int n = block_start(first); n < block_start(last + 1); ++n) v.push_back(n);
        return v;
    }
};

TEST_F(NodeGroupsFromCellGroups, OneGroupPerCellGroup) {
    const auto mark = log_mark();
    EXPECT_EQ(run("{'TOUT_GROUP_MA': 'OUI', 'CRIT_NOEUD': 'SOMMET'}", 3), 3);
    EXPECT_TRUE(keys_since(mark).empty());
    const auto g = groups("MALL", false);
    ASSERT_EQ(g.size(), 4U);
    EXPECT_EQ(g[1], (std::pair<std::string, std::vector<Int>>{"VOLUMES", block_nodes(1, 10)}));
    EXPECT_EQ(g[2], (std::pair<std::string, std::vector<Int>>{"FACES", block_nodes(11, 16)}));
    EXPECT_EQ(g[3], (std::pair<std::string, std::vector<Int>>{"EDGES", block_nodes(17, 18)}));
}

TEST_F(NodeGroupsFromCellGroups, AnEmptyCellGroupMakesNoNodeGroup) {
    jeecra(jexnom(obj("MALL", MESH_GROUPEMA), "FACES"), "LONUTI", 0);
    const auto mark = log_mark();
    EXPECT_EQ(run("{'TOUT_GROUP_MA': 'OUI'}", 3), 2);
    EXPECT_EQ(keys_since(mark), std::vector<std::string>{"A SOUSTRUC_38"});
    EXPECT_EQ(names_of(obj("MALL", MESH_PTRNOMNOE)), (std::vector<std::string>{"FIRST", "VOLUMES", "EDGES"}));
}

TEST_F(NodeGroupsFromCellGroups, OneNameForSeveralGroupsMakesTheirUnion) {
    EXPECT_EQ(run("{'GROUP_MA': ('EDGES', 'FACES', 'EDGES'), 'NOM': 'UNION'}", 1), 1);
    auto expected = block_nodes(17, 18);
    for (Int n : block_nodes(11, 16)) expected.push_back(n);
    EXPECT_EQ(ints_of(jexnom(obj("MALL", MESH_GROUPENO), "UNION"), true), expected);
}

TEST_F(NodeGroupsFromCellGroups, OneNamePerGroupWithACriterion) {
    EXPECT_EQ(run("{'GROUP_MA': ('VOLUMES', 'FACES'), 'NOM': ('MID_VOL', 'MID_FACE'), 'CRIT_NOEUD': 'MILIEU'}", 2),
              2);
    // Mid-side nodes: 12 + 12 + 9 + 9 + 8 + 6 in the volumes, 4 + 4 + 3 + 3 in the faces.
    EXPECT_EQ(ints_of(jexnom(obj("MALL", MESH_GROUPENO), "MID_VOL"), true).size(), 56U);
    EXPECT_EQ(ints_of(jexnom(obj("MALL", MESH_GROUPENO), "MID_FACE"), true).size(), 14U);
    // The groups' own names without NOM.
    EXPECT_EQ(run("{'GROUP_MA': 'EDGES', 'CRIT_NOEUD': 'SOMMET'}", 1), 1);
    const auto edges = ints_of(jexnom(obj("MALL", MESH_GROUPENO), "EDGES"), true);
    const Int s17 = block_start(17), s18 = block_start(18);
    EXPECT_EQ(edges, (std::vector<Int>{s17, s17 + 1, s18 + 1, s18 + 2}));
}

TEST_F(NodeGroupsFromCellGroups, NoCentreNodeInLinearCells) {
    const auto mark = log_mark();
    EXPECT_EQ(run("{'GROUP_MA': 'EDGES', 'NOM': 'CENTRES', 'CRIT_NOEUD': 'CENTRE'}", 1), 0);
    EXPECT_EQ(keys_since(mark), std::vector<std::string>{"A SOUSTRUC_38"});
    EXPECT_EQ(names_of(obj("MALL", MESH_PTRNOMNOE)), std::vector<std::string>{"FIRST"});
}

TEST_F(NodeGroupsFromCellGroups, Refusals) {
    EXPECT_FATAL_KEY(run("{'GROUP_MA': ('VOLUMES', 'FACES', 'EDGES'), 'NOM': ('A', 'B')}", 3), "MODELISA7_8");
    EXPECT_FATAL_KEY(run("{'GROUP_MA': ('VOLUMES', 'MISSING')}", 2), "MODELISA7_77");
    EXPECT_FATAL_KEY(run("{'GROUP_MA': 'VOLUMES', 'NOM': 'FIRST'}", 1), "SOUSTRUC_37");
}

}  // namespace
