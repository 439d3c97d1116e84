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
