// Methods of the built-in modules defined outside builtin_modules.cpp: the
// service functions and the store functions of module vimbo. Each follows
// the interpreter's calling form with the arguments in one tuple.
#pragma once
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "shared_variables.h"

// Sets the Python error for the exception being handled: a kernel error
// becomes the libvimbo class of its number (VimboError ...) with its key and
// arguments, or RuntimeError with its key before libvimbo is imported; any
// other exception a RuntimeError. Call only from a catch handler.
void set_python_error_from_kernel();

// Runs a kernel call; what the kernel throws becomes a Python error (the
// exception never crosses the interpreter's frames). Returns false when it
// failed.
template <typename F>
bool guarded_call(F&& call) {
    try {
        call();
    } catch (...) {
        set_python_error_from_kernel();
        return false;
    }
    return true;
}

// The same inside a protected section.
template <typename F>
bool protected_call(F&& call) {
    _new_try();
    const bool ok = guarded_call(call);
    _end_try();
    return ok;
}

// Service functions (vimbo_services.cpp).
PyObject* vimbo_fclose(PyObject*, PyObject* args);
PyObject* vimbo_ulopen(PyObject*, PyObject* args);
PyObject* vimbo_affiche(PyObject*, PyObject* args);
PyObject* vimbo_impers(PyObject*, PyObject* args);
PyObject* vimbo_argv(PyObject*, PyObject* args);
PyObject* vimbo_mdnoma(PyObject*, PyObject* args);
PyObject* vimbo_mdnoch(PyObject*, PyObject* args);

// Store objects seen from Python (store_objects_python.cpp).
PyObject* vimbo_getvectjev(PyObject*, PyObject* args);
PyObject* vimbo_getcolljev(PyObject*, PyObject* args);
PyObject* vimbo_jeveux_getobjects(PyObject*, PyObject* args);
PyObject* vimbo_jeveux_getattr(PyObject*, PyObject* args);
PyObject* vimbo_jeveux_exists(PyObject*, PyObject* args);
