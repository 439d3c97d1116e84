// The three built-in modules vimbo_core, vimbo and vimbo_fonctions.
#define PY_SSIZE_T_CLEAN
#include <Python.h>
#define NPY_NO_DEPRECATED_API NPY_1_7_API_VERSION
#define PY_ARRAY_UNIQUE_SYMBOL CODEVIMBO_ARRAY_API
#include <numpy/arrayobject.h>

#include "builtin_modules.h"
#include "response_spectrum.h"
#include "shared_variables.h"
#include "system_abort.h"

namespace {

PyObject* gVimboCoreModule = nullptr;

PyObject* register_jdc(PyObject*, PyObject* args) {
    PyObject* options = nullptr;
    PyObject* msglog = nullptr;
    if (!PyArg_ParseTuple(args, "OO:register_jdc", &options, &msglog)) return nullptr;
    register_sh_params(options);
    register_sh_msglog(msglog);
    PyObject* getopt = PyObject_GetAttrString(options, "get_option");
    if (getopt == nullptr || PyObject_SetAttrString(gVimboCoreModule, "get_option", getopt) < 0) {
        Py_XDECREF(getopt);
        PRE_myabort("vimbo_core_module", __LINE__, "erreur lors de l'initialisation de 'vimbo_core.get_option'.");
    }
    Py_DECREF(getopt);
    Py_RETURN_NONE;
}

PyMethodDef core_methods[] = {
    {"register", register_jdc, METH_VARARGS, "Enregistre des objets globaux."},
    {nullptr, nullptr, 0, nullptr}};

PyMethodDef vimbo_methods[] = {{nullptr, nullptr, 0, nullptr}};

PyMethodDef fonctions_methods[] = {{"SPEC_OSCI", SPEC_OSCI, METH_VARARGS, "Operation SPEC_OSCI de CALC_FONCTION"}, {nullptr, nullptr, 0, nullptr}};

PyModuleDef core_def = {PyModuleDef_HEAD_INIT, "vimbo_core", nullptr, -1, core_methods,
                        nullptr, nullptr, nullptr, nullptr};
PyModuleDef vimbo_def = {PyModuleDef_HEAD_INIT, "vimbo", "Module vimbo: services of the kernel.", -1,
                         vimbo_methods, nullptr, nullptr, nullptr, nullptr};
PyModuleDef fonctions_def = {PyModuleDef_HEAD_INIT, "vimbo_fonctions", nullptr, -1, fonctions_methods,
                             nullptr, nullptr, nullptr, nullptr};

}  // namespace

extern "C" {

PyObject* PyInit_vimbo_core() {
    gVimboCoreModule = PyModule_Create2(&core_def, 1013);
    return gVimboCoreModule;
}

PyObject* PyInit_vimbo() {
    PyObject* m = PyModule_Create2(&vimbo_def, 1013);
    if (m) init_etape_stack();
    return m;
}

PyObject* PyInit_vimbo_fonctions() {
    PyObject* m = PyModule_Create2(&fonctions_def, 1013);
    if (m == nullptr) return nullptr;
    if (_import_array() < 0) {
        Py_DECREF(m);
        return nullptr;
    }
    return m;
}
}
