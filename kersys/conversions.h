// Conversions between kernel texts (fixed width, blank-padded, no terminator),
// NUL-terminated texts and Python values. Every bridge of the system layer goes
// through them. A result called "new" is an allocation released with FreeStr.
// Converters of Python values abort the run on a value of the wrong type.
#pragma once
#include <cstddef>

#include "vb/types.h"

typedef struct _object PyObject;

// Width of a kernel text.
using STRING_SIZE = std::size_t;

extern "C" {
// Texts.
STRING_SIZE FStrlen(const char* fstr, STRING_SIZE width);
void _check_string_length(STRING_SIZE length);
char* MakeCStrFromFStr(const char* fstr, STRING_SIZE width);
void CopyCStrToFStr(char* fstr, const char* cstr, STRING_SIZE width);
char* MakeFStrFromCStr(const char* cstr, STRING_SIZE width);
void BlankStr(char* fstr, STRING_SIZE width);
char* MakeBlankFStr(STRING_SIZE width);
char* MakeTabFStr(Int n, STRING_SIZE width);
void SetTabFStr(char* table, Int i, const char* cstr, STRING_SIZE width);
void FreeStr(char* str);
void int_to_string_conversion(Int value, char* field8);

// Python values into kernel arrays (n values; n = 0 reads nothing).
void convert(Int n, PyObject* tup, Int* values);
void convr8(Int n, PyObject* tup, double* values);
void convc8(Int n, PyObject* tup, double* pairs);
void convertxt(Int n, PyObject* tup, char* table, STRING_SIZE width);
void converltx(Int n, PyObject* list, char* table, STRING_SIZE width);
void conv_un_c8(PyObject* obj, double* pair);

// Kernel arrays into new Python objects (nullptr with the Python error set on failure).
PyObject* MakeTupleString(Int n, const char* table, STRING_SIZE width, const Int* lengths);
PyObject* MakeListString(Int n, const char* table, STRING_SIZE width);
PyObject* MakeTupleInt(Int n, const Int* values);
PyObject* MakeListInt(Int n, const Int* values);
PyObject* MakeTupleFloat(Int n, const double* values);
PyObject* MakeListFloat(Int n, const double* values);
}
