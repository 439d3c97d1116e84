// Running Python statements in the tests' embedded interpreter.
#pragma once
#include <Python.h>

#include <string>

// Runs the statements; false when they raised.
inline bool run_python(const std::string& code) { return PyRun_SimpleString(code.c_str()) == 0; }

// Value of a Python expression evaluated in __main__, as a long (or -999999).
inline long python_long(const std::string& expr) {
    PyObject* main = PyImport_AddModule("__main__");
    PyObject* globals = PyModule_GetDict(main);
    PyObject* r = PyRun_String(expr.c_str(), Py_eval_input, globals, globals);
    if (r == nullptr) {
        PyErr_Print();
        return -999999;
    }
    const long v = PyLong_AsLong(r);
    Py_DECREF(r);
    return v;
}

// A fresh options object and message log, as at the start of a run.
inline void fresh_options() { run_python("import code_vimbo.testing as _t\n_t.register_for_tests()\n"); }
