// Geometric characteristics of a mesh: the bounding box of its nodes and the
// shortest and longest edge of its cells, kept as the table "CARA_GEOM" of
// the mesh; the space dimension of a plane mesh whose nodes leave z = 0.
#pragma once
#include <string_view>

// Computes the table "CARA_GEOM" (one line: X_MIN ... Z_MAX, and AR_MIN,
// AR_MAX when the mesh has a connectivity) in the mesh's list of tables, on
// the base of the mesh, replacing an earlier one. Collective on a
// distributed mesh.
void cargeo(std::string_view mesh);

// Sets the space dimension of a two-dimensional mesh to 3 when its table
// "CARA_GEOM" does not have Z_MIN and Z_MAX both 0.
void mai2a3(std::string_view mesh);
