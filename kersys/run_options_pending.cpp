// Provisional definitions of the run-option readers; the real routines
// replace them. They ask the registered options object by name.
#include <Python.h>

#include <string>

#include "jeveux/store_services.h"
#include "shared_variables.h"

namespace {
// New reference to the option's value, or nullptr when absent.
PyObject* option_value(std::string_view name) {
    PyObject* params = get_sh_params();
    if (params == nullptr) return nullptr;
    const std::string key(trim_right(name));
    PyObject* v = PyObject_CallMethod(params, "get_option", "s", key.c_str());
    if (v == nullptr) {
        PyErr_Clear();
        return nullptr;
    }
    if (v == Py_None) {
        Py_DECREF(v);
        return nullptr;
    }
    return v;
}
}  // namespace

[[gnu::weak]] void gtopti(std::string_view name, Int& value, Int& iret) {
    iret = 1;
    PyObject* v = option_value(name);
    if (v == nullptr) return;
    if (PyLong_Check(v)) {
        value = PyLong_AsLongLong(v);
        iret = 0;
    }
    Py_DECREF(v);
}

[[gnu::weak]] void gtoptr(std::string_view name, double& value, Int& iret) {
    iret = 1;
    PyObject* v = option_value(name);
    if (v == nullptr) return;
    if (PyFloat_Check(v) || PyLong_Check(v)) {
        value = PyFloat_AsDouble(v);
        iret = 0;
    }
    Py_DECREF(v);
}

[[gnu::weak]] void gtoptk(std::string_view name, TextOut text, Int& iret) {
    iret = 1;
    PyObject* v = option_value(name);
    if (v == nullptr) return;
    if (PyUnicode_Check(v)) {
        Py_ssize_t n = 0;
        const char* s = PyUnicode_AsUTF8AndSize(v, &n);
        if (s != nullptr) {
            fassign(text, std::string_view(s, static_cast<std::size_t>(n)));
            iret = static_cast<std::size_t>(n) > text.size() ? 1 : 0;
        } else {
            PyErr_Clear();
        }
    }
    Py_DECREF(v);
}
