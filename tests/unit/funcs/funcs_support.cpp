#include "funcs_support.h"

#include <Python.h>

namespace ftest {

std::vector<Logged> logged() {
    std::vector<Logged> out;
    PyObject* mod = PyImport_ImportModule("code_vimbo.testing");
    PyObject* log = PyObject_GetAttrString(mod, "LOG");
    PyObject* hist = PyObject_GetAttrString(log, "history");
    const Py_ssize_t n = PyList_Size(hist);
    for (Py_ssize_t i = 0; i < n; ++i) {
        PyObject* e = PyList_GetItem(hist, i);
        Logged l;
        l.kind = PyUnicode_AsUTF8(PyTuple_GetItem(e, 0));
        l.key = PyUnicode_AsUTF8(PyTuple_GetItem(e, 1));
        PyObject* t = PyTuple_GetItem(e, 2);
        for (Py_ssize_t k = 0; k < PyTuple_Size(t); ++k) {
            std::string s = PyUnicode_AsUTF8(PyTuple_GetItem(t, k));
            while (!s.empty() && s.back() == ' ') s.pop_back();
            l.texts.push_back(s);
        }
        t = PyTuple_GetItem(e, 3);
        for (Py_ssize_t k = 0; k < PyTuple_Size(t); ++k) l.ints.push_back(PyLong_AsLongLong(PyTuple_GetItem(t, k)));
        t = PyTuple_GetItem(e, 4);
        for (Py_ssize_t k = 0; k < PyTuple_Size(t); ++k) l.reals.push_back(PyFloat_AsDouble(PyTuple_GetItem(t, k)));
        out.push_back(l);
    }
    Py_DECREF(hist);
    Py_DECREF(log);
    Py_DECREF(mod);
    return out;
}

void clear_log() { PyRun_SimpleString("import code_vimbo.testing as _t\n_t.LOG.clear()\n"); }

std::vector<std::string> logged_keys() {
    std::vector<std::string> k;
    for (const Logged& l : logged()) k.push_back(l.kind + " " + l.key);
    return k;
}

void make_nappe(std::string_view name, std::string_view param, const std::vector<double>& pvals,
                std::string_view var, const std::vector<std::vector<double>>& xs,
                const std::vector<std::vector<double>>& ys, std::string_view interp, std::string_view prol) {
    const Int k = Int(pvals.size());
    JvSpan<K24> p;
    wkvect(fobj(name, ".PROL"), "G V K24", 7 + 2 * k, p);
    p(1) = std::string_view("NAPPE");
    p(2) = interp;
    p(3) = param;
    p(4) = std::string_view("TOUTRESU");
    p(5) = prol;
    p(6) = name;
    p(7) = var;
    for (Int i = 1; i <= k; ++i) {
        p(2 * i + 6) = std::string_view("LIN LIN");
        p(2 * i + 7) = std::string_view("EE");
    }
    JvSpan<double> pv;
    wkvect(fobj(name, ".PARA"), "G V R", k, pv);
    for (Int i = 1; i <= k; ++i) pv(i) = pvals[i - 1];
    const K24 coll = fobj(name, ".VALE");
    Int total = 0;
    for (auto& x : xs) total += 2 * Int(x.size());
    jecrec(coll, "G V R", "NU", "CONTIG", "VARIABLE", k);
    jeecra(coll, "LONT", total);
    for (Int i = 1; i <= k; ++i) {
        const Int m = Int(xs[i - 1].size());
        jecroc(jexnum(coll, i));
        jeecra(jexnum(coll, i), "LONMAX", 2 * m);
        jeecra(jexnum(coll, i), "LONUTI", 2 * m);
        JvSpan<double> mv;
        jeveuo(jexnum(coll, i), "E", mv);
        for (Int j = 1; j <= m; ++j) {
            mv(j) = xs[i - 1][j - 1];
            mv(m + j) = ys[i - 1][j - 1];
        }
    }
}

void destroy(std::string_view name) {
    const K19 n(name);
    jedetc("G", n.view(), 1);
    jedetc("V", n.view(), 1);
}

double eval(std::string_view name, const std::vector<std::string>& names, const std::vector<double>& values,
            Int& ier, std::string_view mode) {
    std::vector<K16> nm;
    for (const auto& s : names) nm.emplace_back(s);
    double r = 0.0;
    fointe(mode, name, Int(names.size()), TextTable::of(nm.data(), nm.size()), {values.data(), Int(values.size())},
           r, ier);
    return r;
}

void FunctionTest::SetUp() {
    foint0();
    clear_log();
}

void FunctionTest::TearDown() {
    foint0();
    for (const std::string& n : names()) destroy(n);
    jedetc("V", "&&", 1);
}

}  // namespace ftest
