// A command left by an exception that the message service did not raise (a
// C++ exception of an operator, an object-layer error) leaves the store as a
// failed command does: marks back to the command's level, work objects
// destroyed, result objects removed, the error on to Python.
#include <gtest/gtest.h>
#include <pybind11/eval.h>
#include <pybind11/pybind11.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "PythonBindings/FortranInterface.h"
#include "Supervis/Exceptions.h"
#include "command_bridge.h"
#include "jeveux/jeveux.h"
#include "message_history.h"
#include "supervis/utmess.h"

namespace py = pybind11;

namespace {

// What an operator holds when it fails half-way: two marks of its own, a work
// object and an object of its result.
void hold_marks_and_objects(std::string_view work) {
    jemarq();
    K8 result;
    K16 type;
    K16 command;
    getres(result, type, command);
    JvSpan<Int> w;
    wkvect(work, "V V I", 10, w);
    JvSpan<double> v;
    wkvect(std::string(result.view()) + ".VALE", "V V R", 3, v);
    jemarq();
}

}  // namespace

// Test operators: one throws a C++ exception, one an object-layer error.
void op0006() {
    hold_marks_and_objects("&&OP0006.WORK");
    throw std::runtime_error("operator failure");
}
void op0007() {
    hold_marks_and_objects("&&OP0007.WORK");
    raiseVimboError("TEST_11");
}

namespace {

py::dict python_namespace() {
    py::dict ns;
    py::exec(R"(
import libvimbo
from code_vimbo.testing import LOG

class Command:
    def __init__(self, number, result=" "):
        self.number = number
        self.result = result
    def getoper(self):
        return self.number
    def getres(self):
        return (self.result, "LISTR8", "TEST")

def run_failing(number, count, error):
    """Runs the operator count times; answers how many raised error to Python."""
    raised = 0
    for _ in range(count):
        try:
            libvimbo.call_oper(Command(number, "RES"), 0)
        except error:
            raised += 1
    return raised
)",
             ns);
    return ns;
}

Int mark_level() {
    Int level = -1;
    jevema(level);
    return level;
}

bool exists(std::string_view name) {
    Int iret = 0;
    jeexin(name, iret);
    return iret != 0;
}

Int count_of(const std::vector<LoggedMessage>& h, const std::string& key) {
    Int n = 0;
    for (const auto& m : h) n += m.key == key && m.texts == std::vector<std::string>{"RES"} ? 1 : 0;
    return n;
}

}  // namespace

TEST(FailedCommand, ForeignExceptionsReleaseTheCommandEveryTime) {
    py::dict ns = python_namespace();
    const struct {
        Int number;
        const char* error;
        const char* work;
    } cases[] = {{6, "RuntimeError", "&&OP0006.WORK"}, {7, "libvimbo.VimboError", "&&OP0007.WORK"}};
    for (const auto& c : cases) {
        registered_message_log().attr("clear")();
        // More failures than the 199 marks a run may hold open.
        const Int raised = ns["run_failing"](c.number, 250, py::eval(c.error, ns)).cast<Int>();
        EXPECT_EQ(raised, 250) << c.number;
        EXPECT_EQ(mark_level(), 0) << c.number;
        EXPECT_FALSE(exists(c.work)) << c.number;
        EXPECT_FALSE(exists("RES     .VALE")) << c.number;
        EXPECT_EQ(count_of(logged_messages(), "CATAMESS_69"), 250) << c.number;
    }

    // The run goes on: the frame alone, then a fatal message raised by the
    // service, each leaving no mark open.
    py::exec("libvimbo.call_oper(Command(8888), 0)", ns);
    EXPECT_EQ(mark_level(), 0);
    try {
        call_oper(ns["Command"](3).ptr(), 0);
        ADD_FAILURE() << "no exception";
    } catch (const ErrorCpp<5>& e) {
        EXPECT_TRUE(e.raisedByMessageService());
    }
    EXPECT_EQ(mark_level(), 0);
}

TEST(FailedCommand, ForeignExceptionKeepsTheResultInExceptionValid) {
    py::dict ns = python_namespace();
    K16 get;
    Int l = 0;
    onerrf("EXCEPTION+VALID", get, l);
    registered_message_log().attr("clear")();
    EXPECT_EQ(ns["run_failing"](6, 1, py::eval("RuntimeError", ns)).cast<Int>(), 1);
    onerrf("EXCEPTION", get, l);
    EXPECT_EQ(count_of(logged_messages(), "CATAMESS_70"), 1);
    EXPECT_EQ(count_of(logged_messages(), "CATAMESS_69"), 0);
    EXPECT_EQ(mark_level(), 0);
    EXPECT_FALSE(exists("&&OP0006.WORK"));
}
