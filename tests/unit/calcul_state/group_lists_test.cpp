// Group counts, flat cell lists, cell look-up and enlargement of the groups
// of a LIGREL: on a model of every 3D cell type and on LIGRELs with late
// elements written by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../helpers/fatal_capture.h"
#include "calculel/ligrel_groups.h"
#include "jeveux/jeveux.h"
#include "model_fixture.h"
#include "utilitai/ds_reading.h"

using modelfix::groups_of;
using modelfix::ints;

namespace {

using Groups = std::vector<std::vector<Int>>;  // each: elements, then type

const std::string kModel = "MOQ     .MODELE    ";

class GroupLists : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        use_exception_mode();
        modelfix::make_all_cells_mesh("MAILQ");
        modelfix::affe_modele("MOQ", modelfix::affe_3d("MAILQ", "'TOUT': 'OUI'"));
    }
};

void make_collection(const std::string& name, const Groups& members, Int extra_members, Int extra_length) {
    Int lont = 0;
    for (const auto& g : members) lont += Int(g.size());
    jecrec(name, "G V I", "NU", "CONTIG", "VARIABLE", Int(members.size()) + extra_members);
    jeecra(name, "LONT", lont + extra_length);
    for (std::size_t g = 0; g < members.size(); ++g) {
        const auto acc = jexnum(name, Int(g + 1));
        jecroc(acc);
        jeecra(acc, "LONMAX", Int(members[g].size()));
        JvSpan<Int> m;
        jeveuo(acc, "E", m);
        for (std::size_t k = 0; k < members[g].size(); ++k) m(Int(k + 1)) = members[g][k];
    }
}

// A LIGREL with late elements: groups, one .NEMA member per late element
// (its node and cell type), .LGNS of 2 integers per .NEMA member.
std::string make_ligrel(const std::string& stem, const Groups& groups, const Groups& nema) {
    const std::string lig = std::string(K19(stem).view());
    make_collection(lig + ".LIEL", groups, 0, 0);
    make_collection(lig + ".NEMA", nema, 0, 0);
    JvSpan<Int> lgns;
    wkvect(lig + ".LGNS", "G V I", 2 * Int(nema.size()), lgns);
    for (Int k = 1; k <= lgns.size(); ++k) lgns(k) = 100 + k;
    return lig;
}

std::vector<Int> members_of(const std::string& col, Int n) {
    std::vector<Int> all;
    for (Int g = 1; g <= n; ++g) {
        const auto v = ints(std::string(jexnum(col, g).view()));
        all.insert(all.end(), v.begin(), v.end());
    }
    return all;
}

}  // namespace

TEST_F(GroupLists, FlatListFollowsTheGroups) {
    const Groups late = {{4, -1, -2, 7}, {-3, 9}};
    const std::string lig = make_ligrel("&&GL.LATE", late, {{1, 1}, {2, 1}, {3, 1}});
    for (const auto& [name, groups] : {std::pair{kModel, groups_of(kModel)}, std::pair{lig, late}}) {
        ASSERT_FALSE(groups.empty());
        EXPECT_EQ(nbgrel(name), Int(groups.size())) << name;
        std::vector<Int> cells, types;
        for (const auto& g : groups)
            for (std::size_t k = 0; k + 1 < g.size(); ++k) {
                cells.push_back(g[k]);
                types.push_back(g.back());
            }
        Int nbma = 0;
        liglma(name, nbma, "&&GL.NUMA", "&&GL.NUTE");
        EXPECT_EQ(nbma, Int(cells.size())) << name;
        EXPECT_EQ(ints("&&GL.NUMA"), cells) << name;
        EXPECT_EQ(ints("&&GL.NUTE"), types) << name;
        jedetr("&&GL.NUMA");
        jedetr("&&GL.NUTE");
    }
}

TEST_F(GroupLists, FlatListOfNoElementIsRefused) {
    const std::string lig = make_ligrel("&&GL.EMPTY", {{5}}, {{1, 1}});
    Int nbma = 0;
    EXPECT_KERNEL_ASSERT(liglma(lig, nbma, "&&GL.NUMA0", "&&GL.NUTE0"), "nbma .gt. 0");
}

TEST_F(GroupLists, CellFoundByGroupAndRank) {
    const std::string lig = make_ligrel("&&GL.FIND", {{2, -1, 7}, {5, 3, 8}}, {{1, 1}});
    struct Case {
        const char* what;
        std::string ligrel;
        Int ima, igrel, iel;
    };
    // In the model, cell 2 (HEXA20) is alone in a group of its own type.
    const Groups model = groups_of(kModel);
    Int g2 = 0;
    for (std::size_t g = 0; g < model.size(); ++g)
        if (model[g][0] == 2) g2 = Int(g + 1);
    ASSERT_GT(g2, 0);
    const Case cases[] = {
        {"first group", lig, 2, 1, 1},
        {"second rank of second group", lig, 3, 2, 2},
        {"cell only a late element's number", lig, 1, 0, 0},
        {"cell outside", lig, 4, 0, 0},
        {"model cell", kModel, 2, g2, 1},
        {"beyond the mesh", kModel, 500, 0, 0},
    };
    for (const auto& c : cases) {
        JvSpan<K24> celk;
        wkvect("&&GL.CHAM          .CELK", "V V K24", 7, celk);
        celk(1) = K24(c.ligrel);
        Int igrel = -1, iel = -1;
        numel2("&&GL.CHAM", c.ima, igrel, iel);
        EXPECT_EQ(igrel, c.igrel) << c.what;
        EXPECT_EQ(iel, c.iel) << c.what;
        jedetr("&&GL.CHAM          .CELK");
    }
}

TEST_F(GroupLists, EnlargedGroupsKeepTheirMembers) {
    const Groups groups = {{4, -1, -2, 7}, {-3, 9}};  // LONT 6, 2 members
    const Groups nema = {{1, 1}, {2, 1}, {3, 1}};     // LONT 6, 3 members
    struct Case {
        Int nbmax;
        Int members, liel_lont, nema_lont;
    };
    // Totals: the larger of the old total grown by 2 (.NEMA: 4) per member
    // of difference with nbmax, and 2 (4) per member of the new capacity.
    const Case cases[] = {
        {10, 10, 6 + 2 * 8, 4 * 10},
        {1, 3, 6 + 2 * 1, 6 + 4 * 2},  // below the capacities: still grows
        {40, 40, 6 + 2 * 38, 4 * 40},
    };
    int k = 0;
    for (const auto& c : cases) {
        const std::string lig = make_ligrel("&&GL.GROW" + std::to_string(++k), groups, nema);
        const std::vector<Int> lgns = ints(lig + ".LGNS");
        agligr(c.nbmax, lig);
        const std::string liel = lig + ".LIEL", nemo = lig + ".NEMA";
        EXPECT_EQ(dsread::ilira(liel, "NMAXOC"), c.members) << c.nbmax;
        EXPECT_EQ(dsread::ilira(nemo, "NMAXOC"), c.members) << c.nbmax;
        EXPECT_EQ(dsread::ilira(liel, "LONT"), c.liel_lont) << c.nbmax;
        EXPECT_EQ(dsread::ilira(nemo, "LONT"), c.nema_lont) << c.nbmax;
        EXPECT_EQ(nbgrel(lig), 2) << c.nbmax;
        EXPECT_EQ(members_of(liel, 2), (std::vector<Int>{4, -1, -2, 7, -3, 9})) << c.nbmax;
        EXPECT_EQ(members_of(nemo, 3), (std::vector<Int>{1, 1, 2, 1, 3, 1})) << c.nbmax;
        const std::vector<Int> after = ints(lig + ".LGNS");
        ASSERT_EQ(Int(after.size()), 2 * c.members) << c.nbmax;
        for (std::size_t i = 0; i < std::min(after.size(), lgns.size()); ++i) EXPECT_EQ(after[i], lgns[i]);
        Int iret = 0;
        jeexin(lig + ".TRA1", iret);
        EXPECT_EQ(iret, 0);
        K8 clas;
        jelira(liel, "CLAS", clas);
        EXPECT_EQ(clas.view()[0], 'G');
    }
}
