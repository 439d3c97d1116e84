// Kernel MPI operations: combining values over the processes of the run on
// the current communicator of the tree (or a given handle), error coordination
// between processes, and the exchange plan of communication graphs.
// Communicator handles are 4-byte MPI handles (MPI_Fint), as kept by the tree.
#pragma once
#include <mpi.h>

#include <optional>
#include <string_view>

#include "vb/types.h"

// Values of a collective operation: exactly one scalar (sci, sci4, scr, scc)
// or one vector (vi, vi4, vr, vc) with its length nbval. bcrank is the rank
// a broadcast comes from.
struct VbmpiValues {
    std::optional<Int> nbval;
    std::optional<Int> bcrank;
    Int* vi = nullptr;
    Int4* vi4 = nullptr;
    double* vr = nullptr;
    Complex* vc = nullptr;
    Int* sci = nullptr;
    Int4* sci4 = nullptr;
    double* scr = nullptr;
    Complex* scc = nullptr;
};

// Collective over the current communicator: op "MPI_MAX", "MPI_MIN", "MPI_SUM"
// (any other "MPI_" text sums) to every process, "REDUCE" sums to process 0,
// "BCAST" broadcasts from bcrank; type "R", "C", "I" or "S" (first character
// read). Values are changed in place. With one process nothing changes.
void vbmpi_comm_vect(std::string_view op, std::string_view type, const VbmpiValues& v = {});
// The same operation on the values of a store object (simple object or
// collection, every process holding it with the same lengths); a broadcast
// comes from process 0.
void vbmpi_comm_jev(std::string_view op, std::string_view name);
// The worker behind vbmpi_comm_vect.
void vbmpi_comm_mvect(std::string_view op, std::string_view type, const VbmpiValues& v = {});

// Point to point on the current communicator: op "MPI_SEND" or "MPI_RECV",
// type "I", "I4" or "R", with a scalar (sci, sci4, scr) or a vector (vi, vi4,
// vr) and nbval.
void vbmpi_comm_point(std::string_view op, std::string_view type, Int partner, Int tag, const VbmpiValues& v = {});

// Logical "and" ("MPI_LAND") or "or" ("MPI_LOR") over the processes, in place:
// a scalar, or a vector of nbval logicals.
struct VbmpiLogicals {
    std::optional<Int> nbval;
    bool* scl = nullptr;
    bool* vl = nullptr;
};
void vbmpi_comm_logical(std::string_view op, const VbmpiLogicals& v = {});

// Collective: true when a == b on every process / on at least one process.
bool vbmpi_all(bool a, bool b);
bool vbmpi_any(bool a, bool b);

// Barrier on the given communicator or the current one.
struct VbmpiComm {
    std::optional<MPI_Fint> comm;
};
void vbmpi_barrier(const VbmpiComm& c = {});

// Rank and/or size of the given communicator or the current one.
struct VbmpiInfo {
    std::optional<MPI_Fint> comm;
    Int* rank = nullptr;
    Int* size = nullptr;
};
void vbmpi_info(const VbmpiInfo& a);

// Error coordination between processes.
// Stores 0: nothing ever prevents a barrier.
void vbmpi_check(Int& iret);
// Brings the process back to the world communicator (freeing the current node
// when it is another one); with iexc 0 and more than one process, aborts every
// process with code 6.
void vbmpi_warn(Int iexc);
// Ends the run (mode 1), or in mode 2 follows the error mode.
void vbmpi_stop(Int mode);
// Sends istat (0 or 1) to process 0 and receives its reply, under a time-out.
void vbmpi_status(Int istat, Int& reply);
// End of run: process 0 reports the alarms issued by the other processes.
void vbmpi_checkalarm();

// Exchange plan of a communication graph, collective over comm: domdist holds
// the neighbour domain (numbered from 0) of each of the nbdom joints, pgid the
// rank of each domain (or -1). On return order(k) is the joint number (from 1)
// of the k-th exchange and tag(k) its tag, both sides of a pair sharing one
// tag; exchanges are listed by increasing tag. A process with no joint takes
// part with no pair; a handle of -1 means no communicator and nothing is done.
void build_tree_comm(const Int* domdist, Int nbdom, const Int4* pgid, MPI_Fint comm, Int* order, Int* tag);

// Exchange plan of the joints of a data structure ("MAILLAGE_P", "NUME_EQUA"
// or "LIGREL") into two volatile vectors, ghost refresh of an integer vector on
// a distributed mesh, and the two predicates on distributed objects. They read
// mesh and numbering objects from the store and are defined with them.
void create_graph_comm(std::string_view sd, std::string_view type, Int& nbjoin, std::string_view ordername,
                       std::string_view tagname);
void vector_ghosts_comm(std::string_view vect, std::string_view mesh);
bool isParallelMesh(std::string_view mesh);
bool isParallelMatrix(std::string_view matrix);
