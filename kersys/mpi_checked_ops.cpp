// Checked MPI operations on tree nodes, and the failure exits of the MPI layer:
// a failed call prints its call text and aborts the process.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "mpi_tree.h"

namespace {
const char* base_name(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

void debug_head(const char* file, int line) {
    std::printf("DEBUG: %s #%d: ", base_name(file), line);
    std::fflush(stdout);
}

const char* decoded_format(int code) {
    int cls = code;
    MPI_Error_class(code, &cls);
    switch (cls) {
        case MPI_ERR_COUNT: return "Invalid count argument: %s";
        case MPI_ERR_TYPE: return "Invalid datatype argument: %s";
        case MPI_ERR_TAG: return "Invalid tag argument: %s";
        case MPI_ERR_COMM: return "Invalid communicator: %s";
        case MPI_ERR_RANK: return "Invalid source or destination rank: %s";
        default: return "Unknown error: %s";
    }
}

MPI_Comm comm_of(vimbo_comm_t* node) { return MPI_Comm_f2c(node->id); }
}  // namespace

void vimbo_debug_abort(const char* file, int line, const char* fmt, const char* text) {
    debug_head(file, line);
    debug_head(file, line);
    std::printf(fmt, text);
    std::printf("\n");
    std::fflush(stdout);
    debug_head(file, line);
    std::printf("ABORT - exit code %d\n", 17);
    std::fflush(stdout);
    std::abort();
}

void vimbo_mpi_fail(const char* file, int line, MpiFailForm form, int code, const char* call) {
    const char* fmt = "Unknown error: %s";
    if (form == MpiFailForm::Decoded) fmt = decoded_format(code);
    if (form == MpiFailForm::Assertion) fmt = "Assertion failed: %s";
    vimbo_debug_abort(file, line, fmt, call);
}

extern "C" {

int vimbo_mpi_bcast(void* buffer, int count, MPI_Datatype datatype, int root, vimbo_comm_t* node) {
    MPI_CHECK(MpiFailForm::AnyFailure, MPI_Bcast(buffer, count, datatype, root, comm_of(node)),
              "MPI_Bcast( buffer, count, datatype, root, node->id )");
    return 0;
}

int vimbo_mpi_allreduce(void* sendbuf, void* recvbuf, int count, MPI_Datatype datatype, MPI_Op op,
                        vimbo_comm_t* node) {
    MPI_CHECK(MpiFailForm::AnyFailure, MPI_Allreduce(sendbuf, recvbuf, count, datatype, op, comm_of(node)),
              "MPI_Allreduce( sendbuf, recvbuf, count, sendtype, op, node->id )");
    return 0;
}

int vimbo_mpi_gather(void* sendbuf, int sendcnt, MPI_Datatype sendtype, void* recvbuf, int recvcnt,
                     MPI_Datatype recvtype, int root, vimbo_comm_t* node) {
    MPI_CHECK(MpiFailForm::AnyFailure,
              MPI_Gather(sendbuf, sendcnt, sendtype, recvbuf, recvcnt, recvtype, root, comm_of(node)),
              "MPI_Gather( sendbuf, sendcnt, sendtype, recvbuf, recvcnt, recvtype, root, node->id )");
    return 0;
}

int vimbo_mpi_gatherv(void* sendbuf, int sendcnt, MPI_Datatype sendtype, void* recvbuf, const int* recvcnt,
                      const int* displ, MPI_Datatype recvtype, int root, vimbo_comm_t* node) {
    MPI_CHECK(MpiFailForm::Assertion,
              MPI_Gatherv(sendbuf, sendcnt, sendtype, recvbuf, recvcnt, displ, recvtype, root, comm_of(node)),
              "MPI_Gatherv( sendbuf, sendcnt, sendtype, recvbuf, recvcnt, displ, recvtype, root, node->id ) "
              "== MPI_SUCCESS");
    return 0;
}

int vimbo_mpi_allgather(void* sendbuf, int sendcnt, MPI_Datatype sendtype, void* recvbuf, int recvcnt,
                        MPI_Datatype recvtype, vimbo_comm_t* node) {
    MPI_CHECK(MpiFailForm::AnyFailure,
              MPI_Allgather(sendbuf, sendcnt, sendtype, recvbuf, recvcnt, recvtype, comm_of(node)),
              "MPI_Allgather( sendbuf, sendcnt, sendtype, recvbuf, recvcnt, recvtype, node->id )");
    return 0;
}

int vimbo_mpi_allgatherv(void* sendbuf, int sendcnt, MPI_Datatype sendtype, void* recvbuf, const int* recvcnt,
                         const int* displs, MPI_Datatype recvtype, vimbo_comm_t* node) {
    MPI_CHECK(MpiFailForm::AnyFailure,
              MPI_Allgatherv(sendbuf, sendcnt, sendtype, recvbuf, recvcnt, displs, recvtype, comm_of(node)),
              "MPI_Allgatherv( sendbuf, sendcnt, sendtype, recvbuf, recvcnt, displs, recvtype, node->id )");
    return 0;
}

int vimbo_mpi_send(void* sendbuf, int sendcnt, MPI_Datatype sendtype, int dest, int tag, vimbo_comm_t* node) {
    MPI_CHECK(MpiFailForm::AnyFailure, MPI_Send(sendbuf, sendcnt, sendtype, dest, tag, comm_of(node)),
              "MPI_Send( sendbuf, sendcnt, sendtype, dest, tag, node->id )");
    return 0;
}

int vimbo_mpi_recv(void* recvbuf, int recvcnt, MPI_Datatype recvtype, int source, int tag, vimbo_comm_t* node) {
    MPI_CHECK(MpiFailForm::AnyFailure,
              MPI_Recv(recvbuf, recvcnt, recvtype, source, tag, comm_of(node), MPI_STATUS_IGNORE),
              "MPI_Recv( recvbuf, recvcnt, recvtype, source, tag, node->id, MPI_STATUS_IGNORE )");
    return 0;
}

int vimbo_mpi_sendrecv(void* sendbuf, int sendcnt, MPI_Datatype sendtype, int dest, int sendtag, void* recvbuf,
                       int recvcnt, MPI_Datatype recvtype, int source, int recvtag, vimbo_comm_t* node) {
    MPI_CHECK(MpiFailForm::Decoded,
              MPI_Sendrecv(sendbuf, sendcnt, sendtype, dest, sendtag, recvbuf, recvcnt, recvtype, source, recvtag,
                           comm_of(node), MPI_STATUS_IGNORE),
              "MPI_Sendrecv( sendbuf, sendcnt, sendtype, recv, sendtag, recvbuf, recvcnt, recvtype, source, "
              "recvtag, node->id, MPI_STATUS_IGNORE )");
    return 0;
}
}
