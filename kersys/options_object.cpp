// Access to the options object registered by the driving package: integer
// attributes read and written by name, and its other attributes.
#include "shared_variables.h"
// (Python.h first)
#include <string_view>

#include "command_bridge.h"
#include "system_abort.h"

namespace {
constexpr const char* kSource = "vimbo_core_module";
}

Int jdcget(std::string_view name) {
    PyObject* params = get_sh_params();
    PyObject* res = params ? PyObject_CallMethod(params, "get_option", "s#", name.data(),
                                                 static_cast<Py_ssize_t>(name.size()))
                           : nullptr;
    if (res == nullptr) PRE_myabort(kSource, __LINE__, "erreur dans JDCGET");
    if (!PyLong_Check(res)) PRE_myabort(kSource, __LINE__, "Seuls les attributs de type entier peuvent etre recuperes !");
    const long long v = PyLong_AsLongLong(res);
    Py_DECREF(res);
    if (PyErr_Occurred()) PRE_myabort(kSource, __LINE__, "erreur dans JDCGET");
    return static_cast<Int>(v);
}

void jdcset(std::string_view name, Int value) {
    PyObject* params = get_sh_params();
    PyObject* res = params ? PyObject_CallMethod(params, "set_option", "s#l", name.data(),
                                                 static_cast<Py_ssize_t>(name.size()), static_cast<long>(value))
                           : nullptr;
    if (res == nullptr) PRE_myabort(kSource, __LINE__, "erreur dans JDCSET");
    Py_DECREF(res);
}

extern "C" PyObject* GetJdcAttr(const char* name) {
    PyObject* params = get_sh_params();
    if (params == nullptr) {
        PyErr_Format(PyExc_AttributeError, "no options object registered: no attribute '%s'", name);
        return nullptr;
    }
    return PyObject_GetAttrString(params, name);
}
