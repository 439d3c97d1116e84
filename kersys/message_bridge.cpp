// Message and alarm bridge: the kernel's messages, end-of-run checks and
// result-check lines go to the Python objects registered by the driving
// package; and the system layer's way to end the run.
#define PY_SSIZE_T_CLEAN
#include "message_bridge.h"

#include <Python.h>
#include <execinfo.h>
#include <mpi.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "shared_variables.h"
#include "system_abort.h"
#include "vb/text.h"

namespace {
int gErrFlg = 0;

constexpr const char* kSource = "vimbo_core_module";

Py_ssize_t ssize(std::string_view s) { return static_cast<Py_ssize_t>(s.size()); }

// A tuple of the texts without their trailing blanks.
PyObject* text_tuple(Int n, const char* texts, Int width) {
    PyObject* t = PyTuple_New(n > 0 ? n : 0);
    for (Int i = 0; i < n; ++i) {
        const std::string_view s = trim_right(std::string_view(texts + i * width, static_cast<std::size_t>(width)));
        PyTuple_SetItem(t, i, PyUnicode_FromStringAndSize(s.data(), ssize(s)));
    }
    return t;
}

PyObject* int_tuple(Int n, const Int* v) {
    PyObject* t = PyTuple_New(n > 0 ? n : 0);
    for (Int i = 0; i < n; ++i) PyTuple_SetItem(t, i, PyLong_FromLongLong(v[i]));
    return t;
}

PyObject* real_tuple(Int n, const double* v) {
    PyObject* t = PyTuple_New(n > 0 ? n : 0);
    for (Int i = 0; i < n; ++i) PyTuple_SetItem(t, i, PyFloat_FromDouble(v[i]));
    return t;
}
}  // namespace

void utprin(std::string_view typ, Int num_except, std::string_view key, Int nk, const char* valk, Int lk,
            Int ni, const Int* vali, Int nr, const double* valr, std::string_view fname) {
    PyObject *etype, *evalue, *etrace;
    PyErr_Fetch(&etype, &evalue, &etrace);
    std::fflush(stdout);
    PyObject* tk = text_tuple(nk, valk, lk);
    PyObject* ti = int_tuple(ni, vali);
    PyObject* tr = real_tuple(nr, valr);
    PyObject* args = Py_BuildValue("s#s#OOOi", typ.data(), ssize(typ), key.data(), ssize(key), tk, ti, tr,
                                   static_cast<int>(num_except));
    Py_DECREF(tk);
    Py_DECREF(ti);
    Py_DECREF(tr);
    PyObject* kwargs = PyDict_New();
    PyObject* files = PyUnicode_FromStringAndSize(fname.data(), ssize(fname));
    if (args == nullptr || files == nullptr || PyDict_SetItemString(kwargs, "files", files) < 0)
        PRE_myabort(kSource, 398, "error the given filename in utprin");
    Py_DECREF(files);
    PyObject* log = get_sh_msglog();
    PyObject* res = log ? PyObject_Call(log, args, kwargs) : nullptr;
    if (res == nullptr) PRE_myabort(kSource, 403, "erreur lors de l'appel a MessageLog");
    Py_DECREF(res);
    Py_DECREF(args);
    Py_DECREF(kwargs);
    std::fflush(stdout);
    PyErr_Restore(etype, evalue, etrace);
}

Int chkmsg(Int code) {
    PyObject* res = PyObject_CallMethod(get_sh_msglog(), "check_counter", "i", static_cast<int>(code));
    if (res == nullptr) PRE_myabort(kSource, 431, "erreur lors de l'appel a la methode MessageLog.check_counter");
    const Int v = PyLong_AsLongLong(res);
    Py_DECREF(res);
    return v;
}

void utalrm(std::string_view onoff, std::string_view key) {
    const std::string_view k = trim_right(key);
    const char* method = trim_right(onoff) == "OFF" ? "disable_alarm" : "reset_alarm";
    PyObject* res = PyObject_CallMethod(get_sh_msglog(), method, "s#O", k.data(), ssize(k), Py_True);
    // The kernel does not depend on the outcome.
    if (res == nullptr) PyErr_Clear();
    Py_XDECREF(res);
}

Int gtalrm() {
    PyObject* res = PyObject_CallMethod(get_sh_msglog(), "get_info_alarm_nb", nullptr);
    if (res == nullptr) PRE_myabort(kSource, 467, "erreur lors de l'appel a la methode 'get_info_alarm_nb'");
    const Int v = PyLong_AsLongLong(res);
    Py_DECREF(res);
    return v;
}

void prhead(Int part) {
    PyObject* res = PyObject_CallMethod(get_sh_params(), "print_header", "i", static_cast<int>(part));
    if (res == nullptr) PRE_myabort(kSource, 485, "erreur lors de l'appel a la fonction E_Global.print_header");
    Py_DECREF(res);
}

Int cheksd(std::string_view sd, std::string_view type) {
    PyObject* res = PyObject_CallMethod(get_sh_params(), "checksd", "s#s#", sd.data(), ssize(sd), type.data(),
                                        ssize(type));
    if (res == nullptr) PRE_myabort(kSource, 503, "erreur lors de l'appel a la methode CHECKSD");
    const Int v = PyLong_AsLongLong(res);
    Py_DECREF(res);
    return v;
}

void testresu_print(std::string_view label, std::string_view legend, Int llab, Int ignore, Int relative,
                    double tole, Int4 typ, double refr, double valr, Int refi, Int vali, Complex refc,
                    Complex valc, double compare) {
    PyObject* func = PyObject_GetAttrString(get_sh_params(), "testresu_print");
    PyObject* args = Py_BuildValue("s#s#llld", label.data(), ssize(label), legend.data(), ssize(legend),
                                   static_cast<long>(llab), static_cast<long>(ignore), static_cast<long>(relative),
                                   tole);
    PyObject* kw = PyDict_New();
    PyObject *ref = nullptr, *val = nullptr;
    if (typ == 1) {
        ref = PyFloat_FromDouble(refr);
        val = PyFloat_FromDouble(valr);
    } else if (typ == 2) {
        ref = PyLong_FromLongLong(refi);
        val = PyLong_FromLongLong(vali);
    } else {
        ref = PyComplex_FromDoubles(refc.real(), refc.imag());
        val = PyComplex_FromDoubles(valc.real(), valc.imag());
    }
    PyDict_SetItemString(kw, "ref", ref);
    PyDict_SetItemString(kw, "val", val);
    Py_DECREF(ref);
    Py_DECREF(val);
    if (static_cast<float>(compare) != 1.0f) {
        PyObject* c = PyFloat_FromDouble(compare);
        PyDict_SetItemString(kw, "compare", c);
        Py_DECREF(c);
    }
    PyObject* res = (func && args) ? PyObject_Call(func, args, kw) : nullptr;
    if (res == nullptr) PRE_myabort(kSource, 555, "erreur lors de l'appel a testresu_print");
    Py_DECREF(res);
    Py_DECREF(func);
    Py_DECREF(args);
    Py_DECREF(kw);
}

Int isjvup() { return get_sh_jeveux_status() == 1 ? 1 : 0; }

void xfini() { register_sh_jeveux_status(0); }

extern "C" {

int get_sh_error_flag() { return gErrFlg; }

void PRE_myabort(const char* file, unsigned line, const char* text) {
    const int n = std::snprintf(nullptr, 0, "%s %u : %s", file, line, text);
    std::string buf(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(buf.data(), buf.size(), "%s %u : %s", file, line, text);
    std::printf("%s\n", buf.c_str());
    std::fflush(stdout);
    if (PyErr_Occurred()) PyErr_Print();
    vbabrt(6);
}

void TraiteMessageErreur(const char* text) {
    std::printf("%s\n", text);
    std::fflush(stdout);
    if (PyErr_Occurred()) PyErr_Print();
    vbabrt(6);
}

void vbabrt(Int code) {
    gErrFlg = 1;
    std::printf("calling MPI_Abort with errorcode %d...\n", static_cast<int>(code));
    std::fflush(stdout);
    std::fflush(stderr);
    int initialized = 0, finalized = 0;
    MPI_Initialized(&initialized);
    MPI_Finalized(&finalized);
    if (initialized && !finalized) MPI_Abort(MPI_COMM_WORLD, static_cast<int>(code));
    // Without MPI running, end the process with the same code.
    _exit(static_cast<int>(code));
}

void print_trace() {
    void* frames[25];
    const int n = backtrace(frames, 25);
    char** names = backtrace_symbols(frames, n);
    std::fprintf(stderr, "Traceback returned by GNU libc (last %zd stack frames):\n", static_cast<ssize_t>(n));
    for (int i = 0; i < n; ++i) std::fprintf(stderr, "%s\n", names ? names[i] : "?");
    std::fflush(stderr);
    std::free(names);
}
}
