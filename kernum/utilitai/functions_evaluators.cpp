// Evaluators beside fointe: functions prepared in the coded material
// (fointa), complex functions and formulas (fointc), a tabulated function at
// a whole increasing list of abscissae (fointr), and a plain linear
// interpolation in a table (interpolation).
#include <cmath>
#include <string>
#include <vector>

#include "jeveux/jeveux.h"
#include "machine_constants.h"
#include "supervis/utmess.h"
#include "utilitai/element_services.h"
#include "utilitai/functions.h"

namespace {

template <typename T>
const T* pointer_at(Int address, JvArray kind) {
    void* p = nullptr;
    jgetptc(address, p, kind);
    return static_cast<const T*>(p);
}

double blend_along(std::string_view interp, double p, double p1, double p2, double r1, double r2) {
    const std::string_view code = interp.substr(0, 8);
    if (code == "LIN LIN ") return r1 + (r2 - r1) * (p - p1) / (p2 - p1);
    if (code == "LIN LOG ") return std::exp(std::log(r1) + (std::log(r2) - std::log(r1)) * (p - p1) / (p2 - p1));
    if (code == "LOG LOG ")
        return std::exp(std::log(r1) +
                        (std::log(r2) - std::log(r1)) * (std::log(p) - std::log(p1)) / (std::log(p2) - std::log(p1)));
    if (code == "LOG LIN ") return r1 + (r2 - r1) * (std::log(p) - std::log(p1)) / (std::log(p2) - std::log(p1));
    return r8vide();
}

// Value of the formula nomfon of one variable at x (fatal on failure).
double formula_at(std::string_view nomfon, double x) {
    JvSpan<K24> nova;
    jeveuo(fobj(nomfon, ".NOVA"), "L", nova);
    K24 var = nova(1);
    double r = 0.0;
    Int ier = 0;
    fointe("F ", nomfon, 1, TextTable::of(&var, 1), {&x, 1}, r, ier);
    return r;
}

}  // namespace

void fointa(Int entry, Int nbpu, TextTable nompu, JvSpan<const double> valpu, double& resu) {
    resu = r8vide();
    const double epsi = std::sqrt(r8prem());
    const Int e = entry;
    const K24* prol = pointer_at<K24>(zi(e + 1), JvArray::K24);
    const std::string_view kind = prol[0].view();
    const bool known = kind.substr(0, 8) == "CONSTANT" || kind.substr(0, 8) == "INTERPRE" ||
                       kind.substr(0, 8) == "FONCTION" || kind.substr(0, 5) == "NAPPE";
    ASSERT(known);
    K8 cell;
    if (kind.substr(0, 8) == "CONSTANT") {
        resu = pointer_at<double>(zi(e + 2), JvArray::R)[1];
        return;
    }
    if (kind.substr(0, 8) == "INTERPRE") {
        Int ier = 0;
        const K19 name(prol[5].sub(1, 19));
        fiintf(name, nbpu, nompu, valpu, ier, "E", {&resu, 1});
        if (ier != 0) {
            tecael_cell_name(cell);
            utmess("F+", "FONCT0_9", {.sk = name.view()});
            utmess("F", "FONCT0_10", {.sk = cell.view()});
        }
        return;
    }
    const bool nappe = kind.substr(0, 5) == "NAPPE";
    const Int npar = nappe ? 2 : 1;
    Int pos[2] = {0, 0};
    const K19 fname(prol[5].sub(1, 19));
    for (Int ip = 0; ip < npar; ++ip) {
        const K24 pname = prol[ip == 0 ? 2 : 6];
        for (Int k = 1; k <= nbpu; ++k)
            if (K24(nompu.get(k)) == pname) pos[ip] = k;
        if (pos[ip] == 0) {
            const std::string_view pn = pname.trimmed();
            if (pn == "X" || pn == "Y" || pn == "Z") {
                utmess("F", "CALCULEL6_65", {.sk = fname.view()});
            } else {
                tecael_cell_name(cell);
                const K24 c24(cell.view());
                utmess("F", "CALCULEL6_62", {.valk = {K24(fname.view()).view(), pname.view(), c24.view()}});
            }
        }
    }
    Int ier = 0;
    if (kind.substr(0, 8) == "FONCTION") {
        const double x = valpu(pos[0]);
        const Int n = zi(e);
        const double* v = pointer_at<double>(zi(e + 2), JvArray::R);
        char coli = '?';
        Int& interval = zi(e + 7);
        folocx({v, n}, n, x, prol[4].view(), interval, epsi, coli, ier);
        if (ier == 0) focoli(interval, coli, prol[1].view(), {v, n}, {v + n, n}, x, resu, ier);
    } else {
        if (kind.substr(0, 8) != "NAPPE   ") utmess("F", "UTILITAI2_14", {.sk = kind});
        const double p = valpu(pos[0]);
        const double x = valpu(pos[1]);
        const double* para = pointer_at<double>(zi(e + 4), JvArray::R);
        const Int np = zi(e + 5);
        Int& k = zi(e + 7);
        char coli = '?';
        folocx({para, np}, np, p, prol[4].view(), k, epsi, coli, ier);
        if (ier == 0) {
            if (coli == 'C') {
                fointn(e, "", x, k, epsi, resu, ier);
            } else if (coli == 'I' || coli == 'E') {
                double r1 = 0.0, r2 = 0.0;
                fointn(e, "", x, k, epsi, r1, ier);
                if (ier == 0) fointn(e, "", x, k + 1, epsi, r2, ier);
                if (ier == 0)
                    resu = blend_along(coli == 'E' ? std::string_view("LIN LIN ") : prol[1].view(), p, para[k - 1],
                                       para[k], r1, r2);
            } else {
                utmess("F", "UTILITAI2_13", {.sk = std::string_view(&coli, 1)});
            }
        }
    }
    if (ier != 0) utmess("F", "CALCULEL6_63", {.sk = fname.view()});
}

void fointc(std::string_view report_mode, std::string_view nomf, Int nbpu, TextTable nompu,
            JvSpan<const double> valpu, double& resr, double& resi, Int& ier) {
    jemarq();
    ier = 0;
    resr = r8vide();
    resi = r8vide();
    const double epsi = std::sqrt(r8prem());
    JvSpan<K24> prol;
    jeveuo(fobj(nomf, ".PROL"), "L", prol);
    if (prol(1).sub(1, 8) == "INTERPRE") {
        double r[2] = {r8vide(), 0.0};
        Int iret = 0;
        fiintf(nomf, nbpu, nompu, valpu, iret, "A", {r, 2});
        resr = r[0];
        resi = r[1];
        if (iret > 0) ier = 110;
    } else {
        const double x = valpu(1);
        Int lonuti = 0;
        jelira(fobj(nomf, ".VALE"), "LONUTI", lonuti);
        JvSpan<double> v;
        jeveuo(fobj(nomf, ".VALE"), "L", v);
        const Int n = lonuti / 3;
        Int i = 1;
        char coli = '?';
        folocx({v.data(), n}, n, x, prol(5).view(), i, epsi, coli, ier);
        if (ier == 0) {
            auto xs = [&](Int k) { return v(k); };
            auto re = [&](Int k) { return v(n + 2 * k - 1); };
            auto im = [&](Int k) { return v(n + 2 * k); };
            const std::string_view code = prol(2).sub(1, 8);
            auto lin = [&](double a, double b) { return a + (b - a) * (x - xs(i)) / (xs(i + 1) - xs(i)); };
            auto linlog = [&](double a, double b) {
                return std::exp(std::log(a) + (std::log(b) - std::log(a)) * (x - xs(i)) / (xs(i + 1) - xs(i)));
            };
            auto loglog = [&](double a, double b) {
                return std::exp(std::log(a) + (std::log(b) - std::log(a)) * (std::log(x) - std::log(xs(i))) /
                                                  (std::log(xs(i + 1)) - std::log(xs(i))));
            };
            auto loglin = [&](double a, double b) {
                return a + (b - a) * (std::log(x) - std::log(xs(i))) / (std::log(xs(i + 1)) - std::log(xs(i)));
            };
            if (coli == 'C') {
                resr = re(i);
                resi = im(i);
            } else if (coli == 'E' || (coli == 'I' && code == "LIN LIN ")) {
                resr = lin(re(i), re(i + 1));
                resi = lin(im(i), im(i + 1));
            } else if (coli == 'I' && code == "LIN LOG ") {
                resr = linlog(re(i), re(i + 1));
                resi = linlog(im(i), im(i + 1));
            } else if (coli == 'I' && code == "LOG LOG ") {
                resr = loglog(re(i), re(i + 1));
                resi = loglog(im(i), im(i + 1));
            } else if (coli == 'I' && code == "LOG LIN ") {
                resr = loglin(re(i), re(i + 1));
                resi = loglin(im(i), im(i + 1));
            } else if (coli == 'I') {
                ier = 230;
                utmess("A", "UTILITAI2_17", {.sk = prol(2).view()});
            } else {
                ier = 240;
                utmess("A", "PREPOST3_6", {.sk = std::string_view(&coli, 1)});
            }
        }
    }
    if (ier != 0 && !report_mode.empty() && report_mode[0] != ' ')
        utmess(report_mode, "FONCT0_9", {.sk = K24(nomf).view()});
    jedema();
}

void fointr(std::string_view nomfon, TextTable prol, Int nbvar, JvSpan<const double> var, JvSpan<const double> fon,
            Int nbres, JvSpan<const double> asked, JvSpan<double> results, Int& ier) {
    ier = 0;
    const std::string_view kind = prol.get(1);
    const K24 nomf24(nomfon);
    if (kind.substr(0, 8) == "FONCTION") {
        if (nbres < 1) return;  // nothing asked
        const std::string_view pg = prol.get(5).substr(0, 2);
        const std::string_view interp = prol.get(2).substr(0, 8);
        if (nbvar == 1) {
            if (pg == "CC") {
                for (Int j = 1; j <= nbres; ++j) results(j) = fon(1);
            } else if (nbres == 1) {
                if (asked(1) == var(1))
                    results(1) = fon(1);
                else
                    utmess("F", "FONCT0_23");
            } else {
                utmess("F", "FONCT0_22");
            }
            return;
        }
        auto line = [&](Int a, Int b, double x) { return fon(a) + (fon(b) - fon(a)) * (x - var(a)) / (var(b) - var(a)); };
        // Left part.
        Int j0 = nbres;
        for (Int j = 1; j <= nbres; ++j)
            if (asked(j) >= var(1)) {
                j0 = j;
                break;
            }
        // A point left of the first abscissa; false when the prolongation forbids it.
        auto left = [&](Int j) {
            switch (pg[0]) {
                case 'C': results(j) = fon(1); return true;
                case 'L': results(j) = line(1, 2, asked(j)); return true;
                case 'I': results(j) = formula_at(nomfon, asked(j)); return true;
                case 'E':
                    ier = 1;
                    utmess("F+", "FONCT0_9", {.sk = nomf24.view()});
                    utmess("F", "FONCT0_19", {.valr = {asked(1), var(1)}});
                    return false;
                default: utmess("F", "FONCT0_21", {.sk = pg.substr(0, 1)}); return false;
            }
        };
        for (Int j = 1; j <= j0 - 1; ++j)
            if (!left(j)) return;
        // Sweep over both increasing lists.
        Int i = 1;
        Int j = j0;
        for (; j <= nbres; ++j) {
            const double x = asked(j);
            while (i < nbvar && var(i + 1) < x) ++i;
            if (i >= nbvar) break;
            if (x < var(1)) {
                // Only when every asked point lies left of the first abscissa.
                break;
            }
            double r = 0.0;
            if (interp == "LIN LIN ") {
                r = line(i, i + 1, x);
            } else if (interp == "LOG LOG ") {
                r = std::exp(std::log(fon(i)) + (std::log(fon(i + 1)) - std::log(fon(i))) *
                                                    (std::log(x) - std::log(var(i))) /
                                                    (std::log(var(i + 1)) - std::log(var(i))));
            } else if (interp == "LIN LOG ") {
                r = std::exp(std::log(fon(i)) +
                             (std::log(fon(i + 1)) - std::log(fon(i))) * (x - var(i)) / (var(i + 1) - var(i)));
            } else if (interp == "LOG LIN ") {
                r = fon(i) + (fon(i + 1) - fon(i)) * (std::log(x) - std::log(var(i))) /
                                 (std::log(var(i + 1)) - std::log(var(i)));
            } else if (interp.substr(0, 3) == "INT") {
                r = formula_at(nomfon, x);
            } else {
                ier += 1;
                utmess("F", "FONCT0_21", {.sk = K24(prol.get(2)).view()});
                return;
            }
            results(j) = r;
        }
        // Right part.
        for (; j <= nbres; ++j) {
            if (asked(j) < var(1)) {
                // Left of the first abscissa (j0 = nbres with no point inside).
                if (!left(j)) return;
                continue;
            }
            switch (pg[1]) {
                case 'C': results(j) = fon(nbvar); break;
                case 'L': results(j) = line(nbvar - 1, nbvar, asked(j)); break;
                case 'I': results(j) = formula_at(nomfon, asked(j)); break;
                case 'E':
                    ier += 2;
                    utmess("F+", "FONCT0_9", {.sk = nomf24.view()});
                    utmess("F", "FONCT0_20", {.valr = {asked(nbres), var(nbvar)}});
                    return;
                default: utmess("F", "FONCT0_21", {.sk = pg.substr(1, 1)}); return;
            }
        }
    } else if (kind.substr(0, 8) == "CONSTANT") {
        for (Int j = 1; j <= nbres; ++j) results(j) = fon(1);
    } else if (kind.substr(0, 8) == "INTERPRE") {
        Int nv = 0;
        jelira(fobj(nomfon, ".NOVA"), "LONUTI", nv);
        if (nv != 1) utmess("F", "FONCT0_24", {.sk = nomf24.view(), .si = nv});
        for (Int j = 1; j <= nbres; ++j) results(j) = formula_at(nomfon, asked(j));
    } else {
        utmess("F", "FONCT0_25", {.valk = {nomf24.view(), K24(kind).view(), K24("FOINTR").view()}});
    }
}

void interpolation(JvSpan<const double> x, JvSpan<const double> y, Int n, double xp, double& yp, Int& k) {
    if (n < 2) return;
    for (Int j = 2; j <= n; ++j) {
        if ((xp - x(j)) * (xp - x(j - 1)) <= 0.0) {
            k = j;
            if (x(j) == x(j - 1))
                yp = y(j - 1);
            else
                yp = y(j - 1) + (y(j - 1) - y(j)) * (xp - x(j - 1)) / (x(j - 1) - x(j));
            return;
        }
    }
}
