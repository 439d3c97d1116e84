// Store objects seen from Python: the values of a vector or of every member of
// a collection, the objects of a base, one attribute of an object and whether
// an object exists. Functions of module vimbo; they read the store through
// kernel routines and never write.
#include <string>
#include <vector>

#include "builtin_methods.h"
#include "jeveux/jeveux.h"
#include "kernel_routines.h"
#include "system_abort.h"

namespace {

constexpr const char* kSource = "vimbo_module";
const K24 kGetconWork("&&GETCON.PTEUR_NOM");

// A str holding a kernel text at its full width, trailing blanks included.
PyObject* full_text(const char* field, std::size_t width) {
    return PyUnicode_FromStringAndSize(field, static_cast<Py_ssize_t>(width));
}

// Tuple of count values of type code `type` from address `address` of the
// typed arrays; nullptr with the Python error set on failure.
PyObject* values_tuple(Int type, Int count, Int address) {
    PyObject* tup = PyTuple_New(count);
    if (tup == nullptr) return nullptr;
    for (Int i = 0; i < count; ++i) {
        const Int a = address + i;
        PyObject* item = nullptr;
        switch (type) {
            case 1: item = PyFloat_FromDouble(zr(a)); break;
            case 2: item = PyLong_FromLongLong(zi(a)); break;
            case 3: item = PyComplex_FromDoubles(zc(a).real(), zc(a).imag()); break;
            case 4: item = full_text(zk8(a).data(), 8); break;
            case 5: item = full_text(zk16(a).data(), 16); break;
            case 6: item = full_text(zk24(a).data(), 24); break;
            case 7: item = full_text(zk32(a).data(), 32); break;
            case 8: item = full_text(zk80(a).data(), 80); break;
            case 9: item = PyLong_FromLong(zi4(a)); break;
            default: break;
        }
        if (item == nullptr) {
            Py_DECREF(tup);
            return nullptr;
        }
        PyTuple_SET_ITEM(tup, i, item);
    }
    return tup;
}

// Destroys the work vector that getcon leaves for a repertory of names.
void drop_getcon_work() {
    Int iret = 0;
    jeexin(kGetconWork, iret);
    if (iret != 0) jedetr(kGetconWork);
}

// Closes the mark opened by a store function and its work vector.
void close_store_work() {
    drop_getcon_work();
    jedema();
}

}  // namespace

// getvectjev(name, shift=0, length=0): the values of a simple object, None when
// it does not exist; IndexError when shift and the count leave the vector.
PyObject* vimbo_getvectjev(PyObject*, PyObject* args) {
    const char* name = nullptr;
    int shift = 0;
    int length = 0;
    if (!PyArg_ParseTuple(args, "s|ii:getvectjev", &name, &shift, &length)) return nullptr;
    const K32 nomsd(name);
    Int type = -1, count = 0, address = 0;
    K24 member_name;
    Int lonmax = -1;
    jemarq();
    if (!protected_call([&] {
            getcon(nomsd, 0, shift, length, type, count, address, member_name);
            K8 genre;
            if (type > 0) jelira(nomsd, "GENR", genre);
            if (type > 0 && genre.view()[0] != 'N') jelira(nomsd, "LONMAX", lonmax);
        }))
        return nullptr;
    // The values asked must lie within the vector: reading past its end would
    // hand out whatever follows it in memory.
    if (lonmax >= 0 && (shift < 0 || count < 0 || shift + count > lonmax)) {
        close_store_work();
        PyErr_Format(PyExc_IndexError, "getvectjev: values %d to %d asked of a vector of %d values", shift + 1,
                     static_cast<int>(shift + count), static_cast<int>(lonmax));
        return nullptr;
    }
    PyObject* res = nullptr;
    if (type == -1) {
        res = Py_NewRef(Py_None);
    } else if (type == 0) {
        res = PyTuple_New(0);
    } else {
        res = values_tuple(type, count, address);
    }
    close_store_work();
    return res;
}

// getcolljev(name): dict of the members of a collection, keyed by member name
// (24 characters) in a named collection, by number otherwise.
PyObject* vimbo_getcolljev(PyObject*, PyObject* args) {
    const char* name = nullptr;
    if (!PyArg_ParseTuple(args, "s:getcolljev", &name)) return nullptr;
    const K32 nomsd(name);
    Int sizes_data[3] = {0, 0, 0};
    jemarq();
    if (!protected_call([&] { tailsd("LIST_COLLECTION", nomsd, JvSpan<Int>{sizes_data, 3}); })) return nullptr;
    const Int nbmembers = sizes_data[0];
    PyObject* dict = PyDict_New();
    if (dict == nullptr) {
        close_store_work();
        return nullptr;
    }
    for (Int k = 1; k <= nbmembers; ++k) {
        Int type = -1, count = 0, address = 0;
        K24 member_name;
        if (!protected_call([&] { getcon(nomsd, k, 0, 0, type, count, address, member_name); })) {
            Py_DECREF(dict);
            return nullptr;
        }
        if (type < 0) {
            Py_DECREF(dict);
            close_store_work();
            PyErr_SetString(PyExc_KeyError, "Concept inexistant, type inconnu");
            return nullptr;
        }
        PyObject* key = member_name.trimmed().empty() ? PyLong_FromLongLong(k) : full_text(member_name.data(), 24);
        PyObject* value = type == 0 ? Py_NewRef(Py_None) : values_tuple(type, count, address);
        const bool ok = key != nullptr && value != nullptr && PyDict_SetItem(dict, key, value) == 0;
        Py_XDECREF(key);
        Py_XDECREF(value);
        if (!ok) {
            Py_DECREF(dict);
            close_store_work();
            return nullptr;
        }
    }
    close_store_work();
    return dict;
}

// jeveux_getobjects(base): names (24 characters) of all objects of a base.
PyObject* vimbo_jeveux_getobjects(PyObject*, PyObject* args) {
    const char* base = nullptr;
    Py_ssize_t len = 0;
    if (!PyArg_ParseTuple(args, "s#", &base, &len)) return nullptr;
    if (len != 1) PRE_myabort(kSource, __LINE__, "le type de base doit etre 1 caractere");
    const std::string_view b(base, 1);
    Int count = 0;
    std::vector<K24> names;
    if (!guarded_call([&] {
            jelst3(b, TextTable{nullptr, 24, 0}, 0, count);
            names.resize(static_cast<std::size_t>(count));
            if (count > 0) jelst3(b, TextTable::of(names.data(), names.size()), count, count);
        }))
        return nullptr;
    PyObject* list = PyList_New(static_cast<Py_ssize_t>(names.size()));
    if (list == nullptr) return nullptr;
    for (std::size_t i = 0; i < names.size(); ++i) {
        PyObject* item = full_text(names[i].data(), 24);
        if (item == nullptr) {
            Py_DECREF(list);
            return nullptr;
        }
        PyList_SET_ITEM(list, static_cast<Py_ssize_t>(i), item);
    }
    return list;
}

// jeveux_getattr(name, attribute): (integer value, 32-character text value).
PyObject* vimbo_jeveux_getattr(PyObject*, PyObject* args) {
    const char* name = nullptr;
    const char* attribute = nullptr;
    if (!PyArg_ParseTuple(args, "ss", &name, &attribute)) return nullptr;
    const K32 nomsd(name);
    const K8 attr(attribute);
    Int ival = 0;
    K32 cval;
    if (!guarded_call([&] {
            jelira(nomsd, attr, ival);
            jelira(nomsd, attr, cval);
        }))
        return nullptr;
    return Py_BuildValue("(iN)", static_cast<int>(ival), full_text(cval.data(), 32));
}

// jeveux_exists(name): True when the store knows the object.
PyObject* vimbo_jeveux_exists(PyObject*, PyObject* args) {
    const char* name = nullptr;
    if (!PyArg_ParseTuple(args, "s", &name)) return nullptr;
    const K32 nomsd(name);
    Int iret = 0;
    if (!protected_call([&] { jeexin(nomsd, iret); })) return nullptr;
    return PyBool_FromLong(iret != 0 ? 1 : 0);
}
