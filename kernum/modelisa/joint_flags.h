// Node flags of a mesh completed across the joints of a distributed mesh;
// whether a mesh is distributed (isParallelMesh, declared in mpi/vbmpi.h).
#pragma once
#include <string_view>

#include "vb/types.h"
#include "vb/views.h"

// Each node of a joint takes the largest of its own flag and the flag the
// neighbouring process gives its counterpart (flags as they stand at each
// exchange). A mesh without joints keeps its flags. Collective over the
// mesh's processes.
void addPhantomNodesFromCells(std::string_view mesh, JvSpan<Int4> flags);
