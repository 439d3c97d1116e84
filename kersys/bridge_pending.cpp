// Provisional keyword-bridge and option readers used by the supervisor and the
// message service, so that they run before the system layer's own readers are
// merged. Each asks the same Python objects as the real one. The real routines
// replace every definition of this file.
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <string_view>

#include "shared_variables.h"
#include "supervis/runtime_services.h"
#include "system_abort.h"

namespace {
char gPendingUsr = 0;

void copy_text(TextOut out, PyObject* item) {
    Py_ssize_t n = 0;
    const char* s = (item && PyUnicode_Check(item)) ? PyUnicode_AsUTF8AndSize(item, &n) : nullptr;
    fassign(out, s ? std::string_view(s, static_cast<std::size_t>(n)) : std::string_view());
}
}  // namespace

// The real routine (keyword bridge) replaces it.
[[gnu::weak]] void getres(TextOut result, TextOut type, TextOut command) {
    fblank(result);
    fblank(type);
    fblank(command);
    PyObject* cmd = get_sh_etape();
    if (cmd == nullptr || cmd == Py_None || !PyObject_HasAttrString(cmd, "getres")) return;
    PyObject* res = PyObject_CallMethod(cmd, "getres", nullptr);
    if (res == nullptr || !PyTuple_Check(res) || PyTuple_Size(res) != 3) {
        Py_XDECREF(res);
        PRE_myabort("vimbo_module", __LINE__, "erreur dans la partie Python");
    }
    copy_text(result, PyTuple_GetItem(res, 0));
    copy_text(type, PyTuple_GetItem(res, 1));
    copy_text(command, PyTuple_GetItem(res, 2));
    Py_DECREF(res);
}

// The real routine (keyword bridge) replaces it.
[[gnu::weak]] void gcecdu(Int& number) {
    PyObject* cmd = get_sh_etape();
    PyObject* res = cmd ? PyObject_CallMethod(cmd, "getoper", nullptr) : nullptr;
    if (res == nullptr || !PyLong_Check(res)) {
        Py_XDECREF(res);
        PRE_myabort("vimbo_module", __LINE__, "erreur a l appel de gcecdu dans la partie Python");
    }
    number = PyLong_AsLongLong(res);
    Py_DECREF(res);
}

// The real routine (job attributes) replaces it.
[[gnu::weak]] Int jdcget(std::string_view name) {
    PyObject* res = PyObject_CallMethod(get_sh_params(), "get_option", "s#", name.data(),
                                        static_cast<Py_ssize_t>(name.size()));
    if (res == nullptr) MYABORT("erreur dans JDCGET");
    if (!PyLong_Check(res)) {
        Py_DECREF(res);
        MYABORT("Seuls les attributs de type entier peuvent etre recuperes !");
    }
    const Int v = PyLong_AsLongLong(res);
    Py_DECREF(res);
    return v;
}

// The real routine (run options) replaces it.
[[gnu::weak]] void gtopti(std::string_view name, Int& value, Int& iret) {
    const std::string_view n = trim_right(name);
    PyObject* res = PyObject_CallMethod(get_sh_params(), "get_option", "s#", n.data(),
                                        static_cast<Py_ssize_t>(n.size()));
    value = 0;
    iret = 4;
    if (res == nullptr) {
        PyErr_Clear();
        return;
    }
    if (PyLong_Check(res)) {
        value = PyLong_AsLongLong(res);
        iret = 0;
    }
    Py_DECREF(res);
}

// The real routines (user-signal flag) replace them.
extern "C" [[gnu::weak]] Int etausr() { return gPendingUsr; }
extern "C" [[gnu::weak]] void clrusr() { gPendingUsr = 0; }
