// Questions on fields, numberings and matrices; existence, identity and zero
// tests; destruction and copy by type keyword.
#include <algorithm>
#include <cmath>
#include <limits>

#include "ds_fixture.h"
#include "supervis/runtime_services.h"

using namespace dst;

class Structures : public StoreTest<Structures> {
public:
    void make_once() {
        make_mesh("MAF", 0.0, 0.0);
        make_model("MOF", "MAF", {"MECA_HEXA8", "MECA_DPTR3"});
        make_nume_equa("NUF.NUME", "MAF", {0, -1, -1, 0}, "MOF");
        make_cham_no("CNF", "NUF.NUME", {1.0, 2.0, 0.0, 4.0});
        make_cham_elem("CEF", "MOF     .MODELE", {0.0, 0.5}, "MPI_INCOMPLET");
        make_nume_ddl("NDF", "MAF", {0, -1, -2});
        make_matrix("MTF", "NDF", "MAF", "MR", "MATR_DISTR");
    }
};

TEST_F(Structures, FieldQuestions) {
    EXPECT_EQ(ask("NB_EQUA", "CNF", "CHAM_NO").i, 4);
    EXPECT_EQ(ask("NOM_MAILLA", "CNF", "CHAM_NO").k, "MAF");
    EXPECT_EQ(ask("TYPE_CHAMP", "CNF", "CHAM_NO").k, "NOEU");
    EXPECT_EQ(ask("TYPE_SUPERVIS", "CNF", "CHAM_NO").k, "CHAM_NO_DEPL_R");
    EXPECT_EQ(ask("TYPE_SCA", "CNF", "CHAM_NO").k, "R");
    EXPECT_EQ(ask("NUM_GD", "CNF", "CHAM_NO").i, gd_number("DEPL_R"));
    EXPECT_EQ(ask("NUME_EQUA", "CNF", "CHAM_NO").k, "NUF.NUME");
    EXPECT_EQ(ask("NUM_GD_SI", "CNF", "CHAM_NO").ier, 1);
    EXPECT_EQ(ask("DOCU", "CNF", "CHAMP").k, "CHNO");
    EXPECT_EQ(ask("NB_EQUA", "CNF", "CHAMP").i, 4);
    Ans a = ask("DOCU", "NOTHING", "CHAMP");
    EXPECT_EQ(a.k, "?");
    EXPECT_EQ(a.ier, 1);

    EXPECT_EQ(ask("TYPE_CHAMP", "CEF", "CHAM_ELEM").k, "ELGA");
    EXPECT_EQ(ask("TYPE_SUPERVIS", "CEF", "CHAM_ELEM").k, "CHAM_ELEM_DEPL_R");
    EXPECT_EQ(ask("NOM_OPTION", "CEF", "CHAM_ELEM").k, "RIGI_MECA");
    EXPECT_EQ(ask("NOM_PARAM", "CEF", "CHAM_ELEM").k, "PCONTRR");
    EXPECT_EQ(ask("NOM_MAILLA", "CEF", "CHAM_ELEM").k, "MAF");
    EXPECT_EQ(ask("NUM_GD_SI", "CEF", "CHAM_ELEM").i, gd_number("DEPL_R"));
    EXPECT_EQ(ask("MPI_COMPLET", "CEF", "CHAM_ELEM").k, "NON");
    EXPECT_EQ(ask("MXNBSP", "CEF", "CHAM_ELEM").i, 1);
    EXPECT_EQ(ask("NOM_LIGREL", "CEF", "CHAMP").k, "MOF     .MODELE");
    EXPECT_EQ(ask("NOM_MAILLA", "NOTHING", "CHAM_ELEM").ier, 1);

    // Geometry field, simple nodal field, elementary result.
    vec_i("CGF                .DESC", {gd_number("GEOM_R")});
    set_docu("CGF                .DESC", "CHGO");
    vec_r("CGF                .VALE", {0, 0, 0, 1, 1, 1});
    EXPECT_EQ(ask("NB_NO_MAILLA", "CGF", "CHAM_GEOM").i, 2);
    EXPECT_EQ(ask("NOM_GD", "CGF", "CHAMP").k, "GEOM_R");
    vec_k8("CSF                .CNSK", {"MAF", "TEMP_R"});
    vec_i("CSF                .CNSD", {8, 1});
    EXPECT_EQ(ask("DOCU", "CSF", "CHAMP").k, "CNS");
    EXPECT_EQ(ask("TYPE_CHAMP", "CSF", "CHAM_NO_S").k, "CNOS");
    EXPECT_EQ(ask("NUM_GD", "CSF", "CHAMP").i, gd_number("TEMP_R"));
    vec_i("REF                .DESC", {gd_number("MDNS_R")});
    set_docu("REF                .DESC", "RESL");
    vec_k24("REF                .NOLI", {"MOF     .MODELE", "RIGI_MECA", "MPI_COMPLET"});
    jecrec("REF                .RESL", "G V R", "NU", "DISPERSE", "VARIABLE", 1);
    jecroc(jexnum("REF                .RESL", 1));
    jeecra(jexnum("REF                .RESL", 1), "LONMAX", 2);
    JvSpan<double> resl;
    jeveuo(jexnum("REF                .RESL", 1), "E", resl);
    EXPECT_EQ(ask("TYPE_SCA", "REF", "RESUELEM").k, "R");
    EXPECT_EQ(ask("TYPE_SCA", "REF", "RESUELEM").i, 99999);
    EXPECT_EQ(ask("TYPE_MATRICE", "REF", "RESUELEM").k, "NON_SYM");
    EXPECT_EQ(ask("MPI_COMPLET", "REF", "RESUELEM").k, "OUI");
    EXPECT_EQ(ask("ZERO", "REF", "RESUELEM").k, "OUI");
    detrsd("CHAMP", "CGF");
    detrsd("CHAM_NO_S", "CSF");
    detrsd("RESUELEM", "REF");
}

TEST_F(Structures, NumberingAndMatrixQuestions) {
    EXPECT_EQ(ask("NB_EQUA", "NUF.NUME", "NUME_EQUA").i, 4);
    EXPECT_EQ(ask("SIMP_LAGR", "NUF.NUME", "NUME_EQUA").k, "OUI");
    EXPECT_EQ(ask("EXIS_LAGR", "NUF.NUME", "NUME_EQUA").k, "OUI");
    EXPECT_EQ(ask("NOM_MODELE", "NUF.NUME", "NUME_EQUA").k, "MOF");
    EXPECT_EQ(ask("NUM_GD_SI", "NUF.NUME", "NUME_EQUA").i, gd_number("DEPL_R"));
    EXPECT_EQ(ask("SIMP_LAGR", "NDF", "NUME_DDL").k, "NON");
    EXPECT_EQ(ask("EXIS_LAGR", "NDF", "NUME_DDL").k, "OUI");
    EXPECT_EQ(ask("NUME_EQUA", "NDF", "NUME_DDL").k, "NDF           .NUME");
    EXPECT_EQ(ask("MATR_DISTRIBUEE", "NDF", "NUME_DDL").k, "NON");
    EXPECT_EQ(ask("NOM_MAILLA", "NDF", "NUME_DDL").k, "MAF");
    Ans a = ask("NUM_GD_SI", "NONUME", "NUME_DDL");
    EXPECT_EQ(a.i, 0);
    EXPECT_EQ(a.ier, 0);
    EXPECT_EQ(ask("NOM_MAILLA", "NONUME", "NUME_DDL").k, "");

    // NB_DDLACT: 10 equations, groups of 2 and 3 supplementary nodes.
    vec_i("NUD                .NUEQ", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    repertory("NUD                .LILI", 24, {"&MAILLA", "LIGD1", "LIGD2"});
    for (auto [lig, n] : {std::pair<std::string, Int>{"LIGD1", 2}, {"LIGD2", 3}}) {
        vec_k8(std::string(K19(lig).view()) + ".LGRF", {"MAF", "", "", ""});
        vec_i(std::string(K19(lig).view()) + ".NBNO", {n});
    }
    EXPECT_EQ(ask("NB_NO_SUP", "LIGD2", "LIGREL").i, 3);
    EXPECT_EQ(ask("NB_DDLACT", "NUD", "NUME_EQUA").i, 4);
    detrsd("NUME_EQUA", "NUD");
    detrsd("LIGREL", "LIGD1");
    detrsd("LIGREL", "LIGD2");

    EXPECT_EQ(ask("TYPE_MATRICE", "MTF", "MATR_ASSE").k, "NON_SYM");
    EXPECT_EQ(ask("NB_EQUA", "MTF", "MATR_ASSE").i, 3);
    EXPECT_EQ(ask("NOM_GD_SI", "MTF", "MATR_ASSE").k, "DEPL_R");
    EXPECT_EQ(ask("NUM_GD_SI", "MTF", "MATR_ASSE").i, gd_number("DEPL_R"));
    EXPECT_EQ(ask("NOM_NUME_DDL", "MTF", "MATR_ASSE").k, "NDF");
    EXPECT_EQ(ask("SUR_OPTION", "MTF", "MATR_ASSE").k, "RIGI_MECA");
    a = ask("SOLVEUR", "MTF", "MATR_ASSE");
    EXPECT_EQ(a.k, "");
    EXPECT_EQ(a.ier, 0);
    EXPECT_EQ(ask("METH_RESO", "MTF", "MATR_ASSE").k, "");
    EXPECT_EQ(ask("MPI_COMPLET", "MTF", "MATR_ASSE").k, "NON");
    EXPECT_EQ(ask("MATR_DISTR", "MTF", "MATR_ASSE").k, "OUI");
    EXPECT_EQ(ask("EXIS_LAGR", "MTF", "MATR_ASSE").k, "NON");
    EXPECT_EQ(ask("EXIS_CINE", "MTF", "MATR_ASSE").k, "NON");
    EXPECT_EQ(ask("MATR_HPC", "MTF", "MATR_ASSE").k, "NON");
    EXPECT_EQ(ask("QUESTION_X", "MTF", "MATR_ASSE").ier, 1);
    // A matrix whose symmetry flag is neither MS nor MR.
    make_matrix("MTX", "NDF", "MAF", "XX");
    EXPECT_KERNEL_ASSERT(ask("TYPE_MATRICE", "MTX", "MATR_ASSE"), ".false.");
    detrsd("MATR_ASSE", "MTX");

    // Elementary matrix without results.
    vec_k24("MEF                .RERR", {"MOF", "RIGI_MECA", "NON"});
    EXPECT_EQ(ask("TYPE_MATRICE", "MEF", "MATR_ELEM").k, "SYMETRI");
    EXPECT_EQ(ask("ZERO", "MEF", "MATR_ELEM").k, "OUI");
    EXPECT_EQ(ask("PARTITION", "MEF", "MATR_ELEM").k, "");
    EXPECT_EQ(ask("SUR_OPTION", "MEF", "MATR_ELEM").k, "RIGI_MECA");
    EXPECT_EQ(ask("NOM_MAILLA", "MEF", "MATR_ELEM").k, "MAF");
    detrsd("MATR_ELEM", "MEF");
}

TEST_F(Structures, ExistenceIdentityZero) {
    Int iret = -1;
    exisd("CHAM_NO", "CNF", iret);
    EXPECT_EQ(iret, 1);
    exisd("CHAM_ELEM", "CNF", iret);
    EXPECT_EQ(iret, 0);
    exisd("CHAMP", "CEF", iret);
    EXPECT_EQ(iret, 1);
    exisd("MAILLAGE", "MAF", iret);
    EXPECT_EQ(iret, 1);
    exisd("NUME_DDL", "NDF", iret);
    EXPECT_EQ(iret, 1);
    exisd("MATR_ASSE", "MTF", iret);
    EXPECT_EQ(iret, 1);
    exisd("MODELE", "MOF", iret);
    EXPECT_EQ(iret, 1);
    // A nodal field whose .REFE is missing is still a CHAMP (its .VALE).
    vec_r("CNX                .VALE", {1.0});
    exisd("CHAM_NO", "CNX", iret);
    EXPECT_EQ(iret, 0);
    exisd("CHAMP", "CNX", iret);
    EXPECT_EQ(iret, 1);
    // Judged on the first 16 characters of the keyword.
    EXPECT_FATAL_KEY(exisd("MAILLAGE_TRES_LONG", "MAF", iret), "UTILITAI_47");
    EXPECT_FATAL_KEY(exisd("PAS_UN_TYPE", "MAF", iret), "UTILITAI_47");

    EXPECT_TRUE(idenob("ABSENT1", "ABSENT1"));
    EXPECT_TRUE(idenob("ABSENT1", "ABSENT2"));
    EXPECT_FALSE(idenob("CNX                .VALE", "ABSENT2"));
    EXPECT_FALSE(idenob("ABSENT2", "CNX                .VALE"));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    vec_r("&&IDEN.A", {1.0, nan, 3.0});
    vec_r("&&IDEN.B", {1.0, nan, 3.0});
    EXPECT_FALSE(idenob("&&IDEN.A", "&&IDEN.B"));
    vec_r("&&IDEN.C", {1.0, 2.0, 3.0});
    vec_r("&&IDEN.D", {1.0, 2.0, 4.0});
    jeecra("&&IDEN.C", "LONUTI", 2);
    jeecra("&&IDEN.D", "LONUTI", 2);
    EXPECT_TRUE(idenob("&&IDEN.C", "&&IDEN.D"));
    jeecra("&&IDEN.D", "LONUTI", 3);
    EXPECT_FALSE(idenob("&&IDEN.C", "&&IDEN.D"));
    jedetc(" ", "&&IDEN", 1);

    // Two LIGRELs that lack .PRNS and .LGNS but agree on the rest.
    copisd("LIGREL", "V", "MOF     .MODELE", "&&LIGCOPY");
    EXPECT_TRUE(idensd("LIGREL", "MOF     .MODELE", "&&LIGCOPY"));
    JvSpan<K8> lgrf;
    jeveuo("&&LIGCOPY          .LGRF", "E", lgrf);
    lgrf(1) = K8("MAX");
    EXPECT_FALSE(idensd("LIGREL", "MOF     .MODELE", "&&LIGCOPY"));
    detrsd("LIGREL", "&&LIGCOPY");
    EXPECT_KERNEL_ASSERT(idensd("CHAMP", "A", "B"), "VIMBO_FALSE");

    EXPECT_FALSE(zerosd("CHAM_NO", "CNF"));
    EXPECT_FALSE(zerosd("CHAM_ELEM", "CEF"));
    vec_r("&&ZERO.V", {0.0, -0.0});
    EXPECT_TRUE(zerobj("&&ZERO.V"));
    // Members never given storage are not read.
    jecrec("&&ZERO.C", "V V R", "NU", "DISPERSE", "VARIABLE", 3);
    jecroc(jexnum("&&ZERO.C", 1));
    jeecra(jexnum("&&ZERO.C", 1), "LONMAX", 4);
    EXPECT_TRUE(zerobj("&&ZERO.C"));
    jecroc(jexnum("&&ZERO.C", 2));
    jeecra(jexnum("&&ZERO.C", 2), "LONMAX", 2);
    JvSpan<double> zc;
    jeveuo(jexnum("&&ZERO.C", 2), "E", zc);
    EXPECT_TRUE(zerobj("&&ZERO.C"));
    zc(2) = nan;
    EXPECT_FALSE(zerobj("&&ZERO.C"));
    jedetc(" ", "&&ZERO", 1);
    EXPECT_FATAL_KEY(zerosd("MATR_ASSE", "MTF"), "UTILITAI_47");
    EXPECT_KERNEL_ASSERT(zerobj("MAF     .DIME"), "typsca .eq. 'R' .or. typsca .eq. 'C'");

    Int x = 5;
    exixfe("MOF", x);
    EXPECT_EQ(x, 0);
    bool thm = true, steady = true;
    exithm("MOF", thm, steady);
    EXPECT_FALSE(thm);

    // Components at nodes: DX is component 1 of DEPL_R, coded in .PRNM.
    vec_i("MOF     .MODELE    .PRNM", {0b10, 0, 0b100, 0, 0, 0, 0, 0});
    const Int numbers[3] = {1, 2, 0};
    Int answers[3] = {-1, -1, -1};
    exiscp("DX", " ", "MOF", 3, "NUM", nullptr, numbers, answers);
    EXPECT_EQ(answers[0], 1);
    EXPECT_EQ(answers[1], 0);
    EXPECT_EQ(answers[2], -1);
    const K8 names[2] = {K8("N3"), K8("2")};
    exiscp("DY", " ", "MOF", 2, "NOM", names, nullptr, answers);
    EXPECT_EQ(answers[0], 1);
    EXPECT_EQ(answers[1], 0);
    EXPECT_FATAL_KEY(exiscp("LAGR", " ", "MOF", 3, "NUM", nullptr, numbers, answers), "UTILITAI_74");
    EXPECT_KERNEL_ASSERT(exiscp("DX", " ", "MOF", 1, "XYZ", nullptr, numbers, answers), ".false.");
    jedetr("MOF     .MODELE    .PRNM");

    bool all = false, some = true;
    isoptionpossible("MOF     .MODELE", "RIGI_MECA", "PMATUUR", {.on_all = &all, .on_some = &some});
    EXPECT_FALSE(all);
    EXPECT_TRUE(some);
    jedetr("CNX                .VALE");
}

TEST_F(Structures, DestructionLeavesNothingOfTheFamily) {
    make_mesh("MAD", 0.0, 1.0);
    vec_k8("MAD     .NOMNOE", {"N1"});
    make_model("MOD", "MAD", {"MECA_HEXA8"});
    make_nume_ddl("NDD", "MAD", {0, 0});
    make_matrix("MTD", "NDD", "MAD");
    vec_i("MTD                .CONL", {1});
    make_cham_no("CND", "NDD           .NUME", {1, 2});
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"MATR_ASSE", "MTD"}, {"NUME_DDL", "NDD"}, {"CHAM_NO", "CND"}, {"MODELE", "MOD"}};
    for (const auto& [type, name] : cases) {
        ASSERT_FALSE(objects_with_prefix(name).empty()) << name;
        detrsd(type, name);
        EXPECT_TRUE(objects_with_prefix(name).empty()) << type << " " << name;
    }
    // A mesh keeps only its name repertories and its concept type, which are
    // not in its list.
    detrsd("MAILLAGE", "MAD");
    auto left = objects_with_prefix("MAD");
    std::sort(left.begin(), left.end());
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0], "MAD                ._TCO");
    EXPECT_EQ(left[1], "MAD     .NOMNOE");
    // Its CARA_GEOM table went with it.
    EXPECT_TRUE(objects_with_prefix("MAD     .TB").empty());
    detrsd(" ", "MAD");
    EXPECT_TRUE(objects_with_prefix("MAD").empty());
    // Nothing to destroy is no error; an unknown keyword is an assertion.
    detrsd("CHAM_ELEM", "NOTHING");
    EXPECT_KERNEL_ASSERT(detrsd("CHAM_GEOM", "NOTHING"), ".false.");
    // An empty map goes, a map with a zone stays.
    vec_i("CAV                .DESC", {1, 1, 0});
    vec_i("CAW                .DESC", {1, 1, 1});
    detrsd_vide("CARTE", "CAV");
    detrsd_vide("CARTE", "CAW");
    EXPECT_TRUE(objects_with_prefix("CAV").empty());
    EXPECT_FALSE(objects_with_prefix("CAW").empty());
    EXPECT_FATAL_KEY(detrsd_vide("CHAM_NO", "CAW"), "UTILITAI_47");
    detrsd("CARTE", "CAW");
}

TEST_F(Structures, CopyIsEqualObjectByObject) {
    make_mesh("MAC", 0.0, 1.0);
    copisd("MAILLAGE", "G", "MAC", "MAK");
    for (std::string_view s : {".DIME", ".TYPMAIL", ".CONNEX", ".COORDO    .VALE", ".COORDO    .DESC"})
        EXPECT_TRUE(idenob("MAC     " + std::string(s), "MAK     " + std::string(s))) << s;
    // The tables are copies named after the copy.
    JvSpan<K24> ltns;
    jeveuo("MAK                .LTNS", "L", ltns);
    EXPECT_EQ(ltns(1).view().substr(0, 9), "MAK     .");
    EXPECT_EQ(ask("Z_CST", "MAK", "MAILLAGE").k, "NON");
    EXPECT_EQ(ask("NB_NO_MAILLA", "MAK", "MAILLAGE").i, 8);

    make_nume_ddl("NDC", "MAC", {0, -1});
    make_matrix("MTC", "NDC", "MAC");
    copisd("NUME_DDL", "V", "NDC", "NDK");
    copisd("MATR_ASSE", "V", "MTC", "MTK");
    EXPECT_TRUE(idensd("NUME_EQUA", "NDC           .NUME", "NDK           .NUME"));
    for (std::string_view s : {".REFA", ".VALM"})
        EXPECT_TRUE(idenob("MTC                " + std::string(s), "MTK                " + std::string(s)));
    // The copied matrix still refers to the source's numbering.
    EXPECT_EQ(ask("NOM_NUME_DDL", "MTK", "MATR_ASSE").k, "NDC");

    make_cham_no("CNC", "NDC           .NUME", {1, 2});
    copisd("CHAMP", "V", "CNC", "CNK");
    EXPECT_TRUE(idenob("CNC                .VALE", "CNK                .VALE"));
    EXPECT_EQ(ask("NUME_EQUA", "CNK", "CHAM_NO").k, "NDC           .NUME");
    // Copy onto an existing destination first destroys it.
    copisd("CHAMP", "V", "CNC", "CNK");
    EXPECT_KERNEL_ASSERT(copisd("CHAMP", "V", "CNC", "CNC"), "x1 .ne. x2");
    EXPECT_KERNEL_ASSERT(copisd("CHAM_NO", "V", "CNC", "CNK"), ".false.");
    EXPECT_TRUE(objects_with_prefix("CNK").empty());
    // By prefix.
    copisd(" ", "V", "MTC", "MTP");
    EXPECT_TRUE(idenob("MTC                .REFA", "MTP                .REFA"));
    for (std::string_view n : {"MAC", "MAK"}) detrsd("MAILLAGE", n);
    for (std::string_view n : {"MTC", "MTK", "MTP"}) detrsd("MATR_ASSE", n);
    for (std::string_view n : {"NDC", "NDK"}) detrsd("NUME_DDL", n);
    detrsd("CHAMP", "CNC");
}

extern "C" void register_sh_jeveux_status(int status);

TEST_F(Structures, CachedMatricesOfTheVolatileBaseGoAfterACommand) {
    make_nume_ddl("NDV", "MAF", {0});
    jemarq();
    JvSpan<K24> refa;
    wkvect("&&MTV              .REFA", "V V K24", 20, refa);
    refa(1) = K24("MAF");
    refa(2) = K24("NDV");
    JvSpan<double> valm;
    wkvect("&&MTV              .VALM", "V V R", 3, valm);
    jedema();
    // Nothing happens while the store is not up.
    deletecachedobjects();
    EXPECT_FALSE(objects_with_prefix("&&MTV").empty());
    register_sh_jeveux_status(1);
    testing::internal::CaptureStdout();
    deletecachedobjects();
    testing::internal::GetCapturedStdout();
    register_sh_jeveux_status(0);
    EXPECT_TRUE(objects_with_prefix("&&MTV").empty());
    // The global base keeps its objects.
    Int iret = 0;
    exisd("NUME_DDL", "NDV", iret);
    EXPECT_EQ(iret, 1);
    detrsd("NUME_DDL", "NDV");
}

TEST_F(Structures, EveryObjectOfAFamilyIsDestroyedAndCopied) {
    struct Family {
        std::string_view type;
        std::size_t base;
        std::vector<std::string_view> suffixes;
        bool copy;
    };
    const Family families[] = {
        {"CHAM_ELEM_S", 19, {".CESD", ".CESK", ".CESC", ".CESL", ".CESV"}, true},
        {"PARTITION", 8, {".PRTI", ".PRTK", ".NUPR", ".FDIM", ".FETA", ".FREF"}, true},
        {"CORRESP_2_MAILLA", 16, {".PJXX_K1", ".PJEF_NB", ".PJEF_NU", ".PJEF_M1", ".PJEF_CF", ".PJEF_TR", ".PJEF_CO",
                                  ".PJEF_EL", ".PJEF_MP", ".PJNG_I1", ".PJNG_I2"}, true},
        {"VOISINAGE", 12, {".PTVOIS", ".ELVOIS"}, true},
        {"SOLVEUR", 19, {".SLVI", ".SLVK", ".SLVR", ".SLVO"}, true},
        {"LISTR8", 19, {".LPAS", ".NBPA", ".BINT", ".VALE"}, true},
        {"NUME_EQUA", 19, {".DEEQ", ".LILI", ".NUEQ", ".PRNO", ".NEQU", ".REFN", ".DELG", ".NULG", ".PDDL"}, true},
        {"STOCKAGE", 19, {".SCBL", ".SCDI", ".SCDE", ".SCHC", ".SCIB", ".M2LC", ".LC2M", ".SMDI", ".SMDE", ".SMHC"}, true},
        {"EIGENSOLVER", 19, {".ESVK", ".ESVR", ".ESVI"}, false},
        {"NUAGE", 19, {".NUAI", ".NUAX", ".NUAV", ".NUAL"}, false},
    };
    for (const Family& f : families) {
        const std::string src = "FAMSRC", dst = "FAMDST";
        Int v = 1;
        for (std::string_view s : f.suffixes) {
            const std::string name = std::string(src) + std::string(f.base - src.size(), ' ') + std::string(s);
            vec_i(name, {v++, 7});
        }
        if (f.copy) {
            copisd(f.type, "V", src, dst);
            for (std::string_view s : f.suffixes)
                EXPECT_TRUE(idenob(std::string(src) + std::string(f.base - src.size(), ' ') + std::string(s),
                                   std::string(dst) + std::string(f.base - dst.size(), ' ') + std::string(s)))
                    << f.type << s;
            detrsd(f.type, dst);
            EXPECT_TRUE(objects_with_prefix(dst).empty()) << f.type;
        }
        detrsd(f.type, src);
        EXPECT_TRUE(objects_with_prefix(src).empty()) << f.type;
    }
    // A local numbering goes with its joint objects.
    vec_i("NUML               .PRNO", {1});
    vec_i("NUML               .JOIN", {1, 2});
    vec_i("NUML               .1", {3});
    vec_i("NUML               .2", {4});
    detrsd("NUML_EQUA", "NUML");
    EXPECT_TRUE(objects_with_prefix("NUML").empty());
}

TEST_F(Structures, MatricesReleaseTheirSolversAndSecondMatrix) {
    // The second matrix named in .REFA goes with the first; so do the
    // parameters of a MUMPS preconditioner of a PETSc solver.
    make_matrix("MT2", "NDF", "MAF");
    make_matrix("MT1", "NDF", "MAF");
    {
        JvSpan<K24> refa;
        jeveuo("MT1                .REFA", "E", refa);
        refa(19) = K24("MT2");
        refa(7) = K24("SOLV1");
    }
    vec_k24("SOLV1              .SLVK", {"PETSC", "LDLT_SP", "SOLVPC", "METIS"});
    vec_k24("SOLVPC             .SLVK", {"MUMPS", "", "", ""});
    EXPECT_EQ(ask("METH_RESO", "MT1", "MATR_ASSE").k, "PETSC");
    detlsp("MT1", "SOLV1");
    EXPECT_TRUE(objects_with_prefix("SOLVPC").empty());
    detrsd("MATR_ASSE", "MT1");
    EXPECT_TRUE(objects_with_prefix("MT1").empty());
    EXPECT_TRUE(objects_with_prefix("MT2").empty());
    detrsd("SOLVEUR", "SOLV1");
}

TEST_F(Structures, FieldsCopiedOntoTheGlobalBaseOwnTheirNumbering) {
    // No current command: the copy's own name owns the new numbering.
    copisd("CHAMP", "G", "CNF", "CNG");
    K24 q;
    dismoi("NUME_EQUA", "CNG", "CHAM_NO", {.repk = q});
    EXPECT_EQ(q.view().substr(0, 14), "CNG     .NUMEQ");
    EXPECT_TRUE(idensd("NUME_EQUA", "NUF.NUME", q.view().substr(0, 19)));
    EXPECT_TRUE(idenob("CNF                .VALE", "CNG                .VALE"));
    // On the volatile base the numbering is shared.
    copisd("CHAMP", "V", "CNF", "CNH");
    EXPECT_EQ(ask("NUME_EQUA", "CNH", "CHAM_NO").k, "NUF.NUME");
    // A cell field on a model's group list keeps it; on another, it gets a copy.
    copisd("CHAMP", "G", "CEF", "CEG");
    EXPECT_EQ(ask("NOM_LIGREL", "CEG", "CHAM_ELEM").k, "MOF     .MODELE");
    copisd("LIGREL", "G", "MOF     .MODELE", "LIGX");
    make_cham_elem("CEX", "LIGX", {1.0, 2.0});
    copisd("CHAMP", "G", "CEX", "CEY");
    const std::string lig = ask("NOM_LIGREL", "CEY", "CHAM_ELEM").k;
    EXPECT_EQ(lig.substr(0, 13), "CEY     .LIGR");
    EXPECT_TRUE(idensd("LIGREL", "LIGX", lig));
    for (std::string_view n : {"CNG", "CNH"}) detrsd("CHAM_NO", n);
    detrsd("NUME_EQUA", q.view().substr(0, 19));
    for (std::string_view n : {"CEG", "CEX", "CEY"}) detrsd("CHAM_ELEM", n);
    detrsd("LIGREL", "LIGX");
    detrsd("LIGREL", lig);
}
