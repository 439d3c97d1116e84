// Titles: user texts stored literally, the layout into 80-column lines, the
// 50-line limit, appending, and the expansion of template variables.
#include <gtest/gtest.h>

#include <Python.h>

#include <string>
#include <vector>

#include "jeveux/jeveux.h"
#include "run_fixture.h"
#include "shared_variables.h"
#include "utilitai/concept_names.h"
#include "utilitai/titles.h"

using runtest::StoreRun;

namespace {

// Makes a command with the given keywords (a Python dict expression) and
// result RESU the current command for the scope.
struct CurrentCommand {
    PyObject* cmd = nullptr;
    explicit CurrentCommand(const std::string& keywords) {
        PyObject* main = PyImport_AddModule("__main__");
        PyObject* globals = PyModule_GetDict(main);
        const std::string code = "import code_vimbo.testing as _t\n_cmd = _t.make_command('CREA', " + keywords +
                                 ", oper=1, result=('RESU', 'EVOL_ELAS'))\n";
        PyRun_SimpleString(code.c_str());
        cmd = PyDict_GetItemString(globals, "_cmd");
        Py_INCREF(cmd);
        append_etape(cmd);
        register_sh_etape(cmd);
    }
    ~CurrentCommand() {
        register_sh_etape(pop_etape());
        Py_DECREF(cmd);
    }
};

std::vector<std::string> title_lines(const std::string& object) {
    Int n = 0;
    jelira(object, "LONMAX", n);
    JvSpan<K80> t;
    jeveuo(object, "L", t);
    std::vector<std::string> out;
    for (Int i = 1; i <= n; ++i) out.push_back(t(i).str());
    return out;
}

const std::string kTitle = "RESU               .TITR";

// Lays out template lines (expanded) into the object "T.TITR".
std::vector<std::string> layout(const std::vector<std::string>& lines, Int iordr = 0, const TitleArgs& a = {}) {
    std::vector<K80> in;
    std::vector<Int> len;
    for (const auto& l : lines) {
        in.emplace_back(l);
        len.push_back(static_cast<Int>(l.size()));
    }
    titre1("D", "T.TITR", "V", static_cast<Int>(in.size()), TextTable::of(in.data(), in.size()),
           {len.data(), static_cast<Int>(len.size())}, " ", iordr, a);
    return title_lines("T.TITR");
}

}  // namespace

TEST_F(StoreRun, UserTitlesAreStoredLiterallyAndLaidOutInOneFlow) {
    {
        CurrentCommand cmd("{'TITRE': '&DATE'}");
        titre();
        EXPECT_EQ(title_lines(kTitle), std::vector<std::string>{"&DATE"});
    }
    jedetr(kTitle);
    {
        CurrentCommand cmd("{'TITRE': ['AB', 'CD']}");
        titre();
        EXPECT_EQ(title_lines(kTitle), std::vector<std::string>{"ABCD"});
        // Mode "C": a second title is appended after the first.
        titre();
        EXPECT_EQ(title_lines(kTitle), (std::vector<std::string>{"ABCD", "ABCD"}));
    }
    jedetr(kTitle);
    {
        // Lines of a title are read up to 80 characters; two user lines of
        // 80 and 5 characters without a blank make one word that is cut.
        CurrentCommand cmd("{'TITRE': ['" + std::string(80, 'W') + "', 'WWWWW']}");
        titre();
        EXPECT_EQ(title_lines(kTitle), (std::vector<std::string>{std::string(80, 'W'), std::string(5, 'W')}));
    }
    jedetr(kTitle);
    {
        const std::string text = std::string(69, 'A') + " " + std::string(10, 'B');
        CurrentCommand cmd("{'TITRE': ['" + text + "', 'BBBBB']}");
        titre();
        EXPECT_EQ(title_lines(kTitle), (std::vector<std::string>{std::string(69, 'A'), std::string(15, 'B')}));
    }
}

TEST_F(StoreRun, TitlesKeepTheirFirstFiftyLines) {
    std::string many = "[";
    for (int i = 0; i < 60; ++i) many += "'" + std::string(80, 'L') + "',";
    many += "]";
    CurrentCommand cmd("{'TITRE': " + many + "}");
    runtest::clear_log();
    titre();
    const auto lines = title_lines(kTitle);
    EXPECT_EQ(lines.size(), 50u);
    const auto keys = runtest::logged_keys();
    EXPECT_NE(std::find(keys.begin(), keys.end(), "UTILITAI4_89"), keys.end());
}

TEST_F(StoreRun, DefaultTitleOfAConceptExpandsItsVariables) {
    CurrentCommand cmd("{}");
    settco("RESU", "EVOL_ELAS");
    titre();
    const auto lines = title_lines(kTitle);
    ASSERT_EQ(lines.size(), 1u);
    const std::string& l = lines[0];
    // "VIMBO <version> CONCEPT RESU CALCULE LE dd/mm/yyyy A hh:mm:ss DE TYPE EVOL_ELAS"
    EXPECT_EQ(l.substr(0, 39), "VIMBO 00.01.00 CONCEPT RESU CALCULE LE ");
    EXPECT_EQ(l.substr(41, 1), "/");
    EXPECT_EQ(l.substr(49, 3), " A ");
    EXPECT_EQ(l.substr(54, 1), ":");
    EXPECT_EQ(l.substr(60), " DE TYPE EVOL_ELAS");
}

TEST_F(StoreRun, TemplateVariablesAndTheirParameters) {
    CurrentCommand cmd("{}");
    settco("RESU", "EVOL_ELAS");
    // A storage index without a parameter list; a list of the wrong size
    // falls back to the result's name; a blank after "&"; unknown names
    // write nothing; the real format of a value.
    EXPECT_EQ(layout({"N=&NUME_ORDRE;"}, 12), std::vector<std::string>{"N=12;"});
    EXPECT_EQ(layout({"T=&TYPE(X,Y)"}), std::vector<std::string>{"T=EVOL_ELAS"});
    EXPECT_EQ(layout({"T=&TYPE('RESU')"}), std::vector<std::string>{"T=EVOL_ELAS"});
    EXPECT_EQ(layout({"C=& COMMANDE"}), std::vector<std::string>{"C=CREA"});
    EXPECT_EQ(layout({"[&FOO ]"}), std::vector<std::string>{"[ ]"});
    EXPECT_EQ(layout({"A&RL", "B"}), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(layout({"S=&NOM_SYMB(A,B)"}, 0, {.nomsym = "DEPL"}), std::vector<std::string>{"S=DEPL"});
    Int a = 0;
    wkvect("VALUE", "V V R", 1, a);
    zr(a) = 1234.5;
    EXPECT_EQ(layout({"V=&VALEUR(VALUE)"}), std::vector<std::string>{"V=1.23450E+03"});
    // An expansion that does not fit starts the next line.
    const std::string filler(78, 'x');
    EXPECT_EQ(layout({filler, "&COMMANDE"}), (std::vector<std::string>{filler, "CREA"}));
}

TEST_F(StoreRun, TitleOfAnOccurrenceOutOfRangeIsAnAlarm) {
    CurrentCommand cmd("{'AFFE': [{'TITRE': 'X'}]}");
    runtest::clear_log();
    titrea("E", "RESU", "RESU", "SUB.TITR", "D", "AFFE", 2, "V", " ", 0);
    Int iret = -1;
    jeexin("SUB.TITR", iret);
    EXPECT_EQ(iret, 0);
    const auto keys = runtest::logged_keys();
    EXPECT_NE(std::find(keys.begin(), keys.end(), "UTILITAI7_4"), keys.end());
}
