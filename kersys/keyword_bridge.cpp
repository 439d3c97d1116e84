// Keyword bridge: kernel routines read the keywords of the current command,
// its result and operator number by calling methods of the command object.
#include "shared_variables.h"
// (Python.h first)
#include "conversions.h"
#include <cctype>
#include <cstdio>
#include <string>

#include "command_bridge.h"
#include "system_abort.h"

namespace {

constexpr const char* kSource = "vimbo_module";

[[noreturn]] void abort_with(unsigned line, const char* text) { PRE_myabort(kSource, line, text); }

std::string ctext(std::string_view s) { return std::string(trim_right(s)); }

// Calls a method of the current command; with no current command the call
// fails like a call on an object without that method.
PyObject* call_current(const char* method, const char* format, auto... args) {
    PyObject* etape = get_sh_etape();
    if (etape == nullptr) {
        PyErr_SetString(PyExc_RuntimeError, "no current command");
        return nullptr;
    }
    return PyObject_CallMethod(etape, method, format, args...);
}

bool has_current_command() {
    PyObject* etape = get_sh_etape();
    return etape != nullptr && etape != Py_None;
}

// Name of the current command for the error lines ("?" when it cannot be had).
std::string command_name() {
    std::string name = "?";
    if (!has_current_command()) return name;
    PyObject* save_type = nullptr;
    PyObject* save_value = nullptr;
    PyObject* save_tb = nullptr;
    PyErr_Fetch(&save_type, &save_value, &save_tb);
    if (PyObject* res = PyObject_CallMethod(get_sh_etape(), "getName", nullptr)) {
        if (PyUnicode_Check(res)) name = PyUnicode_AsUTF8(res);
        Py_DECREF(res);
    }
    PyErr_Clear();
    PyErr_Restore(save_type, save_value, save_tb);
    return name;
}

void print_keywords(const std::string& fact, const std::string& kw) {
    std::printf("             commande : %s\n", command_name().c_str());
    std::printf("             mot-cle facteur : %s\n", fact.c_str());
    std::printf("             mot-cle simple  : %s\n", kw.c_str());
    std::fflush(stdout);
}

// A factor keyword (first character an ASCII letter) needs an occurrence of
// at least 1. The occurrence is printed as a long, or as an int for getvpy.
void check_occurrence(const char* prefix, const std::string& fact, const std::string& kw, Int iocc,
                      bool as_int = false) {
    if (fact.empty() || !std::isalpha(static_cast<unsigned char>(fact[0])) || iocc >= 1) return;
    if (as_int)
        std::printf("%s : le numero d'occurence (IOCC=%d) est invalide\n", prefix, static_cast<int>(iocc));
    else
        std::printf("%s : le numero d'occurence (IOCC=%ld) est invalide\n", prefix, static_cast<long>(iocc));
    print_keywords(fact, kw);
    abort_with(__LINE__, "erreur d'utilisation detectee");
}

// Shared steps of the five value readers: the call, the (n, values) answer,
// the count and the conversion of min(|n|, room) values.
template <typename Convert>
void read_values(const char* method, const char* prefix, std::string_view motfac, std::string_view motcle,
                 Int iocc, Int room, Int& nbret, Convert convert_values) {
    const std::string fact = ctext(motfac);
    const std::string kw = ctext(motcle);
    const bool is_text = std::string_view(method) == "getvtx";
    check_occurrence(prefix, fact, kw, iocc);
    PyObject* res = call_current(method, "ssii", fact.c_str(), kw.c_str(), static_cast<int>(iocc - 1),
                                 static_cast<int>(room));
    if (res == nullptr) {
        if (is_text) {
            std::printf("%s : numero d'occurence (IOCC=%ld) \n", prefix, static_cast<long>(iocc));
            print_keywords(fact, kw);
        }
        abort_with(__LINE__, "erreur dans la partie Python");
    }
    int n = 0;
    PyObject* values = nullptr;
    if (!PyTuple_Check(res) || !PyArg_ParseTuple(res, "iO", &n, &values)) {
        if (!PyTuple_Check(res)) PyErr_SetString(PyExc_TypeError, "the answer must be a pair (n, values)");
        abort_with(__LINE__, is_text ? "erreur au decodage d'une chaine dans le module C vimbo.getvtx"
                                     : "erreur dans la partie Python");
    }
    nbret = n;
    Int nconv = n < 0 ? room : std::min<Int>(n, room);
    if (nconv > 0) convert_values(nconv, values);
    Py_DECREF(res);
}

}  // namespace

void getvtx_wrap(std::string_view motfac, std::string_view motcle, Int iocc, Int room, TextTable values,
                 Int& nbret) {
    read_values("getvtx", "<F> GETVTX", motfac, motcle, iocc, room, nbret,
                [&](Int n, PyObject* v) { convertxt(n, v, values.p, values.width); });
}

void getvid_wrap(std::string_view motfac, std::string_view motcle, Int iocc, Int room, TextTable values,
                 Int& nbret) {
    read_values("getvid", "<F> GETVID", motfac, motcle, iocc, room, nbret,
                [&](Int n, PyObject* v) { convertxt(n, v, values.p, values.width); });
}

void getvis_wrap(std::string_view motfac, std::string_view motcle, Int iocc, Int room, Int* values, Int& nbret) {
    read_values("getvis", "<F> GETVIS", motfac, motcle, iocc, room, nbret,
                [&](Int n, PyObject* v) { convert(n, v, values); });
}

void getvr8_wrap(std::string_view motfac, std::string_view motcle, Int iocc, Int room, double* values,
                 Int& nbret) {
    read_values("getvr8", "<F> GETVR8", motfac, motcle, iocc, room, nbret,
                [&](Int n, PyObject* v) { convr8(n, v, values); });
}

void getvc8_wrap(std::string_view motfac, std::string_view motcle, Int iocc, Int room, Complex* values,
                 Int& nbret) {
    read_values("getvc8", "<F> GETVC8", motfac, motcle, iocc, room, nbret,
                [&](Int n, PyObject* v) { convc8(n, v, reinterpret_cast<double*>(values)); });
}

void getfac(std::string_view motfac, Int& nocc) {
    const std::string fact = ctext(motfac);
    PyObject* res = call_current("getfac", "s", fact.c_str());
    if (res == nullptr) abort_with(__LINE__, "erreur dans la partie Python");
    const long long n = PyLong_AsLongLong(res);
    Py_DECREF(res);
    if (PyErr_Occurred()) abort_with(__LINE__, "erreur dans la partie Python");
    nocc = static_cast<Int>(n);
}

void getltx(std::string_view motfac, std::string_view motcle, Int iocc, Int maxlen, Int room, Int* lengths,
            Int& nbret) {
    const std::string fact = ctext(motfac);
    const std::string kw = ctext(motcle);
    PyObject* res = call_current("getltx", "ssiii", fact.c_str(), kw.c_str(), static_cast<int>(iocc - 1),
                                 static_cast<int>(room), static_cast<int>(maxlen));
    if (res == nullptr) abort_with(__LINE__, "erreur dans la partie Python");
    int n = 0;
    PyObject* values = nullptr;
    if (!PyTuple_Check(res) || !PyArg_ParseTuple(res, "iO", &n, &values))
        abort_with(__LINE__, "erreur dans la partie Python");
    nbret = n;
    const Int nconv = n < 0 ? room : std::min<Int>(n, room);
    if (nconv > 0) convert(nconv, values, lengths);
    Py_DECREF(res);
}

void getmjm(std::string_view motfac, Int iocc, Int room, TextTable keywords, TextTable types, Int& nbret) {
    if (types.p != nullptr && types.width > 0) fblank(types(1));
    const std::string fact = ctext(motfac);
    PyObject* res = call_current("getmjm", "sii", fact.c_str(), static_cast<int>(iocc - 1), static_cast<int>(room));
    if (res == nullptr) abort_with(__LINE__, "erreur dans la partie Python");
    PyObject* kws = nullptr;
    PyObject* typs = nullptr;
    if (!PyTuple_Check(res) || !PyArg_ParseTuple(res, "OO", &kws, &typs) || !PyList_Check(kws) ||
        !PyList_Check(typs))
        abort_with(__LINE__, "erreur dans la partie Python");
    const Int c = PyList_Size(kws);
    nbret = room < c ? -c : c;
    const Int nwrite = nbret < 0 ? room : c;
    if (nwrite > 0) {
        converltx(nwrite, kws, keywords.p, keywords.width);
        converltx(nwrite, typs, types.p, types.width);
        for (Int i = 1; i <= nwrite; ++i) {
            const std::string_view t = types.get(i);
            const std::string_view head = t.substr(0, 2);
            if (head == "R8" || head == "IS" || head == "TX" || head == "C8") continue;
            fassign(types(i), "CO");
        }
    }
    Py_DECREF(res);
}

Int getexm(std::string_view motfac, std::string_view motcle) {
    if (!has_current_command()) return 0;
    const std::string fact = ctext(motfac);
    const std::string kw = ctext(motcle);
    PyObject* res = call_current("getexm", "ss", fact.c_str(), kw.c_str());
    if (res == nullptr) abort_with(__LINE__, "erreur dans la partie Python");
    const long long v = PyLong_AsLongLong(res);
    Py_DECREF(res);
    if (PyErr_Occurred()) abort_with(__LINE__, "erreur dans la partie Python");
    return static_cast<Int>(v);
}

void getres(TextOut result, TextOut type, TextOut command) {
    fblank(result);
    fblank(type);
    fblank(command);
    if (!has_current_command() || !PyObject_HasAttrString(get_sh_etape(), "getres")) return;
    PyObject* res = call_current("getres", nullptr);
    if (res == nullptr) abort_with(__LINE__, "erreur dans la partie Python");
    const char* r = nullptr;
    const char* t = nullptr;
    const char* c = nullptr;
    if (!PyTuple_Check(res) || !PyArg_ParseTuple(res, "sss", &r, &t, &c))
        abort_with(__LINE__, "erreur dans la partie Python");
    fassign(result, r);
    fassign(type, t);
    fassign(command, c);
    Py_DECREF(res);
}

void getmat(Int& nbarg, TextTable names) {
    if (names.p != nullptr && names.width > 0) fblank(names(1));
    PyObject* res = call_current("getmat", nullptr);
    if (res == nullptr) abort_with(__LINE__, "erreur dans la partie Python");
    PyObject* list = nullptr;
    if (!PyTuple_Check(res) || !PyArg_ParseTuple(res, "O", &list) || !PyList_Check(list))
        abort_with(__LINE__, "erreur dans la partie Python");
    const Int n = PyList_Size(list);
    // Never more names than the table holds, when its size is known.
    const Int nwrite = names.n > 0 ? std::min<Int>(n, static_cast<Int>(names.n)) : n;
    if (nwrite > 0 && nbarg > 0) converltx(nwrite, list, names.p, names.width);
    nbarg = n;
    Py_DECREF(res);
}

void gcecdu(Int& numero) {
    PyObject* res = call_current("getoper", nullptr);
    if (res == nullptr) abort_with(__LINE__, "erreur a l appel de gcecdu dans la partie Python");
    const long long v = PyLong_AsLongLong(res);
    Py_DECREF(res);
    if (PyErr_Occurred()) abort_with(__LINE__, "erreur a l appel de gcecdu dans la partie Python");
    numero = static_cast<Int>(v);
}

void putvir(Int value) {
    PyObject* res = call_current("setres", "l", static_cast<long>(value));
    if (res == nullptr) abort_with(__LINE__, "erreur a l appel de setres dans la partie Python");
    Py_DECREF(res);
}

void putvrr(double value) {
    PyObject* res = call_current("setres", "d", value);
    if (res == nullptr) abort_with(__LINE__, "erreur a l appel de setres dans la partie Python");
    Py_DECREF(res);
}

void getran(double& value) {
    PyObject* func = GetJdcAttr("getran");
    PyObject* res = func ? PyObject_CallNoArgs(func) : nullptr;
    Py_XDECREF(func);
    double v = 0.0;
    if (res == nullptr || !PyTuple_Check(res) || !PyArg_ParseTuple(res, "d", &v))
        abort_with(__LINE__, "erreur dans la partie Python");
    Py_DECREF(res);
    value = v;
}

void iniran(Int seed) {
    PyObject* func = GetJdcAttr("iniran");
    PyObject* res = func ? PyObject_CallFunction(func, "l", static_cast<long>(seed)) : nullptr;
    Py_XDECREF(func);
    if (res == nullptr) abort_with(__LINE__, "erreur dans la partie Python");
    Py_DECREF(res);
}

void gcncon2() { abort_with(__LINE__, "Cette procedure n est pas implementee"); }

void getvpy(const char* motfac, const char* motcle, Int iocc, PyObject** value) {
    const std::string fact = motfac;
    const std::string kw = motcle;
    check_occurrence("<F> GETVPY", fact, kw, iocc, true);
    PyObject* res = call_current("getvpy", "ssi", fact.c_str(), kw.c_str(), static_cast<int>(iocc - 1));
    if (res == nullptr) abort_with(__LINE__, "erreur dans la partie Python");
    int n = 0;
    PyObject* obj = nullptr;
    if (!PyTuple_Check(res) || !PyArg_ParseTuple(res, "iO", &n, &obj))
        abort_with(__LINE__, "erreur dans la partie Python");
    Py_INCREF(obj);
    *value = obj;
    Py_DECREF(res);
}
