// The message service in the error mode "EXCEPTION": what reaches the message
// log, which exception a terminating message raises, and what it carries.
#include <gtest/gtest.h>
#include <pybind11/eval.h>
#include <pybind11/pybind11.h>

#include <string>
#include <vector>

#include "PythonBindings/FortranInterface.h"
#include "Supervis/Exceptions.h"
#include "jeveux/jeveux.h"
#include "message_bridge.h"
#include "shared_variables.h"
#include "supervis/runtime_services.h"
#include "supervis/utmess.h"

namespace py = pybind11;

namespace {

py::object testing_module() { return py::module_::import("code_vimbo.testing"); }
py::object message_log() { return testing_module().attr("LOG"); }

struct Logged {
    std::string kind, key;
    std::vector<std::string> texts;
    std::vector<Int> ints;
    std::vector<double> reals;
    Int num_except;
};

std::vector<Logged> history() {
    std::vector<Logged> out;
    for (auto item : message_log().attr("history")) {
        auto t = item.cast<py::tuple>();
        // The clean-up after a command recreates the small volatile base of
        // this process (no first command ran): its reports are not checked here.
        const auto key = t[1].cast<std::string>();
        if (t[0].cast<std::string>() == "I" && (key == "JEVEUX_63" || key == "JEVEUX_45")) continue;
        Logged l{t[0].cast<std::string>(), t[1].cast<std::string>(), {}, {}, {}, t[5].cast<Int>()};
        for (auto s : t[2]) l.texts.push_back(s.cast<std::string>());
        for (auto s : t[3]) l.ints.push_back(s.cast<Int>());
        for (auto s : t[4]) l.reals.push_back(s.cast<double>());
        out.push_back(l);
    }
    return out;
}

void clear_log() { message_log().attr("clear")(); }

void set_option(const char* name, int value) { testing_module().attr("OPTIONS").attr("set_option")(name, value); }

void set_mode(const char* m) {
    K16 get;
    Int l = 0;
    onerrf(m, get, l);
}

// A command object on the step stack whose result is named RESU.
struct CommandWithResult {
    py::object cmd;
    CommandWithResult() {
        py::dict ns;
        py::exec(R"(
class Cmd:
    def getres(self):
        return ("RESU", "EVOL_ELAS", "STAT_NON_LINE")
cmd = Cmd()
)",
                 ns);
        cmd = ns["cmd"];
        append_etape(cmd.ptr());
        register_sh_etape(cmd.ptr());
    }
    ~CommandWithResult() { register_sh_etape(pop_etape()); }
};

// A run as the driving package makes it: the kernel started, mode "EXCEPTION".
class ExceptionModeRun : public ::testing::Environment {
  public:
    void SetUp() override {
        jeveux_init(0);
        set_mode("EXCEPTION");
    }
};
const auto* const kRun = ::testing::AddGlobalTestEnvironment(new ExceptionModeRun);

class MessageService : public ::testing::Test {
  protected:
    void SetUp() override {
        set_mode("EXCEPTION");
        clear_log();
    }
};

}  // namespace

TEST_F(MessageService, InformationReachesTheLogWithItsArguments) {
    utmess("I", "TEST_1", {.valk = {"ab  ", "c"}, .vali = {3, 4}, .sr = 2.5});
    const auto h = history();
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].kind, "I");
    EXPECT_EQ(h[0].key, "TEST_1");
    EXPECT_EQ(h[0].texts, (std::vector<std::string>{"ab", "c"}));
    EXPECT_EQ(h[0].ints, (std::vector<Int>{3, 4}));
    EXPECT_EQ(h[0].reals, (std::vector<double>{2.5}));
    EXPECT_EQ(h[0].num_except, 1);
    // Letter pair and key arrive at their full widths.
    auto raw = message_log().attr("raw")[py::int_(0)].cast<py::tuple>();
    EXPECT_EQ(raw[0].cast<std::string>(), "I ");
    EXPECT_EQ(raw[1].cast<std::string>(), "TEST_1" + std::string(18, ' '));
}

TEST_F(MessageService, MissingArgumentsArriveAsOneBlankTextZeroAndZeroReal) {
    utmess("E", "SUPERVIS_61", {.si = 200});
    const auto h = history();
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].texts, (std::vector<std::string>{""}));
    EXPECT_EQ(h[0].ints, (std::vector<Int>{200}));
    EXPECT_EQ(h[0].reals, (std::vector<double>{0.0}));
}

TEST_F(MessageService, PendingPythonErrorSurvivesAMessage) {
    PyErr_SetString(PyExc_KeyError, "pending");
    utmess("I", "TEST_2");
    ASSERT_TRUE(PyErr_Occurred());
    EXPECT_TRUE(PyErr_ExceptionMatches(PyExc_KeyError));
    PyErr_Clear();
    EXPECT_EQ(history().size(), 1u);
}

TEST_F(MessageService, OrdinaryKindsDoNotRaise) {
    for (const char* typ : {"E", "I", "A", "D"}) EXPECT_NO_THROW(utmess(typ, "TEST_3", {.sk = typ}));
    EXPECT_EQ(history().size(), 4u);
}

TEST_F(MessageService, FatalRaisesVimboErrorWithKeyAndStrippedArguments) {
    try {
        utmess("F", "JEVEUX_45", {.valk = {"  OBJ  ", "\tX"}, .si = 7});
        FAIL() << "no exception";
    } catch (const ErrorCpp<1>& e) {
        EXPECT_STREQ(e.what(), "JEVEUX_45");
        EXPECT_EQ(e.valk(), (std::vector<std::string>{"OBJ", "X"}));
        EXPECT_EQ(e.vali(), (std::vector<Int>{7}));
        EXPECT_EQ(e.valr(), (std::vector<double>{0.0}));
    }
    EXPECT_EQ(history().back().key, "JEVEUX_45");
}

TEST_F(MessageService, KindsSAndZRaiseTheirExceptionTypes) {
    EXPECT_THROW(utmess("Z", "FACTOR_13", {.num_except = 4}), ErrorCpp<4>);
    EXPECT_THROW(utmess("Z", "TEST_Z", {.num_except = 2}), ErrorCpp<2>);
    EXPECT_THROW(utmess("Z", "TEST_Z", {.num_except = 6}), ErrorCpp<6>);
    EXPECT_THROW(utmess("Z", "TEST_Z", {.num_except = 0}), ErrorCpp<1>);
    EXPECT_THROW(utmess("Z", "TEST_Z"), ErrorCpp<1>);
    EXPECT_THROW(utmess("S", "TEST_S"), ErrorCpp<1>);
    // An unknown letter is handled as fatal.
    EXPECT_THROW(utmess("X", "TEST_X"), ErrorCpp<1>);
    EXPECT_THROW(utmess("M", "TEST_M"), ErrorCpp<1>);
    try {
        utmess("Z", "FACTOR_13", {.sk = "MUMPS", .num_except = 4});
    } catch (const ErrorCpp<4>& e) {
        EXPECT_EQ(e.idmess(), "FACTOR_13");
        EXPECT_EQ(e.valk(), (std::vector<std::string>{"MUMPS"}));
    }
}

TEST_F(MessageService, ContinuedFatalCarriesTheFirstPart) {
    EXPECT_NO_THROW(utmess("F+", "FIRST_1", {.sk = "part one", .si = 11}));
    try {
        utmess("F", "SECOND_2", {.sk = "part two"});
        FAIL() << "no exception";
    } catch (const ErrorCpp<1>& e) {
        EXPECT_EQ(e.idmess(), "FIRST_1");
        EXPECT_EQ(e.valk(), (std::vector<std::string>{"part one"}));
        EXPECT_EQ(e.vali(), (std::vector<Int>{11}));
    }
    const auto h = history();
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[0].kind, "F+");
    EXPECT_EQ(h[1].key, "SECOND_2");
    // The sequence ended: the next fatal message carries its own key.
    try {
        utmess("F", "THIRD_3");
    } catch (const ErrorCpp<1>& e) {
        EXPECT_EQ(e.idmess(), "THIRD_3");
    }
}

TEST_F(MessageService, NumExceptWithAnotherLetterFailsTheAssertion) {
    try {
        utmess("F", "TEST_4", {.num_except = 4});
        FAIL() << "no exception";
    } catch (const ErrorCpp<1>& e) {
        EXPECT_EQ(e.idmess(), "DVP_1");
        ASSERT_EQ(e.valk().size(), 2u);
        EXPECT_EQ(e.valk()[0], "absent(num_except) .or. typ == 'Z'");
        EXPECT_EQ(e.vali().size(), 1u);
    }
    EXPECT_EQ(history().back().key, "DVP_1");
}

TEST_F(MessageService, ExclusiveArgumentFormsFailTheAssertion) {
    try {
        utmess("I", "TEST_5", {.vali = {1}, .si = 2});
        FAIL() << "no exception";
    } catch (const ErrorCpp<1>& e) {
        EXPECT_EQ(e.idmess(), "DVP_1");
        EXPECT_EQ(e.valk()[0], "EXCLUS2(vali, si)");
    }
}

TEST_F(MessageService, AssertionIsDvp1WithConditionFileAndLine) {
    Int line = 0;
    try {
        line = __LINE__ + 1;
        ASSERT_T(1 == 2, "nuoper .eq. 0");
        FAIL() << "no exception";
    } catch (const ErrorCpp<1>& e) {
        EXPECT_EQ(e.idmess(), "DVP_1");
        EXPECT_EQ(e.valk()[0], "nuoper .eq. 0");
        EXPECT_NE(e.valk()[1].find("message_service_test.cpp"), std::string::npos);
        EXPECT_EQ(e.vali(), (std::vector<Int>{line}));
    }
}

TEST_F(MessageService, WarningAsErrorTurnsAnAlarmIntoAnError) {
    set_option("WarningAsError", 1);
    try {
        utmess("A", "ALARM_7", {.sk = "x"});
        ADD_FAILURE() << "no exception";
    } catch (const ErrorCpp<1>& e) {
        EXPECT_EQ(e.idmess(), "ALARM_7");
    }
    set_option("WarningAsError", 0);
    const auto h = history();
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[0].kind, "E");
    EXPECT_EQ(h[0].key, "CATAMESS_3");
    EXPECT_EQ(h[0].texts, (std::vector<std::string>{"ALARM_7"}));
    EXPECT_EQ(h[1].kind, "F");
    EXPECT_EQ(h[1].key, "ALARM_7");
    EXPECT_NO_THROW(utmess("A", "ALARM_7"));
}

TEST_F(MessageService, ExceptionDestroysOrKeepsTheCommandResult) {
    CommandWithResult command;
    EXPECT_THROW(utmess("F", "TEST_6"), ErrorCpp<1>);
    auto h = history();
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[1].key, "CATAMESS_69");
    EXPECT_EQ(h[1].texts, (std::vector<std::string>{"RESU"}));

    set_mode("EXCEPTION+VALID");
    clear_log();
    EXPECT_THROW(utmess("F", "TEST_6"), ErrorCpp<1>);
    h = history();
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[1].key, "CATAMESS_70");

    // S keeps the result whatever the mode.
    set_mode("EXCEPTION");
    clear_log();
    EXPECT_THROW(utmess("S", "TEST_6"), ErrorCpp<1>);
    EXPECT_EQ(history().at(1).key, "CATAMESS_70");
}

TEST_F(MessageService, ExceptionClosesEveryOpenMark) {
    Int before = 0;
    jevema(before);
    jemarq();
    jemarq();
    jemarq();
    EXPECT_THROW(utmess("F", "TEST_7"), ErrorCpp<1>);
    Int after = -1;
    jevema(after);
    EXPECT_EQ(after, 0);
    // A message outside a failure leaves the mark level as it was.
    jemarq();
    utmess("I", "TEST_8");
    jevema(after);
    EXPECT_EQ(after, 1);
    jedema();
}

TEST_F(MessageService, SignalTargets) {
    try {
        sigusr();
        FAIL() << "no exception";
    } catch (const ErrorCpp<1>& e) {
        EXPECT_EQ(e.idmess(), "SUPERVIS_39");
        EXPECT_EQ(e.valk(), (std::vector<std::string>{"USR1"}));
    }
    EXPECT_EQ(etausr(), 0);
    for (auto [target, key] : {std::pair{&sigcpu, "SUPERVIS_38"}, std::pair{&utmfpe, "DVP_2"}}) {
        try {
            target();
            ADD_FAILURE() << "no exception for " << key;
        } catch (const ErrorCpp<1>& e) {
            EXPECT_EQ(e.idmess(), key);
        }
    }
}
