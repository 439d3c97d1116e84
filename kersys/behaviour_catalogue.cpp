// Behaviour-catalogue bridge: each entry point fetches the catalogue (the
// attribute catalc of the options object), calls one method with the
// kernel's texts, converts the answer into kernel texts or integers, and
// aborts the run when the call fails.
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "behaviour_catalogue.h"
#include "conversions.h"
#include "shared_variables.h"
#include "system_abort.h"

namespace {

constexpr const char* kSource = "vimbo_module";

[[noreturn]] void catalogue_abort(unsigned line, const char* text) { PRE_myabort(kSource, line, text); }

// Calls method of the catalogue with the arguments built by format (a new
// reference to the answer); aborts with text when there is no answer.
template <typename... Args>
PyObject* call_catalogue(unsigned line, const char* text, const char* method, const char* format, Args... args) {
    PyObject* catalc = GetJdcAttr("catalc");
    if (catalc == nullptr) catalogue_abort(line, text);
    PyObject* res = format == nullptr ? PyObject_CallMethod(catalc, method, nullptr)
                                      : PyObject_CallMethod(catalc, method, format, args...);
    Py_DECREF(catalc);
    if (res == nullptr) catalogue_abort(line, text);
    return res;
}

// Calls method with one kernel text at its full width.
PyObject* call_with_text(unsigned line, const char* text, const char* method, std::string_view arg) {
    return call_catalogue(line, text, method, "(s#)", arg.data(), static_cast<Py_ssize_t>(arg.size()));
}

// The first text of a tuple answer into out (cut or blank-padded).
void first_text(PyObject* res, TextOut out) {
    convertxt(1, res, out.data(), out.size());
    Py_DECREF(res);
}

// A one-text answer into out; an answer that is not a text aborts with text.
void one_text(unsigned line, const char* text, PyObject* res, TextOut out) {
    if (!PyUnicode_Check(res)) {
        Py_DECREF(res);
        catalogue_abort(line, text);
    }
    Py_ssize_t len = 0;
    const char* s = PyUnicode_AsUTF8AndSize(res, &len);
    if (s == nullptr) {
        Py_DECREF(res);
        catalogue_abort(line, text);
    }
    fassign(out, std::string_view(s, static_cast<std::size_t>(len)));
    Py_DECREF(res);
}

// The first n texts of a tuple answer into the table out.
void table_texts(PyObject* res, Int n, TextTable out) {
    convertxt(n, res, out.p, out.width);
    Py_DECREF(res);
}

// Calls method with the tuple of the n texts of a table, trailing blanks
// removed.
PyObject* call_with_names(unsigned line, const char* text, const char* method, Int n, TextTable names) {
    PyObject* tup = MakeTupleString(n, names.p, names.width, nullptr);
    if (tup == nullptr) catalogue_abort(line, text);
    PyObject* res = call_catalogue(line, text, method, "(O)", tup);
    Py_DECREF(tup);
    return res;
}

}  // namespace

void lccree(Int nbkit, TextTable lkit, TextOut compor) {
    static const char* text = "Echec lors de la creation du comportement (lccree/create) !";
    one_text(__LINE__, text, call_with_names(__LINE__, text, "create", nbkit, lkit), compor);
}

void lcalgo(std::string_view compor, TextOut algo) {
    static const char* text =
        "Echec lors de la recuperation du premier algorithme d'integration (lcalgo/get_algo) !";
    first_text(call_with_text(__LINE__, text, "get_algo", compor), algo);
}

void lcinfo(std::string_view compor, Int& numlc, Int& nbvari, Int& nbvari_exte) {
    static const char* text = "Echec lors de la recuperation des informations sur le comportement (lcinfo/get_info) !";
    PyObject* res = call_with_text(__LINE__, text, "get_info", compor);
    Int values[3] = {0, 0, 0};
    convert(3, res, values);
    Py_DECREF(res);
    numlc = values[0];
    nbvari = values[1];
    nbvari_exte = values[2];
}

void lcvari(std::string_view compor, Int nbvari, TextTable nomvar) {
    static const char* text =
        "Echec lors de la recuperation des noms des variables internes du comportement (lcvari/get_vari) !";
    table_texts(call_with_text(__LINE__, text, "get_vari", compor), nbvari, nomvar);
}

void lcextevari(std::string_view compor, Int nbvari, TextTable nomvar) {
    static const char* text = "Echec lors de la recuperation des noms des variables externes du comportement "
                              "(lcvariexte/get_variexte) !";
    table_texts(call_with_text(__LINE__, text, "get_variexte", compor), nbvari, nomvar);
}

void lctest(std::string_view compor, std::string_view prop, std::string_view valeur, Int& iret) {
    static const char* text = "Echec lors du test d'une propriete du comportement (lctest/query) !";
    PyObject* res = call_catalogue(__LINE__, text, "query", "(s#s#s#)", compor.data(),
                                   static_cast<Py_ssize_t>(compor.size()), prop.data(),
                                   static_cast<Py_ssize_t>(prop.size()), valeur.data(),
                                   static_cast<Py_ssize_t>(valeur.size()));
    const long long value = PyLong_AsLongLong(res);
    Py_DECREF(res);
    if (value == -1 && PyErr_Occurred()) catalogue_abort(__LINE__, text);
    iret = static_cast<Int>(value);
}

void lctype(std::string_view compor, TextOut typ) {
    static const char* text = "Echec lors du test d'une propriete du comportement (lctype/get_type) !";
    one_text(__LINE__, text, call_with_text(__LINE__, text, "get_type", compor), typ);
}

void lcdiscard(std::string_view compor) {
    static const char* text = "Echec lors de la suppression des comportements (lcdiscard) !";
    PyObject* res = (compor.empty() || compor[0] == ' ')
                        ? call_catalogue<>(__LINE__, text, "discard", nullptr)
                        : call_with_text(__LINE__, text, "discard", compor);
    Py_DECREF(res);
}

void lcsymb(std::string_view compor, TextOut name) {
    static const char* text =
        "Echec lors de la recuperation du nom de la fonction d'integration dans MFront (lcsymb/get_symbol) !";
    first_text(call_with_text(__LINE__, text, "get_symbol", compor), name);
}

void lcsymm(std::string_view compor, TextOut name) {
    static const char* text = "Echec lors de la récuperation de la symétrie de la matrice !";
    first_text(call_with_text(__LINE__, text, "get_symmetry", compor), name);
}

void lcdeformldc(std::string_view compor, TextOut name) {
    static const char* text = "Echec lors de la récuperation de la nature de la  déformation en entrée de la ldc "
                              "(lcdeformldc/get_deformldc) !";
    first_text(call_with_text(__LINE__, text, "get_deformldc", compor), name);
}

void lcreguvisc(std::string_view compor, TextOut name) {
    static const char* text = "Echec lors de la récuperation de la nature de la  régularisation visqueuse !";
    first_text(call_with_text(__LINE__, text, "get_reguvisc", compor), name);
}

void lckitread(Int nbkit, TextTable lkit, TextTable lrela) {
    static const char* text = "Echec lors de la lecture du kit (lckitread/get_kit) !";
    PyObject* res = call_with_names(__LINE__, text, "get_kit", nbkit, lkit);
    if (nbkit != 5) {
        Py_DECREF(res);
        catalogue_abort(__LINE__, text);
    }
    table_texts(res, 4, lrela);
}
