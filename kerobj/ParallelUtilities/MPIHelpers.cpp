#include "ParallelUtilities/MPIHelpers.h"

#include "mpi_entry_points.h"
#include "mpi_tree.h"

int getMPIRank(vimbo_comm_t* node) {
    int rank = 0, size = 1;
    vimbo_get_mpi_info(node, &rank, &size);
    return rank;
}

int getMPISize(vimbo_comm_t* node) {
    int rank = 0, size = 1;
    vimbo_get_mpi_info(node, &rank, &size);
    return size;
}

void vbmpi_set(Int4 comm) {
    MPI_Fint handle = comm;
    vbmpi_comm("SET", handle);
}

Int4 vbmpi_get() {
    MPI_Fint handle = 0;
    vbmpi_comm("GET", handle);
    return handle;
}

void vbmpi_free(Int4 comm) {
    MPI_Fint handle = comm;
    vbmpi_comm("FREE", handle);
}

Int4 vbmpi_split(Int4 comm, Int4 color, const std::string& name) {
    MPI_Fint child = 0;
    vbmpi_split_comm(comm, color, 0, name, child);
    return child;
}

std::array<Int4, 2> vbmpi_info(Int4 comm) {
    Int4 rank = 0, size = 0;
    vbmpi_info_wrap(comm, rank, size);
    return {rank, size};
}
