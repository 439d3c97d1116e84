// Checks of component names against a quantity and of a field's type and
// quantity.
#include "../sys/sys_support.h"
#include "calculel/field_components.h"
#include "calculel/simple_nodal_fields.h"
#include "fields_support.h"
#include "utilitai/data_structures.h"

using namespace fld;

namespace {

class FieldChecks : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ensure_meshes();
        jemarq();
        // Nodal field "CNOD" of DEPL_R, nodal field "CNOP" of PRES_R, cell
        // field "CELN" at the nodes of cells of DEPL_C.
        for (auto [cno, gd, cmp] : {std::array<const char*, 3>{"CNOD", "DEPL_R", "DX"}, {"CNOP", "PRES_R", "PRES"}}) {
            make_cns("CNS", "MTRI", gd, {cmp}, {{{1, 1}, 1.0}});
            K8 prol("NON");
            Int iret = 0;
            cnscno("CNS", " ", prol, "G", cno, "F", iret);
        }
        detrsd("CHAM_NO_S", "CNS");
        Int num = 0;
        jenonu(jexnom("&CATA.GD.NOMGD", "DEPL_C"), num);
        JvSpan<K24> celk;
        wkvect("CELN               .CELK", "G V K24", 7, celk);
        celk(1) = K24("LIGR");
        celk(3) = K24("ELNO");
        celk(7) = K24("MPI_COMPLET");
        JvSpan<Int> celd;
        wkvect("CELN               .CELD", "G V I", 4, celd);
        jeecra("CELN               .CELD", "DOCU", "CHML");
        celd(1) = num;
        jedema();
    }
    void SetUp() override { clear_log(); }
};

std::vector<K8> texts(std::initializer_list<const char*> l) { return {l.begin(), l.end()}; }

}  // namespace

TEST_F(FieldChecks, ComponentListsAgainstAQuantity) {
    struct Case {
        const char* gd;
        std::vector<K8> names;
        Int iret;
        const char* alarm;
        std::vector<std::string> args;
    };
    for (const Case& c : {Case{"DEPL_R", texts({" "}), 0, "", {}},
                          Case{"NOSUCHGD", texts({" "}), 0, "", {}},
                          Case{"DEPL_R", texts({"DX", "DRZ", "LAGR"}), 0, "", {}},
                          Case{"NOSUCHGD", texts({"DX"}), 1, "POSTRELE_57", {"NOSUCHGD"}},
                          Case{"DEPL_R", texts({"DX", "DY", "DX"}), 2, "POSTRELE_55", {"DX"}},
                          Case{"DEPL_R", texts({"DX", "PRES", "TEMP"}), 3, "POSTRELE_56", {"PRES", "DEPL_R"}}}) {
        SCOPED_TRACE(std::string(c.gd) + " " + std::to_string(c.iret));
        clear_log();
        std::vector<K8> names = c.names;
        Int iret = -1;
        verigd(c.gd, TextTable::of(names.data(), names.size()), Int(names.size()), iret);
        EXPECT_EQ(iret, c.iret);
        const std::vector<LoggedMessage> log = logged_messages();
        if (*c.alarm) {
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(log[0].kind, "A");
            EXPECT_EQ(log[0].key, c.alarm);
            EXPECT_EQ(log[0].texts, c.args);
        } else {
            EXPECT_TRUE(log.empty());
        }
        verigd_wrap(c.gd, names.data()->data(), Int(names.size()), iret);
        EXPECT_EQ(iret, c.iret);
    }
    std::vector<K8> many(3001, K8("DX"));
    Int iret = 0;
    EXPECT_FATAL_KEY(verigd("DEPL_R", TextTable::of(many.data(), many.size()), 3001, iret), "POSTRELE_13");
    std::vector<K8> list = texts({"DX", "DY"});
    const TextTable t = TextTable::of(list.data(), 2);
    EXPECT_EQ(vericp(t, "DY", 2, iret), 0);
    EXPECT_EQ(iret, 0);
    EXPECT_EQ(vericp(t, "DZ", 2, iret), 1);
    EXPECT_EQ(vericp(t, "DY", 1, iret), 1);
    EXPECT_EQ(vericp(t, "DX", 0, iret), 1);
}

TEST_F(FieldChecks, TypeAndQuantityWithCodes) {
    struct Case {
        const char* field;
        const char* type;
        const char* gd;
        Int ier;
    };
    for (const Case& c : {Case{"NOFIELD", "*", "*", 0}, Case{"CNOD", "NOEU", "DEPL_R", 0},
                          Case{"CNOD", "NOEU", "PRES_R", 1}, Case{"CNOD", "ELXX", "*", 1},
                          Case{"CELN", "ELXX", "DEPL_C", 0}, Case{"CELN", "ELGA", "*", 1},
                          Case{"CNOP", "*", "PRES_R", 0}, Case{"NOFIELD", "NOEU", "*", 1},
                          Case{"NOFIELD", "*", "DEPL_R", 1}}) {
        SCOPED_TRACE(std::string(c.field) + " " + c.type + " " + c.gd);
        Int ier = -1;
        chpver("C", c.field, c.type, c.gd, ier);
        EXPECT_EQ(ier, c.ier);
    }
    EXPECT_TRUE(logged_messages().empty());
    Int ier = -1;
    chpver("F", "CELN", "ELNO", "DEPL_C", ier);
    EXPECT_EQ(ier, 0);
    EXPECT_FATAL_KEY(chpver("F", "CNOD", "ELXX", "DEPL_R", ier), "ELEMENTS_10");
    EXPECT_EQ(last_logged("ELEMENTS_10").texts, (std::vector<std::string>{"CNOD", "ELXX", "NOEU"}));
    EXPECT_FATAL_KEY(chpver("F", "CNOD", "NOEU", "TEMP_R", ier), "ELEMENTS_37");
    EXPECT_EQ(last_logged("ELEMENTS_37").texts, (std::vector<std::string>{"CNOD", "TEMP_R", "DEPL_R"}));
    EXPECT_KERNEL_ASSERT(chpver("X", "CNOD", "*", "*", ier), "arret .eq. 'F'");
}

TEST_F(FieldChecks, TypeAndQuantityAgainstAdmissiblePairs) {
    FixedText<11> pairs[3] = {"NOEU#DEPL_R", "NOEU#TEMP_R", "ELXX#DEPL_C"};
    const TextTable t = TextTable::of(pairs, 3);
    for (const char* f : {"CNOD", "CELN"}) {
        Int ier = -1;
        chpve2(f, 3, t, ier);
        EXPECT_EQ(ier, 0) << f;
    }
    Int ier = -1;
    EXPECT_FATAL_KEY(chpve2("CNOP", 3, t, ier), "UTILITAI5_97");
    EXPECT_EQ(last_logged("UTILITAI5_97").texts, (std::vector<std::string>{"NOEU_PRES_R"}));
    EXPECT_FATAL_KEY(chpve2("CNOD", 0, t, ier), "UTILITAI5_97");
    FixedText<10> shorter[1] = {"NOEU#DEPL"};
    EXPECT_KERNEL_ASSERT(chpve2("CNOD", 1, TextTable::of(shorter, 1), ier), "lc .ge. 11");
}

TEST_F(FieldChecks, ComponentNamesReadFromKeywords) {
    vbtest::py_exec(
        "from code_vimbo.testing import make_command\n"
        "CMPCMD = make_command('DEMO', {'AFFE': [{'NOM_CMP': ('DX', 'DZ')}, {'NOM_CMP': 'V3'},"
        " {'NOM_VARI': 'EPSPEQ'}, {'NOM_CMP': 'X3'}, {'NOM_CMP': ('DX', 'TEMP')}, {'NOM_CMP': ('V2', 'V12')}]})\n");
    vbtest::CurrentCommand cmd("CMPCMD");
    K8 name;
    K16 vari;
    Int nvar = -9;
    utcmp1("DEPL_R", "AFFE", 2, name, nvar, vari);
    EXPECT_EQ(name.str(), "V3");
    EXPECT_EQ(nvar, 0);
    utcmp1("VARI_R", "AFFE", 2, name, nvar, vari);
    EXPECT_EQ(nvar, 3);
    EXPECT_EQ(vari.str(), "");
    utcmp1("VARI_R", "AFFE", 3, name, nvar, vari);
    EXPECT_EQ(nvar, -1);
    EXPECT_EQ(vari.str(), "EPSPEQ");
    EXPECT_FATAL_KEY(utcmp1("VARI_R", "AFFE", 4, name, nvar, vari), "CALCULEL6_49");
    EXPECT_EQ(last_logged("CALCULEL6_49").texts, (std::vector<std::string>{"X3", "VARI_R"}));
    EXPECT_KERNEL_ASSERT(utcmp1("DEPL_R", "AFFE", 1, name, nvar, vari), "n2 .eq. 1");

    K8 names[2];
    Int nums[2] = {0, 0}, nb = 0;
    utcmp2("DEPL_R", "AFFE", 1, 2, TextTable::of(names, 2), {nums, 2}, nb);
    EXPECT_EQ(nb, 2);
    EXPECT_EQ(names[1].str(), "DZ");
    utcmp2("VARI_R", "AFFE", 6, 2, TextTable::of(names, 2), {nums, 2}, nb);
    EXPECT_EQ(nums[0], 2);
    EXPECT_EQ(nums[1], 12);
    EXPECT_FATAL_KEY(utcmp2("DEPL_R", "AFFE", 5, 2, TextTable::of(names, 2), {nums, 2}, nb), "CALCULEL5_6");
    EXPECT_KERNEL_ASSERT(utcmp2("DEPL_R", "AFFE", 1, 1, TextTable::of(names, 2), {nums, 2}, nb), "dim .ge. nbcmp");
}
