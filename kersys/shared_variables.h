// Process-wide state of the system layer: the options object and the message
// log registered by the driving package, the current command and its step
// stack, the store status and the protected-section counter. One copy per
// process, defined in shared_variables.cpp and reached only through these
// functions.
#pragma once
#include <Python.h>

extern "C" {
void register_sh_params(PyObject* obj);
void register_sh_msglog(PyObject* obj);
void register_sh_etape(PyObject* obj);
void register_sh_jeveux_status(int status);
PyObject* get_sh_params();
PyObject* get_sh_msglog();
PyObject* get_sh_etape();
int get_sh_jeveux_status();

PyObject* init_etape_stack();
PyObject* append_etape(PyObject* obj);
PyObject* pop_etape();

void _new_try();
void _end_try();
int get_exc_level();
}
