// Derivatives of the shape functions along the physical coordinates at one
// integration point, and the point's measure (|det J| x weight).
// ipoids, idfde: store addresses of a family's weights and first reference
// derivatives (ndim per node, node after node, point after point).
// A null Jacobian (|det| <= 1 / r8gaem) ends the computation with
// ALGORITH2_59 naming the cell being computed; a negative one does not: the
// derivatives use the signed determinant.
#pragma once
#include <optional>
#include <string_view>

#include "vb/types.h"
#include "vb/views.h"

// 3-D element; coor(3, nno). The three derivative arrays go together.
void dfdm3d(Int nno, Int ipg, Int ipoids, Int idfde, JvSpan<const double> coor, double& jac,
            std::optional<JvSpan<double>> dfdx = std::nullopt, std::optional<JvSpan<double>> dfdy = std::nullopt,
            std::optional<JvSpan<double>> dfdz = std::nullopt);
// Plane element; coor(2, nno). The two derivative arrays go together.
void dfdm2d(Int nno, Int ipg, Int ipoids, Int idfde, JvSpan<const double> coor, double& jac,
            std::optional<JvSpan<double>> dfdx = std::nullopt, std::optional<JvSpan<double>> dfdy = std::nullopt);
// Line of the plane; dfrdk: the nno derivatives along the reference
// coordinate at the point, coor(2, nno). dfdx: derivatives along the arc
// length; cour: signed curvature (0 with fewer than three nodes); jacp:
// length x poids; (cosa, sina): unit normal.
void dfdm1d(Int nno, double poids, JvSpan<const double> dfrdk, JvSpan<const double> coor, JvSpan<double> dfdx,
            double& cour, double& jacp, double& cosa, double& sina);
// Signed determinant of the map at point ipg (0 when nno <= 0).
void dfdm2j(Int nno, Int ipg, Int idfde, JvSpan<const double> coor, double& jac);
void dfdm3j(Int nno, Int ipg, Int idfde, JvSpan<const double> coor, double& jac);
// Derivatives of the shape functions at the nodes of reference element
// elrefe: dfdn((i-1) ndim nno + (j-1) nno + k) = dN_k / dxi_j at node i.
void dffno(std::string_view elrefe, Int& ndim, Int& nno, Int& nnos, JvSpan<double> dfdn);
