// Evaluation of functions at a point: the evaluator used across the kernel
// (fointe) with its cache of the four functions evaluated last, the location
// of a value among abscissae with the prolongation rules (folocx), the
// interpolation at the located position (focoli), the members of
// two-variable functions (fointn) and formulas (fiintf).
#include <cmath>
#include <string>
#include <vector>

#include "jeveux/jeveux.h"
#include "machine_constants.h"
#include "supervis/runtime_services.h"
#include "supervis/utmess.h"
#include "utilitai/element_services.h"
#include "utilitai/functions.h"

namespace {

constexpr Int nslot = 4;
constexpr Int npmax = 10;

// One cached function: its name, kind letter, codes, parameters, the map of
// the caller's variables, the interval found last, the constant's value and
// the store addresses (kept in memory by jeveut) of its objects.
struct Slot {
    K19 name;
    char kind = ' ';
    FixedText<2> prolgd;
    K24 interp;
    Int npar = 0;
    K16 par[npmax];
    Int map[npmax] = {};
    Int interval = 1;
    double cval = 0.0;
    Int aprol = 0, avale = 0, apara = 0;
    Int lvale = 0, lpara = 0;
    const K24* prol = nullptr;
    const double* vale = nullptr;
    const double* para = nullptr;
};

struct EvaluationCache {
    Slot slot[nslot + 1];  // slots 1..4
    Int nextsv[nslot + 1] = {0, 2, 3, 4, 1};
    Int isvnxt = 4;
    EvaluationCache() { reset(); }
    void reset() {
        for (Int k = 1; k <= nslot; ++k) {
            Slot& s = slot[k];
            fassign(s.name, "????????");
            s.interval = 1;
            s.cval = 0.0;
            s.aprol = s.avale = s.apara = 0;
            s.lvale = s.lpara = 0;
            s.prol = nullptr;
            s.vale = s.para = nullptr;
        }
        isvnxt = 4;
        nextsv[1] = 2;
        nextsv[2] = 3;
        nextsv[3] = 4;
        nextsv[4] = 1;
    }
};

EvaluationCache& fcache() {
    static EvaluationCache c;
    return c;
}

inline double epsilon_of_location() { return std::sqrt(r8prem()); }

template <typename T>
const T* pointer_of(Int address, JvArray kind) {
    void* p = nullptr;
    jgetptc(address, p, kind);
    return static_cast<const T*>(p);
}

// Blend of two values r1, r2 along the parameter of a two-variable function.
double blend(std::string_view interp, double p, double p1, double p2, double r1, double r2, bool& done) {
    done = true;
    const std::string_view code = interp.substr(0, 8);
    if (code == "LIN LIN ") return r1 + (r2 - r1) * (p - p1) / (p2 - p1);
    if (code == "LIN LOG ")
        return std::exp(std::log(r1) + (std::log(r2) - std::log(r1)) * (p - p1) / (p2 - p1));
    if (code == "LOG LOG ")
        return std::exp(std::log(r1) +
                        (std::log(r2) - std::log(r1)) * (std::log(p) - std::log(p1)) / (std::log(p2) - std::log(p1)));
    if (code == "LOG LIN ") return r1 + (r2 - r1) * (std::log(p) - std::log(p1)) / (std::log(p2) - std::log(p1));
    done = false;
    return r8vide();
}

std::vector<std::string_view> names_of(TextTable t, Int n) {
    std::vector<std::string_view> v;
    for (Int k = 1; k <= n; ++k) v.push_back(t.get(k));
    return v;
}

}  // namespace

void foint0() { fcache().reset(); }

void folocx(JvSpan<const double> vale, Int n, double x, std::string_view prol, Int& i, double epsi, char& coli,
            Int& ier) {
    coli = '?';
    ier = 0;
    if (n < 1) {
        ier = 10;
        utmess("E", "FONCT0_18");
        return;
    }
    const char left = prol.size() > 0 ? prol[0] : ' ';
    const char right = prol.size() > 1 ? prol[1] : ' ';
    if (n == 1) {
        const double x1 = vale(1);
        if ((x == 0.0 && std::abs(x1) <= epsi) || (x < x1 && left != 'E') || (x > x1 && right != 'E') ||
            x == x1 || std::abs((x1 - x) / x) <= epsi) {
            coli = 'C';
            i = 1;
        } else {
            ier = 30;
            utmess("E", "FONCT0_23");
            return;
        }
    } else if (x <= vale(1)) {
        i = 1;
        switch (left) {
            case 'E':
                if (std::abs(vale(1) - vale(2)) * epsi >= std::abs(vale(1) - x)) {
                    coli = 'C';
                } else {
                    ier = 30;
                    utmess("E", "FONCT0_19", {.valr = {x, vale(1)}});
                    return;
                }
                break;
            case 'L': coli = 'E'; break;
            case 'C': coli = 'C'; break;
            case 'I': coli = 'T'; break;
            default: {
                ier = 20;
                utmess("E", "FONCT0_21", {.sk = std::string_view(&prol[0], 1)});
                return;
            }
        }
    } else if (x >= vale(n)) {
        i = n;
        switch (right) {
            case 'E':
                if (std::abs(vale(n) - vale(n - 1)) * epsi >= std::abs(vale(n) - x)) {
                    coli = 'C';
                } else {
                    ier = 40;
                    utmess("E", "FONCT0_20", {.valr = {x, vale(n)}});
                    return;
                }
                break;
            case 'L':
                i = n - 1;
                coli = 'E';
                break;
            case 'C': coli = 'C'; break;
            case 'I': coli = 'T'; break;
            default: {
                ier = 20;
                utmess("E", "FONCT0_21", {.sk = std::string_view(prol.size() > 1 ? &prol[1] : " ", 1)});
                return;
            }
        }
    } else {
        const Int s = (i >= 1 && i <= n) ? i : n / 2;
        Int low = 1, high = s;
        if (x >= vale(s)) {
            low = s;
            high = n;
        }
        for (Int count = 0; low + 1 != high && count < n; ++count) {
            const Int mid = low + (high - low) / 2;
            if (x >= vale(mid))
                low = mid;
            else
                high = mid;
        }
        i = low;
        coli = 'I';
    }
    ASSERT_T(i >= 1 && i <= n, "i .ge. 1 .and. i .le. n");
}

void focoli(Int i, char coli, std::string_view interp, JvSpan<const double> x, JvSpan<const double> y, double rvar,
            double& resu, Int& ier) {
    ier = 0;
    if (coli == 'C') {
        resu = y(i);
        return;
    }
    const std::string_view code = interp.substr(0, std::min<std::size_t>(interp.size(), 8));
    auto linear = [&] { return y(i) + (y(i + 1) - y(i)) * (rvar - x(i)) / (x(i + 1) - x(i)); };
    if (coli == 'E') {
        resu = linear();
        return;
    }
    if (coli != 'I') {
        ier = 240;
        utmess("A", "UTILITAI_85", {.sk = std::string_view(&coli, 1)});
        return;
    }
    const double eps = r8prem();
    bool ok = true;
    if (feq(code, "LIN LIN")) {
        resu = linear();
    } else if (feq(code, "LIN LOG")) {
        ok = y(i) >= eps && y(i + 1) >= eps;
        if (ok)
            resu = std::exp(std::log(y(i)) + (std::log(y(i + 1)) - std::log(y(i))) * (rvar - x(i)) / (x(i + 1) - x(i)));
    } else if (feq(code, "LOG LOG")) {
        ok = x(i) >= eps && x(i + 1) >= eps && y(i) >= eps && y(i + 1) >= eps;
        if (ok)
            resu = std::exp(std::log(y(i)) + (std::log(y(i + 1)) - std::log(y(i))) *
                                                 (std::log(rvar) - std::log(x(i))) /
                                                 (std::log(x(i + 1)) - std::log(x(i))));
    } else if (feq(code, "LOG LIN")) {
        ok = x(i) >= eps && x(i + 1) >= eps;
        if (ok)
            resu = y(i) + (y(i + 1) - y(i)) * (std::log(rvar) - std::log(x(i))) / (std::log(x(i + 1)) - std::log(x(i)));
    } else {
        ier = 230;
        const K24 c(interp);
        utmess("A", "UTILITAI_84", {.sk = c.view()});
        return;
    }
    if (!ok) {
        ier = 250;
        utmess("A", "UTILITAI6_15", {.valr = {rvar, x(i), x(i + 1)}});
    }
}

void fointn(Int block, std::string_view nomf, double x, Int k, double epsi, double& resu, Int& ier) {
    ier = 0;
    FixedText<2> prolgd;
    K24 interp;
    const double* values = nullptr;
    Int m = 0;
    jemarq();
    if (block == 0) {
        JvSpan<K24> prol;
        jeveuo(fobj(nomf, ".PROL"), "L", prol);
        fopro1(TextTable::of(prol.data(), prol.size()), k, prolgd, interp);
        JvSpan<double> member;
        const FixedText<32> acc = jexnum(fobj(nomf, ".VALE"), k);
        jeveuo(acc, "L", member);
        Int lon = 0;
        jelira(acc, "LONMAX", lon);
        m = lon / 2;
        values = member.data();
    } else {
        // Prepared entry: .PROL address at e+1, first value at e+2, cumulative
        // lengths at e+3.
        const K24* prol = pointer_of<K24>(zi(block + 1), JvArray::K24);
        fopro1(TextTable{const_cast<char*>(prol[0].data()), 24, std::size_t(7 + 2 * k)}, k, prolgd, interp);
        const Int* cum = pointer_of<Int>(zi(block + 3), JvArray::I);
        const double* first = pointer_of<double>(zi(block + 2), JvArray::R);
        values = first + (cum[k - 1] - cum[0]);
        m = (cum[k] - cum[k - 1]) / 2;
    }
    Int i = 1;
    char coli = '?';
    folocx({values, m}, m, x, prolgd, i, epsi, coli, ier);
    if (ier == 0) focoli(i, coli, interp, {values, m}, {values + m, m}, x, resu, ier);
    jedema();
}

// Formulas are evaluated by the object layer, which holds the compiled
// expression and its context under the two handles of .ADDR.
void fiintf(std::string_view nomf, Int nbpu, TextTable nompu, JvSpan<const double> valpu, Int& ier,
            std::string_view severity, JvSpan<double> resu) {
    jemarq();
    JvSpan<Int> addr;
    jeveuo(fobj(nomf, ".ADDR"), "L", addr);
    ier = 0;
    eval_formula(addr(1), addr(2), nompu, valpu, nbpu, ier, resu.size(), resu);
    if (ier != 0 && !severity.empty() && severity[0] != ' ') {
        const std::string s(1, severity[0]);
        const std::string sp = s + "+";
        const K24 name(nomf);
        utmess(sp, "FONCT0_9", {.sk = name.view()});
        if (ier == 1) utmess(sp, "FONCT0_67");
        if (ier == 4) utmess(sp, "FONCT0_70");
        utmess(s, "FONCT0_52", {.sk = "See previous traceback."});
    }
    jedema();
}

void fointe(std::string_view report_mode, std::string_view nomf, Int nbpu, TextTable nompu,
            JvSpan<const double> valpu, double& resu, Int& ier) {
    jemarq();
    FixedText<2> mode(report_mode);
    resu = r8vide();
    ier = 0;
    const double epsi = epsilon_of_location();
    const K19 name(nomf.substr(0, std::min<std::size_t>(nomf.size(), 19)));
    EvaluationCache& c = fcache();

    Int isl = 0;
    for (Int k = 1; k <= nslot; ++k)
        if (c.slot[k].name == name) {
            isl = k;
            break;
        }
    if (isl == 0) {
        Int aprol = 0;
        jeveut(fobj(name, ".PROL"), "L", aprol);
        const K24* prol = pointer_of<K24>(aprol, JvArray::K24);
        if (prol[0].sub(1, 8) == "INTERPRE") {
            double r = r8vide();
            Int iret = 0;
            fiintf(name, nbpu, nompu, valpu, iret, "A", {&r, 1});
            resu = r;
            if (iret > 0) {
                ier = 200;
                goto report;
            }
            jedema();
            return;
        }
        c.isvnxt = c.nextsv[c.isvnxt];
        isl = c.isvnxt;
        Slot& s = c.slot[isl];
        s.aprol = aprol;
        s.prol = prol;
        const K24 vale = fobj(name, ".VALE");
        jeveut(vale, "L", s.avale);
        s.vale = pointer_of<double>(s.avale, JvArray::R);
        char xous = ' ';
        jelira(vale, "XOUS", TextOut(&xous, 1));
        s.lvale = 0;
        if (xous == 'S') jelira(vale, "LONUTI", s.lvale);
        const K24 para = fobj(name, ".PARA");
        Int iret = 0;
        jeexin(para, iret);
        s.apara = s.lpara = 0;
        s.para = nullptr;
        if (iret != 0) {
            jeveut(para, "L", s.apara);
            s.para = pointer_of<double>(s.apara, JvArray::R);
            jelira(para, "LONUTI", s.lpara);
        }
        s.kind = prol[0][0];
        s.interp = prol[1];
        s.prolgd = prol[4].sub(1, 2);
    }
    {
        Slot& s = c.slot[isl];
        const bool fresh = !(s.name == name);
        if (s.kind == 'C') {
            if (fresh) {
                resu = s.vale[1];
                s.cval = resu;
            } else {
                resu = s.cval;
            }
            goto store;
        }
        // Map of the function's parameters to the caller's variables.
        bool identity = !fresh && nbpu == s.npar;
        for (Int k = 1; identity && k <= nbpu; ++k) identity = feq(nompu.get(k), s.par[k - 1].view());
        if (identity) {
            for (Int k = 1; k <= s.npar; ++k) s.map[k - 1] = k;
        } else {
            K24 kind;
            fonbpa(name, TextTable{const_cast<char*>(s.prol[0].data()), 24, 6}, kind, npmax, s.npar,
                   TextTable::of(s.par, npmax));
            const K24 name24(name.view());
            if (nbpu < s.npar) {
                ier = 160;
                utmess("A+", "FONCT0_9", {.sk = name24.view()});
                utmess("A", "FONCT0_14", {.vali = {nbpu, s.npar}});
                goto store;
            }
            for (Int i = 1; i <= s.npar; ++i) {
                Int found = 0;
                for (Int k = 1; k <= nbpu; ++k) {
                    if (!feq(nompu.get(k), s.par[i - 1].view())) continue;
                    if (found != 0) {
                        ier = 120;
                        utmess("A+", "FONCT0_9", {.sk = name24.view()});
                        utmess("A", "FONCT0_15", {.valk = names_of(nompu, nbpu)});
                        goto store;
                    }
                    found = k;
                }
                if (found == 0) {
                    ier = 130;
                    utmess("A+", "FONCT0_9", {.sk = name24.view()});
                    std::vector<std::string_view> pars;
                    for (Int k = 1; k <= s.npar; ++k) pars.push_back(s.par[k - 1].view());
                    utmess("A+", "FONCT0_16", {.valk = pars});
                    utmess("A", "FONCT0_17", {.valk = names_of(nompu, nbpu)});
                    goto store;
                }
                s.map[i - 1] = found;
            }
        }
        if (s.kind == 'F') {
            const double x = valpu(s.map[0]);
            const Int n = s.lvale / 2;
            char coli = '?';
            folocx({s.vale, n}, n, x, s.prolgd, s.interval, epsi, coli, ier);
            if (ier == 0) focoli(s.interval, coli, s.interp, {s.vale, n}, {s.vale + n, n}, x, resu, ier);
        } else if (s.kind == 'N') {
            const double p = valpu(s.map[0]);
            const double x = valpu(s.map[1]);
            Int i = 1;
            char coli = '?';
            folocx({s.para, s.lpara}, s.lpara, p, s.prolgd, i, epsi, coli, ier);
            if (ier != 0) goto store;
            if (coli == 'C') {
                fointn(0, name, x, i, epsi, resu, ier);
            } else if (coli == 'I' || coli == 'E') {
                double r1 = 0.0, r2 = 0.0;
                fointn(0, name, x, i, epsi, r1, ier);
                if (ier != 0) goto store;
                fointn(0, name, x, i + 1, epsi, r2, ier);
                if (ier != 0) goto store;
                bool done = false;
                const double b = blend(coli == 'E' ? std::string_view("LIN LIN ") : s.interp.view(), p,
                                       s.para[i - 1], s.para[i], r1, r2, done);
                if (done) resu = b;
            } else {
                ier = 140;
                utmess("A+", "FONCT0_9", {.sk = K24(name.view()).view()});
                utmess("A", "FONCT0_12", {.sr = x});
            }
        } else {
            ier = 150;
            const K24 letter(std::string_view(&s.kind, 1));
            utmess("A", "FONCT0_13", {.valk = {K24(name.view()).view(), letter.view(), K24("FOINTE").view()}});
        }
    }
store:
    c.slot[isl].name = name;
    if (ier == 0) {
        jedema();
        return;
    }
report:
    if (mode[0] != ' ') {
        const std::string l(1, mode[0]);
        utmess(l + "+", "FONCT0_9", {.sk = K24(name.view()).view()});
        utmess(l + (mode[1] == 'M' ? "+" : " "), "FONCT0_54", {.valk = names_of(nompu, nbpu), .si = nbpu});
        if (mode[1] == 'M') {
            K8 cell;
            tecael_cell_name(cell);
            utmess(l, "FONCT0_10", {.sk = cell.view()});
        }
    }
    jedema();
}

void fointe_varc(std::string_view report_mode, std::string_view fami, Int kpg, Int ksp, std::string_view state,
                 std::string_view nomf, Int nbpu, TextTable nompu, JvSpan<const double> valpu, double& resu,
                 Int& ier) {
    using namespace calcul_module;
    ASSERT_T(ca_iactif_ > 0, "ca_iactif_ .gt. 0");
    if (ca_nbcvrc_ <= 0) {
        fointe(report_mode, nomf, nbpu, nompu, valpu, resu, ier);
        return;
    }
    K8 names[npmax];
    double values[npmax];
    Int n = 0;
    for (Int i = 1; i <= ca_nbcvrc_; ++i) {
        const K8 name = zk8(ca_jvcnom_ + i - 1);
        double v = 0.0;
        Int iret = 0;
        rcvarc(" ", name, state, fami, kpg, ksp, v, iret);
        if (iret != 0) continue;
        ASSERT_T(n < npmax, "nbpar .le. 10");
        names[n] = name;
        values[n] = v;
        ++n;
    }
    for (Int k = 1; k <= nbpu; ++k) {
        ASSERT_T(n < npmax, "nbpar .le. 10");
        names[n] = nompu.get(k).substr(0, std::min<std::size_t>(nompu.width, 8));
        values[n] = valpu(k);
        ++n;
    }
    fointe(report_mode, nomf, n, TextTable::of(names, std::size_t(n)), {values, n}, resu, ier);
}
