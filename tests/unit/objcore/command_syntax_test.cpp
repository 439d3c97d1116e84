// Commands made by the object layer: keyword maps and their Python form,
// parameters and converters, and operators run by number with the command
// current, nested commands restored in order also when an operator raises.
#include <Python.h>
#include <pybind11/complex.h>
#include <pybind11/eval.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <functional>

#include "DataStructure/DataStructure.h"
#include "Supervis/CommandSyntax.h"
#include "Supervis/ResultNaming.h"
#include "Utilities/DoluConvertibleValue.h"
#include "jeveux/jeveux.h"
#include "command_bridge.h"
#include "objcore_support.h"
#include "shared_variables.h"
#include "supervis/keyword_readers.h"
#include "supervis/supervisor.h"
#include "supervis/utmess.h"

namespace py = pybind11;

namespace {

// What the stand-in operators of this test read from the current command.
struct Seen {
    std::string name;
    Int number = 0;
    std::vector<double> reals;
    Int occurrences = 0;
    std::vector<Int> per_occurrence;
    std::string result;
};
Seen gSeen;
// Work done inside operator 99 before it fails.
std::function<void()> gInside;

}  // namespace

// Reads the keywords NOM, NUME, VALE and the occurrences of ZONE/NUME.
void op0098() {
    gSeen = Seen{};
    K24 name;
    Int n = 0;
    getvtx("", "NOM", {.scal = name, .nbret = &n});
    gSeen.name = std::string(name.trimmed());
    getvis("", "NUME", {.scal = &gSeen.number, .nbret = &n});
    double v[5];
    getvr8("", "VALE", {.nbval = 5, .vect = std::span<double>(v, 5), .nbret = &n});
    gSeen.reals.assign(v, v + std::max<Int>(n, 0));
    getfac("ZONE", gSeen.occurrences);
    for (Int i = 1; i <= gSeen.occurrences; ++i) {
        Int k = 0;
        getvis("ZONE", "NUME", {.iocc = i, .scal = &k, .nbret = &n});
        gSeen.per_occurrence.push_back(k);
    }
    K24 result, type, command;
    getres(result, type, command);
    gSeen.result = std::string(result.trimmed()) + "/" + std::string(type.trimmed()) + "/" +
                   std::string(command.trimmed());
}

// Fails after running the work given by the test.
void op0099() {
    if (gInside) gInside();
    utmess("F", "TEST_99", {.vali = {99}});
}

namespace {

// Every test runs under an outer command, current again afterwards.
class Syntax : public ::testing::Test {
  protected:
    py::object outer_;
    void SetUp() override {
        objtest::ensure_run();
        outer_ = py::module_::import("code_vimbo.syntax").attr("syntax")("OUTER_OF_TEST");
        append_etape(outer_.ptr());
        register_sh_etape(outer_.ptr());
    }
    void TearDown() override {
        EXPECT_EQ(get_sh_etape(), outer_.ptr()) << "step stack not restored";
        register_sh_etape(pop_etape());
    }
};

std::string current_command_name() {
    PyObject* cur = get_sh_etape();
    if (cur == nullptr || cur == Py_None) return "";
    return py::reinterpret_borrow<py::object>(cur).attr("getName")().cast<std::string>();
}

}  // namespace

TEST(SyntaxMap, AllValueKindsToPython) {
    objtest::ensure_run();
    SyntaxMapContainer occ1, occ2;
    occ1.container["NUME"] = 1L;
    occ2.container["NUME"] = 2L;
    occ2.container["NOM"] = std::string("B");
    SyntaxMapContainer map;
    map.container["I"] = 3L;
    map.container["R"] = 2.5;
    map.container["C"] = std::complex<double>(1, -1);
    map.container["T"] = std::string("TEXT");
    map.container["LI"] = VectorLong{1, 2};
    map.container["LT"] = VectorString{"A", "B"};
    map.container["LR"] = VectorReal{};
    map.container["LC"] = VectorComplex{{0, 1}};
    map.container["ZONE"] = ListSyntaxMapContainer{occ1, occ2};
    py::dict d = map.convertToPyDict();
    py::dict types;
    for (auto item : d) types[item.first] = py::str(py::type::of(item.second).attr("__name__"));
    EXPECT_EQ(py::str(types).cast<std::string>(),
              "{'C': 'complex', 'I': 'int', 'LC': 'list', 'LI': 'list', 'LR': 'list', 'LT': 'list', 'R': 'float', "
              "'T': 'str', 'ZONE': 'list'}");
    EXPECT_EQ(py::repr(d["ZONE"]).cast<std::string>(), "[{'NUME': 1}, {'NOM': 'B', 'NUME': 2}]");
    EXPECT_EQ(py::len(d["LR"]), 0u);
    EXPECT_EQ(py::repr(d["LC"]).cast<std::string>(), "[1j]");

    // Into an existing dictionary: replaces the entries of the same names.
    py::dict existing;
    existing["T"] = "old";
    existing["KEEP"] = 1;
    PyObject* same = map.convertToPythonDictionnary(existing.ptr());
    EXPECT_EQ(same, existing.ptr());
    EXPECT_EQ(existing["T"].cast<std::string>(), "TEXT");
    EXPECT_EQ(existing["KEEP"].cast<int>(), 1);
    PyObject* fresh = map.convertToPythonDictionnary();
    EXPECT_EQ(PyDict_Size(fresh), 9);
    Py_DECREF(fresh);
}

TEST(SyntaxMap, ParametersAndConverters) {
    ListGenParam params;
    params.push_back(std::make_shared<Parameter>("A", SyntaxValue(1L), false));
    params.push_back(std::make_shared<Parameter>("A", SyntaxValue(2L), false));
    params.push_back(std::make_shared<Parameter>("OPT", false));
    auto map = buildSyntaxMapFromParamList(params);
    EXPECT_EQ(std::get<long>(map.container.at("A")), 2);
    EXPECT_EQ(map.container.count("OPT"), 0u);
    params.push_back(std::make_shared<Parameter>("MUST", true));
    try {
        buildSyntaxMapFromParamList(params);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Value of parameter MUST is not set but mandatory");
    }
    try {
        Parameter("UNSET", false).getValue();
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Value of parameter UNSET is not set");
    }

    // Converters read the member at conversion time.
    double coef = 1.0;
    bool flag = true;
    auto named = std::make_shared<DataStructure>("FUNC", 8, "FONCTION");
    DoluConvertibleContainer simple;
    simple.add(new DoluConvertibleValue<double, double>(false, "COEF", coef, true));
    simple.add(new DoluConvertibleValue<double, double>(true, "UNSET", coef, false));
    simple.add(new DoluConvertibleValue<std::shared_ptr<DataStructure>, std::string>(false, "FONC", named, true));
    auto* yesno = new DoluConvertibleValue<bool, std::string>(false, "OPTION", flag, {true, false}, {"OUI", "NON"},
                                                               false);
    // Asked directly it gives its keyword even when not set; in a container it is skipped.
    EXPECT_EQ(std::get<std::string>(yesno->getValueOfKeyWord()->getValue()), "OUI");
    simple.add(yesno);
    simple.addParameter(std::make_shared<Parameter>("COEF", SyntaxValue(std::string("direct")), false));
    coef = 4.5;
    auto m = simple.toSyntaxMapContainer();
    EXPECT_EQ(std::get<double>(m.container.at("COEF")), 4.5);  // the converter wins
    EXPECT_EQ(std::get<std::string>(m.container.at("FONC")), "FUNC    ");
    EXPECT_EQ(m.container.count("UNSET"), 0u);
    EXPECT_EQ(m.container.count("OPTION"), 0u);
    EXPECT_THROW(GenericDoluConvertibleValue(true, false, "X").getValueOfKeyWord(), std::runtime_error);
    EXPECT_THROW((DoluConvertibleValue<bool, std::string>(false, "B", flag, {true}, {"OUI", "NON"}, true)),
                 std::runtime_error);

    DoluConvertibleSyntax syntax;
    syntax.setSimpleKeywordValues(simple);
    double other = 7.0;
    DoluConvertibleContainer more;
    more.add(new DoluConvertibleValue<double, double>(false, "COEF", other, true));
    more.add(new DoluConvertibleValue<double, double>(false, "ZONE", other, true));
    syntax.addDoluConvertibleContainer(more);
    for (double v : {1.0, 2.0}) {
        DoluConvertibleContainer occ("ZONE", true);
        occ.addParameter(std::make_shared<Parameter>("VALE", SyntaxValue(v), false));
        syntax.addDoluConvertibleContainer(occ);
    }
    EXPECT_THROW(syntax.addDoluConvertibleContainer(DoluConvertibleContainer("", true)), std::runtime_error);
    auto whole = syntax.toSyntaxMapContainer();
    EXPECT_EQ(std::get<double>(whole.container.at("COEF")), 4.5);  // the first converter stays
    const auto& zone = std::get<ListSyntaxMapContainer>(whole.container.at("ZONE"));
    ASSERT_EQ(zone.size(), 2u);
    EXPECT_EQ(std::get<double>(zone[1].container.at("VALE")), 2.0);
}

TEST_F(Syntax, OperatorRunsByNumberWithItsKeywords) {
    {
        CommandSyntax cmd("DEFI_TEST");
        EXPECT_EQ(current_command_name(), "DEFI_TEST");
        cmd.setResult(ResultNaming::getCurrentName(), "INTERF_DYNA_CLAS");
        SyntaxMapContainer map;
        map.container["NOM"] = std::string("HELLO");
        map.container["NUME"] = 42L;
        map.container["VALE"] = VectorReal{1.5, 2.5};
        SyntaxMapContainer z1, z2;
        z1.container["NUME"] = 7L;
        z2.container["NUME"] = 8L;
        map.container["ZONE"] = ListSyntaxMapContainer{z1, z2};
        cmd.define(map);
        execop(98);
        cmd.debugPrint();
    }
    EXPECT_EQ(gSeen.name, "HELLO");
    EXPECT_EQ(gSeen.number, 42);
    EXPECT_EQ(gSeen.reals, (std::vector<double>{1.5, 2.5}));
    EXPECT_EQ(gSeen.occurrences, 2);
    EXPECT_EQ(gSeen.per_occurrence, (std::vector<Int>{7, 8}));
    EXPECT_EQ(gSeen.result, ResultNaming::getCurrentName() + "/INTERF_DYNA_CLAS/DEFI_TEST");

    // Keywords from converters over the members of an object.
    {
        double coef = 3.5;
        long number = 5;
        DoluConvertibleContainer simple;
        simple.add(new DoluConvertibleValue<double, double>(false, "VALE", coef, true));
        simple.addParameter(std::make_shared<Parameter>("NOM", SyntaxValue(std::string("CONVERTED")), true));
        DoluConvertibleSyntax syntax;
        syntax.setSimpleKeywordValues(simple);
        DoluConvertibleContainer occ("ZONE", true);
        occ.addParameter(std::make_shared<Parameter>("NUME", SyntaxValue(number), false));
        syntax.addDoluConvertibleContainer(occ);
        CommandSyntax cmd("DEFI_TEST");
        cmd.define(syntax);
        coef = 0.0;  // converted at define: the command holds 3.5
        execop(98);
        EXPECT_EQ(gSeen.name, "CONVERTED");
        EXPECT_EQ(gSeen.reals, (std::vector<double>{3.5}));
        EXPECT_EQ(gSeen.per_occurrence, (std::vector<Int>{5}));
    }

    // A Python dictionary given directly; a failing define leaves the Python error.
    CommandSyntax cmd("DEFI_TEST");
    py::dict kw;
    kw["NOM"] = "FROM_DICT";
    cmd.define(kw.ptr(), true);
    execop(98);
    EXPECT_EQ(gSeen.name, "FROM_DICT");
    py::list not_a_dict;
    EXPECT_THROW(cmd.define(not_a_dict.ptr()), py::error_already_set);
    cmd.free();
    cmd.free();  // nothing held: nothing done
}

TEST_F(Syntax, NestedCommandsUnwindInOrder) {
    {
        CommandSyntax outer("OUTER");
        {
            CommandSyntax inner("INNER");
            EXPECT_EQ(current_command_name(), "INNER");
        }
        EXPECT_EQ(current_command_name(), "OUTER");
    }
    // The operator raises while two commands made by the object layer are open.
    std::vector<std::string> during;
    gInside = [&] { during.push_back(current_command_name()); };
    std::string key;
    try {
        CommandSyntax outer("OUTER");
        CommandSyntax inner("INNER");
        execop(99);
    } catch (const AbstractErrorCpp& e) {
        key = e.idmess();
    }
    gInside = nullptr;
    EXPECT_EQ(key, "TEST_99");
    EXPECT_EQ(during, (std::vector<std::string>{"INNER"}));
    Int marks = 0;
    jevema(marks);
    EXPECT_EQ(marks, 0);
}

TEST_F(Syntax, FailuresOfTheCommandObject) {
    // The syntax class is asked again after every free: a failing one leaves
    // the stack unchanged.
    py::object options = py::module_::import("code_vimbo.testing").attr("OPTIONS");
    py::object saved = options.attr("syntax");
    py::dict ns;
    py::exec(R"(
class Broken:
    def __init__(self, name):
        self.name = name
    def free(self):
        raise ValueError("cannot free")
    def getName(self):
        return self.name
def failing(name):
    raise ValueError("no syntax")
)",
             ns);
    options.attr("syntax") = ns["failing"];
    try {
        CommandSyntax cmd("NEVER");
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Error during `CommandSyntax.__init__`.");
    }
    EXPECT_FALSE(PyErr_Occurred());
    options.attr("syntax") = ns["Broken"];
    {
        CommandSyntax cmd("BROKEN");
        EXPECT_EQ(current_command_name(), "BROKEN");
        try {
            cmd.free();
            ADD_FAILURE();
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Error calling `CommandSyntax.free`.");
        }
    }
    {
        CommandSyntax cmd("BROKEN");
        EXPECT_THROW(cmd.setResult("X", "Y"), std::runtime_error);
    }  // the destructor restores the stack despite the failing free
    options.attr("syntax") = saved;
}
