// Groups of a mesh: existence, checked and cleaned lists of names, room for
// new groups and their addition.
#include "mesh_groups_support.h"
#include "utilitai/mesh_group_helpers.h"

using namespace mgtest;

namespace {

// A list of 24-character names.
std::vector<K24> names(std::initializer_list<const char*> l) { return {l.begin(), l.end()}; }
TextTable table(std::vector<K24>& v) { return TextTable::of(v.data(), v.size()); }

const std::string kCellGroups = "MCUBE   .GROUPEMA", kCellNames = "MCUBE   .PTRNOMMAI";

class GroupHelpers : public MeshTest {
protected:
    void SetUp() override {
        MeshTest::SetUp();
        make("MCUBE", meshfix::unit_cube());  // node group BOTTOM, cell groups VOLUME, FACES
    }
    // The cube seen as the part of a distributed mesh whose global cell
    // groups are the given names.
    void distribute(std::initializer_list<const char*> global) {
        JvSpan<K24> tco;
        wkvect("MCUBE              ._TCO", "V V K24", 1, tco);
        tco(1) = std::string_view("MAILLAGE_P");
        if (global.size() == 0) return;
        jecreo("MCUBE   .PAR_GRPMAI", "G N K24");
        jeecra("MCUBE   .PAR_GRPMAI", "NOMMAX", static_cast<Int>(global.size()));
        for (const char* g : global) jecroc(jexnom("MCUBE   .PAR_GRPMAI", g));
    }
    void TearDown() override {
        jedetr("MCUBE              ._TCO");
        MeshTest::TearDown();
    }
};

TEST_F(GroupHelpers, ExistenceOnALocalMesh) {
    struct Case {
        const char* group;
        bool cells, nodes;
    };
    for (const Case& c : {Case{"FACES", true, false}, Case{"BOTTOM", false, true}, Case{"NONE", false, false}}) {
        SCOPED_TRACE(c.group);
        bool local = !c.cells, global = !c.cells;
        existGrpMa("MCUBE", c.group, local, global);
        EXPECT_EQ(local, c.cells);
        EXPECT_EQ(global, c.cells);
        local = global = !c.nodes;
        existGrpNo("MCUBE", c.group, local, global);
        EXPECT_EQ(local, c.nodes);
        EXPECT_EQ(global, c.nodes);
    }
}

TEST_F(GroupHelpers, CleanedLists) {
    struct Case {
        const char* what;
        std::vector<K24> given;
        std::vector<K24> kept;
        Int nb;
    };
    const std::vector<Case> cases = {
        {"all present", names({"VOLUME", "FACES"}), names({"VOLUME", "FACES"}), 2},
        {"missing groups dropped, the rest moved up, the tail blanked", names({"NONE", "FACES", "OTHER", "VOLUME"}),
         names({"FACES", "VOLUME", "", ""}), 2},
        {"a group twice kept twice", names({"FACES", "FACES"}), names({"FACES", "FACES"}), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<K24> l = c.given;
        Int nb = static_cast<Int>(l.size());
        bool unchanged = c.nb != nb;
        cleanListOfGrpMa("MCUBE", table(l), nb, false, unchanged);
        EXPECT_EQ(l, c.kept);
        EXPECT_EQ(nb, c.nb);
        EXPECT_EQ(unchanged, c.nb == static_cast<Int>(c.given.size()));
    }
    Int nb = 0;
    bool unchanged = false;
    cleanListOfGrpNo("MCUBE", TextTable{}, nb, true, unchanged);
    EXPECT_TRUE(unchanged);
    std::vector<K24> l = names({"BOTTOM", "FACES"});
    nb = 2;
    cleanListOfGrpNo("MCUBE", table(l), nb, false, unchanged);
    EXPECT_EQ(l, names({"BOTTOM", ""}));
    l = names({"BOTTOM", "FACES"});
    nb = 2;
    EXPECT_FATAL_KEY(cleanListOfGrpNo("MCUBE", table(l), nb, true, unchanged), "MODELISA7_75");
    l = names({"VOLUME", "BOTTOM"});
    nb = 2;
    EXPECT_FATAL_KEY(cleanListOfGrpMa("MCUBE", table(l), nb, true, unchanged), "MODELISA7_77");
    checkListOfGrpMa("MCUBE", table(l), 1, true);
    EXPECT_FATAL_KEY(checkListOfGrpMa("MCUBE", table(l), 2, false), "MODELISA7_77");
    EXPECT_EQ(logged_messages().back().texts, (std::vector<std::string>{"BOTTOM", "MCUBE"}));
}

TEST_F(GroupHelpers, DistributedMeshGroupsWithoutCellsHere) {
    distribute({"FACES", "ELSEWHERE"});
    bool local = false, global = false;
    existGrpMa("MCUBE", "ELSEWHERE", local, global);
    EXPECT_FALSE(local);
    EXPECT_TRUE(global);
    existGrpMa("MCUBE", "VOLUME", local, global);  // not among the global names
    EXPECT_TRUE(local);
    EXPECT_FALSE(global);
    // Dropped by the cleaning, even with the stop flag; refused by the check
    // only when it must be here.
    std::vector<K24> l = names({"ELSEWHERE", "FACES"});
    Int nb = 2;
    bool unchanged = true;
    cleanListOfGrpMa("MCUBE", table(l), nb, true, unchanged);
    EXPECT_EQ(l, names({"FACES", ""}));
    EXPECT_FALSE(unchanged);
    l = names({"ELSEWHERE"});
    checkListOfGrpMa("MCUBE", table(l), 1, false);
    EXPECT_FATAL_KEY(checkListOfGrpMa("MCUBE", table(l), 1, true), "MODELISA7_77");
}

TEST_F(GroupHelpers, AddedGroupJoinsTheGlobalNames) {
    const std::vector<Int> cells = {2, 1};
    struct Case {
        const char* what;
        std::initializer_list<const char*> global;
        std::vector<std::string> after;
    };
    for (const Case& c : {Case{"no global names yet", {}, {"NEW"}},
                          Case{"appended to the global names", {"FACES", "ELSEWHERE"}, {"FACES", "ELSEWHERE", "NEW"}}}) {
        SCOPED_TRACE(c.what);
        make("MCUBE", meshfix::unit_cube());
        distribute(c.global);
        addGroupElem("MCUBE", 1);
        addGrpMa("MCUBE", "NEW", {cells.data(), 2}, 2);
        EXPECT_EQ(names_of("MCUBE   .PAR_GRPMAI"), c.after);
        EXPECT_FALSE(exists("&&TMP"));
        jedetr("MCUBE              ._TCO");
    }
}

TEST_F(GroupHelpers, RoomKeepsOldGroupsThenAdds) {
    addGroupElem("MCUBE", 2);
    EXPECT_EQ(attr(kCellGroups, "NMAXOC"), 4);
    EXPECT_EQ(names_of(kCellNames), (std::vector<std::string>{"VOLUME", "FACES"}));
    EXPECT_EQ(ints_of(jexnom(kCellGroups, "FACES"), true), (std::vector<Int>{2, 3, 4, 5, 6, 7}));
    EXPECT_FALSE(exists("&&ADDGRE.GROUPEMA"));
    EXPECT_FALSE(exists("&&ADDGRE.PTRNOMMAI"));

    const std::vector<Int> cells = {3, 1};
    bool added = true;
    const auto mark = log_mark();
    addGrpMa("MCUBE", "EMPTY", {cells.data(), 2}, 0, {.added = &added});
    EXPECT_FALSE(added);
    EXPECT_EQ(keys_since(mark), std::vector<std::string>{"A SOUSTRUC_36"});
    addGrpMa("MCUBE", "TWO", {cells.data(), 2}, 2, {.added = &added});
    EXPECT_TRUE(added);
    EXPECT_EQ(names_of(kCellNames), (std::vector<std::string>{"VOLUME", "FACES", "TWO"}));
    EXPECT_EQ(ints_of(jexnom(kCellGroups, "TWO")), cells);  // as given, not sorted
    EXPECT_FATAL_KEY(addGrpMa("MCUBE", "TWO", {cells.data(), 2}, 2), "SOUSTRUC_88");

    // An emptied group goes through the next rebuild with LONUTI 0, LONMAX 1.
    jeecra(jexnom(kCellGroups, "TWO"), "LONUTI", 0);
    addGroupElem("MCUBE", 3);
    EXPECT_EQ(attr(kCellGroups, "NMAXOC"), 6);
    EXPECT_EQ(attr(jexnom(kCellGroups, "TWO"), "LONMAX"), 1);
    EXPECT_EQ(attr(jexnom(kCellGroups, "TWO"), "LONUTI"), 0);
    EXPECT_EQ(names_of(kCellNames), (std::vector<std::string>{"VOLUME", "FACES", "TWO"}));
    addGroupElem("MCUBE", 0);
    EXPECT_EQ(attr(kCellGroups, "NMAXOC"), 6);
}

TEST_F(GroupHelpers, NodeGroupsCreatedWhenTheMeshHasNone) {
    auto arrays = meshfix::unit_cube();
    arrays.node_groups.clear();
    make("MCUBE", arrays);
    EXPECT_FALSE(exists("MCUBE   .GROUPENO"));
    addGroupNode("MCUBE", 2);
    EXPECT_EQ(attr("MCUBE   .GROUPENO", "NMAXOC"), 2);
    EXPECT_EQ(attr("MCUBE   .PTRNOMNOE", "NOMMAX"), 2);
    const std::vector<Int> nodes = {8, 5};
    bool added = false;
    addGrpNo("MCUBE", "TOP", {nodes.data(), 2}, 2, {.added = &added});
    EXPECT_TRUE(added);
    EXPECT_EQ(ints_of(jexnom("MCUBE   .GROUPENO", "TOP")), nodes);
    const auto mark = log_mark();
    addGrpNo("MCUBE", "NONE", {nodes.data(), 2}, 0);
    EXPECT_EQ(keys_since(mark), std::vector<std::string>{"A SOUSTRUC_38"});
    EXPECT_FATAL_KEY(addGrpNo("MCUBE", "TOP", {nodes.data(), 2}, 2), "SOUSTRUC_37");
}

}  // namespace
