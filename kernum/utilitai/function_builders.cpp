// Functions built from data in hand: real and complex constants, the running
// integral of a function, and functions sampled from a function or formula of
// one or two parameters.
#include <cmath>
#include <vector>

#include "jeveux/jeveux.h"
#include "supervis/utmess.h"
#include "utilitai/functions.h"

namespace {

std::string prol_key(std::string_view base, std::string_view type) {
    return std::string(1, base.empty() ? 'V' : base[0]) + " V " + std::string(type);
}

void write_prol(std::string_view nomf, std::string_view base, Int n, std::initializer_list<std::string_view> items,
                JvSpan<K24>& p) {
    wkvect(fobj(nomf, ".PROL"), prol_key(base, "K24"), n, p);
    Int k = 1;
    for (std::string_view it : items) fassign(p(k++), it);
}

void constant(std::string_view kind, std::string_view nomf, std::string_view nomres, const std::vector<double>& vals,
              std::string_view base) {
    jemarq();
    const K19 name(nomf);
    Int iret = 0;
    jeexin(fobj(name, ".PROL"), iret);
    JvSpan<double> v;
    if (iret != 0) {
        jeveuo(fobj(name, ".VALE"), "E", v);
        for (std::size_t k = 0; k < vals.size(); ++k) v(Int(k) + 2) = vals[k];
    } else {
        JvSpan<K24> p;
        write_prol(name, base, 6, {kind, "LIN LIN", "TOUTPARA", nomres, "CC", name}, p);
        wkvect(fobj(name, ".VALE"), prol_key(base, "R"), Int(vals.size()) + 1, v);
        v(1) = 1.0;
        for (std::size_t k = 0; k < vals.size(); ++k) v(Int(k) + 2) = vals[k];
    }
    jedema();
}

}  // namespace

void focste(std::string_view nomf, std::string_view nomres, double value, std::string_view base) {
    constant("CONSTANT", nomf, nomres, {value}, base);
}

void focstc(std::string_view nomf, std::string_view nomres, double re, double im, std::string_view base) {
    constant("FONCT_C", nomf, nomres, {re, im}, base);
}

void foc2in(std::string_view method, Int n, JvSpan<const double> x, JvSpan<const double> y, double c0,
            JvSpan<double> res) {
    if (n < 1) return;
    const std::string_view m = trim_right(method);
    if (m == "TRAPEZE") {
        res(1) = c0;
        for (Int i = 2; i <= n; ++i) res(i) = res(i - 1) + (x(i) - x(i - 1)) * (y(i - 1) + y(i)) / 2.0;
    } else if (m == "SIMPSON") {
        // Each value is built on the one two steps back: the odd and even
        // points form two chains, the even one starting with a trapezoid.
        double buf[2] = {c0, 0.0};
        res(1) = c0;
        if (n < 2) return;
        buf[1] = c0 + (x(2) - x(1)) * (y(1) + y(2)) / 2.0;
        res(2) = buf[1];
        for (Int i = 3; i <= n; ++i) {
            const double h1 = x(i - 1) - x(i - 2);
            const double h2 = x(i) - x(i - 1);
            double inc = 0.0;
            if (h1 == 0.0 || h2 == 0.0 || std::abs((h2 - h1) / h1) <= 1.0e-4) {
                inc = (h1 + h2) / 6.0 * (y(i - 2) + 4.0 * y(i - 1) + y(i));
            } else {
                inc = (h1 + h2) / 6.0 *
                      ((2.0 - h2 / h1) * y(i - 2) + (4.0 + (h2 - h1) * (h2 - h1) / (h1 * h2)) * y(i - 1) +
                       (2.0 - h1 / h2) * y(i));
            }
            const int slot = int((i - 1) % 2);  // the slot holding res(i - 2)
            buf[slot] += inc;
            res(i) = buf[slot];
        }
    }
}

void focain(std::string_view method, std::string_view nomfon, double c0, std::string_view nomres,
            std::string_view base) {
    jemarq();
    const K19 src(nomfon);
    const K19 dst(nomres);
    JvSpan<K24> sprol;
    jeveuo(fobj(src, ".PROL"), "L", sprol);
    if (sprol(1).sub(1, 8) == "INTERPRE") utmess("F", "MODELISA2_5", {.sk = src.view()});
    Int m = 0;
    jelira(fobj(src, ".VALE"), "LONUTI", m);
    const Int n = m / 2;
    JvSpan<double> sv;
    jeveuo(fobj(src, ".VALE"), "L", sv);
    JvSpan<double> v;
    if (n >= 2) {
        wkvect(fobj(dst, ".VALE"), prol_key(base, "R"), m, v);
        for (Int i = 1; i <= n; ++i) v(i) = sv(i);
        const std::string_view meth = trim_right(method);
        if (!(meth == "SIMPSON" || meth == "TRAPEZE" || meth.empty())) utmess("F", "UTILITAI_82");
        foc2in(method, n, {sv.data(), n}, {sv.data() + n, n}, c0, {v.data() + n, n});
    } else if (n == 1) {
        wkvect(fobj(dst, ".VALE"), prol_key(base, "R"), 4, v);
        v(1) = sv(1);
        v(2) = sv(1) + 1.0;
        v(3) = c0;
        v(4) = c0 + sv(2);
    }
    const std::string_view interp = sprol(2).sub(1, 3) == "INT" ? std::string_view("LIN LIN") : sprol(2).view();
    const std::string_view res = sprol(4).sub(1, 4);
    const std::string_view nres = res == "ACCE" ? "VITE" : (res == "VITE" ? "DEPL" : "TOUTRESU");
    const FixedText<2> pg = sprol(5).sub(1, 2);
    const std::string_view prolgd = (pg[0] == 'I' || pg[1] == 'I') ? std::string_view("EE") : pg.view();
    const K24 para = sprol(3);
    const K24 interp24(interp);
    const FixedText<2> prolgd2(prolgd);
    JvSpan<K24> p;
    write_prol(dst, base, 6, {"FONCTION", interp24, para, nres, prolgd2, dst}, p);
    jedema();
}

void calcfo(bool complex_flag, std::string_view source, std::string_view nomfon, Int n, JvSpan<const double> vale,
            std::string_view nopara) {
    jemarq();
    const K19 name(nomfon);
    JvSpan<double> v;
    wkvect(fobj(name, ".VALE"), "G V R", complex_flag ? 3 * n : 2 * n, v);
    K24 par(nopara);
    for (Int i = 1; i <= n; ++i) {
        const double x = vale(i);
        v(i) = x;
        Int ier = 0;
        if (complex_flag) {
            double re = 0.0, im = 0.0;
            fointc("F", source, 1, TextTable::of(&par, 1), {&x, 1}, re, im, ier);
            v(n + 2 * i - 1) = re;
            v(n + 2 * i) = im;
        } else {
            fointe("F", source, 1, TextTable::of(&par, 1), {&x, 1}, v(n + i), ier);
        }
    }
    JvSpan<K24> p;
    write_prol(name, "G", 6, {complex_flag ? "FONCT_C" : "FONCTION", "LIN LIN", par, "TOUTRESU", "EE", name}, p);
    jedema();
}

void calcna(std::string_view source, std::string_view nomres, Int np, JvSpan<const double> vale1,
            std::string_view nopar1, Int nx, JvSpan<const double> vale2, std::string_view nopar2) {
    jemarq();
    const K19 name(nomres);
    const K24 coll = fobj(name, ".VALE");
    jecrec(coll, "G V R", "NU", "CONTIG", "VARIABLE", np);
    jeecra(coll, "LONT", 2 * np * nx);
    K16 names[2] = {K16(nopar2.substr(0, std::min<std::size_t>(nopar2.size(), 16))),
                    K16(nopar1.substr(0, std::min<std::size_t>(nopar1.size(), 16)))};
    for (Int i = 1; i <= np; ++i) {
        const FixedText<32> acc = jexnum(coll, i);
        jecroc(acc);
        jeecra(acc, "LONMAX", 2 * nx);
        jeecra(acc, "LONUTI", 2 * nx);
        JvSpan<double> m;
        jeveuo(acc, "E", m);
        for (Int j = 1; j <= nx; ++j) m(j) = vale2(j);
        for (Int j = 1; j <= nx; ++j) {
            const double vals[2] = {vale2(j), vale1(i)};
            Int ier = 0;
            double r = 0.0;
            fointe("F", source, 2, TextTable::of(names, 2), {vals, 2}, r, ier);
            jeveuo(acc, "E", m);
            m(nx + j) = r;
        }
    }
    JvSpan<K24> p;
    write_prol(name, "G", 7 + 2 * np, {"NAPPE", "LIN LIN", nopar1, "TOUTRESU", "EE", name, nopar2}, p);
    for (Int i = 1; i <= np; ++i) {
        fassign(p(2 * i + 6), "LIN LIN");
        fassign(p(2 * i + 7), "EE");
    }
    JvSpan<double> para;
    wkvect(fobj(name, ".PARA"), "G V R", np, para);
    for (Int i = 1; i <= np; ++i) para(i) = vale1(i);
    jedema();
}
