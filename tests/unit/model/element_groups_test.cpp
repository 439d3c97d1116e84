// Final groups of a LIGREL (adalig) and the cell-to-group map (cormgi) on
// LIGRELs written by hand: provisional groups in, groups and map out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../helpers/fatal_capture.h"
#include "jeveux/jeveux.h"
#include "jeveux/store_bases.h"
#include "model_fixture.h"
#include "modelisa/model.h"
#include "utilitai/concept_names.h"

using modelfix::exists;

namespace {

using Groups = std::vector<std::vector<Int>>;  // each group: elements then type

// A mesh of nbma cells of one node each (only its connectivity is read) and
// a LIGREL on it with the given provisional groups.
void make_ligrel(const std::string& lig, std::string mesh, Int nbma, const Groups& groups) {
    mesh.resize(8, ' ');
    if (!exists(mesh + ".CONNEX")) {
        jecrec(mesh + ".CONNEX", "G V I", "NU", "CONTIG", "VARIABLE", nbma);
        jeecra(mesh + ".CONNEX", "LONT", nbma);
        for (Int c = 1; c <= nbma; ++c) {
            jecroc(jexnum(mesh + ".CONNEX", c));
            jeecra(jexnum(mesh + ".CONNEX", c), "LONMAX", 1);
        }
        JvSpan<Int> dime;
        wkvect(mesh + ".DIME", "G V I", 6, dime);
        dime(3) = nbma;
    }
    JvSpan<K8> lgrf;
    wkvect(lig + ".LGRF", "G V K8", 4, lgrf);
    lgrf(1) = K8(mesh);
    jeecra(lig + ".LGRF", "DOCU", "MECA");
    JvSpan<Int> nbno;
    wkvect(lig + ".NBNO", "G V I", 1, nbno);
    if (groups.empty() && lig.find("NOLIEL") != std::string::npos) return;
    Int lont = 0;
    for (const auto& g : groups) lont += Int(g.size());
    jecrec(lig + ".LIEL", "G V I", "NU", "CONTIG", "VARIABLE", std::max<Int>(1, Int(groups.size())));
    jeecra(lig + ".LIEL", "LONT", std::max<Int>(lont, 1));
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const auto acc = jexnum(lig + ".LIEL", Int(g + 1));
        jecroc(acc);
        jeecra(acc, "LONMAX", Int(groups[g].size()));
        JvSpan<Int> m;
        jeveuo(acc, "E", m);
        for (std::size_t k = 0; k < groups[g].size(); ++k) m(Int(k + 1)) = groups[g][k];
    }
}

// A LIGREL name of 19 characters made of a stem and a counter.
std::string next_name(const char* stem) {
    static int k = 0;
    std::string n = std::string(stem) + std::to_string(++k) + ".MODELE";
    n.resize(19, ' ');
    return n;
}

}  // namespace

TEST(GroupSizes, FollowTheProcessesAndTheLargestGroup) {
    struct Case {
        Int n, nbproc, m;
        bool distributed;
        std::vector<Int> sizes;
    };
    const Case cases[] = {
        {10, 4, 100, false, {3, 3, 2, 2}},
        {2, 4, 100, false, {1, 1, 0, 0}},
        {250, 1, 100, true, {84, 83, 83}},
        {250, 4, 100, true, {84, 83, 83}},
        {250, 1, 100, false, {84, 83, 83}},
        {200, 1, 100, false, {100, 100}},
        {801, 4, 100, false, {67, 67, 67, 67, 67, 67, 67, 67, 67, 66, 66, 66}},
        {1, 1, 1, false, {1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(adalig_group_sizes(c.n, c.nbproc, c.m, c.distributed), c.sizes)
            << c.n << " elements, " << c.nbproc << " processes, at most " << c.m;
}

TEST(Adalig, RegroupsByTypeInOrderOfFirstAppearance) {
    jevtbl_set("TAILLE_GROUP_ELEM", 2.0);
    struct Case {
        const char* what;
        Groups provisional, expected;
    };
    const Case cases[] = {
        {"runs of one type apart are joined, the type first met first",
         {{1, 2, 7}, {3, 9}, {4, 7}}, {{1, 2, 7}, {4, 7}, {3, 9}}},
        {"groups hold at most TAILLE_GROUP_ELEM elements", {{1, 2, 3, 4, 5, 7}}, {{1, 2, 7}, {3, 4, 7}, {5, 7}}},
        {"late elements are regrouped with the cells of their type", {{-1, 2, 7}, {3, -2, 7}},
         {{-1, 2, 7}, {3, -2, 7}}},
        {"groups of a type alone are dropped", {{7}, {1, 8}, {9}}, {{1, 8}}},
        {"nothing but types: no group left", {{7}, {8}}, {}},
    };
    for (const Case& c : cases) {
        const std::string lig = next_name("ADA");
        make_ligrel(lig, "MADA", 6, c.provisional);
        adalig(lig);
        EXPECT_EQ(modelfix::groups_of(lig), c.expected) << c.what;
        EXPECT_FALSE(exists("&&ADALIG.LIEL"));
    }
    jevtbl_set("TAILLE_GROUP_ELEM", 1000.0);
}

TEST(Adalig, LeavesALigrelWithoutGroupsAsItIs) {
    const std::string lig = "NOLIEL1.MODELE     ";
    make_ligrel(lig, "MADA", 6, {});
    adalig(lig);
    EXPECT_FALSE(exists(lig + ".LIEL"));
    const std::string empty = next_name("EMP");
    make_ligrel(empty, "MADA", 6, {});
    adalig(empty);
    Int n = -1;
    jelira(empty + ".LIEL", "NUTIOC", n);
    EXPECT_EQ(n, 0);
}

TEST(Adalig, OnADistributedMeshCountsNoProcesses) {
    jevtbl_set("TAILLE_GROUP_ELEM", 3.0);
    const std::string lig = next_name("DIS");
    make_ligrel(lig, "MDIS", 7, {{1, 2, 3, 4, 5, 6, 7, 4}});
    settco("MDIS", "MAILLAGE_P");
    adalig(lig);
    EXPECT_EQ(modelfix::groups_of(lig), (Groups{{1, 2, 3, 4}, {4, 5, 4}, {6, 7, 4}}));
    jevtbl_set("TAILLE_GROUP_ELEM", 1000.0);
}

TEST(Cormgi, MapsEachCellToItsGroupAndPosition) {
    struct Case {
        const char* what;
        Groups groups;
        std::vector<Int> repe;  // empty: no .REPE
    };
    const Case cases[] = {
        {"cells of two groups, cell 3 without element", {{4, 1, 7}, {2, 8}}, {1, 2, 2, 1, 0, 0, 1, 1}},
        {"a later occurrence of a cell wins", {{1, 7}, {1, 2, 8}}, {2, 1, 2, 2, 0, 0, 0, 0}},
        {"late elements are not mapped", {{-1, 1, 7}}, {1, 2, 0, 0, 0, 0, 0, 0}},
        {"only late elements: no map", {{-1, -2, 7}}, {}},
    };
    for (const Case& c : cases) {
        const std::string lig = next_name("COR");
        make_ligrel(lig, "MCOR", 4, c.groups);
        cormgi("G", lig);
        if (c.repe.empty()) {
            EXPECT_FALSE(exists(lig + ".REPE")) << c.what;
        } else {
            ASSERT_TRUE(exists(lig + ".REPE")) << c.what;
            EXPECT_EQ(modelfix::ints(lig + ".REPE"), c.repe) << c.what;
        }
        EXPECT_FALSE(exists("&&CORMGI.LIGREL    .REPE"));
    }
}

TEST(Cormgi, NeedsTheGroupsOnAMeshWithCells) {
    const std::string lig = "NOLIEL2.MODELE     ";
    make_ligrel(lig, "MCOR", 4, {});
    EXPECT_FATAL_KEY(cormgi("G", lig), "MODELE1_5");
}

TEST(AdaligSd, GroupsHoldTheCellsOfTheSubDomainsOfOneProcess) {
    jevtbl_set("TAILLE_GROUP_ELEM", 2.0);
    // Two sub-domains, both dealt to the one process of the run (slot 0).
    const std::string part = "PARTSD01";
    jecrec(part + ".FETA", "G V I", "NU", "DISPERSE", "VARIABLE", 2);
    const std::vector<std::vector<Int>> feta = {{1, 2, 6}, {3, 4, 5}};
    for (Int s = 1; s <= 2; ++s) {
        jecroc(jexnum(part + ".FETA", s));
        jeecra(jexnum(part + ".FETA", s), "LONMAX", 3);
        JvSpan<Int> m;
        jeveuo(jexnum(part + ".FETA", s), "E", m);
        for (Int k = 1; k <= 3; ++k) m(k) = feta[std::size_t(s - 1)][std::size_t(k - 1)];
    }
    const std::string lig = next_name("ASD");
    make_ligrel(lig, "MASD", 6, {{5, 1, 7}, {2, 8}, {3, 6, 4, 7}});
    adalig(lig, {.partition = part});
    EXPECT_EQ(modelfix::groups_of(lig), (Groups{{5, 1, 7}, {3, 6, 7}, {4, 7}, {2, 8}}));
    // A cell of no sub-domain cannot be dealt.
    const std::string bad = next_name("ASD");
    make_ligrel(bad, "MASD2", 7, {{7, 1, 7}});
    EXPECT_KERNEL_ASSERT(adalig(bad, {.partition = part}), "numsd .ge. 0");
    jevtbl_set("TAILLE_GROUP_ELEM", 1000.0);
}
