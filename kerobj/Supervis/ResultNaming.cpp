// Global counter of automatic object names.
#include "Supervis/ResultNaming.h"

#include <mpi.h>

#include <cstdio>

#include "mpi_tree.h"

namespace {
unsigned long gGlobalCounter = 0;
}

std::string ResultNaming::getNewResultName() {
    ++gGlobalCounter;
    return getCurrentName();
}

std::string ResultNaming::getCurrentName() {
    char text[24];
    std::snprintf(text, sizeof text, "%08lx", gGlobalCounter);
    return text;
}

void ResultNaming::initCounter(unsigned long initValue) {
    if (initValue > gGlobalCounter) gGlobalCounter = initValue;
}

void ResultNaming::syncCounter() {
    vimbo_comm_t* comm = vimbo_get_current_comm();
    if (comm == nullptr) return;  // MPI not started: one process
    unsigned long mine = gGlobalCounter, all = 0;
    vimbo_mpi_allreduce(&mine, &all, 1, MPI_UNSIGNED_LONG, MPI_MAX, comm);
    gGlobalCounter = all;
}
