// Compensated arithmetic. The sequences below must be evaluated exactly as
// written: no contraction into fused operations except where fma is called.
#pragma GCC optimize("fp-contract=off")
#include "utilifor/compensated_arithmetic.h"

#include <cmath>
#include <vector>

#include "supervis/utmess.h"

namespace compensated_ops_module {

void twosum(double a, double b, double& s, double& e) {
    s = a + b;
    const double z = s - a;
    e = (a - (s - z)) + (b - z);
}

void split(double a, double& h, double& l) {
    const double c = 134217729.0 * a;
    h = c - (c - a);
    l = a - h;
}

void twoproduct(double a, double b, double& p, double& e) {
    p = a * b;
    double a1, a2, b1, b2;
    split(a, a1, a2);
    split(b, b1, b2);
    e = a2 * b2 - (((p - a1 * b1) - a2 * b1) - a1 * b2);
}

void twoproductfma(double a, double b, double& p, double& e) {
    p = a * b;
    const double mp = -p;
    e = fma_double(a, b, mp);
}

void addfma(double a, double b, double& acc) { acc = fma_double(a, b, acc); }

double sum2s(JvSpan<const double> x) {
    double p = x(1), s = 0.0, q;
    for (Int i = 2; i <= x.size(); ++i) {
        twosum(p, x(i), p, q);
        s = s + q;
    }
    return p + s;
}

namespace {

template <void (*TP)(double, double, double&, double&)>
double dot2(const double* x, const double* y, Int n) {
    double p, s, h, r, q;
    TP(x[0], y[0], p, s);
    for (Int i = 1; i < n; ++i) {
        TP(x[i], y[i], h, r);
        twosum(p, h, p, q);
        s = s + (q + r);
    }
    return s + p;
}

// Row i of a matrix by columns, copied into contiguous memory.
std::vector<double> row_of(ColMajor<const double> a, Int i) {
    std::vector<double> r(static_cast<std::size_t>(a.ncol));
    for (Int j = 1; j <= a.ncol; ++j) r[j - 1] = a(i, j);
    return r;
}

}  // namespace

double dot2s(JvSpan<const double> x, JvSpan<const double> y) { return dot2<twoproduct>(x.data(), y.data(), x.size()); }

double dot2fma(JvSpan<const double> x, JvSpan<const double> y) {
    return dot2<twoproductfma>(x.data(), y.data(), x.size());
}

double norm2fma(JvSpan<const double> x) { return std::sqrt(dot2fma(x, x)); }

void matmul_vect(JvSpan<double> y, ColMajor<const double> a, JvSpan<const double> x) {
    for (Int i = 1; i <= a.ld; ++i) {
        const std::vector<double> r = row_of(a, i);
        y(i) = dot2<twoproductfma>(r.data(), x.data(), a.ncol);
    }
}

void matmul2(ColMajor<double> c, ColMajor<const double> a, ColMajor<const double> b) {
    for (Int i = 1; i <= a.ld; ++i) {
        const std::vector<double> r = row_of(a, i);
        for (Int j = 1; j <= b.ncol; ++j) c(i, j) = dot2<twoproductfma>(r.data(), &b(1, j), a.ncol);
    }
}

double det2(ColMajor<const double> a) {
    double d = 0.0;
    if (a.ld == 2) {
        d = fma_double(a(1, 1), a(2, 2), 0.0);
        d = fma_double(-a(1, 2), a(2, 1), d);
        return d;
    }
    ASSERT_T(a.ld == 3, ".false.");
    addfma(a(1, 1) * a(2, 2), a(3, 3), d);
    addfma(a(1, 3) * a(2, 1), a(3, 2), d);
    addfma(a(3, 1) * a(1, 2), a(2, 3), d);
    addfma(-(a(3, 1) * a(2, 2)), a(1, 3), d);
    addfma(-(a(3, 3) * a(2, 1)), a(1, 2), d);
    addfma(-(a(1, 1) * a(2, 3)), a(3, 2), d);
    return d;
}

}  // namespace compensated_ops_module
