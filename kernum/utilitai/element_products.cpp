// Triple products of stiffness integration and small utilities.
#include "utilitai/element_products.h"

#include <cmath>
#include <utility>

#include "machine_constants.h"

namespace {

// W = A.B (A n x k, B k x m), then R (p x m) (+)= C^T.W with C n x p.
void triple_product(std::string_view mode, Int n, Int k, Int m, Int p, JvSpan<const double> a,
                    JvSpan<const double> b, JvSpan<const double> c, JvSpan<double> xab, JvSpan<double> r) {
    ColMajor<const double> am{a.data(), n, k}, bm{b.data(), k, m}, cm{c.data(), n, p};
    ColMajor<double> wm{xab.data(), n, m}, rm{r.data(), p, m};
    for (Int j = 1; j <= m; ++j) {
        for (Int i = 1; i <= n; ++i) wm(i, j) = 0.0;
        for (Int l = 1; l <= k; ++l) {
            const double blj = bm(l, j);
            for (Int i = 1; i <= n; ++i) wm(i, j) += am(i, l) * blj;
        }
    }
    if (mode.substr(0, 4) == "ZERO")
        for (Int j = 1; j <= m; ++j)
            for (Int i = 1; i <= p; ++i) rm(i, j) = 0.0;
    for (Int j = 1; j <= m; ++j)
        for (Int i = 1; i <= p; ++i) {
            double s = 0.0;
            for (Int l = 1; l <= n; ++l) s += cm(l, i) * wm(l, j);
            rm(i, j) += s;
        }
}

}  // namespace

void utbtab(std::string_view mode, Int n, Int m, JvSpan<const double> a, JvSpan<const double> b,
            JvSpan<double> xab, JvSpan<double> btab) {
    triple_product(mode, n, n, m, m, a, b, b, xab, btab);
}

void utctab(std::string_view mode, Int n, Int m, Int p, JvSpan<const double> a, JvSpan<const double> b,
            JvSpan<const double> c, JvSpan<double> xab, JvSpan<double> ctab) {
    triple_product(mode, n, n, m, p, a, b, c, xab, ctab);
}

void utdtab(std::string_view mode, Int n, Int k, Int m, Int p, JvSpan<const double> a, JvSpan<const double> b,
            JvSpan<const double> c, JvSpan<double> xab, JvSpan<double> ctab) {
    triple_product(mode, n, k, m, p, a, b, c, xab, ctab);
}

bool use_orient(JvSpan<const double> angles, Int n, const UseOrientOpt& opt) {
    const double tol = opt.tol.value_or(r8prem());
    for (Int i = 1; i <= n; ++i) {
        const double a = angles(i);
        if (std::isnan(a) || a == r8maem()) return false;
        if (std::abs(a) > tol) return true;
    }
    return false;
}

void uttr24(JvSpan<K24> names, Int n) {
    for (Int p = 1; p <= n - 1; ++p)
        for (Int q = p + 1; q <= n; ++q)
            if (names(q).view() < names(p).view()) std::swap(names(p), names(q));
}
