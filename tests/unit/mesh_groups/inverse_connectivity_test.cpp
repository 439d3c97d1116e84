// Inverse connectivity: for every node, the positions in a cell list of the
// cells that contain it.
#include <map>

#include "mesh_groups_support.h"
#include "prepost/inverse_connectivity.h"

using namespace mgtest;

namespace {

// Eight nodes: node 3 twice in cell 4, node 7 in cells 2 and 5, node 8 in no cell.
meshfix::MeshArrays small_mesh() {
    meshfix::MeshArrays s;
    for (int k = 0; k < 8; ++k) s.coords.insert(s.coords.end(), {double(k), 0.0, 0.0});
    s.cell_types = {"SEG2", "TRIA3", "SEG2", "SEG2", "QUAD4"};
    s.connectivity = {{1, 2}, {7, 3, 4}, {2, 3}, {3, 3}, {7, 5, 6, 1}};
    return s;
}

std::vector<std::vector<Int>> members(const std::string& coll, Int n) {
    std::vector<std::vector<Int>> out;
    for (Int k = 1; k <= n; ++k) out.push_back(ints_of(jexnum(coll, k)));
    return out;
}

struct Case {
    const char* what;
    std::vector<Int> list;  // empty: every cell
    std::vector<std::vector<Int>> expected;
};

class InverseConnectivity : public MeshTest {};

TEST_F(InverseConnectivity, SmallCases) {
    make("MINV", small_mesh());
    const std::vector<Case> cases = {
        {"every cell: cell numbers, a repeated node twice, an orphan node 0",
         {},
         {{1, 5}, {1, 3}, {2, 3, 4, 4}, {2}, {5}, {5}, {2, 5}, {0}}},
        {"list (5, 2): positions in the list, increasing",
         {5, 2},
         {{1}, {0}, {2}, {2}, {1}, {1}, {1, 2}, {0}}},
        {"one cell naming its node twice", {4}, {{0}, {0}, {1, 1}, {0}, {0}, {0}, {0}, {0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string res = "&&TEST.INVERSE";
        cncinv("MINV", {c.list.data(), static_cast<Int>(c.list.size())}, static_cast<Int>(c.list.size()), "V", res);
        EXPECT_EQ(members(res, 8), c.expected);
        EXPECT_EQ(attr(res, "NMAXOC"), 8);
        Int total = 0;
        for (const auto& m : c.expected) total += static_cast<Int>(m.size());
        EXPECT_EQ(attr(res, "LONT"), total);
        jedetr(res);
    }
}

TEST_F(InverseConnectivity, OnTheGlobalBaseAndOnEveryCellType) {
    const auto arrays = every_cell_type();
    make("MALL", arrays);
    cncinv("MALL", {}, 0, "G", "MALL.INVERSE");
    K8 cl;
    jelira("MALL.INVERSE", "CLAS", cl);
    EXPECT_EQ(cl, "G");
    // Against the connectivity read the other way round.
    const Int nno = static_cast<Int>(arrays.coords.size() / 3);
    std::map<Int, std::vector<Int>> cells_of;
    for (std::size_t c = 0; c < arrays.connectivity.size(); ++c)
        for (Int n : arrays.connectivity[c]) cells_of[n].push_back(static_cast<Int>(c) + 1);
    for (Int n = 1; n <= nno; ++n) {
        const auto it = cells_of.find(n);
        EXPECT_EQ(ints_of(jexnum("MALL.INVERSE", n)), it == cells_of.end() ? std::vector<Int>{0} : it->second)
            << "node " << n;
    }
    EXPECT_EQ(ints_of(jexnum("MALL.INVERSE", nno)), std::vector<Int>{0});
}

TEST_F(InverseConnectivity, NothingMadeWithoutNodesOrCells) {
    struct Empty {
        const char* what;
        std::vector<Int> dime;
    };
    for (const Empty& e : {Empty{"no node", {0, 0, 2, 0, 0, 3}}, Empty{"no cell, every cell asked", {4, 0, 0, 0, 0, 3}}}) {
        SCOPED_TRACE(e.what);
        JvSpan<Int> d;
        wkvect("MEMPTY  .DIME", "V V I", 6, d);
        for (Int i = 1; i <= 6; ++i) d(i) = e.dime[static_cast<std::size_t>(i - 1)];
        cncinv("MEMPTY", {}, 0, "V", "&&TEST.EMPTY");
        EXPECT_FALSE(exists("&&TEST.EMPTY"));
        jedetr("MEMPTY  .DIME");
    }
}

}  // namespace
