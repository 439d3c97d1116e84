// The keyword road: kernel front ends -> system-layer readers -> methods of
// the current command object (a command of the stand-in driving package).
#include "sys_support.h"
// (Python.h first)
#include <array>
#include <vector>

#include "command_bridge.h"
#include "supervis/keyword_readers.h"

using namespace vbtest;

namespace {

class Keywords : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        py_exec(
            "from code_vimbo.testing import make_command\n"
            "class Concept:\n"
            "    def __init__(self, name, typ): self.name, self.typ = name, typ\n"
            "    def getName(self): return self.name\n"
            "    def getType(self): return self.typ\n"
            "MESH = Concept('MA', 'MAILLAGE')\n"
            "def demo_command():\n"
            "    return make_command('DEMO', {\n"
            "        'MAILLAGE': MESH,\n"
            "        'TITRE': 'A TITLE',\n"
            "        'LONG': 'ABCDEFGHIJKLMNOPQRST',\n"
            "        'NOMS': ('N1', 'N2', 'N3'),\n"
            "        'INFO': 2,\n"
            "        'COEF': [1, 2.5],\n"
            "        'FREQ': [complex(1, 2), ('RI', 3.0, -1.0), 4],\n"
            "        'OBJ': range(3),\n"
            "        'AFFE': [\n"
            "            {'GROUP_MA': 'G1', 'VALE': (1.0, 2.0, 3.0), 'E': 1, 'F': 2.0, 'G': 'x', 'H': MESH,\n"
            "             'I': 1j},\n"
            "            {'GROUP_MA': ('G2', 'G3'), 'VALE': 4.0},\n"
            "        ],\n"
            "    }, oper=42, result=('RES', 'EVOL_NOLI'))\n");
    }
};

}  // namespace

TEST_F(Keywords, TextsAndTheCountConvention) {
    CurrentCommand cmd("demo_command()");
    K16 titre = "unchanged";
    Int n = -99;
    getvtx(" ", "TITRE", {.scal = titre, .nbret = &n});
    EXPECT_EQ(n, 1);
    EXPECT_EQ(titre.view(), "A TITLE         ");

    // Count only: -3 for three values and nothing written.
    getvtx("", "NOMS", {.nbval = 0, .nbret = &n});
    EXPECT_EQ(n, -3);
    std::array<K8, 3> noms;
    getvtx("", "NOMS", {.nbval = 3, .vect = TextTable::of(noms.data(), 3), .nbret = &n});
    EXPECT_EQ(n, 3);
    EXPECT_EQ(noms[0].trimmed(), "N1");
    EXPECT_EQ(noms[2].trimmed(), "N3");

    // Less room than values: -N and exactly the room written.
    std::array<K8, 3> two = {K8("-"), K8("-"), K8("-")};
    getvtx("", "NOMS", {.nbval = 2, .vect = TextTable::of(two.data(), 3), .nbret = &n});
    EXPECT_EQ(n, -3);
    EXPECT_EQ(two[1].trimmed(), "N2");
    EXPECT_EQ(two[2].trimmed(), "-");

    // A scalar text is cut at its own width.
    getvtx("", "LONG", {.scal = titre, .nbret = &n});
    EXPECT_EQ(n, 1);
    EXPECT_EQ(titre.view(), "ABCDEFGHIJKLMNOP");

    // Absent keyword: count 0 and the scalar unchanged.
    getvtx("", "ABSENT", {.scal = titre, .nbret = &n});
    EXPECT_EQ(n, 0);
    EXPECT_EQ(titre.view(), "ABCDEFGHIJKLMNOP");
}

TEST_F(Keywords, NumbersAndConcepts) {
    CurrentCommand cmd("demo_command()");
    Int n = 0;
    Int info = 0;
    getvis("", "INFO", {.scal = &info});  // no nbret: exactly one value required
    EXPECT_EQ(info, 2);

    std::vector<double> coef(2);
    getvr8("", "COEF", {.nbval = 2, .vect = coef, .nbret = &n});
    EXPECT_EQ(n, 2);
    EXPECT_EQ(coef[0], 1.0);
    EXPECT_EQ(coef[1], 2.5);

    double absent = 7.5;
    getvr8("", "ABSENT", {.scal = &absent, .nbret = &n});
    EXPECT_EQ(n, 0);
    EXPECT_EQ(absent, 7.5);

    std::vector<Complex> freq(3);
    getvc8("", "FREQ", {.nbval = 3, .vect = freq, .nbret = &n});
    EXPECT_EQ(n, 3);
    EXPECT_EQ(freq[0], Complex(1, 2));
    EXPECT_EQ(freq[1], Complex(3, -1));
    EXPECT_EQ(freq[2], Complex(4, 0));

    K8 mesh;
    getvid("", "MAILLAGE", {.scal = mesh, .nbret = &n});
    EXPECT_EQ(n, 1);
    EXPECT_EQ(mesh.trimmed(), "MA");

    PyObject* obj = nullptr;
    getvpy("", "OBJ", 0, &obj);
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(Py_TYPE(obj), &PyRange_Type);
    Py_DECREF(obj);
}

TEST_F(Keywords, FactorKeywordOccurrencesCountFromOne) {
    CurrentCommand cmd("demo_command()");
    Int nocc = -1;
    getfac("AFFE", nocc);
    EXPECT_EQ(nocc, 2);
    getfac("ABSENT", nocc);
    EXPECT_EQ(nocc, 0);

    Int n = 0;
    std::array<double, 3> vale{};
    getvr8("AFFE", "VALE", {.iocc = 1, .nbval = 3, .vect = vale, .nbret = &n});
    EXPECT_EQ(n, 3);
    EXPECT_EQ(vale[2], 3.0);
    double v2 = 0.0;
    getvr8("AFFE", "VALE", {.iocc = 2, .scal = &v2, .nbret = &n});
    EXPECT_EQ(n, 1);
    EXPECT_EQ(v2, 4.0);
    K24 group;
    getvtx("AFFE", "GROUP_MA", {.iocc = 2, .scal = group, .nbret = &n});
    EXPECT_EQ(n, -2);  // two groups, room for one: the first is written
    EXPECT_EQ(group.trimmed(), "G2");
    // An occurrence beyond the last one holds nothing.
    getvtx("AFFE", "GROUP_MA", {.iocc = 3, .nbret = &n});
    EXPECT_EQ(n, 0);
}

TEST_F(Keywords, KeywordsOfAnOccurrenceAndTheirTypes) {
    CurrentCommand cmd("demo_command()");
    std::array<K16, 2> kws;
    std::array<K8, 2> types;
    Int n = 0;
    getmjm("AFFE", 1, 2, TextTable::of(kws.data(), 2), TextTable::of(types.data(), 2), n);
    EXPECT_EQ(n, -7);
    EXPECT_EQ(kws[0].trimmed(), "GROUP_MA");
    EXPECT_EQ(types[0].trimmed(), "TX");
    std::array<K16, 7> all;
    std::array<K8, 7> all_types;
    getmjm("AFFE", 1, 7, TextTable::of(all.data(), 7), TextTable::of(all_types.data(), 7), n);
    EXPECT_EQ(n, 7);
    // Texts, integers, reals and complex values keep their type; a concept is CO.
    const char* expected[7][2] = {{"GROUP_MA", "TX"}, {"VALE", "R8"}, {"E", "IS"}, {"F", "R8"},
                                  {"G", "TX"},        {"H", "CO"},    {"I", "C8"}};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(all[i].trimmed(), expected[i][0]);
        EXPECT_EQ(all_types[i].trimmed(), expected[i][1]) << expected[i][0];
    }
}

TEST_F(Keywords, ResultOperatorAndOtherEntries) {
    Int oper = 0;
    K8 res, cmdname;
    K16 typ;
    {
        py_exec("D = demo_command()");
        CurrentCommand cmd("D");
        gcecdu(oper);
        EXPECT_EQ(oper, 42);
        getres(res, typ, cmdname);
        EXPECT_EQ(res.trimmed(), "RES");
        EXPECT_EQ(typ.trimmed(), "EVOL_NOLI");
        EXPECT_EQ(cmdname.trimmed(), "DEMO");
        EXPECT_EQ(getexm("", "TITRE"), 1);
        EXPECT_EQ(getexm("AFFE", "E"), 1);
        EXPECT_EQ(getexm("AFFE", "Z"), 0);
        std::array<Int, 3> lengths{};
        Int n = 0;
        getltx("", "NOMS", 0, 8, 3, lengths.data(), n);
        EXPECT_EQ(n, 3);
        EXPECT_EQ(lengths[0], 2);
        getltx("", "LONG", 0, 8, 1, lengths.data(), n);
        EXPECT_EQ(lengths[0], 8);
        putvir(12);
        EXPECT_EQ(py_str("D.result_value"), "12");
    }
    // No current command any more: blank fields, 0 for getexm.
    getres(res, typ, cmdname);
    EXPECT_EQ(res.lxlgut() + typ.lxlgut() + cmdname.lxlgut(), 0u);
    EXPECT_EQ(getexm("", "TITRE"), 0);
}

TEST_F(Keywords, StepStackFramesNestedCommands) {
    py_exec("OUTER = make_command('OUTER', {'NOM': 'OUT'})\nINNER = make_command('INNER', {'NOM': 'IN'})\n");
    K8 nom;
    Int n = 0;
    CurrentCommand outer("OUTER");
    {
        CurrentCommand inner("INNER");
        getvtx("", "NOM", {.scal = nom, .nbret = &n});
        EXPECT_EQ(nom.trimmed(), "IN");
    }
    getvtx("", "NOM", {.scal = nom, .nbret = &n});
    EXPECT_EQ(nom.trimmed(), "OUT");
}

TEST_F(Keywords, MaterialsAndResults) {
    py_exec("M = make_command('MAT', {'AFFE': [{'MATER': (Concept('ACIER', 'MATER'), 'BETON')}]})\n");
    CurrentCommand cmd("M");
    std::array<K8, 2> names;
    Int nbarg = 2;
    getmat(nbarg, TextTable::of(names.data(), 2));
    EXPECT_EQ(nbarg, 2);
    EXPECT_EQ(names[0].trimmed(), "ACIER");
    EXPECT_EQ(names[1].trimmed(), "BETON");
    // A table of one name takes one name; the count still says two.
    K8 only("-"), after("-");
    std::array<K8, 2> guard = {only, after};
    getmat(nbarg, TextTable::of(guard.data(), 1));
    EXPECT_EQ(nbarg, 2);
    EXPECT_EQ(guard[0].trimmed(), "ACIER");
    EXPECT_EQ(guard[1].trimmed(), "-");
    putvrr(2.5);
    EXPECT_EQ(py_str("M.result_value"), "2.5");
}

TEST_F(Keywords, OccurrencesReachTheCommandFromZero) {
    py_exec(
        "class Recorder:\n"
        "    def __init__(self): self.calls = []\n"
        "    def getName(self): return 'REC'\n"
        "    def getvtx(self, fact, kw, iocc, room):\n"
        "        self.calls.append((fact, kw, iocc, room))\n"
        "        return (-3, ('a', 'b', 'c'))\n"
        "REC = Recorder()\n");
    CurrentCommand cmd("REC");
    Int n = 0;
    getvtx("", "KW", {.nbval = 0, .nbret = &n});
    EXPECT_EQ(n, -3);
    K8 v;
    getvtx("FACT", "KW", {.iocc = 2, .scal = v, .nbret = &n});
    EXPECT_EQ(v.trimmed(), "a");
    EXPECT_EQ(py_str("REC.calls"), "[('', 'KW', -1, 0), ('FACT', 'KW', 1, 1)]");
}

TEST_F(Keywords, WrongTypesEndTheRun) {
    // The stand-in refuses to read a text keyword as an integer...
    Int i = 0;
    EXPECT_SYSTEM_ABORT(
        {
            CurrentCommand cmd("demo_command()");
            getvis("", "TITRE", {.scal = &i});
        },
        "erreur dans la partie Python(.|\n)*TypeError(.|\n)*TITRE");
    // ... and a command object answering a non-text where a text is expected
    // is caught by the conversion.
    py_exec(
        "class BadText:\n"
        "    def getName(self): return 'BAD'\n"
        "    def getvtx(self, fact, kw, iocc, room): return (1, (3,))\n"
        "    def getvis(self, fact, kw, iocc, room): return 'not a pair'\n"
        "    def getvid(self, fact, kw, iocc, room): return 'not a pair'\n"
        "class BadPair(BadText):\n"
        "    def getvtx(self, fact, kw, iocc, room): return [1, ('a',)]\n");
    K8 v;
    EXPECT_SYSTEM_ABORT(
        {
            CurrentCommand cmd("BadText()");
            getvtx("", "KW", {.scal = v});
        },
        "s : 3(.|\n)*erreur sur le type : devrait etre une string");
    EXPECT_SYSTEM_ABORT(
        {
            CurrentCommand cmd("BadPair()");
            getvtx("", "KW", {.scal = v});
        },
        "erreur au decodage d'une chaine dans le module C vimbo.getvtx");
    EXPECT_SYSTEM_ABORT(
        {
            CurrentCommand cmd("BadPair()");
            getvid("", "KW", {.scal = v});
        },
        "vimbo_module [0-9]+ : erreur dans la partie Python");
    EXPECT_SYSTEM_ABORT(
        {
            CurrentCommand cmd("BadText()");
            getvis("", "KW", {.scal = &i});
        },
        "erreur dans la partie Python");
}

TEST_F(Keywords, FactorKeywordWithoutOccurrenceEndsTheRun) {
    Int n = 0;
    EXPECT_SYSTEM_ABORT(
        {
            CurrentCommand cmd("demo_command()");
            getvtx_wrap("AFFE", "GROUP_MA", 0, 1, TextTable{}, n);
        },
        "<F> GETVTX : le numero d'occurence \\(IOCC=0\\) est invalide\n"
        " *commande : DEMO\n"
        " *mot-cle facteur : AFFE\n"
        " *mot-cle simple  : GROUP_MA(.|\n)*erreur d'utilisation detectee");
    double r = 0;
    EXPECT_SYSTEM_ABORT(
        {
            CurrentCommand cmd("demo_command()");
            getvr8_wrap("AFFE", "VALE", -1, 1, &r, n);
        },
        "<F> GETVR8 : le numero d'occurence \\(IOCC=-1\\) est invalide");
    PyObject* obj = nullptr;
    EXPECT_SYSTEM_ABORT(
        {
            CurrentCommand cmd("demo_command()");
            getvpy("AFFE", "VALE", 0, &obj);
        },
        "<F> GETVPY : le numero d'occurence \\(IOCC=0\\) est invalide(.|\n)*erreur d'utilisation detectee");
}

TEST_F(Keywords, NoCurrentCommandEndsTheRun) {
    K8 v;
    Int n = 0;
    EXPECT_SYSTEM_ABORT(
        {
            register_sh_etape(nullptr);
            getvtx("", "KW", {.scal = v, .nbret = &n});
        },
        "<F> GETVTX : numero d'occurence \\(IOCC=0\\)(.|\n)*erreur dans la partie Python");
    EXPECT_SYSTEM_ABORT(
        {
            register_sh_etape(Py_None);
            gcecdu(n);
        },
        "erreur a l appel de gcecdu dans la partie Python");
}

TEST_F(Keywords, MisusedFrontEndsAreFatal) {
    struct Case {
        const char* name;
        void (*call)();
        const char* regex;
    } cases[] = {
        {"factor keyword without occurrence", [] { Int n; getvtx("AFFE", "E", {.nbret = &n}); },
         "DVP_1(.|\n)*motfac == ' ' \\.or\\. uioc > 0"},
        {"no output", [] { getvis("", "INFO", {}); }, "DVP_1(.|\n)*AU_MOINS_UN3\\(nbret, scal, vect\\)"},
        {"vect and scal",
         [] {
             Int a[1], b;
             getvis("", "INFO", {.vect = a, .scal = &b});
         },
         "DVP_1(.|\n)*EXCLUS2\\(vect, scal\\)"},
        {"scal too long",
         [] {
             std::string big(3000, ' ');
             getvtx("", "TITRE", {.scal = TextOut(big.data(), big.size())});
         },
         "DVP_1(.|\n)*len\\(scal\\) \\.le\\. maxlen"},
        {"concept name too long",
         [] {
             std::string big(256, ' ');
             Int n;
             getvid("", "MAILLAGE", {.scal = TextOut(big.data(), big.size()), .nbret = &n});
         },
         "DVP_1(.|\n)*len\\(scal\\) \\.le\\. maxlen"},
        {"two values without nbret",
         [] {
             double r;
             getvr8("", "COEF", {.scal = &r});
         },
         "DVP_1(.|\n)*present\\(nbret\\) \\.or\\. umax \\.eq\\. unbret"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FATAL_MESSAGE(
            {
                CurrentCommand cmd("demo_command()");
                c.call();
            },
            c.regex);
    }
}
