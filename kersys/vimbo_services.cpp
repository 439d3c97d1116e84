// Service functions of module vimbo that hand a few values to one kernel
// routine: closing and opening logical units, printing on a named unit, the
// user-error banner, and an empty placeholder. Integer arguments arrive as
// 32-bit values of the parser and are widened to kernel integers; texts keep
// their own lengths.
#include "builtin_methods.h"
#include "kernel_routines.h"
#include "prepost/med_queries.h"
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

namespace {
// The first length characters of a MED name, trailing blanks removed.
PyObject* med_name_result(const FixedText<64>& name, Int length) {
    const std::string_view used = trim_right(name.view().substr(0, static_cast<std::size_t>(length)));
    return PyUnicode_FromStringAndSize(used.data(), static_cast<Py_ssize_t>(used.size()));
}
}  // namespace

// mdnoma(mesh name): the MED name of a kernel mesh.
PyObject* vimbo_mdnoma(PyObject*, PyObject* args) {
    const char* mesh = nullptr;
    if (!PyArg_ParseTuple(args, "s", &mesh)) return nullptr;
    FixedText<64> name;
    Int length = 0, codret = 0;
    if (!guarded_call([&] { mdnoma(name, length, K8(mesh).view(), codret); })) return nullptr;
    return med_name_result(name, length);
}

// mdnoch(flag, result name, symbolic field name, unused text): the MED name
// of a field, of a result when the flag is 1.
PyObject* vimbo_mdnoch(PyObject*, PyObject* args) {
    int flag = 0;
    const char *result = nullptr, *symbol = nullptr, *unused = nullptr;
    if (!PyArg_ParseTuple(args, "isss", &flag, &result, &symbol, &unused)) return nullptr;
    FixedText<64> name;
    Int length = 0, codret = 0;
    if (!guarded_call([&] { mdnoch(name, length, Int{flag}, K32(result).view(), K16(symbol).view(), codret); }))
        return nullptr;
    return med_name_result(name, length);
}
