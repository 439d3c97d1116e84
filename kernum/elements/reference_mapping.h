// Isoparametric map between a reference element and a real cell:
// x(xi) = sum_n N_n(xi) x_n, in both directions, and its Jacobians.
#pragma once
#include <optional>
#include <string_view>

#include "vb/types.h"
#include "vb/views.h"

// Real point xg (ndim) of the reference point xe: node coordinates
// pnoeud(ndim, nnop), column after column.
void reerel(std::string_view elrefp, Int nnop, Int ndim, JvSpan<const double> pnoeud, JvSpan<const double> xe,
            JvSpan<double> xg);

// Optional inputs of reereg.
struct ReeregOpt {
    std::optional<double> toler;  // on the squared increment; 1e-8 when absent
    std::optional<Int> ndimCoor;  // leading dimension of the coordinates; ndim when absent
};

// Reference point xe of the real point xg by Newton iterations from xi = 0.
// stop "S": a singular Jacobian or no convergence is fatal; stop "C": iret = 1.
void reereg(std::string_view stop, std::string_view elrefp, Int nnop, JvSpan<const double> coor,
            JvSpan<const double> xg, Int ndim, JvSpan<double> xe, Int& iret, const ReeregOpt& opt = {});

// Reference point xe of xg (any failure fatal), the shape functions ff there
// and, when dfdi is supplied, their derivatives along the real coordinates
// dfdi(nnop, ndim).
void reeref(std::string_view elrefp, Int nnop, JvSpan<const double> coor, JvSpan<const double> xg, Int ndim,
            JvSpan<double> xe, JvSpan<double> ff, std::optional<JvSpan<double>> dfdi = std::nullopt);

// Inverse Jacobian invjaco(3, 3) of the map at the point where dff(3, nno)
// holds the first derivatives of the shape functions (nderiv reference
// coordinates). nderiv = ndim - 1 (a curve in the plane, a surface in space)
// completes the Jacobian with the normal. codret = 1 for a singular Jacobian
// with stop "C".
void invjax(std::string_view stop, Int nno, Int ndim, Int nderiv, JvSpan<const double> dff,
            JvSpan<const double> coor, JvSpan<double> invjaco, Int& codret,
            std::optional<Int> ndimCoor = std::nullopt);

// Inverse Jacobian invjaco(3, 3) and integration weight jac = |det J| x w of
// a 3-D cell at point ipg of a family of the element-reference objects:
// ipoids and idfde are the store addresses of the family's weights and first
// derivatives. J(k, m) = sum_n x_m,n dN_n/dxi_k; coor(3, nno).
void invjac(Int nno, Int ipg, Int ipoids, Int idfde, JvSpan<const double> coor, JvSpan<double> invjaco,
            double& jac);
