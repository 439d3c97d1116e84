#pragma once
#include <Python.h>

extern "C" {
PyObject* PyInit_vimbo_core();
PyObject* PyInit_vimbo();
PyObject* PyInit_vimbo_fonctions();
}
