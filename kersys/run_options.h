// Run options: read by name from the options object of the driving package
// (its get_option), written back through set_option and sub_tpmax.
// Return codes of the readers: 0 value read; 1 text cut to the caller's
// field (gtoptk); 4 the value is not of the asked type (neutral output).
#pragma once

#include <string_view>

#include "vb/text.h"
#include "vb/types.h"

#ifndef Py_PYTHON_H
struct _object;
using PyObject = _object;
#endif

extern "C" {
// The option's value object (new reference).
PyObject* vimboc_getopt(const char* name);
// The value when it is a Python int (bool included), else 0 with iret 4.
Int vimboc_getopt_long(const char* name, int* iret);
// The value when it is a Python float or int, else 0.0 with iret 4.
double vimboc_getopt_double(const char* name, int* iret);
// A new NUL-terminated copy (malloc'd; released with FreeStr) when the value
// is a str, else nullptr with iret 4.
char* vimboc_getopt_string(const char* name, int* iret);
// Time limit of the run in seconds (option "tpmax", read once and cached);
// negative while the option could not be read as a number.
double get_tpmax();
// Forgets the cached time limit.
void reset_tpmax();
}

// Kernel entries: the name is a kernel text, passed without trailing blanks.
void gtopti(std::string_view name, Int& value, Int& iret);
void gtoptr(std::string_view name, double& value, Int& iret);
// On code 0 the text is copied into the field (blank-padded or cut; code 1
// when cut); on code 4 the field is left untouched.
void gtoptk(std::string_view name, TextOut value, Int& iret);
// Lowers the time limit by the given seconds (sub_tpmax of the options object).
void rdtmax(double seconds);
