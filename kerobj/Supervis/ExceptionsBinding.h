// Python side of the exception types: the six classes of libvimbo and the
// translator from ErrorCpp<k> to them.
#pragma once
#include <pybind11/pybind11.h>

// Creates VimboError and its five subclasses in the module (once per process),
// then registers the translator.
void createExceptions(pybind11::module_& mod);
// The Python class of number k (1 to 6), or null before createExceptions.
PyObject* vimbo_exception_class(int k);
