// Operator dispatch through call_oper in the error mode "EXCEPTION": holes of
// the table, numbers out of range, the frame alone, operators that fail.
#include <gtest/gtest.h>
#include <pybind11/eval.h>
#include <pybind11/pybind11.h>

#include <string>
#include <vector>

#include "PythonBindings/FortranInterface.h"
#include "Supervis/Exceptions.h"
#include "jeveux/jeveux.h"
#include "shared_variables.h"
#include "supervis/supervisor.h"
#include "supervis/utmess.h"
#include "message_history.h"

namespace py = pybind11;

// Stand-in operators of this test: one leaves a mark open, one raises.
void op0002() { jemarq(); }
void op0003() { utmess("Z", "TEST_Z", {.vali = {4, 5}, .num_except = 5}); }

namespace {

py::object message_log() { return py::module_::import("code_vimbo.testing").attr("LOG"); }

using Logged = LoggedMessage;
std::vector<Logged> history() { return logged_messages(); }

py::object command(Int number) {
    py::dict ns;
    py::exec(R"(
class Command:
    def __init__(self, number):
        self.number = number
    def getoper(self):
        return self.number
    def getres(self):
        return (" ", " ", "TEST")
)",
             ns);
    return ns["Command"](number);
}

class DispatchRun : public ::testing::Environment {
  public:
    void SetUp() override {
        jeveux_init(0);
        K16 get;
        Int l = 0;
        onerrf("EXCEPTION", get, l);
    }
};
const auto* const kRun = ::testing::AddGlobalTestEnvironment(new DispatchRun);

// Every test runs under an outer command, which must be current again afterwards.
class Dispatch : public ::testing::Test {
  protected:
    py::object outer = command(8888);
    void SetUp() override {
        message_log().attr("clear")();
        append_etape(outer.ptr());
        register_sh_etape(outer.ptr());
    }
    void TearDown() override {
        EXPECT_EQ(get_sh_etape(), outer.ptr()) << "step stack not restored";
        register_sh_etape(pop_etape());
        Int level = -1;
        jevema(level);
        EXPECT_EQ(level, 0) << "marks left open";
    }
};

}  // namespace

TEST_F(Dispatch, HolesAndNumbersOutOfRangeAreReportedAndNothingRuns) {
    const struct {
        Int number;
        const char* key;
    } cases[] = {{5, "SUPERVIS_50"}, {198, "SUPERVIS_50"}, {46, "SUPERVIS_50"},
                 {200, "SUPERVIS_61"}, {8887, "SUPERVIS_61"}, {9000, "SUPERVIS_61"}};
    for (const auto& c : cases) {
        message_log().attr("clear")();
        EXPECT_NO_THROW(call_oper(command(c.number).ptr(), 0)) << c.number;
        const auto h = history();
        ASSERT_EQ(h.size(), 1u) << c.number;
        EXPECT_EQ(h[0].kind, "E");
        EXPECT_EQ(h[0].key, c.key);
        EXPECT_EQ(h[0].ints, (std::vector<Int>{c.number}));
    }
}

TEST_F(Dispatch, FrameAloneRunsNothing) {
    EXPECT_NO_THROW(call_oper(command(8888).ptr(), 1));
    EXPECT_NO_THROW(call_oper_init());
    EXPECT_TRUE(history().empty());
}

TEST_F(Dispatch, OperatorNotInThisBuildIsFatal) {
    try {
        call_oper(command(197).ptr(), 0);
        FAIL() << "no exception";
    } catch (const ErrorCpp<1>& e) {
        EXPECT_EQ(e.idmess(), "SUPERVIS_51");
        EXPECT_EQ(e.vali(), (std::vector<Int>{197}));
    }
}

TEST_F(Dispatch, OperatorLeavingAMarkOpenEndsInSupervis3) {
    try {
        call_oper(command(2).ptr(), 0);
        FAIL() << "no exception";
    } catch (const ErrorCpp<1>& e) {
        EXPECT_EQ(e.idmess(), "SUPERVIS_3");
        EXPECT_EQ(e.valk(), (std::vector<std::string>{"JEMARQ/JEDEMA"}));
    }
}

TEST_F(Dispatch, OperatorExceptionPassesUnchanged) {
    try {
        call_oper(command(3).ptr(), 0);
        FAIL() << "no exception";
    } catch (const ErrorCpp<5>& e) {
        EXPECT_EQ(e.idmess(), "TEST_Z");
        EXPECT_EQ(e.vali(), (std::vector<Int>{4, 5}));
    }
}

TEST_F(Dispatch, NegativeNumberFailsTheAssertionAndEx0000RefusesOutOfRange) {
    try {
        execop(-1);
        FAIL() << "no exception";
    } catch (const ErrorCpp<1>& e) {
        EXPECT_EQ(e.idmess(), "DVP_1");
        EXPECT_EQ(e.valk().at(0), "nuoper .eq. 0");
    }
    message_log().attr("clear")();
    ex0000(-3);
    ex0000(250);
    const auto h = history();
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[0].key, "SUPERVIS_50");
    EXPECT_EQ(h[0].ints, (std::vector<Int>{-3}));
    EXPECT_EQ(h[1].ints, (std::vector<Int>{250}));
}

TEST(OperatorTable, HoldsTheOperatorsOfTheSystem) {
    Int count = 0;
    for (Int i = 0; i < kNbOperators; ++i) count += operator_exists(i) ? 1 : 0;
    EXPECT_EQ(count, 154);
    for (Int i : {5, 8, 9, 25, 43, 198}) EXPECT_FALSE(operator_exists(i)) << i;
    for (Int i : {0, 1, 14, 24, 140, 157, 199}) EXPECT_TRUE(operator_exists(i)) << i;
    EXPECT_FALSE(operator_exists(200));
    EXPECT_FALSE(operator_exists(-1));
}
