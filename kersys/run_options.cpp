// Reading run options from the options object of the driving package.
#include "run_options.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "shared_variables.h"
#include "system_abort.h"

namespace {

// Time limit read from "tpmax"; negative until it has been read.
double gTpmax = -1.0;

// Calls get_option(name) of the options object; a failing call ends the run.
PyObject* call_get_option(const char* name) {
    PyObject* params = get_sh_params();
    PyObject* value = params ? PyObject_CallMethod(params, "get_option", "s", name) : nullptr;
    if (value == nullptr) {
        PRE_myabort("vimbo_core_module", __LINE__, "erreur lors de l'appel a la methode CoreOptions.get_option");
    }
    return value;
}

std::string trimmed(std::string_view name) { return std::string(trim_right(name)); }

}  // namespace

extern "C" {

PyObject* vimboc_getopt(const char* name) { return call_get_option(name); }

Int vimboc_getopt_long(const char* name, int* iret) {
    PyObject* value = call_get_option(name);
    Int result = 0;
    *iret = 0;
    if (PyLong_Check(value)) {
        result = static_cast<Int>(PyLong_AsLongLong(value));
        if (PyErr_Occurred()) {  // beyond 8 bytes
            PyErr_Clear();
            result = 0;
            *iret = 4;
        }
    } else {
        *iret = 4;
    }
    Py_DECREF(value);
    return result;
}

double vimboc_getopt_double(const char* name, int* iret) {
    PyObject* value = call_get_option(name);
    double result = 0.0;
    *iret = 0;
    if (PyFloat_Check(value) || PyLong_Check(value)) {
        result = PyFloat_AsDouble(value);
        if (PyErr_Occurred()) {  // an int beyond the range of a real
            PyErr_Clear();
            result = 0.0;
            *iret = 4;
        }
    } else {
        *iret = 4;
    }
    Py_DECREF(value);
    return result;
}

char* vimboc_getopt_string(const char* name, int* iret) {
    PyObject* value = call_get_option(name);
    char* result = nullptr;
    *iret = 0;
    const char* utf8 = PyUnicode_Check(value) ? PyUnicode_AsUTF8(value) : nullptr;
    if (utf8 != nullptr) {
        const std::size_t n = std::strlen(utf8);
        result = static_cast<char*>(std::malloc(n + 1));
        std::memcpy(result, utf8, n + 1);
    } else {
        PyErr_Clear();
        *iret = 4;
    }
    Py_DECREF(value);
    return result;
}

double get_tpmax() {
    if (gTpmax >= 0.0) return gTpmax;
    int iret = 0;
    const double value = vimboc_getopt_double("tpmax", &iret);
    if (iret != 0) return gTpmax;
    gTpmax = value;
    return gTpmax;
}

void reset_tpmax() { gTpmax = -1.0; }
}

void gtopti(std::string_view name, Int& value, Int& iret) {
    int code = 0;
    value = vimboc_getopt_long(trimmed(name).c_str(), &code);
    iret = code;
}

void gtoptr(std::string_view name, double& value, Int& iret) {
    int code = 0;
    value = vimboc_getopt_double(trimmed(name).c_str(), &code);
    iret = code;
}

void gtoptk(std::string_view name, TextOut value, Int& iret) {
    int code = 0;
    char* text = vimboc_getopt_string(trimmed(name).c_str(), &code);
    iret = code;
    if (code != 0) return;
    const std::string_view s(text);
    fassign(value, s);
    if (s.size() > value.size()) iret = 1;
    std::free(text);
}

void rdtmax(double seconds) {
    PyObject* params = get_sh_params();
    PyObject* res = params ? PyObject_CallMethod(params, "sub_tpmax", "d", seconds) : nullptr;
    if (res == nullptr) PRE_myabort("vimbo_core_module", __LINE__, "erreur dans RDTMAX");
    Py_DECREF(res);
    gTpmax = -1.0;
}
