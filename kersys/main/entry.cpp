// Entry library libkermain: registration of the built-in modules and the
// program entry of the launcher.
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "builtin_modules.h"

namespace {
void append_builtin_modules() {
    PyImport_AppendInittab("vimbo_core", PyInit_vimbo_core);
    PyImport_AppendInittab("vimbo", PyInit_vimbo);
    PyImport_AppendInittab("vimbo_fonctions", PyInit_vimbo_fonctions);
}
}  // namespace

extern "C" {

// Registers the built-in modules when the interpreter is not yet running;
// does nothing otherwise (the module libvimbo calls it from its init).
void initVimboModules() {
    if (Py_IsInitialized()) return;
    append_builtin_modules();
}

// Program entry: runs the interpreter with the built-in modules registered.
// Returns 1 without running the interpreter when an argument cannot be
// decoded or the argument array cannot be allocated.
int _unused_main_(int argc, char** argv) {
    if (!Py_IsInitialized()) append_builtin_modules();
    auto** wargv = static_cast<wchar_t**>(PyMem_Malloc(sizeof(wchar_t*) * (argc + 1)));
    if (wargv == nullptr) return 1;
    for (int i = 0; i < argc; ++i) {
        wargv[i] = Py_DecodeLocale(argv[i], nullptr);
        if (wargv[i] == nullptr) {
            for (int j = 0; j < i; ++j) PyMem_RawFree(wargv[j]);
            PyMem_Free(wargv);
            return 1;
        }
    }
    wargv[argc] = nullptr;
    return Py_Main(argc, wargv);
}
}
