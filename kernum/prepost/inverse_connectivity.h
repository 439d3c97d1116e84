// Inverse connectivity of a mesh: for every node, the cells of a list that
// contain it.
#pragma once
#include <string_view>

#include "vb/types.h"
#include "vb/views.h"

// Creates on base ("G" or "V") the numbered, contiguous collection result
// with one member per node of the mesh. Member n holds, in increasing order,
// the positions in cells (1-based) of the listed cells that contain node n,
// once per occurrence in their connectivity; a node of no listed cell has a
// member of length 1 holding 0. nbCells 0 means every cell of the mesh (the
// positions are then cell numbers) and cells is not read. Nothing is created
// when the mesh has no node or the list no cell.
void cncinv(std::string_view mesh, JvSpan<const Int> cells, Int nbCells, std::string_view base,
            std::string_view result);
