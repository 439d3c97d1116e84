// The three built-in modules vimbo_core, vimbo and vimbo_fonctions.
#define PY_SSIZE_T_CLEAN
#include <Python.h>
#define NPY_NO_DEPRECATED_API NPY_1_7_API_VERSION
#define PY_ARRAY_UNIQUE_SYMBOL CODEVIMBO_ARRAY_API
#include <numpy/arrayobject.h>

#include <exception>

#include "builtin_modules.h"
#include "kernel_routines.h"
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

// Runs a kernel call inside a protected section; what the kernel throws
// becomes a Python error. Returns false when it failed.
template <typename F>
bool protected_call(F&& call) {
    _new_try();
    try {
        call();
    } catch (const std::exception& exc) {
        _end_try();
        PyErr_SetString(PyExc_RuntimeError, exc.what());
        return false;
    } catch (...) {
        _end_try();
        PyErr_SetString(PyExc_RuntimeError, "unknown error in the kernel");
        return false;
    }
    _end_try();
    return true;
}

// A new unique concept name, from the first character of kind; the empty
// text while the store is not running.
PyObject* get_nom_concept_unique(PyObject*, PyObject* args) {
    const char* kind = nullptr;
    if (!PyArg_ParseTuple(args, "s", &kind)) return nullptr;
    K8 name;
    if (get_sh_jeveux_status() == 1) {
        const char first[1] = {kind[0] == '\0' ? ' ' : kind[0]};
        if (!protected_call([&] { gcncon(std::string_view(first, 1), name); })) return nullptr;
    }
    const std::string_view trimmed = name.trimmed();
    return PyUnicode_FromStringAndSize(trimmed.data(), static_cast<Py_ssize_t>(trimmed.size()));
}

// Further methods of vimbo_core, added with the kernel routines they call:
// "get_mem_stat" (memory figures) and "MPI_Warn" (error coordination between
// processes).
PyMethodDef core_methods[] = {
    {"register", register_jdc, METH_VARARGS, "Enregistre des objets globaux."},
    {nullptr, nullptr, 0, nullptr}};

// Further methods of vimbo, added with the services they run: "fclose",
// "ulopen", "affiche", "impers", "mdnoma", "mdnoch", "rcvale", "gmardm",
// "postkutil", "argv" (service functions) and "getvectjev", "getcolljev",
// "GetResu", "jeveux_getobjects", "jeveux_getattr", "jeveux_exists" (store
// objects seen from Python), in that order before get_nom_concept_unique.
PyMethodDef vimbo_methods[] = {
    {"get_nom_concept_unique", get_nom_concept_unique, METH_VARARGS, nullptr},
    {nullptr, nullptr, 0, nullptr}};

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
