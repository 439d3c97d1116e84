// Derivatives of the positive and negative parts of a symmetric tensor, and
// the largest principal stress with the strain along its direction.
// Tensors of size n = 6 (11, 22, 33, 12, 13, 23), 3 (11, 22, 12) or 1, shear
// components times sqrt(2); D is n x n by columns: D(p, q) = derivative of
// component p of the part with respect to component q of the tensor.
#pragma once
#include "vb/types.h"
#include "vb/views.h"

void dfpdf(Int n, JvSpan<const double> t, JvSpan<double> d);
void dfmdf(Int n, JvSpan<const double> t, JvSpan<double> d);
// s, e: 6 components without the sqrt(2) factor. s1 = largest principal value
// of s, e1 = u.e.u with u its unit eigenvector; both 0 when s1 is not positive.
void epdcp(JvSpan<const double> s, JvSpan<const double> e, double& s1, double& e1);
// Eigenvalues and unit eigenvectors (columns of v) of a symmetric 3 x 3
// matrix, by cyclic Jacobi rotations.
void sym3_eigen(const double (&a0)[3][3], double (&val)[3], double (&v)[3][3]);
