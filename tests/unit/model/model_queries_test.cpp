// Services around a built model: restricted LIGRELs, the designation of its
// cells by keywords, the check of named entities, the stiffness check of
// initel, the detailed summary and the presence of a modelling.
#include "../sys/sys_support.h"
// (Python.h first)
#include <string>
#include <vector>

#include "../helpers/fatal_capture.h"
#include "designation_command.h"
#include "jeveux/jeveux.h"
#include "mesh_fixture.h"
#include "model_fixture.h"
#include "modelisa/model.h"
#include "calcul/element_group_init.h"
#include "modelisa/model_services.h"
#include "utilitai/cell_selection.h"
#include "supervis/logging.h"
#include "utilitai/concept_names.h"

using namespace modelfix;
using vbtest::CurrentCommand;
using vbtest::py_exec;

namespace {

void zone_command(const std::string& var, const std::string& zone) {
    vbtest::designation_command(var, zone, "('RZONE', 'CHAM_ELEM')");
}

class ModelServices : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        use_exception_mode();
        make_all_cells_mesh("MAILQ");
        affe_modele("MOQ", affe_3d("MAILQ", "'TOUT': 'OUI'"));
        make_mesh_with_extents("CUBE", meshfix::unit_cube());
    }
};

const std::string kMoq = "MOQ     .MODELE    ";

}  // namespace

TEST_F(ModelServices, RestrictedLigrelKeepsTheListedCellsOfTheModel) {
    clear_log();
    const std::vector<Int> cells = {3, 11, 19, 1, 0, -2, 12};
    const std::string lig = "RESTRIC1           ";
    exlim2({cells.data(), Int(cells.size())}, kMoq, "V", lig);
    // Cell 19 carries no element: one alarm, the cell left out; 0 and -2 skipped.
    const auto alarms = messages("MODELISA4_50");
    ASSERT_EQ(alarms.size(), 1u);
    EXPECT_EQ(alarms[0].texts, (std::vector<std::string>{"19"}));
    const Int hexa27 = te_number("MECA_HEXA27"), face4 = te_number("MECA_FACE4"), hexa8 = te_number("MECA_HEXA8"),
              face8 = te_number("MECA_FACE8");
    EXPECT_EQ(groups_of(lig), (std::vector<std::vector<Int>>{{3, hexa27}, {11, face4}, {1, hexa8}, {12, face8}}));
    auto tyfe = ints(lig + ".TYFE");
    ASSERT_EQ(tyfe.size(), 19u);
    EXPECT_EQ(tyfe[0], hexa8);
    EXPECT_EQ(tyfe[1], 0);  // cell 2 has an element in the model, not here
    EXPECT_EQ(ints(lig + ".REPE")[2 * 12 - 2], 4);
    EXPECT_TRUE(exists(lig + ".PRNM"));
    JvSpan<K8> lgrf;
    jeveuo(lig + ".LGRF", "L", lgrf);
    EXPECT_EQ(lgrf(1).trimmed(), "MAILQ");

    // The twin keeps the model's whole .TYFE and drops outside cells silently.
    clear_log();
    const std::string fed = "RESTRIC2           ";
    FED_module::createfedfromlist("MOQ", "V", fed, Int(cells.size()), {cells.data(), Int(cells.size())});
    EXPECT_TRUE(messages("MODELISA4_50").empty());
    EXPECT_EQ(ints(fed + ".TYFE"), ints(kMoq + ".TYFE"));
    EXPECT_EQ(groups_of(fed).size(), 4u);

    // No listed cell in the model.
    const std::vector<Int> outside = {19, 0};
    const FatalSeen seen = run_expecting_fatal([&] { exlim2({outside.data(), 2}, kMoq, "V", "RESTRIC3           "); });
    EXPECT_EQ(seen.key, "MODELISA4_51");
    EXPECT_NE(seen.printed.find("19"), std::string::npos);
}

TEST_F(ModelServices, RestrictedRunsOfOneTypeAreJoined) {
    affe_modele("MOCU", affe_3d("CUBE", "'TOUT': 'OUI'"));
    // Faces, the volume, a face again: three runs, two final groups.
    const std::vector<Int> cells = {2, 1, 3};
    const std::string lig = "RESTRIC4           ";
    exlim1({cells.data(), 3}, "MOCU", "V", lig);
    EXPECT_EQ(groups_of(lig), (std::vector<std::vector<Int>>{{2, 3, te_number("MECA_FACE4")},
                                                            {1, te_number("MECA_HEXA8")}}));
    Int nb = 0;
    std::vector<Int> kept;
    const std::vector<Int> probe = {8, 5, 2};
    FED_module::getcellsaffectedbyfe(lig, 3, {probe.data(), 3}, nb, kept);
    EXPECT_EQ(nb, 1);
    EXPECT_EQ(kept[0], 2);
}

TEST_F(ModelServices, CellsDesignatedByAnOccurrence) {
    struct Case {
        const char* what;
        const char* zone;
        GetelemOpt opt;
        std::vector<Int> cells;
    };
    const Case cases[] = {
        {"a group less a cell", "{'GROUP_MA': 'VOLUMES', 'SANS_MAILLE': ('2', '4')}", {}, {1, 3, 5, 6, 7, 8, 9, 10}},
        {"the same group read and excluded", "{'GROUP_MA': 'FACES', 'SANS_GROUP_MA': 'FACES'}", {}, {}},
        {"an excluded cell not read changes nothing", "{'MAILLE': ('18', '17'), 'SANS_MAILLE': '1'}", {}, {17, 18}},
        {"the suffix applies to groups and cells, not to TOUT", "{'GROUP_MA_1': 'POINT', 'GROUP_MA': 'FACES'}",
         {.suffix = "_1"}, {19}},
        {"all by default", "{}", {.l_all = true}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        {"all by default within the model", "{}", {.model = "MOQ", .l_all = true},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
    };
    int k = 0;
    for (const Case& c : cases) {
        const std::string var = "Z" + std::to_string(++k);
        zone_command(var, c.zone);
        CurrentCommand cmd(var);
        clear_log();
        Int nb = -1;
        bool tout = true;
        GetelemOpt opt = c.opt;
        opt.l_tout = &tout;
        getelem("MAILQ", "ZONE", 1, "A", "&&TEST.CELLS", nb, opt);
        EXPECT_EQ(nb, Int(c.cells.size())) << c.what;
        EXPECT_FALSE(tout) << c.what;
        if (c.cells.empty()) {
            EXPECT_FALSE(exists("&&TEST.CELLS")) << c.what;
            const auto empty = messages("UTILITY_3");
            ASSERT_EQ(empty.size(), 1u) << c.what;
            EXPECT_EQ(empty[0].texts, (std::vector<std::string>{"ZONE"}));
        } else {
            EXPECT_EQ(ints("&&TEST.CELLS"), c.cells) << c.what;
            jedetr("&&TEST.CELLS");
        }
    }
    zone_command("ZT", "{'TOUT': 'OUI'}");
    CurrentCommand cmd("ZT");
    Int nb = 0;
    bool tout = false;
    getelem("MAILQ", "ZONE", 1, " ", "&&TEST.CELLS", nb, {.l_tout = &tout});
    EXPECT_TRUE(tout);
    EXPECT_EQ(nb, 19);
    jedetr("&&TEST.CELLS");
}

TEST_F(ModelServices, RestrictedLigrelFromKeywords) {
    struct Case {
        const char* zone;
        bool own;  // the model's own LIGREL comes back
    };
    const Case cases[] = {{"{'TOUT': 'OUI'}", true}, {"{}", true}, {"{'GROUP_MA': 'FACES'}", false}};
    int k = 0;
    for (const Case& c : cases) {
        const std::string var = "L" + std::to_string(++k);
        zone_command(var, c.zone);
        CurrentCommand cmd(var);
        K19 lig;
        exlima("ZONE", 1, "V", "MOQ", lig);
        if (c.own) {
            EXPECT_EQ(lig.view(), kMoq) << c.zone;
        } else {
            EXPECT_TRUE(lig.view().starts_with("RZONE   .LIGR")) << lig.view();
            EXPECT_EQ(groups_of(std::string(lig.view())).size(), 6u);
        }
    }
    // Over all occurrences: the union of their cells, or the model's own
    // LIGREL as soon as one gives TOUT.
    zone_command("L8", "{'GROUP_MA': 'FACES'}, {'MAILLE': '1'}");
    zone_command("L9", "{'GROUP_MA': 'FACES'}, {'TOUT': 'OUI'}");
    {
        CurrentCommand cmd("L8");
        K19 lig;
        exlim3("ZONE", "V", "MOQ", lig);
        EXPECT_EQ(groups_of(std::string(lig.view())).size(), 7u);
    }
    CurrentCommand cmd("L9");
    K19 lig;
    exlim3("ZONE", "V", "MOQ", lig);
    EXPECT_EQ(lig.view(), kMoq);
}

TEST_F(ModelServices, NamedEntitiesMustExist) {
    struct Case {
        const char* mesh;
        std::vector<std::string> names;
        const char* kind;
        const char* key;  // "" when the names are found
    };
    const Case cases[] = {
        {"MAILQ", {"VOLUMES", "POINT"}, "GROUP_MA", ""},
        {"MAILQ", {"VOLUMES", "NOWHERE"}, "GROUP_MA", "MODELISA7_77"},
        {"MAILQ", {"BOTTOM"}, "GROUP_NO", "MODELISA7_12"},
        {"CUBE", {"BOTTOM"}, "GROUP_NO", ""},
        {"CUBE", {"8", "N1"}, "NOEUD", ""},
        {"CUBE", {"9"}, "NOEUD", "MODELISA7_76"},
        {"CUBE", {"M8"}, "MAILLE", ""},
        {"CUBE", {"9"}, "MAILLE", "MODELISA6_10"},
        {"CUBE", {"1"}, "SOMMET", "MODELISA7_79"},
    };
    for (const Case& c : cases) {
        std::vector<K24> names(c.names.begin(), c.names.end());
        Int n = Int(names.size());
        const FatalSeen seen = run_expecting_fatal([&] { verima(c.mesh, TextTable::of(names.data(), names.size()), n, c.kind); });
        EXPECT_EQ(seen.key, c.key) << c.kind << " " << c.names.back();
        if (!*c.key) EXPECT_EQ(n, Int(names.size()));
    }
}

TEST_F(ModelServices, CellsWithoutStiffnessOnFreeNodesAreReported) {
    clear_log();
    // Faces only: no element computes a stiffness.
    affe_modele("MOFACE", affe_3d("MAILQ", "'GROUP_MA': 'FACES'"));
    const auto hanging = messages("MODELE1_63");
    ASSERT_EQ(hanging.size(), 6u);
    EXPECT_EQ(hanging[0].texts, (std::vector<std::string>{"11"}));
    const auto none = messages("MODELE1_64");
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].texts, (std::vector<std::string>{"MOFACE"}));
    // Faces on the nodes of the volume of the cube: nothing to report.
    clear_log();
    affe_modele("MOCUBE2", affe_3d("CUBE", "'TOUT': 'OUI'"));
    EXPECT_TRUE(messages("MODELE1_63").empty());
    EXPECT_TRUE(messages("MODELE1_64").empty());
}

TEST_F(ModelServices, DetailedSummaryListsCellsEightAtATime) {
    meshfix::MeshArrays s;
    s.coords = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1};
    for (int k = 0; k < 9; ++k) {
        s.cell_types.push_back("TETRA4");
        s.connectivity.push_back(k % 2 ? std::vector<Int>{1, 2, 3, 4} : std::vector<Int>{2, 3, 4, 5});
    }
    make_mesh_with_extents("NINE", s);
    clear_log();
    affe_modele("MONINE", "{'MAILLAGE': 'NINE', 'INFO': 2, 'AFFE': [{'TOUT': 'OUI', 'PHENOMENE': 'MECANIQUE', "
                          "'MODELISATION': '3D'}]}");
    const auto lists = messages("MODELE1_38");
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0].texts, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_EQ(lists[1].texts, (std::vector<std::string>{"9", "", "", "", "", "", "", ""}));
    const auto line = messages("MODELE1_21");
    ASSERT_EQ(line.size(), 2u);  // the summary line, then the group's line
    EXPECT_EQ(line[0].ints, (std::vector<Int>{9}));
}

TEST_F(ModelServices, ModellingPresence) {
    struct Case {
        const char* prefix;
        Int expected;
    };
    for (const Case& c : {Case{"3D", 1}, Case{"3", 1}, Case{"DIS_", 0}, Case{"2D_DIS_", 0}}) {
        Int iret = -1;
        modexi("MOQ", c.prefix, iret);
        EXPECT_EQ(iret, c.expected) << c.prefix;
    }
}

TEST_F(ModelServices, ComponentsOfAMatrixModeAtTheNodes) {
    // The stiffness matrix mode exists on the volumes only; its quantity
    // MDEP_R is coded with the components of DEPL_R.
    creprn(kMoq, "MATR", "V", "&&TEST.PRNM", "&&TEST.PRNS");
    const auto prnm = ints("&&TEST.PRNM");
    const auto all = ints(kMoq + ".PRNM");
    ASSERT_EQ(prnm.size(), all.size());
    EXPECT_EQ(prnm[0], 14);       // node 1: the HEXA8
    EXPECT_EQ(prnm[126], 0);      // node 127: the QUAD4, after the 126 nodes of the volumes
    EXPECT_EQ(all[126], 14);      // which the mode of the unknowns reaches
    EXPECT_FALSE(exists("&&TEST.PRNS"));  // no late node
    EXPECT_FALSE(exists(kMoq + ".PRNS"));
    jedetr("&&TEST.PRNM");
}

TEST_F(ModelServices, SummaryOfADistributedMeshCountsOwnedCells) {
    // The mesh as one process of a distributed mesh sees it: cells 2 and 11
    // belong to another process.
    std::vector<Int> owner(19, 0);
    owner[1] = 1;
    owner[10] = 1;
    JvSpan<Int> maex;
    wkvect("MAILQ   .MAEX", "G V I", 19, maex);
    for (Int c = 1; c <= 19; ++c) maex(c) = owner[std::size_t(c - 1)];
    settco("MAILQ", "MAILLAGE_P");
    clear_log();
    infmaj_ext(1);  // the summary alone, without the list of groups
    modelPrint("MOQ");
    settco("MAILQ", "MAILLAGE_SDVIMBO");
    jedetr("MAILQ   .MAEX");
    const auto lines = messages("MODELE1_21");
    ASSERT_EQ(lines.size(), 16u);  // the HEXA20 and QUAD4 lines have no owned cell
    for (const auto& l : lines) {
        EXPECT_NE(l.texts[3], "MECA_HEXA20");
        EXPECT_NE(l.texts[3], "MECA_FACE4");
    }
}

TEST_F(ModelServices, RestrictedLigrelOfACommandWithoutResult) {
    py_exec("from code_vimbo.testing import make_command\n"
            "from code_vimbo.syntax import FactorKeyword as F, SimpleKeyword as S\n"
            "IR = make_command('IMPR_RESU', {'RESU': [{'GROUP_MA': 'FACES', 'MAILLE': '3'}]}, oper=0, "
            "declared={'RESU': F({'GROUP_MA': S('TX', max=None), 'MAILLE': S('TX', max=None)}, max=None)})\n");
    CurrentCommand cmd("IR");
    K19 lig;
    exlima("RESU", 1, "V", "MOQ", lig);
    // No result to name it after: a work name on the volatile base.
    EXPECT_TRUE(lig.view().starts_with("&&EXLIMA.LIGR")) << lig.view();
    EXPECT_EQ(groups_of(std::string(lig.view())).size(), 7u);
}
