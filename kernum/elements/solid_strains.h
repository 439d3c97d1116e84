// Strains and stresses at the integration points of isoparametric solids.
// Results are point-major: nbsig components of point 1, then of point 2 ...
// Tensor components (shear entries eps_xy) unless stated otherwise.
// ipoids, ivf, idfde: store addresses of the family's weights, shape values
// and first derivatives (node after node, ndim per node, point after point).
#pragma once
#include <string_view>

#include "vb/types.h"
#include "vb/views.h"
#include "elements/point_derivatives.h"

// Strain operator B(nbsig, 81) at point ipg for the modelling of the current
// element (3-D, plane strain, plane stress, axisymmetric, Fourier of harmonic
// nharm); shear rows give engineering shears 2 eps_xy; the columns of node n
// follow its degrees of freedom (3 in 3-D and Fourier, 2 otherwise).
// jacgau: weight x Jacobian (x radius in axisymmetry and Fourier).
void bmatmc(Int ipg, Int nbsig, JvSpan<const double> xyz, Int ipoids, Int ivf, Int idfde, Int nno, double nharm,
            double& jacgau, JvSpan<double> bmat);
// Small strains of the displacements depl(ndim, nno).
void eps1mc(Int nno, Int ndim, Int nbsig, Int npg, Int ipoids, Int ivf, Int idfde, JvSpan<const double> xyz,
            JvSpan<const double> depl, double nharm, JvSpan<double> epsm);
// Quadratic part of the Green-Lagrange strain of the displacements.
void eps2mc(Int nno, Int ndim, Int nbsig, Int npg, Int ipoids, Int ivf, Int idfde, JvSpan<const double> xyz,
            JvSpan<const double> depl, JvSpan<double> epsm);
// Number of stress components of the current element type (4 or 6).
Int nbsigm();
// Norm of a stress vector whose entries 4 .. nbsig are shear components.
double norsig(JvSpan<const double> sigma, Int nbsig);
// Logarithmic strain of the displacements (tensor components).
void epslmc(Int nno, Int ndim, Int nbsig, Int npg, Int ipoids, Int ivf, Int idfde, JvSpan<const double> xyz,
            JvSpan<const double> depl, JvSpan<double> epsm);
// Initial strains imposed by the option (last character "R": real values of
// PEPSINR, else functions of PEPSINF of X, Y (, Z) and the time of PINSTR)
// at the points, engineering form (shears doubled). ni: nno shape values per
// point; xyz(ndim, nno).
void epsimc(std::string_view option, JvSpan<const double> xyz, Int nno, Int npg, Int ndim, Int nbsig,
            JvSpan<const double> ni, JvSpan<double> epsi);
