// Small dense solvers and vector kernels. Matrices by columns with a leading
// dimension; indices 1-based.
#pragma once
#include "vb/types.h"
#include "vb/views.h"

// In-place L.D.L^T factorisation of a symmetric n x n matrix: D on the
// diagonal, L in the strict lower triangle, mirrored in the strict upper one.
// ierr = 0, or the row of the first zero pivot (also written on the message unit).
void trlds(JvSpan<double> a, Int lda, Int n, Int& ierr);
// Solves A.x = b with the factors of trlds for the nrhs columns of x (leading
// dimension lda), overwritten by the solutions.
void rrlds(JvSpan<const double> a, Int lda, Int n, JvSpan<double> x, Int nrhs);
// y(i) -= sum_j x(j).v(adr(j) + i - 1), i = 1..n, j = 1..m, columns in order.
void sspmvb(Int n, Int m, JvSpan<const double> v, JvSpan<const Int> adr, JvSpan<const double> x, JvSpan<double> y);
// Sum of the absolute values of n entries taken with stride incx.
double ldasum(Int n, JvSpan<const double> dx, Int incx);
// v = 0 (flag false), or v(i) = 0 / vinit(i) where mask(i) is 0 / 1.
void initia(Int n, bool flag, JvSpan<const Int> mask, JvSpan<const double> vinit, JvSpan<double> v);
