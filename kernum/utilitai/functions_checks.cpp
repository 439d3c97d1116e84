// Checks, ordering and attributes of functions: the properties of .PROL set
// from the command's keywords (foattr), the members of a two-variable
// function (fovern, foston), the order of a list of reals (foverf), the
// increasing order of abscissae and parameters (ordonn, ordon1, ordon2,
// ordonp) and an ordered copy of a list (fgordo).
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "jeveux/jeveux.h"
#include "supervis/keyword_readers.h"
#include "supervis/logging.h"
#include "supervis/logical_units.h"
#include "supervis/runtime_services.h"
#include "supervis/utmess.h"
#include "utilitai/edit_descriptors.h"
#include "utilitai/functions.h"

namespace {

// Interpolation code from the 1 or 2 texts of an INTERPOL keyword.
bool read_interp(std::string_view motfac, Int iocc, std::string_view key, K24& code) {
    K8 vals[2];
    Int n = 0;
    getvtx(motfac, key, {.iocc = iocc, .nbval = 2, .vect = TextTable::of(vals, 2), .nbret = &n});
    if (n == 0) return false;
    const K8 second = n >= 2 ? vals[1] : vals[0];
    std::string t = std::string(vals[0].sub(1, 4)) + std::string(second.sub(1, 4));
    fassign(code, t);
    return true;
}

// One text of 16 characters of a simple keyword; false when absent.
bool read_text16(std::string_view motfac, Int iocc, std::string_view key, K16& value) {
    Int n = 0;
    getvtx(motfac, key, {.iocc = iocc, .nbval = 1, .scal = TextOut(value), .nbret = &n});
    return n != 0;
}

bool read_text16(std::string_view motfac, Int iocc, std::string_view key, K24& item) {
    K16 v;
    if (!read_text16(motfac, iocc, key, v)) return false;
    fassign(item, v.view());
    return true;
}

// First character of a prolongation keyword ("CONSTANT" gives 'C' ...).
bool read_prol(std::string_view motfac, Int iocc, std::string_view key, char& c) {
    K16 v;
    if (!read_text16(motfac, iocc, key, v)) return false;
    c = v[0];
    return true;
}

// Rewrites the n points (abscissae, then nv values per point) in increasing
// order of abscissa.
void reorder_points(JvSpan<double> v, Int n, Int nv) {
    std::vector<Int> perm(static_cast<std::size_t>(n));
    std::iota(perm.begin(), perm.end(), Int(1));
    std::stable_sort(perm.begin(), perm.end(), [&](Int a, Int b) { return v(a) < v(b); });
    const std::vector<double> old(v.begin(), v.begin() + n * (1 + nv));
    for (Int j = 1; j <= n; ++j) {
        const Int p = perm[std::size_t(j - 1)];
        v(j) = old[std::size_t(p - 1)];
        for (Int c = 1; c <= nv; ++c) v(n + nv * (j - 1) + c) = old[std::size_t(n + nv * (p - 1) + c - 1)];
    }
}

// Status of the abscissae of one function of n points ('A' reordered, 'F'
// equal abscissae or disorder refused, ' ' in order).
char order_points(JvSpan<double> v, Int n, Int nv, Int mode, bool& reversed) {
    if (n <= 1) return ' ';
    Int code = 0;
    foverf({v.data(), n}, n, code);
    switch (code) {
        case 2: return ' ';
        case -2:
            reversed = true;
            if (nv == 1)
                ordon1(v, n);
            else
                ordon2(v, n);
            return 'A';
        case 1:
        case -1: return 'F';
        default:
            if (mode == 1) return 'F';
            reorder_points(v, n, nv);
            return 'A';
    }
}

}  // namespace

void foattr(std::string_view motfac, Int iocc, std::string_view nomf) {
    ASSERT_T(lxlgut_len(nomf) <= 24, "lxlgut(temp) .le. 24");
    jemarq();
    const K24 prolname = fobj(nomf, ".PROL");
    JvSpan<K24> prol;
    jeveuo(prolname, "E", prol);
    Int l = 0;
    jelira(prolname, "LONUTI", l);
    K24 code;
    if (read_interp(motfac, iocc, "INTERPOL", code)) prol(2) = code;
    read_text16(motfac, iocc, "NOM_PARA", prol(3));
    read_text16(motfac, iocc, "NOM_RESU", prol(4));
    char c = ' ';
    if (read_prol(motfac, iocc, "PROL_GAUCHE", c)) prol(5)[0] = c;
    if (read_prol(motfac, iocc, "PROL_DROITE", c)) prol(5)[1] = c;
    fassign(prol(6), nomf.substr(0, std::min<std::size_t>(nomf.size(), 19)));
    if (prol(1).sub(1, 5) == "NAPPE") {
        read_text16(motfac, iocc, "NOM_PARA_FONC", prol(7));
        if (l >= 9) {
            const Int nf = (l - 7) / 2;
            if (read_interp(motfac, iocc, "INTERPOL_FONC", code))
                for (Int i = 1; i <= nf; ++i) prol(2 * i + 6) = code;
            if (read_prol(motfac, iocc, "PROL_GAUCHE_FONC", c))
                for (Int i = 1; i <= nf; ++i) prol(2 * i + 7)[0] = c;
            if (read_prol(motfac, iocc, "PROL_DROITE_FONC", c))
                for (Int i = 1; i <= nf; ++i) prol(2 * i + 7)[1] = c;
        }
    }
    jedema();
}

void fovern(TextTable names, Int nbfonc, TextTable prol, Int& ier) {
    jemarq();
    auto member_prol = [&](Int i, JvSpan<K24>& p) { jeveuo(fobj(names.get(i), ".PROL"), "L", p); };
    auto first_param = [&](Int i, JvSpan<K24>& p, K16& par) {
        member_prol(i, p);
        K16 pars[10];
        K24 kind;
        Int nbpf = 0;
        fonbpa(names.get(i), TextTable::of(p.data(), p.size()), kind, 10, nbpf, TextTable::of(pars, 10));
        par = pars[0];
    };
    bool found = false;
    JvSpan<K24> p;
    K16 par;
    for (Int i = 1; i <= nbfonc && !found; ++i) {
        first_param(i, p, par);
        if (!(par == "TOUTPARA")) {
            fassign(prol(7), par.view());
            found = true;
        }
    }
    if (!found) {
        utmess("E", "UTILITAI8_1", {.si = nbfonc});
        ier += 1;
    }
    for (Int i = 1; i <= nbfonc; ++i) {
        first_param(i, p, par);
        K16 prolgd, interp;
        fopro1(TextTable::of(p.data(), p.size()), 0, prolgd, interp);
        fassign(prol(2 * i + 6), interp.view());
        fassign(prol(2 * i + 7), prolgd.view());
        if (!feq(par.view(), prol.get(7)) && !(par == "TOUTPARA")) {
            const K24 member(names.get(i));
            const K24 p24(par.view());
            utmess("E", "UTILITAI8_2", {.valk = {member.view(), p24.view(), prol.get(7)}});
            ier += 1;
        }
    }
    jedema();
}

void foston(std::string_view coll, TextTable names, Int nbfonc) {
    jemarq();
    Int total = 0;
    for (Int i = 1; i <= nbfonc; ++i) {
        Int l = 0;
        jelira(fobj(names.get(i), ".VALE"), "LONUTI", l);
        total += l;
    }
    jeecra(coll, "LONT", total);
    for (Int i = 1; i <= nbfonc; ++i) {
        const K24 vale = fobj(names.get(i), ".VALE");
        Int l = 0;
        jelira(vale, "LONUTI", l);
        const FixedText<32> acc = jexnum(coll, i);
        jecroc(acc);
        jeecra(acc, "LONMAX", l);
        jeecra(acc, "LONUTI", l);
        JvSpan<double> src, dst;
        jeveuo(vale, "L", src);
        jeveuo(acc, "E", dst);
        for (Int k = 1; k <= l; ++k) dst(k) = src(k);
        jelibe(vale);
    }
    jedema();
}

void foverf(JvSpan<const double> a, Int n, Int& code) {
    const Int required = code;
    if (n < 2) {
        code = required != 0 ? required : 2;
        return;
    }
    Int ifm = 0, niv = 0;
    infniv(ifm, niv);
    std::FILE* out = niv >= 2 ? ulfile(ifm) : nullptr;
    int dir = 0;
    bool strict = true;
    bool broken = false;
    if (a(2) > a(1))
        dir = 1;
    else if (a(2) < a(1))
        dir = -1;
    else
        strict = false;
    for (Int i = 3; i <= n && !broken; ++i) {
        if (a(i) == a(i - 1)) {
            strict = false;
            if (out != nullptr)
                std::fprintf(out, "EGALITE       I=%s   VALEUR(I)   :%s\n", edit_i(i, 6).c_str(),
                             edit_e(a(i), 16, 9).c_str());
        } else if (a(i) > a(i - 1)) {
            if (dir == -1) {
                broken = true;
                if (out != nullptr)
                    std::fprintf(out, "CROISSANT     I=%s   VALEUR(I-1) :%s   VALEUR(I)   :%s\n",
                                 edit_i(i, 6).c_str(), edit_e(a(i - 1), 16, 9).c_str(), edit_e(a(i), 16, 9).c_str());
            } else {
                dir = 1;
            }
        } else {
            if (dir == 1) {
                broken = true;
                if (out != nullptr)
                    std::fprintf(out, "DECROISSANT   I=%s   VALEUR(I-1) :%s   VALEUR(I)   :%s\n",
                                 edit_i(i, 6).c_str(), edit_e(a(i - 1), 16, 9).c_str(), edit_e(a(i), 16, 9).c_str());
            } else {
                dir = -1;
            }
        }
    }
    if (out != nullptr) std::fflush(out);
    Int found = 0;
    if (broken)
        found = 0;
    else if (dir == 0)
        found = 1;
    else
        found = dir * (strict ? 2 : 1);
    if (required != 0 && required != found) {
        K8 result;
        K16 type, command;
        getres(result, type, command);
        const char* key = required == 2    ? "FONCT0_44"
                          : required == 1  ? "FONCT0_45"
                          : required == -1 ? "FONCT0_46"
                          : required == -2 ? "FONCT0_47"
                                           : nullptr;
        ASSERT(key != nullptr);
        utmess("F", key, {.sk = result.view()});
    }
    code = found;
}

void ordon1(JvSpan<double> values, Int n) { reorder_points(values, n, 1); }

void ordon2(JvSpan<double> values, Int n) { reorder_points(values, n, 2); }

void ordonp(std::string_view nomf) {
    jemarq();
    const K24 paran = fobj(nomf, ".PARA");
    const K24 valen = fobj(nomf, ".VALE");
    Int k = 0;
    jelira(paran, "LONUTI", k);
    std::vector<double> par(static_cast<std::size_t>(std::max<Int>(k, 0)));
    std::vector<std::vector<double>> members(par.size());
    if (k >= 1) {
        JvSpan<double> p;
        jeveuo(paran, "L", p);
        for (Int i = 1; i <= k; ++i) par[std::size_t(i - 1)] = p(i);
        for (Int i = 1; i <= k; ++i) {
            JvSpan<double> m;
            jeveuo(jexnum(valen, i), "L", m);
            members[std::size_t(i - 1)].assign(m.begin(), m.end());
        }
    }
    jedetr(paran);
    jedetr(valen);
    std::vector<Int> ordr(par.size());
    std::iota(ordr.begin(), ordr.end(), Int(1));
    for (Int c = 2; c <= k; ++c)
        for (Int j = c; j <= k; ++j)
            if (par[std::size_t(c - 2)] > par[std::size_t(j - 1)]) {
                std::swap(par[std::size_t(c - 2)], par[std::size_t(j - 1)]);
                std::swap(ordr[std::size_t(c - 2)], ordr[std::size_t(j - 1)]);
            }
    // The members' interpolation and prolongation items follow their members.
    const K24 proln = fobj(nomf, ".PROL");
    Int lprol = 0;
    jelira(proln, "LONUTI", lprol);
    if (lprol >= 7 + 2 * k) {
        JvSpan<K24> prol;
        jeveuo(proln, "E", prol);
        std::vector<K24> items(prol.begin() + 7, prol.begin() + 7 + 2 * k);
        for (Int j = 1; j <= k; ++j) {
            const Int from = ordr[std::size_t(j - 1)];
            prol(2 * j + 6) = items[std::size_t(2 * from - 2)];
            prol(2 * j + 7) = items[std::size_t(2 * from - 1)];
        }
    }
    if (k < 1) {
        // No parameter: both objects come back empty and readable. The store
        // wants a length of at least 1: .PARA keeps one unused value (used
        // length 0) and .VALE room for one member, none created, total
        // length 0.
        JvSpan<double> p;
        wkvect(paran, "G V R", 1, p);
        p(1) = 0.0;
        jeecra(paran, "LONUTI", 0);
        jecrec(valen, "G V R", "NU", "CONTIG", "VARIABLE", 1);
        jeecra(valen, "LONT", 0);
        jedema();
        return;
    }
    JvSpan<double> p;
    wkvect(paran, "G V R", k, p);
    for (Int i = 1; i <= k; ++i) p(i) = par[std::size_t(i - 1)];
    jecrec(valen, "G V R", "NU", "CONTIG", "VARIABLE", k);
    Int total = 0;
    for (const auto& m : members) total += Int(m.size());
    jeecra(valen, "LONT", total);
    for (Int j = 1; j <= k; ++j) {
        const auto& m = members[std::size_t(ordr[std::size_t(j - 1)] - 1)];
        const FixedText<32> acc = jexnum(valen, j);
        jecroc(acc);
        jeecra(acc, "LONMAX", Int(m.size()));
        jeecra(acc, "LONUTI", Int(m.size()));
        JvSpan<double> d;
        jeveuo(acc, "E", d);
        for (Int q = 1; q <= Int(m.size()); ++q) d(q) = m[std::size_t(q - 1)];
    }
    jedema();
}

void ordonn(std::string_view nomf, Int mode) {
    jemarq();
    const K24 prolname = fobj(nomf, ".PROL");
    JvSpan<K24> prol;
    jeveuo(prolname, "L", prol);
    const K24 kind = prol(1);
    char status = ' ';
    bool reversed = false;
    const K24 valen = fobj(nomf, ".VALE");
    if (kind.sub(1, 8) == "CONSTANT" || kind.sub(1, 8) == "INTERPRE") {
        jedema();
        return;
    }
    const bool one = kind.sub(1, 8) == "FONCTION" || kind.sub(1, 7) == "FONCT_C";
    const bool two = kind.sub(1, 5) == "NAPPE";
    if (!one && !two) utmess("F", "UTILITAI3_38");
    if (one) {
        const Int nv = kind.sub(1, 7) == "FONCT_C" ? 2 : 1;
        Int l = 0;
        jelira(valen, "LONUTI", l);
        JvSpan<double> v;
        jeveuo(valen, "E", v);
        status = order_points(v, l / (1 + nv), nv, mode, reversed);
    } else {
        const K24 paran = fobj(nomf, ".PARA");
        Int np = 0;
        jelira(paran, "LONUTI", np);
        JvSpan<double> p;
        jeveuo(paran, "L", p);
        Int code = 0;
        foverf(p, np, code);
        if (code <= 0) {
            ordonp(nomf);
            utmess("A", "UTILITAI3_37");
        }
        for (Int i = 1; i <= np; ++i) {
            const FixedText<32> acc = jexnum(valen, i);
            Int l = 0;
            jelira(acc, "LONMAX", l);
            JvSpan<double> v;
            jeveuo(acc, "E", v);
            const char s = order_points(v, l / 2, 1, mode, reversed);
            if (s == 'F') {
                status = 'F';
                break;
            }
            if (s == 'A') status = 'A';
        }
    }
    if (status != ' ') {
        const K24 name(nomf.substr(0, std::min<std::size_t>(nomf.size(), 19)));
        const std::string st(1, status);
        utmess(st + "+", one ? "FONCT0_62" : "FONCT0_63", {.sk = name.view()});
        if (status == 'F')
            utmess("F", "FONCT0_64");
        else
            utmess("A", reversed ? "FONCT0_66" : "FONCT0_65");
    }
    jedema();
}

void fgordo(Int n, JvSpan<const double> values, JvSpan<double> sorted) {
    if (n < 2) return;
    sorted(1) = std::min(values(1), values(2));
    sorted(2) = std::max(values(1), values(2));
    for (Int i = 3; i <= n; ++i) {
        const double v = values(i);
        Int pos = i;
        while (pos > 1 && sorted(pos - 1) > v) {
            sorted(pos) = sorted(pos - 1);
            --pos;
        }
        sorted(pos) = v;
    }
}
