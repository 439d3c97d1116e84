// Process-wide state of the system layer: the options object and the message
// log registered by the driving package, the current command and its step
// stack, the store status and the protected-section counter. One copy per
// process, defined in shared_variables.cpp and reached only through these
// functions.
#pragma once
#define PY_SSIZE_T_CLEAN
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

// Attribute of the options object (new reference), or nullptr with the
// Python error set (also before any registration).
PyObject* GetJdcAttr(const char* name);

// Protected sections around kernel calls made from Python, at most 10 open at
// a time: _new_try opens one (the 11th ends the process), _end_try closes it.
// The protected caller catches what the kernel throws and turns it into a
// Python error; no caller ever resumes at a recorded point, so the recording
// keeps only its value (gExcNumb, 0).
void _new_try();
void _end_try();
int get_exc_level();
}
