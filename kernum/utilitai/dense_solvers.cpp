// Small dense solvers and vector kernels.
#include "utilitai/dense_solvers.h"

#include <cmath>
#include <cstdio>

#include "supervis/utmess.h"

void trlds(JvSpan<double> a, Int lda, Int n, Int& ierr) {
    ColMajor<double> m{a.data(), lda, n};
    ierr = 0;
    for (Int i = 1; i <= n; ++i) {
        if (i > 1) {
            for (Int j = 1; j <= i - 1; ++j) {
                double r = m(i, j);
                for (Int k = 1; k <= j - 1; ++k) r -= m(i, k) * m(k, k) * m(j, k);
                m(i, j) = r / m(j, j);
                m(j, i) = m(i, j);
            }
            double d = m(i, i);
            for (Int k = 1; k <= i - 1; ++k) d -= m(i, k) * m(i, k) * m(k, k);
            m(i, i) = d;
        }
        if (m(i, i) == 0.0) {
            ierr = i;
            std::fflush(stdout);
            std::printf(" TRLDS : PIVOT NUL A LA LIGNE %ld\n", static_cast<long>(i));
            std::fflush(stdout);
            return;
        }
    }
}

void rrlds(JvSpan<const double> a, Int lda, Int n, JvSpan<double> x, Int nrhs) {
    ColMajor<const double> m{a.data(), lda, n};
    ColMajor<double> xm{x.data(), lda, nrhs};
    for (Int r = 1; r <= nrhs; ++r) {
        for (Int j = 1; j <= n - 1; ++j)
            for (Int k = j + 1; k <= n; ++k) xm(k, r) -= m(k, j) * xm(j, r);
        for (Int k = 1; k <= n; ++k) xm(k, r) /= m(k, k);
        for (Int j = n; j >= 2; --j)
            for (Int l = 1; l <= j - 1; ++l) xm(l, r) -= m(l, j) * xm(j, r);
    }
}

void sspmvb(Int n, Int m, JvSpan<const double> v, JvSpan<const Int> adr, JvSpan<const double> x, JvSpan<double> y) {
    // Each y(i) subtracts the products one after the other in column order;
    // grouping the columns does not change that order.
    for (Int i = 1; i <= n; ++i) {
        double yi = y(i);
        for (Int j = 1; j <= m; ++j) yi -= x(j) * v(adr(j) + i - 1);
        y(i) = yi;
    }
}

double ldasum(Int n, JvSpan<const double> dx, Int incx) {
    double s = 0.0;
    if (n <= 0) return s;
    if (incx == 1) {
        for (Int i = 1; i <= n; ++i) s += std::abs(dx(i));
        return s;
    }
    Int pos = incx < 0 ? (1 - n) * incx + 1 : 1;
    for (Int k = 1; k <= n; ++k, pos += incx) s += std::abs(dx(pos));
    return s;
}

void initia(Int n, bool flag, JvSpan<const Int> mask, JvSpan<const double> vinit, JvSpan<double> v) {
    for (Int i = 1; i <= n; ++i) {
        if (!flag) {
            v(i) = 0.0;
        } else if (mask(i) == 0) {
            v(i) = 0.0;
        } else {
            ASSERT_T(mask(i) == 1, ".false.");
            v(i) = vinit(i);
        }
    }
}
