// Compensated arithmetic: error-free transformations (two-sum, splitting,
// two-product) and the compensated sum and dot products Sum2 and Dot2, giving
// results about as accurate as twice the working precision, rounded once.
// Callers bring the routines in with `using namespace compensated_ops_module;`.
#pragma once
#include "vb/types.h"
#include "vb/views.h"

// Fused multiply-add a*b + c with a single rounding (object layer).
double fma_double(const double& a, const double& b, const double& c);

namespace compensated_ops_module {

// s = fl(a + b), s + e = a + b exactly.
void twosum(double a, double b, double& s, double& e);
// h + l = a, each with at most 26 significant bits.
void split(double a, double& h, double& l);
// p = fl(a*b), p + e = a*b exactly, without fused multiply-add.
void twoproduct(double a, double b, double& p, double& e);
// p = fl(a*b), e = fma(a, b, -p).
void twoproductfma(double a, double b, double& p, double& e);
// acc = fma(a, b, acc).
void addfma(double a, double b, double& acc);

// Compensated sum of x (n = x.size() >= 1).
double sum2s(JvSpan<const double> x);
// Compensated dot products over the n = x.size() entries of x (y at least as long).
double dot2s(JvSpan<const double> x, JvSpan<const double> y);
double dot2fma(JvSpan<const double> x, JvSpan<const double> y);
double norm2fma(JvSpan<const double> x);
// y(i) = dot2fma(row i of A, x) for the a.ld rows of A (a.ncol columns).
void matmul_vect(JvSpan<double> y, ColMajor<const double> a, JvSpan<const double> x);
// C(i, j) = dot2fma(row i of A, column j of B); the length taken is A's column count.
void matmul2(ColMajor<double> c, ColMajor<const double> a, ColMajor<const double> b);
// Determinant of a square matrix of order 2 or 3 (a.ld), accumulated with fma.
double det2(ColMajor<const double> a);

}  // namespace compensated_ops_module
