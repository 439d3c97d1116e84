// Tensor helpers of behaviour laws. Symmetric tensors are vectors of ndt reals:
// the ndi direct components (11, 22, 33) then the shear components (12, 13, 23)
// times sqrt(2); ndt is 6 in 3D and 4 in 2D, ndi is 3. 6 x 6 matrices are
// stored by columns with leading dimension 6; only ndt rows and columns are used.
// Material coefficients: nmat rows by 2 columns (column 1: E, nu, alpha, ...;
// row nmat: 0 isotropic, 1 orthotropic).
#pragma once
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"
#include "vb/views.h"

// The record of the tensor sizes, set by the behaviour-law drivers.
struct TensorDims {
    Int ndt = 0;
    Int ndi = 0;
};
TensorDims& tdim();

void lcdevi(JvSpan<const double> a, JvSpan<double> d);
double lcnrts(JvSpan<const double> s);
double lcnrte(JvSpan<const double> e);
double lciv2s(JvSpan<const double> s);
double lciv2e(JvSpan<const double> e);
void lcdete(JvSpan<const double> a, double& det);
void lcprte(JvSpan<const double> a, JvSpan<const double> b, JvSpan<double> m);
void lcsomh(JvSpan<const double> a, double s, JvSpan<double> b);
void lceqvn(Int n, JvSpan<const double> a, JvSpan<double> b);
// r = "OUI" when |a(i) - b(i)| <= 1e-9 for every i <= ndt, else "NON".
void lcqeqv(TextOut r, JvSpan<const double> a, JvSpan<const double> b);
// Copies the nr x nc block of A at (ia, ja) into B at (ib, jb).
void lcicma(JvSpan<const double> a, Int lda, Int, Int nr, Int nc, Int ia, Int ja, JvSpan<double> b, Int ldb, Int,
            Int ib, Int jb);
// Elastic stiffness C and compliance S (6 x 6) of kind "ISOTROPE" or
// "ORTHOTRO" for the modelling "3D", "D_PLAN", "C_PLAN", "AXIS" or "1D".
void lcopli(std::string_view kind, std::string_view mod, ColMajor<const double> mat, JvSpan<double> c);
void lcopil(std::string_view kind, std::string_view mod, ColMajor<const double> mat, JvSpan<double> s);
// lcopli scaled by (1 - p)/(1 - p0), p = vind(2), p0 = mat(3, 2).
void rslpli(std::string_view kind, std::string_view mod, ColMajor<const double> mat, JvSpan<double> c, Int nmat,
            JvSpan<const double> vind);
// Size of the Newton correction ddy against the solution dy (kind 0, 1 or 2).
void lcverr(JvSpan<const double> dy, JvSpan<const double> ddy, Int nr, Int kind, JvSpan<double> err);
