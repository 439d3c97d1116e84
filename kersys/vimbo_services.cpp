// Service functions of module vimbo that hand a few values to one kernel
// routine: closing and opening logical units, printing on a named unit, the
// user-error banner, and an empty placeholder. Integer arguments arrive as
// 32-bit values of the parser and are widened to kernel integers; texts keep
// their own lengths.
#include "builtin_methods.h"
#include "kernel_routines.h"
#include "supervis/logical_units.h"

// fclose(unit)
PyObject* vimbo_fclose(PyObject*, PyObject* args) {
    int unit = 0;
    if (!PyArg_ParseTuple(args, "i:fclose", &unit)) return nullptr;
    if (!guarded_call([&] { fclose(Int{unit}); })) return nullptr;
    Py_RETURN_NONE;
}

// ulopen(file name, name, access, modifiable flag, unit)
PyObject* vimbo_ulopen(PyObject*, PyObject* args) {
    const char *fichie = nullptr, *name = nullptr, *acces = nullptr, *autor = nullptr;
    int unit = 0;
    if (!PyArg_ParseTuple(args, "ssssi:ulopen", &fichie, &name, &acces, &autor, &unit)) return nullptr;
    if (!guarded_call([&] { ulopen(Int{unit}, fichie, name, acces, autor); })) return nullptr;
    Py_RETURN_NONE;
}

// affiche(unit name, text): the text as one line on the named unit.
PyObject* vimbo_affiche(PyObject*, PyObject* args) {
    const char *code = nullptr, *text = nullptr;
    if (!PyArg_ParseTuple(args, "ss:affiche", &code, &text)) return nullptr;
    if (!guarded_call([&] { affich(code, text); })) return nullptr;
    Py_RETURN_NONE;
}

// impers(...): the user-error banner; the arguments are ignored.
PyObject* vimbo_impers(PyObject*, PyObject*) {
    if (!guarded_call([] { impers(); })) return nullptr;
    Py_RETURN_NONE;
}

// argv(...): nothing, whatever it is given.
PyObject* vimbo_argv(PyObject*, PyObject*) { Py_RETURN_NONE; }
