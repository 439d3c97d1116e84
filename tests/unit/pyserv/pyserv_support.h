// Helpers of the tests of the built-in modules' functions: calls of module
// functions through the interpreter's C interface.
#pragma once
#include <Python.h>
#include <gtest/gtest.h>

#include <string>

#include "sys/sys_support.h"

namespace pstest {

// New reference to module.function(*args) where args is a Python expression
// of a tuple evaluated in __main__; nullptr with the Python error kept.
inline PyObject* call(const char* module, const char* function, const std::string& args) {
    PyObject* mod = PyImport_ImportModule(module);
    if (mod == nullptr) return nullptr;
    PyObject* fn = PyObject_GetAttrString(mod, function);
    Py_DECREF(mod);
    if (fn == nullptr) return nullptr;
    PyObject* tup = vbtest::py_eval(args);
    PyObject* res = tup ? PyObject_CallObject(fn, tup) : nullptr;
    Py_XDECREF(tup);
    Py_DECREF(fn);
    return res;
}

// repr of a call's answer, or "<ExceptionName>" when it raised (error cleared).
inline std::string call_repr(const char* module, const char* function, const std::string& args) {
    PyObject* res = call(module, function, args);
    if (res == nullptr) {
        PyObject *type = nullptr, *value = nullptr, *tb = nullptr;
        PyErr_Fetch(&type, &value, &tb);
        std::string name = type ? reinterpret_cast<PyTypeObject*>(type)->tp_name : "?";
        Py_XDECREF(type);
        Py_XDECREF(value);
        Py_XDECREF(tb);
        return "<" + name + ">";
    }
    PyObject* r = PyObject_Repr(res);
    std::string s = PyUnicode_AsUTF8(r);
    Py_DECREF(r);
    Py_DECREF(res);
    return s;
}

}  // namespace pstest
