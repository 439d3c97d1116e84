// Explicit inverses of small dense matrices.
#pragma once
#include <string_view>

#include "vb/types.h"
#include "vb/views.h"

// Inverse of the n x n matrix a (n = 1, 2 or 3, stored by columns) into inv,
// and its determinant. When |det| <= 1 / largest real the matrix is singular:
// stop "S" gives the fatal message ALGORITH5_19, stop "C" returns det = 0 and
// leaves inv unwritten.
void matinv(std::string_view stop, Int n, JvSpan<const double> a, JvSpan<double> inv, double& det);

// Logarithmic strain 1/2 ln(F^T F) of the deformation gradient f (3 x 3 by
// columns): epsl (6 reals: XX, YY, ZZ, then sqrt(2) XY, sqrt(2) XZ,
// sqrt(2) YZ), the eigenvectors (3 x 3, by columns), the eigenvalues of
// F^T F and the halves of their logarithms. iret = 1 (outputs zero) when an
// eigenvalue is not above the machine precision. ndim is 2 or 3 (in 2-D F
// still holds the out-of-plane stretch F33).
void deflog(Int ndim, JvSpan<const double> f, JvSpan<double> epsl, JvSpan<double> gn,
            JvSpan<double> lamb, JvSpan<double> logl, Int& iret);
