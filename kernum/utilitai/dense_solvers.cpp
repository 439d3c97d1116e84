// Small dense solvers and vector kernels.
#include "utilitai/dense_solvers.h"

#include <lapack.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "machine_constants.h"
#include "signals.h"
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

void mgausw(JvSpan<double> a, JvSpan<double> b, Int nmax, Int n, Int nb, double& det, bool& ok) {
    ColMajor<double> m{a.data(), nmax, n};
    ColMajor<double> r{b.data(), nmax, nb};
    ok = true;
    const bool wantDet = det != 0.0;
    if (wantDet) det = 1.0;
    double smallest = 0.0, largest = 0.0;
    for (Int k = 1; k <= n; ++k) {
        Int p = k;
        for (Int i = k + 1; i <= n; ++i)
            if (std::abs(m(i, k)) > std::abs(m(p, k))) p = i;
        const double pivot = m(p, k);
        const double apiv = std::abs(pivot);
        if (wantDet) det *= pivot;
        // Pivots more than 1e16 apart mean a matrix singular to working precision.
        if (k == 1) {
            smallest = largest = apiv;
        } else if (apiv < smallest) {
            smallest = apiv;
            if (apiv * 1.0e16 < largest) ok = false;
        } else if (apiv > largest) {
            largest = apiv;
            if (apiv > smallest * 1.0e16) ok = false;
        }
        if (!ok) return;
        if (p != k) {
            for (Int j = k; j <= n; ++j) std::swap(m(k, j), m(p, j));
            for (Int j = 1; j <= nb; ++j) std::swap(r(k, j), r(p, j));
            det = -det;
        }
        for (Int i = k + 1; i <= n; ++i) {
            if (m(i, k) == 0.0) continue;
            const double f = m(i, k) / pivot;
            for (Int j = 1; j <= nb; ++j) r(i, j) -= f * r(k, j);
            for (Int j = k + 1; j <= n; ++j) m(i, j) -= f * m(k, j);
        }
    }
    for (Int j = 1; j <= nb; ++j) {
        if (n < 1) break;
        r(n, j) /= m(n, n);
        for (Int i = n - 1; i >= 1; --i) {
            double s = r(i, j);
            for (Int l = i + 1; l <= n; ++l) s -= m(i, l) * r(l, j);
            r(i, j) = s / m(i, i);
        }
    }
}

namespace {

// Determinant from an LU factor and its pivot indices (1-based rows).
double lu_determinant(ColMajor<const double> lu, const std::vector<lapack_int>& ipiv, Int n) {
    double det = 1.0;
    for (Int i = 1; i <= n; ++i) {
        det *= lu(i, i);
        if (ipiv[i - 1] != i) det = -det;
    }
    return det;
}

}  // namespace

void mgauss(std::string_view cara, JvSpan<double> a, JvSpan<double> b, Int nmax, Int n, Int nb, double& det,
            Int& iret) {
    const char c1 = cara[0], c2 = cara[1], c3 = cara[2], c4 = cara[3];
    ASSERT_T(c1 == 'N' || c1 == 'T', "(cara2(1:1) .eq. 'N') .or. (cara2(1:1) .eq. 'T')");
    ASSERT_T(c2 == 'F' || c2 == 'C', "(cara2(2:2) .eq. 'F') .or. (cara2(2:2) .eq. 'C')");
    ASSERT_T(c3 == 'V' || c3 == 'S' || c3 == 'W',
             "(cara2(3:3) .eq. 'V') .or. (cara2(3:3) .eq. 'S') .or. (cara2(3:3) .eq. 'W')");
    ASSERT_T(c4 == 'D' || c4 == 'P', "(cara2(4:4) .eq. 'D') .or. (cara2(4:4) .eq. 'P')");
    const bool trans = c1 == 'T';
    const bool wantDet = c4 == 'D';
    matfpe(-1);
    det = r8nnem();
    iret = 0;
    const lapack_int ln = static_cast<lapack_int>(n), lnb = static_cast<lapack_int>(nb),
                     ld = static_cast<lapack_int>(nmax);
    std::vector<double> work(static_cast<std::size_t>(nmax * std::max<Int>(n, 1)), 0.0);
    std::vector<lapack_int> ipiv(static_cast<std::size_t>(std::max<Int>(nmax, 1)), 0);
    ColMajor<double> bm{b.data(), nmax, nb};
    if (c3 == 'S') {
        std::copy(a.data(), a.data() + nmax * n, work.begin());
        std::vector<double> af(work.size(), 0.0), rs(static_cast<std::size_t>(std::max<Int>(nmax, 1))),
            cs(rs.size()), ferr(static_cast<std::size_t>(std::max<Int>(nb, 1))), berr(ferr.size()),
            w(4 * rs.size()), x(static_cast<std::size_t>(nmax * std::max<Int>(nb, 1)), 0.0);
        std::vector<lapack_int> iw(rs.size());
        char equed = 'N';
        double rcond = 0.0;
        lapack_int info = 0;
        const char fact = 'E', tr = trans ? 'T' : 'N';
        LAPACK_dgesvx(&fact, &tr, &ln, &lnb, work.data(), &ld, af.data(), &ld, ipiv.data(), &equed, rs.data(),
                      cs.data(), b.data(), &ld, x.data(), &ld, &rcond, ferr.data(), berr.data(), w.data(),
                      iw.data(), &info);
        iret = info;
        ColMajor<const double> xm{x.data(), nmax, nb};
        for (Int j = 1; j <= nb; ++j)
            for (Int i = 1; i <= n; ++i) bm(i, j) = xm(i, j);
        if (wantDet) {
            det = lu_determinant({af.data(), nmax, n}, ipiv, n);
            // The factor is that of diag(r).A.diag(c): undo the scaling.
            if (equed == 'R' || equed == 'B')
                for (Int i = 1; i <= n; ++i) det /= rs[i - 1];
            if (equed == 'C' || equed == 'B')
                for (Int i = 1; i <= n; ++i) det /= cs[i - 1];
        }
    } else if (c3 == 'V') {
        ColMajor<const double> am{a.data(), nmax, n};
        ColMajor<double> wm{work.data(), nmax, n};
        for (Int j = 1; j <= n; ++j)
            for (Int i = 1; i <= n; ++i) wm(i, j) = trans ? am(j, i) : am(i, j);
        lapack_int info = 0;
        LAPACK_dgesv(&ln, &lnb, work.data(), &ld, ipiv.data(), b.data(), &ld, &info);
        iret = info;
        if (wantDet) det = n < 1 ? 1.0 : lu_determinant({work.data(), nmax, n}, ipiv, n);
    } else {
        JvSpan<double> target = a;
        if (trans) {
            ColMajor<const double> am{a.data(), nmax, n};
            ColMajor<double> wm{work.data(), nmax, n};
            for (Int j = 1; j <= n; ++j)
                for (Int i = 1; i <= n; ++i) wm(i, j) = am(j, i);
            target = {work.data(), static_cast<Int>(work.size())};
        }
        det = wantDet ? 1.0 : 0.0;
        bool ok = true;
        mgausw(target, b, nmax, n, nb, det, ok);
        iret = ok ? 0 : 1;
    }
    if (iret > 0 && c2 == 'F') {
        if (c3 == 'S' && iret != n + 1)
            utmess("F", "CALCULEL6_15", {.valk = {" ", " "}, .vali = {iret, iret}});
        else
            utmess("F", "CALCULEL3_79");
    }
    matfpe(1);
}
