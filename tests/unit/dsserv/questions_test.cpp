// The question protocol (dismoi) and the handlers of quantities, phenomena,
// the catalogue, element and cell types, meshes, models and LIGRELs.
#include "ds_fixture.h"

using namespace dst;

class Questions : public StoreTest<Questions> {
public:
    void make_once() {
        make_mesh("MAQ", 0.0, 0.0);
        make_mesh("MA3", -1.0e-9, 1.0e-9);
        make_mesh("MAZ", 0.0, 2.0);
        make_model("MOQ", "MAQ", {"MECA_HEXA8", "MECA_POU_D_E", "MECA_DPTR3"});
        make_model("MO20", "MAZ", {"MECA_HEXA20", "MECA_HEXA8"});
        make_model("MOV", "MAZ", {});
    }
};

TEST_F(Questions, DispatcherProtocol) {
    // Unknown keyword: fatal UTILITAI_65 under "F", initial answers under "C".
    EXPECT_FATAL_KEY(dismoi("NB_EC", "DEPL_R", "PAS_UN_TYPE"), "UTILITAI_65");
    Ans a = ask("NB_EC", "DEPL_R", "PAS_UN_TYPE");
    EXPECT_EQ(a.i, 99999);
    EXPECT_EQ(a.k, "????????");
    EXPECT_EQ(a.ier, 0);
    // Trailing blanks of the keyword count for nothing; a leading blank does.
    EXPECT_EQ(ask("NB_EC", "DEPL_R", "GRANDEUR  ").i, 1);
    EXPECT_EQ(ask("NB_EC", "DEPL_R", " GRANDEUR").i, 99999);
    // Unknown question: fatal assertion without a stop mode, code 1 with "C".
    EXPECT_KERNEL_ASSERT(dismoi("QUESTION_X", "DEPL_R", "GRANDEUR"), ".false.");
    a = ask("QUESTION_X", "DEPL_R", "GRANDEUR");
    EXPECT_EQ(a.ier, 1);
    EXPECT_EQ(a.i, 0);
    EXPECT_EQ(a.k, "");
    // Stop mode: empty fails, "FX" counts as "F".
    EXPECT_KERNEL_ASSERT(dismoi("NB_EC", "DEPL_R", "GRANDEUR", {.arret = ""}), "arret2 .eq. 'F' .or. arret2 .eq. 'C'");
    Int n = 0;
    dismoi("NB_EC", "DEPL_R", "GRANDEUR", {.repi = &n, .arret = "FX"});
    EXPECT_EQ(n, 1);
    // Caller's text widths: cut to 8, padded to 80.
    K8 k8;
    dismoi("PHEN_MODE", "MECA_DPTR3", "TYPE_ELEM", {.repk = k8});
    EXPECT_EQ(k8.view(), "MECANIQU");
    K80 k80;
    dismoi("PHEN_MODE", "MECA_DPTR3", "TYPE_ELEM", {.repk = k80});
    EXPECT_EQ(k80.view().substr(0, 32), "MECANIQUE       D_PLAN          ");
    EXPECT_EQ(k80.trimmed().size(), 22u);
}

TEST_F(Questions, Quantities) {
    struct Row { std::string_view gd, q; Int i; std::string k; };
    const Row rows[] = {
        {"DEPL_R", "NUM_GD", 1, ""},           {"DEPL_R", "NB_EC", 1, ""},
        {"DEPL_R", "NB_CMP_MAX", 4, ""},       {"DEPL_R", "NU_CMP_LAGR", 4, ""},
        {"TEMP_R", "NU_CMP_LAGR", 0, ""},      {"DEPL_R", "TYPE_MATRICE", 0, ""},
        {"MDNS_R", "TYPE_MATRICE", 0, "NON_SYM"}, {"MDEP_R", "TYPE_MATRICE", 0, "SYMETRI"},
        {"DEPL_R", "NUM_GD_SI", 1, ""},        {"MDEP_R", "NUM_GD_SI", 1, ""},
        {"MDNS_R", "NUM_GD_SI", 1, ""},        {"VDEP_R", "NOM_GD_SI", 0, "DEPL_R"},
        {"MDNS_R", "NOM_GD_SI", 0, "DEPL_R"},  {"TEMP_R", "NOM_GD_SI", 0, "TEMP_R"},
        {"COMPOR", "TYPE_SCA", 0, "K16"},      {"ABSENT", "NUM_GD", 0, ""},
    };
    for (const Row& r : rows) {
        const Ans a = ask(r.q, r.gd, "GRANDEUR");
        EXPECT_EQ(a.ier, 0) << r.gd << " " << r.q;
        EXPECT_EQ(a.i, r.i) << r.gd << " " << r.q;
        EXPECT_EQ(a.k, r.k) << r.gd << " " << r.q;
    }
    EXPECT_FATAL_KEY(ask("TYPE_SCA", "ABSENT", "GRANDEUR"), "UTILITAI_61");
    EXPECT_FATAL_KEY(ask("QUESTION_X", "ABSENT", "GRANDEUR"), "UTILITAI_61");
    EXPECT_FATAL_KEY(ask("NUM_GD_SI", "MZNS_R", "GRANDEUR"), "UTILITAI_57");
    EXPECT_FATAL_KEY(ask("NOM_GD_SI", "MZNS_R", "GRANDEUR"), "UTILITAI_59");
    EXPECT_FATAL_KEY(ask("NB_EC", "MDEP_R", "GRANDEUR"), "UTILITAI_60");
    EXPECT_FATAL_KEY(ask("NB_CMP_MAX", "VDEP_R", "GRANDEUR"), "UTILITAI_60");
}

TEST_F(Questions, PhenomenaModellingsCatalogue) {
    EXPECT_EQ(ask("NOM_GD", "MECANIQUE", "PHENOMENE").k, "DEPL_R");
    EXPECT_EQ(ask("NOM_MOLOC", "THERMIQUE", "PHENOMENE").k, "DDL_THER");
    Ans a = ask("NUM_GD", "ACOUSTIQUE", "PHENOMENE");
    EXPECT_EQ(a.i, gd_number("PRES_C"));
    EXPECT_EQ(a.k, "PRES_C");
    a = ask("AUTRE", "MECANIQUE", "PHENOMENE");
    EXPECT_EQ(a.ier, 1);
    EXPECT_EQ(a.k, "DEPL_R");
    EXPECT_KERNEL_ASSERT(ask("NOM_MOLOC", "NON_LOCAL", "PHENOMENE"), ".false.");
    EXPECT_FATAL_KEY(ask("NOM_GD", "ELECTRIQUE", "PHENOMENE"), "UTILITAI_66");

    EXPECT_EQ(ask("DIM_GEOM", "MECANIQUE       D_PLAN", "PHEN_MODE").i, 2);
    EXPECT_EQ(ask("DIM_TOPO", "MECANIQUE       POU_D_E", "PHEN_MODE").i, 1);
    EXPECT_KERNEL_ASSERT(ask("DIM_TOPO", "MECANIQUE       ABSENTE", "PHEN_MODE"), "imode .gt. 0");

    EXPECT_EQ(ask("NB_TYPE_MA", "&CATA", "CATALOGUE").i, 6);
    EXPECT_EQ(ask("NB_NO_MAX", "&", "CATALOGUE").i, 20);
    EXPECT_KERNEL_ASSERT(ask("NB_NO_MAX", "X", "CATALOGUE"), "nomobz .eq. '&'");
}

TEST_F(Questions, ElementAndCellTypes) {
    Int n = 7;
    dismoi("DIM_GEOM", "MECA_DPTR3", "TYPE_ELEM", {.repi = &n});
    EXPECT_EQ(n, 2);
    EXPECT_EQ(ask("NOM_TYPMAIL", "MECA_DPTR3", "TYPE_ELEM").i, 99999);
    EXPECT_EQ(ask("NOM_TYPMAIL", "MECA_DPTR3", "TYPE_ELEM").k, "TRIA3");
    EXPECT_EQ(ask("MODELISATION", "MECA_HEXA8", "TYPE_ELEM").k, "#PLUSIEURS");
    EXPECT_EQ(ask("PHEN_MODE", "MECA_HEXA8", "TYPE_ELEM").k, "#PLUSIEURS");
    EXPECT_EQ(ask("MODELISATION", "MECA_POU_D_E", "TYPE_ELEM").k, "POU_D_E");
    EXPECT_EQ(ask("PHEN_MODE", "MECA_POU_D_E", "TYPE_ELEM").k, "#PLUSIEURS");
    EXPECT_EQ(ask("PHENOMENE", "THER_HEXA8", "TYPE_ELEM").k, "THERMIQUE");
    EXPECT_EQ(ask("PHEN_MODE", "MECA_UNUSED", "TYPE_ELEM").k, "#AUCUN");
    Ans a = ask("MODELISATION", "MECA_UNUSED", "TYPE_ELEM");
    EXPECT_EQ(a.ier, 1);
    EXPECT_EQ(a.k, "");
    a = ask("FORMULATION", "MECA_HEXA8", "TYPE_ELEM");
    EXPECT_EQ(a.ier, 0);
    EXPECT_EQ(a.k, "");
    EXPECT_EQ(ask("FORMULATION", "MECA_DPTR3", "TYPE_ELEM").k, "HHO_LINE");
    EXPECT_EQ(ask("CALC_RIGI", "MECA_HEXA8", "TYPE_ELEM").k, "OUI");
    EXPECT_EQ(ask("CALC_RIGI", "MECA_HEXA20", "TYPE_ELEM").k, "OUI");
    EXPECT_EQ(ask("CALC_RIGI", "MECA_DPTR3", "TYPE_ELEM").k, "NON");
    a = ask("TYPE_TYPMAIL", "MECA_HEXA20", "TYPE_ELEM");
    EXPECT_EQ(a.i, 3);
    EXPECT_EQ(a.k, "VOLU");

    a = ask("TYPE_TYPMAIL", "SEG2", "TYPE_MAILLE");
    EXPECT_EQ(a.i, 1);
    EXPECT_EQ(a.k, "LIGN");
    a = ask("TYPE_TYPMAIL", "POI1", "TYPE_MAILLE");
    EXPECT_EQ(a.i, 0);
    EXPECT_EQ(a.k, "POIN");
    EXPECT_EQ(ask("NUM_TYPMAIL", "TRIA3", "TYPE_MAILLE").i, 3);
    EXPECT_EQ(ask("NBNO_TYPMAIL", "HEXA20", "TYPE_MAILLE").i, 20);
    EXPECT_EQ(ask("QUESTION_X", "HEXA20", "TYPE_MAILLE").ier, 1);
    EXPECT_FATAL_KEY(ask("QUESTION_X", "HEXA99", "TYPE_MAILLE"), "UTILITAI_70");
}

TEST_F(Questions, Mesh) {
    struct Row { std::string_view q; Int i; std::string k; };
    const Row rows[] = {
        {"NB_MA_MAILLA", 3, ""}, {"NB_SM_MAILLA", 0, ""},   {"NB_NO_MAILLA", 8, ""},  {"NB_NL_MAILLA", 0, ""},
        {"PARALLEL_MESH", 0, "NON"}, {"NB_NO_SS_MAX", 0, ""}, {"Z_CST", 0, "OUI"}, {"Z_ZERO", 0, "OUI"},
        {"DIM_GEOM", 2, "???"},  {"DIM_GEOM_B", 3, "???"},  {"NB_NO_MA_MAX", 8, ""},  {"EXI_SEG2", 0, "OUI"},
        {"EXI_QUAD4", 0, "NON"}, {"EXI_POI1", 0, "NON"}, {"EXI_HEXA8", 0, "OUI"}, {"ONLY_SEG2", 0, "NON"},
    };
    for (const Row& r : rows) {
        const Ans a = ask(r.q, "MAQ", "MAILLAGE");
        EXPECT_EQ(a.i, r.i) << r.q;
        EXPECT_EQ(a.k, r.k) << r.q;
    }
    EXPECT_EQ(ask("Z_ZERO", "MA3", "MAILLAGE").k, "NON");
    EXPECT_EQ(ask("Z_QUASI_ZERO", "MA3", "MAILLAGE").k, "OUI");
    EXPECT_EQ(ask("Z_QUASI_ZERO", "MAZ", "MAILLAGE").k, "NON");
    EXPECT_EQ(ask("Z_CST", "MAZ", "MAILLAGE").k, "NON");
    EXPECT_EQ(ask("DIM_GEOM", "MAZ", "MAILLAGE").i, 3);
    // A cell type absent from the catalogue, and any other question, are
    // assertions whatever the stop mode.
    EXPECT_KERNEL_ASSERT(ask("EXI_TETRA10", "MAQ", "MAILLAGE"), "typv .gt. 0");
    EXPECT_KERNEL_ASSERT(ask("QUESTION_X", "MAQ", "MAILLAGE"), ".false.");
    // A mesh without cells.
    vec_i("MAV     .DIME", {0, 0, 0, 0, 0, 3});
    EXPECT_EQ(ask("ONLY_SEG2", "MAV", "MAILLAGE").k, "OUI");
    EXPECT_EQ(ask("NB_NO_MA_MAX", "MAV", "MAILLAGE").i, 0);
    jedetr("MAV     .DIME");
    vec_k24("MAP                ._TCO", {"MAILLAGE_P"});
    vec_i("MAP     .DIME", {0, 0, 0, 0, 0, 3});
    EXPECT_EQ(ask("PARALLEL_MESH", "MAP", "MAILLAGE").k, "OUI");
    detrsd(" ", "MAP ");
}

TEST_F(Questions, ModelAndLigrel) {
    EXPECT_EQ(ask("NOM_LIGREL", "MOQ", "MODELE").k, "MOQ     .MODELE");
    EXPECT_EQ(ask("NOM_MAILLA", "MOQ", "MODELE").k, "MAQ");
    EXPECT_EQ(ask("NB_NO_MAILLA", "MOQ", "MODELE").i, 8);
    EXPECT_EQ(ask("Z_CST", "MOQ", "MODELE").k, "OUI");
    EXPECT_EQ(ask("Z_CST", "MO20", "MODELE").k, "NON");
    EXPECT_EQ(ask("PHENOMENE", "MOQ", "MODELE").k, "MECANIQUE");
    EXPECT_EQ(ask("DIM_GEOM", "MOQ", "MODELE").i, 123);
    EXPECT_EQ(ask("DIM_GEOM", "MO20", "MODELE").i, 3);
    EXPECT_EQ(ask("MODELISATION", "MOV", "MODELE").k, "#AUCUNE");
    EXPECT_EQ(ask("MODELISATION", "MO20", "MODELE").k, "3D");
    EXPECT_EQ(ask("ELEM_VOLU_QUAD", "MO20", "MODELE").k, "MEL");
    EXPECT_EQ(ask("EXI_THM", "MO20", "MODELE").k, "OUI_P");
    EXPECT_EQ(ask("EXI_HHO_LINE", "MOQ", "MODELE").k, "OUI");
    EXPECT_EQ(ask("EXI_HHO_LINE", "MO20", "MODELE").k, "NON");
    EXPECT_EQ(ask("EXI_POUTRE", "MOQ", "MODELE").k, "OUI");
    EXPECT_EQ(ask("EXI_RDM", "MO20", "MODELE").k, "NON");
    EXPECT_EQ(ask("EXI_C_PLAN", "MOQ", "MODELE").k, "OUI");
    EXPECT_EQ(ask("EXI_ELTVOL", "MOQ", "MODELE").k, "OUI");
    EXPECT_EQ(ask("EXI_XFEM", "MOQ", "MODELE").k, "NON");
    EXPECT_EQ(ask("EXI_ELEM", "MOV", "MODELE").k, "NON");
    EXPECT_EQ(ask("AXIS", "MOV", "MODELE").k, "NON");
    EXPECT_EQ(ask("NB_FISS_XFEM", "MOQ", "MODELE").i, 0);
    EXPECT_EQ(ask("PRE_COND_XFEM", "MOQ", "MODELE").k, "NON");
    EXPECT_EQ(ask("BESOIN_MATER", "MOQ", "MODELE").k, "NON");
    EXPECT_EQ(ask("CALC_RIGI", "MOQ", "MODELE").k, "OUI");
    // Unknown question of the model: code 1 and the dispatcher's initial text.
    Ans a = ask("QUESTION_X", "MOQ", "MODELE");
    EXPECT_EQ(a.ier, 1);
    EXPECT_EQ(a.k, "????????");
    EXPECT_KERNEL_ASSERT(ask("EXI_INCONNU", "MOQ", "MODELE"), ".false.");

    const std::string l = "MOQ     .MODELE";
    EXPECT_EQ(ask("NB_GREL", l, "LIGREL").i, 3);
    EXPECT_EQ(ask("NB_MA_SUP", l, "LIGREL").i, 0);
    EXPECT_EQ(ask("NB_NO_SUP", l, "LIGREL").i, 0);
    EXPECT_EQ(ask("LINE_QUAD", l, "LIGREL").k, "LINE");
    EXPECT_EQ(ask("LINE_QUAD", "MO20    .MODELE", "LIGREL").k, "LINE_QUAD");
    EXPECT_EQ(ask("BESOIN_VOISIN", l, "LIGREL").k, "NON");
    EXPECT_EQ(ask("NB_SS_ACTI", l, "LIGREL").i, 0);
    EXPECT_EQ(ask("AXIS", l, "LIGREL").k, "NON");
    // A LIGREL whose .LIEL exists with no group answers AXIS "OUI".
    coll_i("MOE     .MODELE    .LIEL", {});
    vec_k8("MOE     .MODELE    .LGRF", {"MAQ", "", "", ""});
    vec_i("MOE     .MODELE    .NBNO", {0});
    set_docu("MOE     .MODELE    .LGRF", "XXXX");
    EXPECT_EQ(ask("AXIS", "MOE     .MODELE", "LIGREL").k, "OUI");
    testing::internal::CaptureStdout();
    a = ask("PHENOMENE", "MOE     .MODELE", "LIGREL");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(a.ier, 1);
    detrsd("LIGREL", "MOE     .MODELE");
    // Not a LIGREL at all.
    EXPECT_KERNEL_ASSERT(ask("NB_GREL", "NOT_A_LIGREL", "LIGREL"), "iexi .eq. 1");
}

TEST_F(Questions, SuperCellsAndMacroElements) {
    make_mesh("MAS", 0.0, 1.0);
    {
        JvSpan<Int> dime;
        jeveuo("MAS     .DIME", "E", dime);
        dime(4) = 1;
    }
    vec_k8("MAS     .NOMACR", {"MEL1"});
    coll_i("MAS     .SUPMAIL", {{1, 2, 3, 4, 5}});
    make_model("MOS", "MAS", {"MECA_DPTR3"});
    vec_i("MOS     .MODELE    .SSSA", {1, 1, 1, 0});
    vec_k8("MEL1    .REFM", {"MOQ", "MAQ", "", "", "", "", "", "", ""});
    EXPECT_EQ(ask("NB_NO_SS_MAX", "MOS", "MODELE").i, 5);
    EXPECT_EQ(ask("NB_SS_ACTI", "MOS", "MODELE").i, 1);
    EXPECT_EQ(ask("NB_SM_MAILLA", "MOS", "MODELE").i, 1);
    EXPECT_EQ(ask("DIM_GEOM", "MOS", "MODELE").i, 123);
    EXPECT_EQ(ask("EXI_AMOR", "MOS", "MODELE").k, "NON");
    vec_r("MEL1    .MAEL_AMOR_VALE", {1.0});
    EXPECT_EQ(ask("EXI_AMOR", "MOS", "MODELE").k, "OUI");
    // Elementary matrices count the active super-cells only when they take part.
    vec_k24("MES                .RERR", {"MOS", "RIGI_MECA", "NON"});
    EXPECT_EQ(ask("NB_SS_ACTI", "MES", "MATR_ELEM").i, 0);
    JvSpan<K24> rerr;
    jeveuo("MES                .RERR", "E", rerr);
    rerr(3) = K24("OUI_SOUS_STRUC");
    EXPECT_EQ(ask("NB_SS_ACTI", "MES", "MATR_ELEM").i, 1);
    for (std::string_view n : {"MES ", "MEL1 ", "MOS ", "MAS "}) detrsd(" ", n);
}

TEST_F(Questions, NamesOfTheWrongKind) {
    // Handlers that test their key object answer with the error code ...
    const std::pair<std::string_view, std::string_view> coded[] = {
        {"CHAMP", "MAQ"},       {"CARTE", "MAQ"},       {"CHAM_ELEM", "MAQ"}, {"CHAM_NO_S", "MAQ"},
        {"CHAM_ELEM_S", "MAQ"}, {"RESUELEM", "MAQ"},    {"RESU_DYNA", "MAQ"}, {"CHARGE", "MAQ"},
        {"CARA_ELEM", "MAQ"},
    };
    for (const auto& [type, name] : coded) {
        const Ans a = ask("NOM_MAILLA", name, type);
        EXPECT_EQ(a.ier, 1) << type;
    }
    EXPECT_FATAL_KEY(dismoi("NOM_MAILLA", "MAQ", "CHAMP"), "DVP_1");
    // ... the others stop on the object they read, with the store's message.
    EXPECT_FATAL_KEY(ask("NB_NO_MAILLA", "MOQ", "MAILLAGE"), "JEVEUX_26");
    EXPECT_FATAL_KEY(ask("NB_EQUA", "MAQ", "MATR_ASSE"), "JEVEUX_26");
    EXPECT_FATAL_KEY(ask("NB_EQUA", "MAQ", "NUME_EQUA"), "JEVEUX_26");
    EXPECT_FATAL_KEY(ask("NOM_MODELE", "MAQ", "MATR_ELEM"), "JEVEUX_26");
    EXPECT_KERNEL_ASSERT(ask("NB_GREL", "MAQ", "LIGREL"), "iexi .eq. 1");
    EXPECT_KERNEL_ASSERT(ask("NB_NO_MAX", "MAQ", "CATALOGUE"), "nomobz .eq. '&'");
}

TEST_F(Questions, LateCellsOfAModel) {
    const std::string l = "MOZ     .MODELE    ";
    vec_k8(l + ".LGRF", {"MAQ", "", "", ""});
    set_docu(l + ".LGRF", "MECA");
    vec_i(l + ".NBNO", {1});
    coll_i(l + ".LIEL", {{-1, te_number("MECA_DPTR3")}}, true);
    EXPECT_FATAL_KEY(ask("Z_CST", "MOZ", "MODELE"), "UTILITAI_71");
    // The end of a failed command destroys its temporary objects.
    jedetr("&&DISMZC.TRAV.NOEUDS");
    coll_i(l + ".NEMA", {{1, -1, 3, cell_number("TRIA3")}});
    EXPECT_FATAL_KEY(ask("Z_CST", "MOZ", "MODELE"), "UTILITAI_72");
    jedetr("&&DISMZC.TRAV.NOEUDS");
    jedetr(l + ".NEMA");
    coll_i(l + ".NEMA", {{1, 2, 3, cell_number("TRIA3")}});
    EXPECT_EQ(ask("Z_CST", "MOZ", "MODELE").k, "OUI");
    EXPECT_EQ(ask("NB_MA_SUP", l, "LIGREL").i, 1);
    EXPECT_EQ(ask("NB_NO_SUP", l, "LIGREL").i, 1);
    // The work vector of the question does not outlive it.
    EXPECT_TRUE(objects_with_prefix("&&DISMZC").empty());
    detrsd("MODELE", "MOZ");
}
