// Small dense solvers and vector kernels. Matrices by columns with a leading
// dimension; indices 1-based.
#pragma once
#include <string_view>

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

// Solves A.X = B (option position 1 "N") or A^T.X = B ("T") for nb right-hand
// sides; B (leading dimension nmax) receives the solutions. Position 2: "F" a
// singular matrix is fatal, "C" it only sets iret. Position 3: "V" plain LU,
// "S" LU with equilibration (iret = n + 1 when singular to working precision),
// "W" Gaussian elimination of mgausw (A overwritten with "N"). Position 4:
// "D" the determinant is computed, "P" not (det is NaN, or 0 with "W").
void mgauss(std::string_view cara, JvSpan<double> a, JvSpan<double> b, Int nmax, Int n, Int nb, double& det,
            Int& iret);
// Gaussian elimination with partial pivoting of A and B in place (leading
// dimension nmax); det non-zero on entry asks for the determinant. ok is false
// when a pivot differs from another by more than 1e16 (A, B partly eliminated).
void mgausw(JvSpan<double> a, JvSpan<double> b, Int nmax, Int n, Int nb, double& det, bool& ok);
