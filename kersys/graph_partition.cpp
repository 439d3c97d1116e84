// Partitioning of the graph of cell neighbours with Scotch.
#include "graph_partition.h"

#include <cstdint>
#include <cstdio>

#include <scotch.h>

static_assert(sizeof(SCOTCH_Num) == sizeof(Int4), "the kernel hands 32-bit graph arrays to Scotch");

void fetsco(Int4 nv, Int4 ne, const Int4* adjacency, const Int4* starts, Int4 np, Int4* partition,
            const Int4* arc_weights, const Int4* vertex_weights, Int& version, Int& error) {
    SCOTCH_Graph graph;
    int rc = SCOTCH_graphInit(&graph);
    if (rc != 0) {
        error = rc;
        version = 0;
        return;
    }
    int major = 0, minor = 0, release = 0;
    SCOTCH_version(&major, &minor, &release);
    version = Int{major} * 10000 + Int{minor} * 100 + Int{release};

    rc = SCOTCH_graphBuild(&graph, 1, nv, starts, nullptr, vertex_weights, nullptr, ne, adjacency, arc_weights);
    if (rc == 0) rc = SCOTCH_graphCheck(&graph);
    if (rc == 0) {
        SCOTCH_Strat strat;
        rc = SCOTCH_stratInit(&strat);
        if (rc == 0) {
            rc = SCOTCH_graphPart(&graph, np, &strat, partition);
            SCOTCH_stratExit(&strat);
        }
    }
    // The graph is released whatever the outcome, so that a failure leaks nothing.
    SCOTCH_graphExit(&graph);
    error = rc;
}

extern "C" void gpmetis_vimbo(...) {}
