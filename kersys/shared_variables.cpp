#include "shared_variables.h"

#include <cstdio>
#include <cstdlib>

namespace {
PyObject* gParams = nullptr;
PyObject* gMsgLog = nullptr;
PyObject* gEtape = nullptr;
int gJeveuxStatus = 0;
PyObject* gPileEtapes = nullptr;
int gExcLvl = 0;
int gExcNumb = -1;
}  // namespace

extern "C" {

void register_sh_params(PyObject* obj) { gParams = obj; }
void register_sh_msglog(PyObject* obj) { gMsgLog = obj; }
void register_sh_etape(PyObject* obj) { gEtape = obj; }
void register_sh_jeveux_status(int status) { gJeveuxStatus = status; }
PyObject* get_sh_params() { return gParams; }
PyObject* get_sh_msglog() { return gMsgLog; }
PyObject* get_sh_etape() { return gEtape; }
int get_sh_jeveux_status() { return gJeveuxStatus; }

PyObject* init_etape_stack() {
    Py_XDECREF(gPileEtapes);
    gPileEtapes = PyList_New(0);
    return gPileEtapes;
}

PyObject* append_etape(PyObject* obj) {
    if (gPileEtapes == nullptr) init_etape_stack();
    PyList_Append(gPileEtapes, obj);
    return obj;
}

// Removes the top of the step stack; returns the new top (borrowed) or None
// (new reference) when the stack is, or was, empty.
PyObject* pop_etape() {
    const Py_ssize_t n = gPileEtapes ? PyList_Size(gPileEtapes) : 0;
    if (n >= 1) PySequence_DelItem(gPileEtapes, n - 1);
    if (n >= 2) return PyList_GetItem(gPileEtapes, n - 2);
    Py_RETURN_NONE;
}

void _new_try() {
    ++gExcLvl;
    if (gExcLvl > 10) {
        std::printf("AssertionError: too many nested try/except statements: %d\n", gExcLvl);
        std::fflush(stdout);
        std::abort();
    }
    gExcNumb = 0;
}

void _end_try() { --gExcLvl; }

int get_exc_level() { return gExcLvl; }
}
