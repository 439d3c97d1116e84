// Explicit inverses of small dense matrices.
#include "algorith/small_matrices.h"

#include <cmath>
#include <cstdlib>

#include "machine_constants.h"
#include "supervis/utmess.h"
#include "utilitai/symmetric_tensor_derivatives.h"

void matinv(std::string_view stop, Int n, JvSpan<const double> a, JvSpan<double> inv, double& det) {
    ASSERT_T(n >= 1 && n <= 3, ".false.");
    const ColMajor<const double> m{a.data(), n, n};
    double cof[3][3] = {};  // cofactors: cof[i][j] of entry (i+1, j+1)
    if (n == 1) {
        det = m(1, 1);
        cof[0][0] = 1.0;
    } else if (n == 2) {
        det = m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1);
        cof[0][0] = m(2, 2);
        cof[0][1] = -m(2, 1);
        cof[1][0] = -m(1, 2);
        cof[1][1] = m(1, 1);
    } else {
        for (Int i = 0; i < 3; ++i)
            for (Int j = 0; j < 3; ++j) {
                const Int i1 = (i + 1) % 3 + 1, i2 = (i + 2) % 3 + 1;
                const Int j1 = (j + 1) % 3 + 1, j2 = (j + 2) % 3 + 1;
                cof[i][j] = m(i1, j1) * m(i2, j2) - m(i1, j2) * m(i2, j1);
            }
        det = m(1, 1) * cof[0][0] + m(1, 2) * cof[0][1] + m(1, 3) * cof[0][2];
    }
    if (std::abs(det) <= 1.0 / r8maem()) {
        if (stop == "S") utmess("F", "ALGORITH5_19");
        ASSERT_T(stop == "C", ".false.");
        det = 0.0;
        return;
    }
    // inverse = transposed cofactors / det
    ColMajor<double> r{inv.data(), n, n};
    for (Int i = 1; i <= n; ++i)
        for (Int j = 1; j <= n; ++j) r(i, j) = cof[j - 1][i - 1] / det;
}

void deflog(Int ndim, JvSpan<const double> f, JvSpan<double> epsl, JvSpan<double> gn,
            JvSpan<double> lamb, JvSpan<double> logl, Int& iret) {
    ASSERT(ndim == 2 || ndim == 3);
    iret = 0;
    for (Int i = 1; i <= 6; ++i) epsl(i) = 0.0;
    const ColMajor<const double> fm{f.data(), 3, 3};
    double c[3][3] = {};
    for (Int i = 0; i < 3; ++i)
        for (Int j = 0; j < 3; ++j)
            for (Int k = 1; k <= 3; ++k) c[i][j] += fm(k, i + 1) * fm(k, j + 1);
    double d[3], v[3][3];
    sym3_eigen(c, d, v);
    for (Int i = 0; i < 3; ++i)
        if (d[i] <= r8prem()) {
            iret = 1;
            return;
        }
    for (Int i = 0; i < 3; ++i) {
        lamb(i + 1) = d[i];
        logl(i + 1) = 0.5 * std::log(d[i]);
        for (Int k = 0; k < 3; ++k) gn(3 * i + k + 1) = v[k][i];
    }
    auto e = [&](Int p, Int q) {
        double s = 0.0;
        for (Int i = 0; i < 3; ++i) s += 0.5 * std::log(d[i]) * v[p][i] * v[q][i];
        return s;
    };
    const double r2 = std::sqrt(2.0);
    epsl(1) = e(0, 0);
    epsl(2) = e(1, 1);
    epsl(3) = e(2, 2);
    epsl(4) = r2 * e(0, 1);
    epsl(5) = r2 * e(0, 2);
    epsl(6) = r2 * e(1, 2);
}
