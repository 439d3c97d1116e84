// A failed assertion never goes on past its check: where the message service
// cannot raise (a fatal message already being processed) the run ends with
// code 6 and the line after the check does not run.
#include <gtest/gtest.h>
#include <pybind11/eval.h>
#include <pybind11/pybind11.h>

#include <cstdio>
#include <cstdlib>

#include "shared_variables.h"
#include "supervis/utmess.h"

namespace py = pybind11;

namespace {

// The line after a failed check: reached only if the assertion came back.
[[noreturn]] void continued_past_the_check() {
    std::fprintf(stderr, "continued past the check\n");
    std::fflush(stderr);
    std::_Exit(42);
}

// A fatal message whose processing fails an assertion: the command's
// getres (asked on the exception path) checks an index of a 10-value table.
void fatal_message_failing_a_check_while_processed() {
    py::dict ns;
    ns["check_index"] = py::cpp_function([] {
        const Int index = 11;
        ASSERT(index <= 10);
        continued_past_the_check();
    });
    py::exec(R"(
class Cmd:
    def getres(self):
        check_index()
        return ("RESU", "EVOL_ELAS", "STAT_NON_LINE")
cmd = Cmd()
)",
             ns);
    PyObject* cmd = ns["cmd"].ptr();
    Py_INCREF(cmd);
    append_etape(cmd);
    register_sh_etape(cmd);
    utmess("F", "TEST_10");
    std::_Exit(43);  // the outer message raises: not reached either
}

}  // namespace

TEST(FailedAssertionDeathTest, InsideAnotherFatalMessageEndsTheRunWithCode6) {
    EXPECT_EXIT(fatal_message_failing_a_check_while_processed(), ::testing::ExitedWithCode(6),
                "DVP_1 .*failed_assertion_test.cpp [0-9]+ : index <= 10");
}
