// The three built-in modules vimbo_core, vimbo and vimbo_fonctions.
#define PY_SSIZE_T_CLEAN
#include <Python.h>
#define NPY_NO_DEPRECATED_API NPY_1_7_API_VERSION
#define PY_ARRAY_UNIQUE_SYMBOL CODEVIMBO_ARRAY_API
#include <numpy/arrayobject.h>

#include <vector>

#include "builtin_methods.h"
#include "builtin_modules.h"
#include "conversions.h"
#include "kernel_routines.h"
#include "mpi/vbmpi.h"
#include "oscillator_response.h"
#include "shared_variables.h"
#include "Supervis/Exceptions.h"
#include "system_abort.h"
#include "utilitai/memory_figures.h"

// The Python class of kernel errors of number k, null before libvimbo made it.
PyObject* vimbo_exception_class(int k);

namespace {

PyObject* gVimboCoreModule = nullptr;

void set_kernel_error(int k, const AbstractErrorCpp& e) {
    PyObject* cls = vimbo_exception_class(k);
    if (cls == nullptr) {
        PyErr_SetString(PyExc_RuntimeError, e.what());
        return;
    }
    PyObject* value = e.py_attrs();
    PyErr_SetObject(cls, value);
    Py_DECREF(value);
}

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

}  // namespace

void set_python_error_from_kernel() {
    try {
        throw;
    } catch (const ErrorCpp<2>& e) {
        set_kernel_error(2, e);
    } catch (const ErrorCpp<3>& e) {
        set_kernel_error(3, e);
    } catch (const ErrorCpp<4>& e) {
        set_kernel_error(4, e);
    } catch (const ErrorCpp<5>& e) {
        set_kernel_error(5, e);
    } catch (const ErrorCpp<6>& e) {
        set_kernel_error(6, e);
    } catch (const AbstractErrorCpp& e) {
        set_kernel_error(1, e);
    } catch (const std::exception& e) {
        PyErr_SetString(PyExc_RuntimeError, e.what());
    } catch (...) {
        PyErr_SetString(PyExc_RuntimeError, "unknown error in the kernel");
    }
}

namespace {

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

// get_mem_stat(*names): memory figures (megabytes) of the named statistics
// and the return code of utgtme. With no names the answer is ((), 0) without
// asking utgtme, which refuses an empty request with a fatal assertion.
PyObject* vimboc_get_mem_stat(PyObject*, PyObject* args) {
    const Int n = PyTuple_Size(args);
    if (n == 0) return Py_BuildValue("(()i)", 0);
    std::vector<K8> names(static_cast<std::size_t>(n));
    std::vector<double> values(static_cast<std::size_t>(n), 0.0);
    convertxt(n, args, names.empty() ? nullptr : names.data()->data(), 8);
    Int iret = 0;
    if (!guarded_call([&] { utgtme(n, names.data(), values.data(), iret); })) return nullptr;
    PyObject* tup = MakeTupleFloat(n, values.data());
    if (tup == nullptr) return nullptr;
    return Py_BuildValue("(NL)", tup, static_cast<long long>(iret));
}

// MPI_Warn(iexc): error coordination between processes (vbmpi_warn).
PyObject* vimbo_mpi_warn(PyObject*, PyObject* args) {
    int iexc = 0;
    if (!PyArg_ParseTuple(args, "i", &iexc)) return nullptr;
    if (!protected_call([&] { vbmpi_warn(Int{iexc}); })) return nullptr;
    Py_RETURN_NONE;
}

PyMethodDef core_methods[] = {
    {"register", register_jdc, METH_VARARGS, "Enregistre des objets globaux."},
    {"get_mem_stat", vimboc_get_mem_stat, METH_VARARGS, "Interface to the kernel routine utgtme."},
    {"MPI_Warn", vimbo_mpi_warn, METH_VARARGS, nullptr},
    {nullptr, nullptr, 0, nullptr}};

// Functions whose kernel routines come with components not built yet are not
// registered: rcvale (materials), gmardm
// (element characteristics), postkutil (fracture post-processing) and GetResu
// (result containers).
PyMethodDef vimbo_methods[] = {
    {"fclose", vimbo_fclose, METH_VARARGS, nullptr},
    {"ulopen", vimbo_ulopen, METH_VARARGS, nullptr},
    {"affiche", vimbo_affiche, METH_VARARGS, nullptr},
    {"impers", vimbo_impers, METH_VARARGS, nullptr},
    {"argv", vimbo_argv, METH_VARARGS, nullptr},
    {"mdnoma", vimbo_mdnoma, METH_VARARGS, nullptr},
    {"mdnoch", vimbo_mdnoch, METH_VARARGS, nullptr},
    {"getvectjev", vimbo_getvectjev, METH_VARARGS, "Retourne la valeur du concept nomsd \ndans un tuple."},
    {"getcolljev", vimbo_getcolljev, METH_VARARGS, "\nRetourne la valeur du concept nomsd \ndans un tuple."},
    {"jeveux_getobjects", vimbo_jeveux_getobjects, METH_VARARGS, nullptr},
    {"jeveux_getattr", vimbo_jeveux_getattr, METH_VARARGS, nullptr},
    {"jeveux_exists", vimbo_jeveux_exists, METH_VARARGS, nullptr},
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
