// The translator of libvimbo turns ErrorCpp<k> into the Python class of number k.
#include <gtest/gtest.h>
#include <pybind11/pybind11.h>

#include "Supervis/Exceptions.h"

namespace py = pybind11;

TEST(Translator, EachNumberBecomesItsPythonClass) {
    py::module_ lib = py::module_::import("libvimbo");
    const char* names[] = {"VimboError", "VimboError",   "ConvergenceError", "IntegrationError",
                           "SolverError", "ContactError", "TimeLimitError",   "VimboError"};
    for (Int k = 0; k <= 7; ++k) {
        py::cpp_function raiser([k]() {
            const std::string text = "  arg" + std::string(251, ' ');
            const Int i = 42;
            const double r = 1.5;
            uexcep(k, "KEY_12", 1, text.data(), 1, &i, 1, &r);
        });
        try {
            raiser();
            ADD_FAILURE() << "no exception for " << k;
        } catch (py::error_already_set& e) {
            EXPECT_TRUE(e.matches(lib.attr(names[k]))) << k;
            EXPECT_TRUE(e.matches(lib.attr("VimboError"))) << k;
            EXPECT_EQ(py::type::of(e.value()).attr("__name__").cast<std::string>(), names[k]);
            py::tuple args = e.value().attr("args");
            ASSERT_EQ(args.size(), 4u);
            EXPECT_EQ(args[0].cast<std::string>(), "KEY_12");
            EXPECT_EQ(args[1].cast<py::tuple>()[0].cast<std::string>(), "arg");
            EXPECT_EQ(args[2].cast<py::tuple>()[0].cast<Int>(), 42);
            EXPECT_EQ(args[3].cast<py::tuple>()[0].cast<double>(), 1.5);
        }
    }
}

TEST(Translator, OtherExceptionsKeepTheirTranslation) {
    py::module_::import("libvimbo");
    py::cpp_function raiser([]() { throw std::runtime_error("debugPrint failed!"); });
    try {
        raiser();
        ADD_FAILURE() << "no exception";
    } catch (py::error_already_set& e) {
        EXPECT_TRUE(e.matches(PyExc_RuntimeError));
    }
}
