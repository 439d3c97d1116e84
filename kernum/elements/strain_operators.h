// Products of strain-displacement operators B (stored by columns, leading
// dimension nbsig) with material matrices D (nbsig x nbsig) and stresses.
// The operator itself is bmatmc (elements/solid_strains.h).
#pragma once
#include "vb/types.h"
#include "vb/views.h"

// btdb(81, 81) += jacob x B^T D B over the nbinco = nddl x nno degrees of
// freedom. elasId: elasticity kind of the material (1 to 6); kinds 1 and 4
// read only D(1,1), D(1,2), D(4,4) and take D isotropic.
void btdbmc(JvSpan<const double> b, JvSpan<const double> d, double jacob, Int nddl, Int nno, Int nbsig, Int elasId,
            JvSpan<double> btdb);
// btdb(81, 81) += jacob x B^T D B for any D: the lower triangle is computed,
// the upper one mirrors it (D is taken symmetric). nbsig <= 10.
void btdbpr(JvSpan<const double> b, JvSpan<const double> d, double jacob, Int nbsig, Int nbinco, JvSpan<double> btdb);
// btdb(nbinco, nbinco): btdb(i, j) += jacob x (B2^T D B1)(j, i). nbsig <= 10.
void b1tdb2(JvSpan<const double> b1, JvSpan<const double> b2, JvSpan<const double> d, double jacob, Int nbsig,
            Int nbinco, JvSpan<double> btdb);
// bsigm(nno x nddl) = sum over the npg points of jacobian x B^T sigma, with
// sigma holding nbsig components per point, point after point.
void bsigmc(Int nno, Int nddl, Int nbsig, Int npg, Int ipoids, Int ivf, Int idfde, JvSpan<const double> xyz,
            double nharm, JvSpan<const double> sigma, JvSpan<double> bsigm);
// bsigma(i) += jacob x sum_j B(j, i) sigma(j), i <= nbinco.
void btsig(Int nbinco, Int nbsig, double jacob, JvSpan<const double> b, JvSpan<const double> sigma,
           JvSpan<double> bsigma);
// sigma = D (B depl). nbsig <= 6.
void dbudef(JvSpan<const double> depl, JvSpan<const double> b, JvSpan<const double> d, Int nbsig, Int nbinco,
            JvSpan<double> sigma);
// v^T A u for A(n, n); 0 when n = 0.
double biline(Int n, JvSpan<const double> u, JvSpan<const double> a, JvSpan<const double> v);
// Operator b(4, 14) at point ip (1, 2, 3) of a straight beam of length xl
// with warping (7 degrees of freedom per node): twist, slopes of the
// transverse displacements, rate of twist. intpol: shear-corrected cubic
// interpolation (shear coefficients phiy, phiz), else linear.
void bsigma(Int ip, double xl, double phiy, double phiz, JvSpan<double> b, bool intpol);
