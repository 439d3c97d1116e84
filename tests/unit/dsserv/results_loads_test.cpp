// Questions on result containers, dynamic results and interfaces, loads,
// material fields, element characteristics, cracks, behaviour maps and
// static macro-elements.
#include "ds_fixture.h"
#include "machine_constants.h"

using namespace dst;

namespace {

// A text collection of numbered members of one length.
void coll_k(const std::string& name, int width, const std::vector<std::vector<std::string_view>>& members) {
    const Int n = static_cast<Int>(members.size());
    jecrec(name, "G V K" + std::to_string(width), "NU", "DISPERSE", "VARIABLE", n);
    for (Int k = 1; k <= n; ++k) {
        const auto& m = members[static_cast<std::size_t>(k - 1)];
        jecroc(jexnum(name, k));
        jeecra(jexnum(name, k), "LONMAX", static_cast<Int>(m.size()));
        void* p = nullptr;
        jeveuoc(jexnum(name, k), "E", p);
        for (std::size_t i = 0; i < m.size(); ++i)
            fassign(TextOut(static_cast<char*>(p) + i * static_cast<std::size_t>(width), static_cast<std::size_t>(width)),
                    m[i]);
    }
}

// Result container "RES": symbolic names DEPL and SIEF_ELGA, three storage
// indices, the parameters of the tests.
void make_result() {
    const std::string r = "RES                ";
    repertory(r + ".DESC", 16, {"DEPL", "SIEF_ELGA"});
    set_docu(r + ".DESC", "EVEL");
    vec_i(r + ".ORDR", {1, 2, 3});
    coll_k(r + ".TACH", 24, {{"", "RES     .001.000001", ""}, {"", "", ""}});
    repertory(r + ".NOVA", 16, {"NUME_ORDRE", "MODELE", "CARAELEM", "CHAMPMAT", "TYPE_MODE", "FACT_PARTICI_DX"});
    coll_k(r + ".TAVA", 8, {{".RSPI", "1", "1", "ACCES"}, {".RSP8", "1", "3", "PARA"}, {".RSP8", "2", "3", "PARA"},
                            {".RSP8", "3", "3", "PARA"}, {".RS16", "1", "1", "PARA"}, {".RSPR", "1", "1", "PARA"}});
    vec_i(r + ".RSPI", {1, 2, 3});
    vec_k8(r + ".RSP8", {"MO1", "", "CM1", "MO1", "", "CM2", "", "", ""});
    vec_k16(r + ".RS16", {"MODE_STAT", "MODE_DYN", "MODE_DYNX"});
    vec_r(r + ".RSPR", {0.0, 0.0, 0.0});
}

}  // namespace

class Others : public StoreTest<Others> {
public:
    void make_once() {
        make_mesh("MAR", 0.0, 0.0);
        make_model("MOR", "MAR", {"MECA_HEXA8", "MECA_DPTR3"});
        make_nume_equa("NUR", "MAR", {0, 0}, "MOR");
        make_cham_no("CNR", "NUR", {1.0, 2.0});
        make_cham_no("RES     .001.000001", "NUR", {3.0, 4.0});
        make_result();
    }
};

TEST_F(Others, ResultContainer) {
    EXPECT_EQ(ask("TYPE_RESU", "RES", "RESULTAT").k, "EVOL_ELAS");
    EXPECT_EQ(ask("TYPE_RESU", "CNR", "RESULTAT").k, "CHAMP");
    EXPECT_EQ(ask("MODELE", "RES", "RESULTAT").k, "MO1");
    EXPECT_EQ(ask("CARA_ELEM", "RES", "RESULTAT").k, "#AUCUN");
    EXPECT_EQ(ask("CHAM_MATER", "RES", "RESULTAT").k, "#PLUSIEURS");
    EXPECT_EQ(ask("NOM_MAILLA", "RES", "RESULTAT").k, "MAR");
    EXPECT_EQ(ask("NB_CHAMP_MAX", "RES", "RESULTAT").i, 3);
    EXPECT_EQ(ask("NB_CHAMP_UTI", "RES", "RESULTAT").i, 3);
    EXPECT_EQ(ask("NB_CHAMP_UTI", "CNR", "RESULTAT").i, 1);
    Ans a = ask("NB_MODES_TOT", "RES", "RESULTAT");
    EXPECT_EQ(a.i, 3);
    EXPECT_EQ(a.k, "NON");
    EXPECT_EQ(ask("NB_MODES_STA", "RES", "RESULTAT").i, 1);
    EXPECT_EQ(ask("NB_MODES_DYN", "RES", "RESULTAT").i, 1);
    EXPECT_EQ(ask("QUESTION_X", "RES", "RESULTAT").ier, 1);
    set_docu("RES                .DESC", "XXXX");
    EXPECT_FATAL_KEY(ask("TYPE_RESU", "RES", "RESULTAT"), "UTILITAI_68");
    set_docu("RES                .DESC", "EVEL");
    // Every dynamic question on a structure without .REFD is unanswered.
    for (std::string_view q : {"NUME_DDL", "CORR_STAT", "REF_RIGI_PREM", "TYPE_BASE"}) {
        a = ask(q, "RES", "RESU_DYNA");
        EXPECT_EQ(a.ier, 1) << q;
        EXPECT_EQ(a.i, 0) << q;
        EXPECT_EQ(a.k, "") << q;
    }
    Int iret = 0;
    exisd("RESULTAT", "RES", iret);
    EXPECT_EQ(iret, 1);
}

TEST_F(Others, DynamicResultAndInterface) {
    const std::string d = "DYN                ";
    coll_k(d + ".REFD", 24, {{"DYNAMIQUE", "NU1", "R1", "M1", "A1"}, {"DYNAMIQUE", "NU2", "R2", "M2", "A2"},
                             {"INTERF_DYNA", "NU1", "INTF", "", ""}});
    vec_i(d + ".INDI", {5, 10, 20});
    vec_i(d + ".DESC", {0, 0, 0, 0, 1, 0});
    vec_i(d + ".ORDR", {1, 2, 3, 4});
    Ans a = ask("REF_RIGI_NOMB", "DYN", "RESU_DYNA");
    EXPECT_EQ(a.i, 2);
    EXPECT_EQ(a.k, "");
    a = ask("REF_INTD_PREM", "DYN", "RESU_DYNA");
    EXPECT_EQ(a.i, 3);
    EXPECT_EQ(a.k, "INTF");
    a = ask("REF_MASS_DERN", "DYN", "RESU_DYNA");
    EXPECT_EQ(a.i, 2);
    EXPECT_EQ(a.k, "M2");
    EXPECT_EQ(ask("REF_MASS_0003", "DYN", "RESU_DYNA").ier, 1);
    EXPECT_EQ(ask("REF_AMOR_0002", "DYN", "RESU_DYNA").k, "A2");
    EXPECT_EQ(ask("REF_XXXX_PREM", "DYN", "RESU_DYNA").ier, 1);
    EXPECT_EQ(ask("REF_RIGI_ABCD", "DYN", "RESU_DYNA").ier, 1);
    EXPECT_EQ(ask("NUME_CHAM_ABCDEFGH", "DYN", "RESU_DYNA").ier, 1);
    EXPECT_EQ(ask("NUME_CHAM_00000007", "DYN", "RESU_DYNA").k, "NU2");
    a = ask("NUME_DDL", "DYN", "RESU_DYNA");
    EXPECT_EQ(a.k, "NU1");
    EXPECT_EQ(a.i, 2);
    EXPECT_EQ(ask("NB_CHAMPS", "DYN", "RESU_DYNA").i, 4);
    EXPECT_EQ(ask("CORR_STAT", "DYN", "RESU_DYNA").k, "OUI");
    EXPECT_EQ(ask("MULT_APPUI", "DYN", "RESU_DYNA").k, "NON");
    EXPECT_EQ(ask("TYPE_BASE", "DYN", "RESU_DYNA").k, "RITZ");
    JvSpan<Int> indi;
    jeveuo(d + ".INDI", "E", indi);
    indi(2) = 6;
    indi(3) = 6;
    EXPECT_EQ(ask("NUME_CHAM_00000007", "DYN", "RESU_DYNA").ier, 1);
    indi(1) = -1;
    EXPECT_EQ(ask("NUME_CHAM_00000007", "DYN", "RESU_DYNA").k, "NU1");

    vec_k24("INTF    .IDC_REFE", {"MAR", "NUR", "CYC"});
    vec_i("INTF    .IDC_DESC", {0, 1, 4, 1});
    EXPECT_EQ(ask("NOM_MAILLA", "INTF", "INTERF_DYNA").k, "MAR");
    EXPECT_EQ(ask("NOM_NUME_DDL", "INTF", "INTERF_DYNA").k, "NUR");
    EXPECT_EQ(ask("NOM_MODE_CYCL", "INTF", "INTERF_DYNA").k, "CYC");
    EXPECT_EQ(ask("NB_EC", "INTF", "INTERF_DYNA").i, 1);
    EXPECT_EQ(ask("NB_CMP_MAX", "INTF", "INTERF_DYNA").i, 4);
    EXPECT_EQ(ask("NUM_GD", "INTF", "INTERF_DYNA").i, 1);
    EXPECT_EQ(ask("QUESTION_X", "INTF", "INTERF_DYNA").ier, 1);

    // Two members, the second an interface with a cyclic mode.
    const std::string e = "DYC                ";
    coll_k(e + ".REFD", 24, {{"DYNAMIQUE", "NU1", "R1", "M1", "A1"}, {"INTERF_DYNA", "NU1", "INTF", "", ""}});
    vec_i(e + ".INDI", {-1, 5});
    EXPECT_EQ(ask("TYPE_BASE", "DYC", "RESU_DYNA").k, "CYCLIQUE");
    detrsd(" ", "DYC ");
    detrsd(" ", "DYN ");
    detrsd(" ", "INTF ");
}

TEST_F(Others, Loads) {
    vec_k8("CHM     .TYPE", {"MECA_RE"});
    vec_k8("CHM     .CHME.MODEL.NOMO", {"MOR"});
    EXPECT_EQ(ask("PHENOMENE", "CHM", "CHARGE").k, "MECANIQUE");
    EXPECT_EQ(ask("NOM_MODELE", "CHM", "CHARGE").k, "MOR");
    EXPECT_EQ(ask("TYPE_CHARGE", "CHM", "CHARGE").k, "MECA_RE");
    EXPECT_EQ(ask("NOM_MAILLA", "CHM", "CHARGE").k, "MAR");
    EXPECT_EQ(ask("NOM_LIGREL", "CHM", "CHARGE").k, "CHM     .CHME.LIGRE");
    vec_k8("CIN                .AFCK", {"CIME_RE", "MOR"});
    EXPECT_EQ(ask("NOM_LIGREL", "CIN", "CHARGE").k, "CIN     .CIME.LIGRE");
    EXPECT_EQ(ask("NOM_MODELE", "CIN", "CHARGE").k, "MOR");
    EXPECT_EQ(ask("PHENOMENE", "CIN", "CHARGE").k, "MECANIQUE");
    // Both objects: nothing is answered.
    vec_k8("CHM                .AFCK", {"CIME_RE", "MOR"});
    EXPECT_EQ(ask("TYPE_CHARGE", "CHM", "CHARGE").ier, 1);
    vec_k8("CHX     .TYPE", {"XXXX"});
    EXPECT_FATAL_KEY(ask("TYPE_CHARGE", "CHX", "CHARGE"), "UTILITAI_52");
    for (std::string_view n : {"CHM ", "CIN ", "CHX "}) detrsd(" ", n);
}

TEST_F(Others, MaterialField) {
    const std::string cm = "CMT     .CHAMP_MAT ";
    vec_i(cm + ".DESC", {gd_number("DEPL_R"), 2, 2});
    {
        JvSpan<K8> v;
        wkvect(cm + ".VALE", "G V K8", 60, v);
        v(1) = K8("MAT1");
        v(31) = K8("TREF=>");
        v(32) = K8("MAT2");
    }
    vec_k8(cm + ".NOMA", {"MAR"});
    {
        JvSpan<K32> rc;
        wkvect("MAT1    .MATERIAU.NOMRC", "G V K32", 2, rc);
        rc(1) = K32("ELAS_ORTH_FO");
        rc(2) = K32("THER");
    }
    vec_k16("MAT1    .CPT.000001.VALK", {"RHO", "E", "FONCE"});
    vec_r("MAT1    .CPT.000001.VALR", {7800.0});
    vec_r("MAT1    .CPT.000001.VALC", {0.0});
    jeecra("MAT1    .CPT.000001.VALC", "LONUTI", 0);
    vec_k16("MAT1    .CPT.000002.VALK", {"AMOR_ALPHA", "LAMBDA", "FONCT"});
    vec_r("MAT1    .CPT.000002.VALR", {0.1});
    vec_r("MAT1    .CPT.000002.VALC", {0.0});
    jeecra("MAT1    .CPT.000002.VALC", "LONUTI", 0);
    vec_k24("FONCE              .PROL", {"FONCTION", "LIN LIN", "TEMP", "", "", "", ""});
    vec_k24("FONCT              .PROL", {"NAPPE", "LIN LIN", "TEMP", "", "", "", "INST"});
    const struct { std::string_view q; std::string k; } rows[] = {
        {"NOM_MAILLA", "MAR"},   {"EXI_ANISO", "NON"},     {"EXI_AMOR_ALPHA", "OUI"}, {"EXI_AMOR_BETA", "NON"},
        {"THER_F_INST", "OUI"},  {"ELAS_FO", "OUI"},       {"NU_FO", "NON"},          {"EXI_VARC", "NON"},
    };
    for (const auto& r : rows) EXPECT_EQ(ask(r.q, "CMT", "CHAM_MATER").k, r.k) << r.q;
    Ans a = ask("ELAS_F_TEMP", "CMT", "CHAM_MATER");
    EXPECT_EQ(a.i, -99999);
    EXPECT_EQ(a.k, "???");
    vec_k8("CMT     .CVRCVARC", {"TEMP"});
    vec_i("CMT     .TEMP    .2.DESC", {1, 2, 2});
    vec_k16("CMT     .TEMP    .2.VALE", {"TEMP", "CHAMP", "TEMP", "EVOL"});
    EXPECT_EQ(ask("VARC_F_INST", "CMT", "CHAM_MATER").k, "OUI");
    EXPECT_EQ(ask("EXI_VARC", "CMT", "CHAM_MATER").k, "OUI");
    for (std::string_view n : {"CMT ", "MAT1 ", "FONCE ", "FONCT "}) detrsd(" ", n);
}

namespace {

// Behaviour map on mesh MAR (3 cells): values RELCOM, DEFORM, INCELA.
void make_behaviour_map(const std::string& name, const std::vector<MapZone>& zones) {
    make_map(name, "MAR", "COMPOR", zones);
}

}  // namespace

// The behaviours of a map are read cell by cell from the zone that applies to
// each cell: a later zone replaces an earlier one on the cells both cover,
// zones on late cells count for nothing, and INCELA is found by its rank
// among the zone's components.
TEST_F(Others, BehaviourMapsElasticOrIncremental) {
    const std::vector<std::string_view> elas{"ELAS", "PETIT", "COMP_ELAS"}, incr{"VMIS_ISOT_LINE", "PETIT", "COMP_INCR"};
    struct Case {
        const char* what;
        std::vector<MapZone> zones;
        const char* answer;
        Int ier;
    };
    const std::vector<Case> cases{
        {"incremental over elastic on every cell", {{1, 0b1110, {}, elas}, {1, 0b1110, {}, incr}}, "INCR", 0},
        {"elastic over incremental on every cell", {{1, 0b1110, {}, incr}, {1, 0b1110, {}, elas}}, "ELAS", 0},
        {"elastic everywhere", {{1, 0b1110, {}, elas}, {1, 0b1110, {}, elas}}, "ELAS", 0},
        {"incremental on cell 2 only", {{1, 0b1110, {}, elas}, {3, 0b1110, {}, incr, {2}}}, "MIXTE", 0},
        {"incremental on late cells", {{1, 0b1110, {}, elas}, {-1, 0b1110, {}, incr}}, "ELAS", 0},
        {"only late cells", {{-1, 0b1110, {}, incr}}, "", 1},
        // RELCOM and INCELA present: INCELA is the zone's second value; the
        // third slot (INCELA's place in the quantity) is not a value of it.
        {"INCELA by rank", {{1, 0b1010, {}, {"VMIS_ISOT_LINE", "COMP_INCR", "COMP_ELAS"}}}, "INCR", 0},
        {"no RELCOM", {{1, 0b1100, {}, {"PETIT", "COMP_INCR"}}}, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make_behaviour_map("COMPM", c.zones);
        const Ans a = ask("ELAS_INCR", "COMPM", "CARTE_COMPOR");
        EXPECT_EQ(a.k, c.answer);
        EXPECT_EQ(a.ier, c.ier);
        // The work fields and the expanded pointers are gone.
        EXPECT_TRUE(objects_with_prefix("&&DISMCO").empty());
        EXPECT_TRUE(objects_with_prefix("&&GVERLC").empty());
        EXPECT_TRUE(objects_with_prefix("COMPM              .PTMA").empty());
    }
    detrsd("CARTE", "COMPM");
}

TEST_F(Others, CharacteristicsCracksMapsMacroElements) {
    vec_k8("CAR     .CARORIEN  .NOMA", {"MAR"});
    vec_i("CAR     .CARORIEN  .DESC", {gd_number("DEPL_R"), 1, 0});
    EXPECT_EQ(ask("NOM_MAILLA", "CAR", "CARA_ELEM").k, "MAR");
    EXPECT_EQ(ask("NOM_MODELE", "CAR", "CARA_ELEM").ier, 1);
    EXPECT_EQ(ask("EXI_AMOR", "CAR", "CARA_ELEM").k, "NON");
    vec_r("CAR     .CARDISCA  .VALE", {0.0, 2.0});
    EXPECT_EQ(ask("EXI_AMOR", "CAR", "CARA_ELEM").k, "OUI");
    EXPECT_EQ(ask("NOM_MAILLA", "CAX", "CARA_ELEM").ier, 1);

    vec_k16("FIS     .INFO", {"COUPE", "LSN", "OUVERT"});
    vec_k8("FIS     .MAILLAGE", {"MAR"});
    vec_i("FIS     .FONDMULT", {1, 2, 3, 4});
    vec_r("FIS     .FONDFISS", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(ask("NB_POINT_FOND", "FIS", "FISS_XFEM").i, 2);
    EXPECT_EQ(ask("NB_FOND", "FIS", "FISS_XFEM").i, 2);
    Ans a = ask("TYPE_FOND", "FIS", "FISS_XFEM");
    EXPECT_EQ(a.k, "OUVERT");
    EXPECT_EQ(a.i, 99999);
    EXPECT_EQ(ask("NOM_MAILLA", "FIS", "FISS_XFEM").k, "MAR");
    vec_k24("FF      .INFO", {"NON", "COLLEE", "OUVERT", "MAR"});
    EXPECT_EQ(ask("CONFIG_INIT", "FF", "FOND_FISS").k, "COLLEE");
    EXPECT_EQ(ask("NOM_MAILLA", "FF", "FOND_FISS").k, "MAR");
    EXPECT_EQ(ask("QUESTION_X", "FF", "FOND_FISS").ier, 1);

    make_behaviour_map("COMPE", {{1, 0b1110, {}, {"ELAS", "PETIT", "COMP_ELAS"}}});
    EXPECT_KERNEL_ASSERT(ask("AUTRE", "COMPE", "CARTE_COMPOR"), "questi(1:9) .eq. 'ELAS_INCR'");

    vec_k8("MEL     .REFM", {"MOR", "MAR", "", "", "NUR", "", "", "", "PROJ"});
    EXPECT_EQ(ask("NOM_MODELE", "MEL", "MACR_ELEM_STAT").k, "MOR");
    EXPECT_EQ(ask("NOM_PROJ_MESU", "MEL", "MACR_ELEM_STAT").k, "PROJ");
    EXPECT_EQ(ask("DIM_GEOM", "MEL", "MACR_ELEM_STAT").i, 23);
    EXPECT_EQ(ask("EXI_AMOR", "MEL", "MACR_ELEM_STAT").k, "NON");
    for (std::string_view n : {"CAR ", "FIS ", "FF ", "COMPE ", "MEL "}) detrsd(" ", n);
}

TEST_F(Others, TablesAreDestroyedAndCopiedWithTheirColumns) {
    // The mesh's tables are copied under the copy's name, and destroyed with it.
    copisd("L_TABLE", "G", "MAR", "MAT");
    JvSpan<K24> ltns;
    jeveuo("MAR                .LTNS", "L", ltns);
    const std::string src(ltns(1).view().substr(0, 19));
    jeveuo("MAT                .LTNS", "L", ltns);
    const std::string t(ltns(1).view().substr(0, 19));
    EXPECT_EQ(t.substr(0, 8), "MAT     ");
    EXPECT_EQ(t.substr(8), src.substr(8));
    EXPECT_TRUE(idenob(src + ".TBNP", t + ".TBNP"));
    JvSpan<K24> lps, lpt;
    jeveuo(src + ".TBLP", "L", lps);
    jeveuo(t + ".TBLP", "L", lpt);
    EXPECT_EQ(lpt(3).view().substr(0, 19), t);
    EXPECT_TRUE(idenob(lps(3), lpt(3)));
    EXPECT_EQ(ask("Z_CST", "MAR", "MAILLAGE").k, "OUI");
    detrsd("L_TABLE", "MAT");
    EXPECT_TRUE(objects_with_prefix(t.substr(0, 17)).empty());
    EXPECT_TRUE(objects_with_prefix("MAT ").empty());
    // A list of tables without .LTNS leaves .LTNT.
    vec_k16("LTX                .LTNT", {"X"});
    detrsd("L_TABLE", "LTX");
    EXPECT_FALSE(objects_with_prefix("LTX").empty());
    detrsd(" ", "LTX");
    EXPECT_FATAL_KEY(copisd("TABLE", "G", "ABSENT", "ABSENT2"), "UTILITAI_40");
    // Tables whose rows name cell fields: the fields go with the table.
    make_cham_elem("CET", "MOR     .MODELE", {1.0});
    const std::string tc = "TCO                ";
    vec_i(tc + ".TBNP", {3, 1});
    vec_i(tc + ".TBBA", {0});
    vec_k24(tc + ".TBLP", {"NOM_OBJET", "K16", tc + ".C1", tc + ".L1", "TYPE_OBJET", "K16", tc + ".C2", tc + ".L2",
                          "NOM_SD", "K24", tc + ".C3", tc + ".L3"});
    vec_k16(tc + ".C1", {"X"});
    vec_k16(tc + ".C2", {"CHAM_ELEM"});
    vec_k24(tc + ".C3", {"CET"});
    for (std::string_view l : {".L1", ".L2", ".L3"}) vec_i(tc + std::string(l), {1});
    detrsd("TABLE_CONTAINER", "TCO");
    EXPECT_TRUE(objects_with_prefix("TCO").empty());
    EXPECT_TRUE(objects_with_prefix("CET").empty());
}

TEST_F(Others, ResultCopyCopiesItsFields) {
    copisd("RESULTAT", "V", "RES", "RESC");
    for (std::string_view s : {".ORDR", ".RSP8", ".RS16", ".NOVA", ".DESC"})
        EXPECT_TRUE(idenob("RES                " + std::string(s), "RESC               " + std::string(s))) << s;
    JvSpan<K24> f;
    jeveuo(jexnum("RESC               .TACH", 1), "L", f);
    EXPECT_EQ(f(2).trimmed(), "RESC    .001.000001");
    EXPECT_TRUE(idenob("RES     .001.000001.VALE", "RESC    .001.000001.VALE"));
    EXPECT_EQ(ask("TYPE_RESU", "RESC", "RESULTAT").k, "EVOL_ELAS");
    EXPECT_EQ(ask("MODELE", "RESC", "RESULTAT").k, "MO1");
    // Destroying the result leaves its fields.
    detrsd("RESULTAT", "RESC");
    Int iret = 0;
    exisd("CHAM_NO", "RESC    .001.000001", iret);
    EXPECT_EQ(iret, 1);
    EXPECT_TRUE(objects_with_prefix("RESC               .").empty());
    detrsd("CHAM_NO", "RESC    .001.000001");
}

TEST_F(Others, MapParametersAndGeneralisedVectors) {
    // A map of function names: PARA_* answer "OUI" for a parameter of one of
    // them, blanks otherwise; a map of reals answers blanks.
    vec_k24("FTEMP              .PROL", {"FONCTION", "LIN LIN", "TEMP", "", "", "", ""});
    vec_k24("FINST              .PROL", {"NAPPE", "LIN LIN", "X", "", "", "", "INSTANT"});
    const std::string m = "MAPF               ";
    vec_k8(m + ".NOMA", {"MAR"});
    vec_i(m + ".DESC", {gd_number("DEPL_R"), 1, 1});
    set_docu(m + ".DESC", "CART");
    vec_k8(m + ".VALE", {"", "FTEMP", "FINST", "ABSENT"});
    EXPECT_EQ(ask("PARA_TEMP", "MAPF", "CARTE").k, "OUI");
    EXPECT_EQ(ask("PARA_INST", "MAPF", "CARTE").k, "OUI");
    EXPECT_EQ(ask("PARA_VITE", "MAPF", "CARTE").k, "");
    EXPECT_EQ(ask("TYPE_SUPERVIS", "MAPF", "CARTE").k, "CART_DEPL_R");
    EXPECT_EQ(ask("NOM_MAILLA", "MAPF", "CHAMP").k, "MAR");
    const std::string r = "MAPR               ";
    vec_k8(r + ".NOMA", {"MAR"});
    vec_i(r + ".DESC", {gd_number("DEPL_R"), 1, 1});
    vec_r(r + ".VALE", {1.0});
    EXPECT_EQ(ask("PARA_TEMP", "MAPR", "CARTE").k, "");
    EXPECT_EQ(ask("NOM_MAILLA", "NOMAP", "CARTE").ier, 1);

    // Generalised vector on a numbering with .NEQU, then without.
    const std::string g = "VGE                ";
    vec_i(g + ".DESC", {gd_number("DEPL_R")});
    set_docu(g + ".DESC", "VGEN");
    vec_k24(g + ".REFE", {"BASEMODALE", "NUR"});
    vec_r(g + ".VALE", {1.0, 2.0, 3.0});
    EXPECT_EQ(ask("TYPE_CHAMP", "VGE", "CHAMP").k, "VGEN");
    EXPECT_EQ(ask("NB_EQUA", "VGE", "CHAMP").i, 3);
    EXPECT_EQ(ask("NOM_MAILLA", "VGE", "CHAMP").k, "BASEMODA");
    EXPECT_EQ(ask("NOM_NUME_DDL", "VGE", "CHAMP").k, "NUR");
    EXPECT_EQ(ask("TYPE_SUPERVIS", "VGE", "CHAMP").k, "CHAM_NO_DEPL_R");
    JvSpan<K24> refe;
    jeveuo(g + ".REFE", "E", refe);
    refe(2) = K24("NOTANUMBERING");
    EXPECT_FATAL_KEY(ask("NOM_NUME_DDL", "VGE", "CHAMP"), "UTILITAI_51");
    for (std::string_view n : {"FTEMP ", "FINST ", "MAPF ", "MAPR ", "VGE "}) detrsd(" ", n);
}
