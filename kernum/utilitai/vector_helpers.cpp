// Small vector helpers.
#include "utilitai/vector_helpers.h"

#include <algorithm>
#include <cmath>

#include "supervis/utmess.h"

namespace {

bool is_zero_code(std::string_view cumul) { return feq(cumul, "ZERO"); }

}  // namespace

void r8inir(Int n, double s, JvSpan<double> x, Int inc) {
    for (Int k = 1; k <= n; ++k) x(1 + (k - 1) * inc) = s;
}

void vecini(Int n, double s, JvSpan<double> x) {
    for (Int k = 1; k <= n; ++k) x(k) = s;
}

void vecint(Int n, Int s, JvSpan<Int> x) {
    for (Int k = 1; k <= n; ++k) x(k) = s;
}

void vecinc(Int n, Complex s, JvSpan<Complex> x, const VecincOpt& opt) {
    ASSERT_T(n >= 1, "n .ge. 1");
    for (Int k = 1; k <= n; ++k) x(1 + (k - 1) * opt.inc) = s;
}

void vecink(Int n, std::string_view s, TextTable x) {
    for (Int k = 1; k <= n; ++k) fassign(x(k), s);
}

void pscvec(Int n, double a, JvSpan<const double> x, JvSpan<double> y) {
    for (Int i = 1; i <= n; ++i) y(i) = a * x(i);
}

void zlscal(Int n, Complex a, JvSpan<Complex> x, Int inc) {
    if (n <= 0 || inc <= 0) return;
    for (Int k = 1; k <= n; ++k) x(1 + (k - 1) * inc) *= a;
}

void pmavec(std::string_view cumul, Int n, JvSpan<const double> a, JvSpan<const double> x, JvSpan<double> y) {
    pmrvec(cumul, n, n, a, x, y);
}

void pmrvec(std::string_view cumul, Int m, Int n, JvSpan<const double> a, JvSpan<const double> x,
            JvSpan<double> y) {
    ColMajor<const double> am{a.data(), m, n};
    if (is_zero_code(cumul))
        for (Int i = 1; i <= m; ++i) y(i) = 0.0;
    for (Int j = 1; j <= n; ++j) {
        const double xj = x(j);
        for (Int i = 1; i <= m; ++i) y(i) += am(i, j) * xj;
    }
}

void pmtvec(std::string_view cumul, Int n, JvSpan<const double> a, JvSpan<const double> x, JvSpan<double> y) {
    ColMajor<const double> am{a.data(), n, n};
    if (is_zero_code(cumul))
        for (Int j = 1; j <= n; ++j) y(j) = 0.0;
    for (Int i = 1; i <= n; ++i) {
        const double xi = x(i);
        for (Int j = 1; j <= n; ++j) y(j) += am(i, j) * xi;
    }
}

void vtmv(Int n, JvSpan<const double> v, JvSpan<const double> m, double& r) {
    ColMajor<const double> mm{m.data(), n, n};
    r = 0.0;
    for (Int i = 1; i <= n; ++i)
        for (Int j = 1; j <= n; ++j) r += mm(i, j) * v(i) * v(j);
}

void utvtsv(std::string_view cumul, Int n, JvSpan<const double> s, JvSpan<const double> v, double& r) {
    if (cumul.substr(0, 4) == "ZERO") r = 0.0;
    double sum = 0.0;
    for (Int i = 1; i <= n; ++i)
        for (Int j = 1; j <= n; ++j) sum += s(packed_pos(i, j)) * v(i) * v(j);
    r += sum;
}

void norm_frobenius(Int n, JvSpan<const double> v, double& r) {
    double s = 0.0;
    for (Int i = 1; i <= n; ++i) s += v(i) * v(i);
    r = std::sqrt(s);
}

Int maxint(Int n, JvSpan<const Int> list) {
    Int m = -1000000;
    for (Int i = 1; i <= n; ++i)
        if (list(i) > m) m = list(i);
    return m;
}

Int somint(Int n, JvSpan<const Int> list) {
    Int s = 0;
    for (Int i = 1; i <= n; ++i) s += list(i);
    return s;
}

Int blimax(Int n, JvSpan<const Int> list, Int inc) {
    if (n <= 0) return 0;
    Int pos = inc < 0 ? 1 + (1 - n) * inc : 1;
    Int best = pos;
    for (Int k = 2; k <= n; ++k) {
        pos += inc;
        if (list(pos) > list(best)) best = pos;
    }
    return best;
}

double sgmxve(Int n, JvSpan<const double> v) {
    Int best = 1;
    for (Int i = 2; i <= n; ++i)
        if (std::abs(v(i)) >= std::abs(v(best))) best = i;
    return v(best) >= 0.0 ? 1.0 : -1.0;
}

double rminsp(double x1, double x2, double x3, double x4, double x5) {
    ASSERT_T(x1 > 0.0, "x1 .gt. 0.d0");
    ASSERT_T(x2 >= 0.0, "x2 .ge. 0.d0");
    ASSERT_T(x3 >= 0.0, "x3 .ge. 0.d0");
    ASSERT_T(x4 >= 0.0, "x4 .ge. 0.d0");
    ASSERT_T(x5 >= 0.0, "x5 .ge. 0.d0");
    double m = x1;
    for (double x : {x2, x3, x4, x5})
        if (x > 0.0 && x < m) m = x;
    return m;
}

bool in_liste_entier(Int value, JvSpan<const Int> list, const InListeEntierOpt& opt) {
    for (Int i = 1; i <= list.size(); ++i)
        if (list(i) == value) {
            if (opt.pos) *opt.pos = i;
            return true;
        }
    if (opt.pos) *opt.pos = 0;
    return false;
}

void utremt(std::string_view word, TextTable list, Int n, Int& pos) {
    pos = 0;
    for (Int i = 1; i <= n; ++i)
        if (feq(list.get(i), word)) {
            pos = i;
            return;
        }
}

bool compr8(double a, std::string_view rel, double b, double eps, Int crit) {
    ASSERT_T(eps >= 0.0, "eps .ge. 0.d0");
    ASSERT_T(crit == 0 || crit == 1, "crit .eq. 0 .or. crit .eq. 1");
    const double tol = crit == 0 ? eps : eps * std::min(std::abs(a), std::abs(b));
    const std::string_view r = rel.substr(0, 2);
    if (r == "EQ") return std::abs(a - b) <= tol;
    if (r == "LE") return a <= b + tol;
    if (r == "LT") return a < b - tol;
    if (r == "GE") return a >= b - tol;
    if (r == "GT") return a > b + tol;
    ASSERT_T(false, ".false.");
    return false;
}

Int bool_to_int(bool l) { return l ? 1 : 0; }

Int vb::ceil(double x) {
    const Int r = std::llround(x);
    return x > static_cast<double>(r) ? r + 1 : r;
}

void veri32() {
    if (sizeof(Int) <= 4) utmess("F", "UTILITAI_22");
}
