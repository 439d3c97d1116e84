// Helpers of the system-layer tests: Python objects made from expressions,
// a command object made current on the step stack, and checks of the system
// layer's aborts and of fatal kernel messages (both run in a child process).
#pragma once
#include <Python.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "shared_variables.h"

namespace vbtest {

// Runs statements in the __main__ namespace; fails the test on a Python error.
inline void py_exec(const std::string& code) {
    PyObject* main = PyImport_AddModule("__main__");
    PyObject* globals = PyModule_GetDict(main);
    PyObject* res = PyRun_String(code.c_str(), Py_file_input, globals, globals);
    if (res == nullptr) PyErr_Print();
    ASSERT_NE(res, nullptr) << code;
    Py_DECREF(res);
}

// New reference to the value of an expression in __main__ (nullptr and the
// error printed on failure).
inline PyObject* py_eval(const std::string& expr) {
    PyObject* main = PyImport_AddModule("__main__");
    PyObject* globals = PyModule_GetDict(main);
    PyObject* res = PyRun_String(expr.c_str(), Py_eval_input, globals, globals);
    if (res == nullptr) PyErr_Print();
    return res;
}

inline std::string py_str(const std::string& expr) {
    PyObject* o = py_eval("str(" + expr + ")");
    std::string s = o ? PyUnicode_AsUTF8(o) : "<error>";
    Py_XDECREF(o);
    return s;
}

// Makes the object of an expression the current command for the scope, the
// way call_oper frames a command: pushed on the step stack, popped after.
class CurrentCommand {
public:
    explicit CurrentCommand(const std::string& expr) {
        PyObject* obj = py_eval(expr);
        EXPECT_NE(obj, nullptr) << expr;
        if (obj == nullptr) return;
        register_sh_etape(append_etape(obj));
        Py_DECREF(obj);
        pushed_ = true;
    }
    ~CurrentCommand() {
        if (pushed_) register_sh_etape(pop_etape());
    }
    CurrentCommand(const CurrentCommand&) = delete;
    CurrentCommand& operator=(const CurrentCommand&) = delete;

private:
    bool pushed_ = false;
};

}  // namespace vbtest

// The system layer's abort: exit code 6, its text and the printed Python
// error are matched on the child's output (standard output joined to errors).
#define EXPECT_SYSTEM_ABORT(statement, regex) \
    EXPECT_EXIT({ dup2(2, 1); statement; }, ::testing::ExitedWithCode(6), regex)

// A fatal kernel message: the child ends (whatever the error mode does) after
// printing the message key and its arguments.
#define EXPECT_FATAL_MESSAGE(statement, regex)                       \
    EXPECT_DEATH(                                                    \
        {                                                            \
            dup2(2, 1);                                              \
            try {                                                    \
                statement;                                           \
            } catch (...) {                                          \
                std::fflush(stdout);                                 \
                _exit(1);                                            \
            }                                                        \
        },                                                           \
        regex)
