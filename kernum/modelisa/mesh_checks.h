// Consistency checks of a mesh, reported by messages.
#pragma once
#include <string_view>

#include "vb/types.h"

// Checks the mesh: nodes of no cell or of more than 200 cells, cells whose
// first node is repeated (fatal at the end), point cells on nodes of other
// cells, doubled cells, flat cells (smallest over largest node distance
// below the tolerance). Alarms per finding and a summary alarm per kind.
void chckma(std::string_view mesh, double tolerance);
