// Geometric utilities of elements and meshes.
#pragma once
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
