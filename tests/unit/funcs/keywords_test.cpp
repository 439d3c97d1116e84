// Routines that read the keywords of the current command: the properties of
// a function (foattr) and the table of the characteristic quantities of a
// study attached to a model (cetucr, read back by cetule).
#include "../sys/sys_support.h"
// (Python.h first)
#include "funcs_support.h"
#include "utilitai/tables.h"

using vbtest::CurrentCommand;
using vbtest::py_exec;

class Keywords : public ftest::FunctionTest {
protected:
    std::vector<std::string> names() const override { return {"F1", "NAP"}; }
    static void SetUpTestSuite() { py_exec("from code_vimbo.testing import make_command\n"); }
    void TearDown() override {
        ftest::FunctionTest::TearDown();
        for (const char* m : {"MODELE", "MODELE2", "MODELE3"}) jedetc("G", m, 1);
    }
};

TEST_F(Keywords, FunctionProperties) {
    ftest::make_function("F1", {0, 1}, {0, 1});
    py_exec("C1 = make_command('DEFI_FONCTION', {'INTERPOL': 'LOG', 'NOM_PARA': 'INST', 'NOM_RESU': 'DX', "
            "'PROL_GAUCHE': 'LINEAIRE', 'PROL_DROITE': 'CONSTANT'})\n"
            "C2 = make_command('DEFI_FONCTION', {'INTERPOL': ('LIN', 'LOG')})\n");
    {
        CurrentCommand cmd("C1");
        foattr(" ", 1, "F1");
    }
    JvSpan<K24> p;
    jeveuo(fobj("F1", ".PROL"), "L", p);
    EXPECT_EQ(p(2).view(), "LOG LOG                 ");
    EXPECT_EQ(p(3), "INST");
    EXPECT_EQ(p(4), "DX");
    EXPECT_EQ(p(5), "LC");
    EXPECT_EQ(p(6), "F1");
    {
        CurrentCommand cmd("C2");
        foattr(" ", 1, "F1");
    }
    jeveuo(fobj("F1", ".PROL"), "L", p);
    EXPECT_EQ(p(2), "LIN LOG");
    EXPECT_EQ(p(3), "INST");  // absent keywords leave their items
    EXPECT_EQ(p(5), "LC");
    // Two-variable functions: the member keywords apply to every member.
    ftest::make_nappe("NAP", "AMOR", {1.0, 2.0}, "X", {{0, 1}, {0, 1}}, {{0, 1}, {0, 1}});
    py_exec("C3 = make_command('DEFI_NAPPE', {'NOM_PARA_FONC': 'FREQ', 'INTERPOL_FONC': 'LOG', "
            "'PROL_GAUCHE_FONC': 'EXCLU', 'PROL_DROITE_FONC': 'LINEAIRE'})\n");
    {
        CurrentCommand cmd("C3");
        foattr(" ", 1, "NAP");
    }
    jeveuo(fobj("NAP", ".PROL"), "L", p);
    EXPECT_EQ(p(7), "FREQ");
    EXPECT_EQ(p(10), "LOG LOG");
    EXPECT_EQ(p(11), "EL");
}

TEST_F(Keywords, CharacteristicQuantitiesOfAStudy) {
    py_exec("M1 = make_command('AFFE_MODELE', {'GRANDEUR_CARA': [{'LONGUEUR': 2.0, 'TEMPERATURE': 300.0}]})\n"
            "M3 = make_command('AFFE_MODELE', {'GRANDEUR_CARA': [{}]})\n");
    {
        CurrentCommand cmd("M1");
        cetucr("GRANDEUR_CARA", "MODELE");
    }
    double l = 0, p = 0, t = 0;
    Int code = -1;
    cetule("MODELE", l, p, t, code);
    EXPECT_EQ(code, 2);
    EXPECT_EQ(l, 2.0);
    EXPECT_EQ(p, -1.0);
    EXPECT_EQ(t, 300.0);
    K24 name;
    ltnotb("MODELE", "CARA_ETUDE", name);
    EXPECT_EQ(name.view(), "MODELE  .TB000000       ");
    cetule("MODELE2", l, p, t, code);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(l, -1.0);
    {
        CurrentCommand cmd("M3");
        cetucr("GRANDEUR_CARA", "MODELE3");
    }
    EXPECT_FATAL_KEY(cetule("MODELE3", l, p, t, code), "UTILITAI4_66");
}
