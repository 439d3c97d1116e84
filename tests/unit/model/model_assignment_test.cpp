// AFFE_MODELE run through the dispatch on a mesh with every 3D cell type:
// the model's objects, the summary, the answers of dismoi on the model, and
// the failures that leave no object of the result.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../helpers/fatal_capture.h"
#include "jeveux/jeveux.h"
#include "model_fixture.h"
#include "modelisa/model.h"
#include "utilitai/data_structures.h"

using namespace modelfix;

namespace {

class ModelAssignment : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        use_exception_mode();
        nb_nodes = make_all_cells_mesh("MAIL3D");
    }
    static inline Int nb_nodes = 0;
};

}  // namespace

TEST_F(ModelAssignment, EveryCellTypeGetsTheElementOfTheCatalogue) {
    clear_log();
    affe_modele("MO3D", "{'MAILLAGE': 'MAIL3D', 'AFFE': [{'TOUT': 'OUI', 'PHENOMENE': 'MECANIQUE', "
                        "'MODELISATION': '3D'}]}");
    const std::string lig = "MO3D    .MODELE    ";
    JvSpan<Int> tyfe;
    jeveuo(lig + ".TYFE", "L", tyfe);
    ASSERT_EQ(tyfe.size(), Int(all_cell_types().size()));
    const std::map<std::string, std::string> expected = {
        {"HEXA8", "MECA_HEXA8"},     {"HEXA20", "MECA_HEXA20"},   {"HEXA27", "MECA_HEXA27"}, {"PENTA6", "MECA_PENTA6"},
        {"PENTA15", "MECA_PENTA15"}, {"PENTA18", "MECA_PENTA18"}, {"PYRAM5", "MECA_PYRAM5"}, {"PYRAM13", "MECA_PYRAM13"},
        {"TETRA4", "MECA_TETRA4"},   {"TETRA10", "MECA_TETRA10"}, {"QUAD4", "MECA_FACE4"},   {"QUAD8", "MECA_FACE8"},
        {"QUAD9", "MECA_FACE9"},     {"TRIA3", "MECA_FACE3"},     {"TRIA6", "MECA_FACE6"},   {"TRIA7", "MECA_FACE7"},
        {"SEG2", "MECA_ARETE2"},     {"SEG3", "MECA_ARETE3"}};
    for (std::size_t c = 0; c < all_cell_types().size(); ++c) {
        const auto it = expected.find(all_cell_types()[c]);
        EXPECT_EQ(tyfe(Int(c + 1)), it == expected.end() ? 0 : te_number(it->second)) << all_cell_types()[c];
    }
    // No late element nor late node: .NBNO holds 0, no .NEMA, no .PRNS.
    EXPECT_EQ(ints(lig + ".NBNO"), (std::vector<Int>{0}));
    EXPECT_FALSE(exists(lig + ".NEMA"));
    EXPECT_FALSE(exists(lig + ".PRNS"));
    K8 docu;
    jelira(lig + ".LGRF", "DOCU", docu);
    EXPECT_EQ(docu.view().substr(0, 4), "MECA");
    // One group per element type (one process, large groups), each with its cell.
    Int nbgrel = 0;
    jelira(lig + ".LIEL", "NUTIOC", nbgrel);
    EXPECT_EQ(nbgrel, 18);
    JvSpan<Int> repe;
    jeveuo(lig + ".REPE", "L", repe);
    for (Int c = 1; c <= 18; ++c) {
        JvSpan<Int> grp;
        jeveuo(jexnum(lig + ".LIEL", repe(2 * c - 1)), "L", grp);
        EXPECT_EQ(grp(repe(2 * c)), c);
        EXPECT_EQ(grp(grp.size()), tyfe(c));
    }
    EXPECT_EQ(repe(2 * 19 - 1), 0);
    // Every node of an element carries DX, DY, DZ (bits 1 to 3); the point none.
    JvSpan<Int> prnm;
    jeveuo(lig + ".PRNM", "L", prnm);
    ASSERT_EQ(prnm.size(), nb_nodes);
    for (Int n = 1; n < nb_nodes; ++n) EXPECT_EQ(prnm(n), 14) << n;
    EXPECT_EQ(prnm(nb_nodes), 0);

    // Summary: 19 cells, 19 designated, 18 with an element; one line per type.
    const auto summary = messages("MODELE1_4");
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_EQ(summary[0].ints, (std::vector<Int>{19, 19, 18}));
    const auto lines = messages("MODELE1_21");
    ASSERT_EQ(lines.size(), 18u);
    for (const auto& l : lines) {
        ASSERT_EQ(l.texts.size(), 4u);
        EXPECT_EQ(l.texts[0], "3D");
        EXPECT_EQ(l.texts[1], "_");
        EXPECT_EQ(expected.at(l.texts[2]), l.texts[3]);
        EXPECT_EQ(l.ints, (std::vector<Int>{1}));
    }
    EXPECT_EQ(messages("MODELE1_15").size(), 1u);  // MECA_PYRAM13
    EXPECT_TRUE(messages("MODELE1_64").empty());  // stiffness on the volumes
    EXPECT_TRUE(messages("MODELE1_14").empty());  // one geometric dimension

    // Questions on the model: text answers, then integer answers.
    const std::pair<const char*, std::string> texts[] = {
        {"NOM_MAILLA", "MAIL3D"}, {"NOM_LIGREL", "MO3D    .MODELE"}, {"PARTITION", ""}, {"PHENOMENE", "MECANIQUE"},
        {"MODELISATION", "3D"},   {"EXI_XFEM", "NON"},             {"CALC_RIGI", "OUI"}};
    for (const auto& [q, answer] : texts) {
        K32 r;
        Int ier = 0;
        dismoi(q, "MO3D", "MODELE", {.repk = r, .arret = "C", .ier = &ier});
        EXPECT_EQ(ier, 0) << q;
        EXPECT_EQ(r.trimmed(), answer) << q;
    }
    const std::pair<const char*, Int> numbers[] = {
        {"NB_MA_MAILLA", 19}, {"NB_NO_MAILLA", nb_nodes}, {"NB_SM_MAILLA", 0}, {"DIM_GEOM", 3}, {"NB_FISS_XFEM", 0}};
    for (const auto& [q, answer] : numbers) {
        Int r = -1, ier = 0;
        dismoi(q, "MO3D", "MODELE", {.repi = &r, .arret = "C", .ier = &ier});
        EXPECT_EQ(ier, 0) << q;
        EXPECT_EQ(r, answer) << q;
    }

    // Queries of the model's cells and nodes.
    Int nb = 0;
    std::vector<Int> cells;
    model_module::getallcellsaffectedbymodel("MO3D", nb, cells);
    EXPECT_EQ(nb, 18);
    EXPECT_EQ(cells[17], 18);
    model_module::getplatecell("MO3D", nb, cells);
    EXPECT_EQ(nb, 0);
    EXPECT_TRUE(cells.empty());
    std::vector<Int> nodes;
    modelNodeEF("MO3D", nb, &nodes);
    EXPECT_EQ(nb, nb_nodes - 1);
    EXPECT_EQ(nodes.back(), nb_nodes - 1);
}

TEST_F(ModelAssignment, GroupsAndLevelTwoListOfCellsWithoutElement) {
    clear_log();
    affe_modele("MOGR", "{'MAILLAGE': 'MAIL3D', 'INFO': 2, 'AFFE': [{'GROUP_MA': 'VOLUMES', 'PHENOMENE': "
                        "'MECANIQUE', 'MODELISATION': '3D'}, {'GROUP_MA': 'POINT', 'MAILLE': '17', "
                        "'PHENOMENE': 'MECANIQUE', 'MODELISATION': '3D'}]}");
    const auto summary = messages("MODELE1_4");
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_EQ(summary[0].ints, (std::vector<Int>{19, 12, 11}));
    // The point cell was designated and got no element.
    const auto lost = messages("MODELE1_2");
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0].texts, (std::vector<std::string>{"19", "POI1"}));
    // Level 2: each group listed with its cells.
    EXPECT_EQ(messages("MODELE1_9").size(), 11u);
    EXPECT_EQ(messages("MODELE1_38").size(), 11u);
}

TEST_F(ModelAssignment, FailuresLeaveNoObjectOfTheModel) {
    struct Case {
        const char* what;
        const char* keywords;
        const char* key;
    };
    const Case cases[] = {
        {"unknown group", "{'MAILLAGE': 'MAIL3D', 'AFFE': [{'GROUP_MA': 'NOWHERE', 'PHENOMENE': 'MECANIQUE', "
                          "'MODELISATION': '3D'}]}",
         "MODELISA7_77"},
        {"formulation the catalogue lacks", "{'MAILLAGE': 'MAIL3D', 'AFFE': [{'TOUT': 'OUI', 'PHENOMENE': "
                                            "'MECANIQUE', 'MODELISATION': '3D', 'FORMULATION': 'LINEAIRE'}]}",
         "MODELE1_12"},
        {"no element for the cell type", "{'MAILLAGE': 'MAIL3D', 'AFFE': [{'GROUP_MA': 'POINT', 'PHENOMENE': "
                                         "'MECANIQUE', 'MODELISATION': '3D'}]}",
         "MODELE1_6"},
        {"phenomena differ", "{'MAILLAGE': 'MAIL3D', 'AFFE': [{'TOUT': 'OUI', 'PHENOMENE': 'MECANIQUE', "
                             "'MODELISATION': '3D'}, {'TOUT': 'OUI', 'PHENOMENE': 'THERMIQUE', "
                             "'MODELISATION': '3D'}]}",
         "MODELE1_11"},
    };
    for (const Case& c : cases) {
        const FatalSeen seen = run_expecting_fatal([&] { affe_modele("MOBAD", c.keywords); });
        EXPECT_EQ(seen.key, c.key) << c.what;
        for (const char* suffix : {".LGRF", ".NBNO", ".TYFE", ".LIEL", ".REPE", ".PRNM"})
            EXPECT_FALSE(exists(std::string("MOBAD   .MODELE    ") + suffix)) << c.what << " " << suffix;
    }
}

TEST_F(ModelAssignment, RedistributionOnOneProcessDropsThePartition) {
    affe_modele("MODIST", "{'MAILLAGE': 'MAIL3D', 'DISTRIBUTION': [{'METHODE': 'MAIL_DISPERSE'}], 'AFFE': "
                          "[{'TOUT': 'OUI', 'PHENOMENE': 'MECANIQUE', 'MODELISATION': '3D'}]}");
    const std::string lig = "MODIST  .MODELE    ";
    // One process: every method is the centralised one, no partition.
    JvSpan<K8> lgrf;
    jeveuo(lig + ".LGRF", "L", lgrf);
    EXPECT_TRUE(lgrf(2).trimmed().empty());
    // A partition left by an earlier distribution is destroyed by MODI_MODELE.
    JvSpan<K8> l;
    jeveuo(lig + ".LGRF", "E", l);
    l(2) = K8("PARTOLD1");
    JvSpan<K24> prtk;
    wkvect("PARTOLD1.PRTK", "G V K24", 1, prtk);
    JvSpan<Int> prti;
    wkvect("PARTOLD1.PRTI", "G V I", 1, prti);
    modi_modele("MODIST", "SOUS_DOMAINE");
    EXPECT_FALSE(exists("PARTOLD1.PRTK"));
    EXPECT_FALSE(exists("PARTOLD1.PRTI"));
    jeveuo(lig + ".LGRF", "L", lgrf);
    EXPECT_EQ(lgrf(2).trimmed(), "PARTOLD1");  // the name is kept for a later partition
}
