// Explicit inverses of small dense matrices.
#include "algorith/small_matrices.h"

#include <cmath>

#include "machine_constants.h"
#include "supervis/utmess.h"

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
