// MPI layer of the system layer: start and end of MPI, the tree of
// communicators rooted at "WORLD" with its current node, and the checked MPI
// operations on tree nodes. The object layer holds node references; the kernel
// holds communicator handles (the nodes' `id`, MPI's 4-byte Fortran handles,
// converted with MPI_Comm_c2f/MPI_Comm_f2c) and goes through mpi_entry_points.h.
#pragma once
#include <mpi.h>

// A node holds at most this many children.
inline constexpr int MAX_CHILDS = 2000;

// One node of the communicator tree. The layout is shared with the object
// layer, whose group objects hold a record of their own and append it to the
// root's children.
struct vimbo_comm_t {
    MPI_Fint id;                        // the communicator; nodes are found by it
    vimbo_comm_t* parent;               // none for the root
    int level;                          // 0 for the root
    vimbo_comm_t* children[MAX_CHILDS]; // slots 0 .. nbchild-1 in use, in order of creation
    int nbchild;
    char name[17];                      // at most 16 characters, NUL-terminated
};

extern "C" {

// Starts MPI for the run (once per process): comm is the run's world
// communicator handle, 0 for MPI_COMM_WORLD. Prints its progress lines.
void vimbo_mpi_init(MPI_Fint comm);
// Before MPI starts in a process that no launcher started: puts the settings
// of an MPI singleton (isolated, no network transport) in the environment,
// each unless already set. Returns 1 when it did, 0 under a launcher.
int vimbo_mpi_singleton_settings();
// Exit handler registered with atexit: prints the end lines and finalises MPI
// unless the run went through the abort routine.
void terminate();
// Error handler of the tree's communicators: prints MPI's text for the code and
// issues the fatal message APPELMPI_5.
void errhdlr_func(MPI_Comm* comm, int* err, ...);

vimbo_comm_t* vimbo_get_comm_world();
vimbo_comm_t* vimbo_get_current_comm();
// Makes node current, without any check.
void vimbo_set_current_comm(vimbo_comm_t* node);
// Rank and size of the node's communicator (0 and 1 when MPI cannot tell).
void vimbo_get_mpi_info(vimbo_comm_t* node, int* rank, int* size);
// Collective over parent: splits its communicator by colour and key into a new
// child named after name (cut to 16 characters). The current node is unchanged.
vimbo_comm_t* vimbo_split_comm(vimbo_comm_t* parent, int color, int key, const char* name);
// Collective over node: removes a childless node from its parent and frees it.
// The current node is unchanged.
void vimbo_free_comm(vimbo_comm_t* node);
// The node whose communicator handle is id (assertion exit when none).
vimbo_comm_t* get_node_by_id(MPI_Fint id);
// Depth-first pre-order search below node; nullptr when no node holds id.
vimbo_comm_t* _search_id(vimbo_comm_t* node, MPI_Fint id);
// Barrier on the node; 0 after the barrier, 1 when it was skipped.
int vimbo_set_mpi_barrier(vimbo_comm_t* node);

// Checked operations on a node: run the MPI operation on the node's
// communicator and return 0; a failure ends the process and never returns.
int vimbo_mpi_bcast(void* buffer, int count, MPI_Datatype datatype, int root, vimbo_comm_t* node);
int vimbo_mpi_allreduce(void* sendbuf, void* recvbuf, int count, MPI_Datatype datatype, MPI_Op op,
                        vimbo_comm_t* node);
int vimbo_mpi_gather(void* sendbuf, int sendcnt, MPI_Datatype sendtype, void* recvbuf, int recvcnt,
                     MPI_Datatype recvtype, int root, vimbo_comm_t* node);
int vimbo_mpi_gatherv(void* sendbuf, int sendcnt, MPI_Datatype sendtype, void* recvbuf, const int* recvcnt,
                      const int* displ, MPI_Datatype recvtype, int root, vimbo_comm_t* node);
int vimbo_mpi_allgather(void* sendbuf, int sendcnt, MPI_Datatype sendtype, void* recvbuf, int recvcnt,
                        MPI_Datatype recvtype, vimbo_comm_t* node);
int vimbo_mpi_allgatherv(void* sendbuf, int sendcnt, MPI_Datatype sendtype, void* recvbuf, const int* recvcnt,
                         const int* displs, MPI_Datatype recvtype, vimbo_comm_t* node);
int vimbo_mpi_send(void* sendbuf, int sendcnt, MPI_Datatype sendtype, int dest, int tag, vimbo_comm_t* node);
int vimbo_mpi_recv(void* recvbuf, int recvcnt, MPI_Datatype recvtype, int source, int tag, vimbo_comm_t* node);
int vimbo_mpi_sendrecv(void* sendbuf, int sendcnt, MPI_Datatype sendtype, int dest, int sendtag, void* recvbuf,
                       int recvcnt, MPI_Datatype recvtype, int source, int recvtag, vimbo_comm_t* node);
}

// How the failure exit words a failed MPI call.
enum class MpiFailForm {
    Decoded,     // by the error class of the return code
    AnyFailure,  // "Unknown error: %s" whatever the code
    Assertion,   // "Assertion failed: %s"
};

// Failure exit of the MPI layer: prints the debug lines with the call text and
// the abort line with 17, then aborts the process (no MPI_Abort).
[[noreturn]] void vimbo_mpi_fail(const char* file, int line, MpiFailForm form, int code, const char* call);
// Assertion exit of the system layer: same lines, "Assertion failed: %s".
[[noreturn]] void vimbo_debug_abort(const char* file, int line, const char* fmt, const char* text);

// Assertion of the system layer that reports the given condition text.
#define MPI_ASSERT_T(cond, text) \
    do { if (!(cond)) vimbo_debug_abort(__FILE__, __LINE__, "Assertion failed: %s", text); } while (0)

// Checks the return code of an MPI call: a non-zero code takes the failure exit.
#define MPI_CHECK(form, call, text) \
    do { const int vb_rc_ = (call); if (vb_rc_ != MPI_SUCCESS) vimbo_mpi_fail(__FILE__, __LINE__, form, vb_rc_, text); } while (0)
