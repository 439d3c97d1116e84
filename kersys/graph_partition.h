// Partitioning of the graph of cell neighbours into sub-domains.
// The graph, 1-based, 32-bit: nv vertices, ne arcs (each edge listed from both
// ends), vertex starts (nv + 1), adjacency (ne), arc and vertex weights.
#pragma once
#include "vb/types.h"

// Partitions the graph into np parts with Scotch; partition(i) is the part of
// vertex i, numbered from 0. version = major*10000 + minor*100 + release of the
// Scotch library in use; error = 0 or the code of the first failing call.
void fetsco(Int4 nv, Int4 ne, const Int4* adjacency, const Int4* starts, Int4 np, Int4* partition,
            const Int4* arc_weights, const Int4* vertex_weights, Int& version, Int& error);

// The entry for METIS, which this system does not provide: does nothing.
extern "C" void gpmetis_vimbo(...);
