// Geometric utilities of elements and meshes.
#pragma once
#include <array>
#include <string_view>

#include "vb/types.h"
#include "vb/views.h"

namespace plateGeom_module {
// Whether the four nodes of a quadrangle (12 coordinates) lie in one plane:
// code 0 plane, 1 degenerate (first three nodes aligned), 3 warped; distance
// of node 4 from the plane of the first three and relative warp in per cent.
void checkplaneity(JvSpan<const double> coor, double tol, Int& code, double& dist, double& warp);
}  // namespace plateGeom_module

// Distance between nodes a and b (3 coordinates per node).
double dis2no(JvSpan<const double> coor, Int a, Int b);
// Element descriptor of a cell type in IDEAS universal files (0 when none).
void utidea(std::string_view nomail, Int& itype, Int versio);

// Frame matrix (3 x 3 by columns, row i = local axis i in global components)
// of the nautical angles (alpha about Z, beta about the new Y, gamma about
// the new X), in radians.
void matrot(JvSpan<const double> angl, JvSpan<double> pgl);
// Angles (alpha, beta) whose local x axis is the direction of the vector.
void angvx(JvSpan<const double> gx, double& alpha, double& beta);
// Angles whose local x axis is along gx and whose local (x, y) plane holds gy.
void angvxy(JvSpan<const double> gx, JvSpan<const double> gy, JvSpan<double> angl);
// c = a x b; c may be a or b.
void provec(JvSpan<const double> a, JvSpan<const double> b, JvSpan<double> c);
// Normalises the vector in place; a null vector is left as it is, norm 0.
void normev(JvSpan<double> v, double& norm);
// Distance of two points of n coordinates (0 when n <= 0).
double padist(Int n, JvSpan<const double> a, JvSpan<const double> b);
// Curvilinear abscissae of the nodes (1 to 4, edge-cell order, 3 coordinates
// each) of a straight or circular edge.
void arcseg34(Int nbno, JvSpan<const double> coor, JvSpan<double> absc);
// One point read under the keyword factor: by its coordinates (mocle[0]), a
// node (mocle[1]) or a node group of one node (mocle[2]) of the mesh; iret 1
// when one of them is given, else 0 and the point unchanged.
void utcono(std::string_view mcfac, const std::array<std::string_view, 3>& mocle, Int iocc, std::string_view noma,
            Int ndim, JvSpan<double> point, Int& iret);
// Record width of the work arrays of cut cells, by the first five characters
// of the code.
Int xxmmvd(std::string_view vect);

// Antecedents of node ino of mesh noma by the rigid motion (tx, ty, tz, alpha,
// beta, gamma; rotation Rz(alpha) Ry(beta) Rx(gamma), radians, then the
// translation): nbant nodes whose image lies within tole * dist_refe of ino,
// ante the last of them. dist_refe is replaced by the keyword DIST_REFE of the
// current command when it is given.
void antece(Int ino, std::string_view noma, JvSpan<const double> motion, double& dist_refe, double tole, Int& nbant,
            Int& ante);
