// Conversions between kernel texts, NUL-terminated texts and Python values.
#define PY_SSIZE_T_CLEAN
#include <Python.h>
// (Python.h first)
#include "conversions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "machine_constants.h"
#include "system_abort.h"

namespace {

constexpr const char* kSource = "vimbo_utils";
constexpr STRING_SIZE kMaxLength = 2147483647;

[[noreturn]] void abort_with(unsigned line, const char* text) { PRE_myabort(kSource, line, text); }

// True (after printing the warning) when a width or length looks corrupted.
bool corrupted_length(STRING_SIZE length) {
    if (length <= kMaxLength) return false;
    std::printf(
        "WARNING: The string length seems corrupted. The value of STRING_SIZE is probably bad : %s (%d bytes)\n"
        "Please contact your support.\n",
        "size_t", static_cast<int>(sizeof(STRING_SIZE)));
    std::fflush(stdout);
    return true;
}

// Prints a label and the representation of an object, as the type errors do.
void print_repr(const char* label, PyObject* obj) {
    std::printf("%s", label);
    if (obj == nullptr) {
        std::printf("<missing>");
    } else if (PyObject* r = PyObject_Repr(obj)) {
        const char* s = PyUnicode_AsUTF8(r);
        std::printf("%s", s ? s : "?");
        Py_DECREF(r);
    } else {
        PyErr_Clear();
        std::printf("?");
    }
    std::printf("\n ");
    std::fflush(stdout);
}

STRING_SIZE significant(const char* fstr, STRING_SIZE width) {
    while (width > 0 && fstr[width - 1] == ' ') --width;
    return width;
}

// Item i of a tuple or list (borrowed), or nullptr when it is missing.
PyObject* item_of(PyObject* seq, Int i, bool is_list) {
    const Py_ssize_t size = is_list ? PyList_Size(seq) : PyTuple_Size(seq);
    if (i < 0 || i >= size) return nullptr;
    return is_list ? PyList_GetItem(seq, i) : PyTuple_GetItem(seq, i);
}

void texts_into_table(Int n, PyObject* seq, bool is_list, char* table, STRING_SIZE width) {
    for (Int i = 0; i < n; ++i) {
        PyObject* item = item_of(seq, i, is_list);
        if (item == nullptr || !PyUnicode_Check(item)) {
            print_repr("s : ", item);
            abort_with(__LINE__, "erreur sur le type : devrait etre une string");
        }
        Py_ssize_t len = 0;
        const char* s = PyUnicode_AsUTF8AndSize(item, &len);
        if (s == nullptr) abort_with(__LINE__, "erreur sur le type : devrait etre une string");
        char* field = table + static_cast<STRING_SIZE>(i) * width;
        const STRING_SIZE ncopy = std::min<STRING_SIZE>(static_cast<STRING_SIZE>(len), width);
        std::memcpy(field, s, ncopy);
        std::memset(field + ncopy, ' ', width - ncopy);
    }
}

// New str from the first len bytes of a field, trailing blanks removed.
PyObject* str_of_field(const char* field, STRING_SIZE len) {
    return PyUnicode_FromStringAndSize(field, static_cast<Py_ssize_t>(significant(field, len)));
}

void check_tuple(PyObject* tup) {
    if (PyTuple_Check(tup)) return;
    print_repr("tup : ", tup);
    abort_with(__LINE__, "erreur sur le type : devrait etre un tuple");
}

// n numbers of a tuple; an item that does not convert (or a missing one)
// prints the Python error and aborts with the given text.
template <typename T, typename Conv>
void numbers_from_tuple(Int n, PyObject* tup, T* values, const char* error_text, Conv conv) {
    if (n <= 0) return;
    check_tuple(tup);
    for (Int i = 0; i < n; ++i) {
        PyObject* item = item_of(tup, i, false);
        T v{};
        if (item == nullptr)
            PyErr_SetString(PyExc_IndexError, "tuple index out of range");
        else
            v = conv(item);
        if (PyErr_Occurred()) {
            PyErr_Print();
            abort_with(__LINE__, error_text);
        }
        values[i] = v;
    }
}

template <typename Make>
PyObject* fill_container(Int n, bool is_list, Make make) {
    PyObject* c = is_list ? PyList_New(n) : PyTuple_New(n);
    if (c == nullptr) return nullptr;
    for (Int i = 0; i < n; ++i) {
        PyObject* item = make(i);
        if (item == nullptr) {
            Py_DECREF(c);
            return nullptr;
        }
        if (is_list)
            PyList_SET_ITEM(c, i, item);
        else
            PyTuple_SET_ITEM(c, i, item);
    }
    return c;
}

}  // namespace

extern "C" {

STRING_SIZE FStrlen(const char* fstr, STRING_SIZE width) {
    if (corrupted_length(width)) return 0;
    return significant(fstr, width);
}

void _check_string_length(STRING_SIZE length) { corrupted_length(length); }

char* MakeCStrFromFStr(const char* fstr, STRING_SIZE width) {
    const STRING_SIZE n = corrupted_length(width) ? 0 : significant(fstr, width);
    auto* s = static_cast<char*>(std::malloc(n + 1));
    if (n > 0) std::memcpy(s, fstr, n);
    s[n] = '\0';
    return s;
}

void CopyCStrToFStr(char* fstr, const char* cstr, STRING_SIZE width) {
    const STRING_SIZE n = std::min<STRING_SIZE>(std::strlen(cstr), width);
    std::memcpy(fstr, cstr, n);
    std::memset(fstr + n, ' ', width - n);
}

char* MakeFStrFromCStr(const char* cstr, STRING_SIZE width) {
    auto* s = static_cast<char*>(std::malloc(width + 1));
    CopyCStrToFStr(s, cstr, width);
    s[width] = '\0';
    return s;
}

void BlankStr(char* fstr, STRING_SIZE width) { std::memset(fstr, ' ', width); }

char* MakeBlankFStr(STRING_SIZE width) {
    auto* s = static_cast<char*>(std::malloc(width + 1));
    BlankStr(s, width);
    s[width] = '\0';
    return s;
}

char* MakeTabFStr(Int n, STRING_SIZE width) { return MakeBlankFStr(static_cast<STRING_SIZE>(n) * width); }

void SetTabFStr(char* table, Int i, const char* cstr, STRING_SIZE width) {
    CopyCStrToFStr(table + static_cast<STRING_SIZE>(i) * width, cstr, width);
}

void FreeStr(char* str) { std::free(str); }

// Decimal, left-justified in 8 characters; a value that needs more than 8
// characters fills the field with stars.
void int_to_string_conversion(Int value, char* field8) {
    char buf[32];
    const int len = std::snprintf(buf, sizeof buf, "%-8ld", static_cast<long>(value));
    if (len > 8)
        std::memset(field8, '*', 8);
    else
        std::memcpy(field8, buf, 8);
}

void convert(Int n, PyObject* tup, Int* values) {
    numbers_from_tuple(n, tup, values, "TypeError: Expecting a PyLong",
                       [](PyObject* item) { return static_cast<Int>(PyLong_AsLongLong(item)); });
}

void convr8(Int n, PyObject* tup, double* values) {
    numbers_from_tuple(n, tup, values, "TypeError: Expecting a PyFloat", PyFloat_AsDouble);
}

void conv_un_c8(PyObject* obj, double* pair) {
    if (PyComplex_Check(obj) || PyFloat_Check(obj) || PyLong_Check(obj)) {
        const double re = PyComplex_RealAsDouble(obj);
        if (PyErr_Occurred()) abort_with(__LINE__, "TypeError: Expecting a PyComplex");
        const double im = PyComplex_ImagAsDouble(obj);
        if (PyErr_Occurred()) abort_with(__LINE__, "TypeError: Expecting a PyComplex");
        pair[0] = re;
        pair[1] = im;
        return;
    }
    if (PyTuple_Check(obj)) {
        const char* kind = nullptr;
        double a = 0.0, b = 0.0;
        if (!PyArg_ParseTuple(obj, "sdd", &kind, &a, &b)) abort_with(__LINE__, "erreur dans la partie Python");
        if (std::strcmp(kind, "RI") == 0) {
            pair[0] = a;
            pair[1] = b;
        } else {
            const double phase = r8pi() * (b / 180.0);
            pair[0] = a * std::cos(phase);
            pair[1] = a * std::sin(phase);
        }
        return;
    }
    abort_with(__LINE__, "erreur dans la partie Python");
}

void convc8(Int n, PyObject* tup, double* pairs) {
    if (n <= 0) return;
    check_tuple(tup);
    for (Int i = 0; i < n; ++i) {
        PyObject* item = item_of(tup, i, false);
        if (item == nullptr) abort_with(__LINE__, "erreur dans la partie Python");
        conv_un_c8(item, pairs + 2 * i);
    }
}

void convertxt(Int n, PyObject* tup, char* table, STRING_SIZE width) {
    if (n <= 0) return;
    check_tuple(tup);
    texts_into_table(n, tup, false, table, width);
}

void converltx(Int n, PyObject* list, char* table, STRING_SIZE width) {
    if (n <= 0) return;
    if (!PyList_Check(list)) {
        print_repr("tup : ", list);
        abort_with(__LINE__, "erreur sur le type : devrait etre une liste");
    }
    texts_into_table(n, list, true, table, width);
}

PyObject* MakeTupleString(Int n, const char* table, STRING_SIZE width, const Int* lengths) {
    return fill_container(n, false, [&](Int i) {
        STRING_SIZE len = width;
        if (lengths != nullptr) {
            const Int li = lengths[i] < 0 ? 0 : lengths[i];
            len = static_cast<STRING_SIZE>(li);
            if (corrupted_length(len) || len > width) len = width;
        }
        return str_of_field(table + static_cast<STRING_SIZE>(i) * width, len);
    });
}

PyObject* MakeListString(Int n, const char* table, STRING_SIZE width) {
    const bool bad = corrupted_length(width);
    return fill_container(n, true, [&](Int i) {
        if (bad) return PyUnicode_FromString("");
        return str_of_field(table + static_cast<STRING_SIZE>(i) * width, width);
    });
}

PyObject* MakeTupleInt(Int n, const Int* values) {
    return fill_container(n, false, [&](Int i) { return PyLong_FromLongLong(values[i]); });
}

PyObject* MakeListInt(Int n, const Int* values) {
    return fill_container(n, true, [&](Int i) { return PyLong_FromLongLong(values[i]); });
}

PyObject* MakeTupleFloat(Int n, const double* values) {
    return fill_container(n, false, [&](Int i) { return PyFloat_FromDouble(values[i]); });
}

PyObject* MakeListFloat(Int n, const double* values) {
    return fill_container(n, true, [&](Int i) { return PyFloat_FromDouble(values[i]); });
}
}
