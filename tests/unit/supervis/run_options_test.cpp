// set_option hands a run option to the options object of the Python side.
#include <gtest/gtest.h>
#include <pybind11/eval.h>
#include <pybind11/pybind11.h>

#include "PythonBindings/FortranInterface.h"
#include "shared_variables.h"

namespace py = pybind11;

TEST(RunOptions, SetOptionReachesTheOptionsObject) {
    set_option("dbgjeveux", 1);
    py::object options = py::module_::import("code_vimbo.testing").attr("OPTIONS");
    EXPECT_EQ(options.attr("get_option")("dbgjeveux").cast<Int>(), 1);
    set_option("dbgjeveux", 0);
}

TEST(RunOptions, FailingOptionsObjectRaisesItsPythonError) {
    py::dict ns;
    py::exec(R"(
class Options:
    def set_option(self, name, value):
        raise KeyError(name)
options = Options()
)",
             ns);
    PyObject* saved = get_sh_params();
    py::object failing = ns["options"];
    register_sh_params(failing.ptr());
    try {
        set_option("memory", 1);
        ADD_FAILURE() << "no error";
    } catch (py::error_already_set& e) {
        EXPECT_TRUE(e.matches(PyExc_KeyError));
    }
    register_sh_params(saved);
}
