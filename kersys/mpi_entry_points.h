// MPI entry points for kernel routines. Kernel routines hold communicator
// handles (4-byte MPI Fortran handles, the `id` of tree nodes), never node
// references. Operation and request handles are MPI's 4-byte handles as well.
// Counts, ranks and tags are 4-byte integers. Every member of the typed family
// runs one MPI operation on the handle given last; a failure prints the call
// and aborts the process, it never returns.
#pragma once
#include <mpi.h>

#include <string_view>

#include "vb/types.h"

// Tree access by handle. action "GET_WORLD" and "GET" store the root's or the
// current node's handle in comm; "SET" makes the node of comm current; "FREE"
// frees the node of comm (the current node is unchanged).
void vbmpi_comm(std::string_view action, MPI_Fint& comm);
// Collective over comm: splits its node into a child named after name.
void vbmpi_split_comm(MPI_Fint comm, Int4 color, Int4 key, std::string_view name, MPI_Fint& newcomm);
void vbmpi_info_wrap(MPI_Fint comm, Int4& rank, Int4& size);
// Barrier on the node of comm; 0 after the barrier.
Int4 vbmpi_barrier_wrap(MPI_Fint comm);

// Point to point. Suffixes: _r 8-byte reals, _c complex, _i 8-byte integers,
// _i4 4-byte integers.
void vbmpi_send_r(const double* buf, Int4 count, Int4 dest, Int4 tag, MPI_Fint mpicom);
void vbmpi_send_c(const Complex* buf, Int4 count, Int4 dest, Int4 tag, MPI_Fint mpicom);
void vbmpi_send_i(const Int* buf, Int4 count, Int4 dest, Int4 tag, MPI_Fint mpicom);
void vbmpi_send_i4(const Int4* buf, Int4 count, Int4 dest, Int4 tag, MPI_Fint mpicom);
void vbmpi_recv_r(double* buf, Int4 count, Int4 source, Int4 tag, MPI_Fint mpicom);
void vbmpi_recv_c(Complex* buf, Int4 count, Int4 source, Int4 tag, MPI_Fint mpicom);
void vbmpi_recv_i(Int* buf, Int4 count, Int4 source, Int4 tag, MPI_Fint mpicom);
void vbmpi_recv_i4(Int4* buf, Int4 count, Int4 source, Int4 tag, MPI_Fint mpicom);
void vbmpi_sendrecv_r(const double* buffer_send, Int4 count_send, Int4 recipient, Int4 tag_send, double* buffer_recv,
                      Int4 count_recv, Int4 sender, Int4 tag_recv, MPI_Fint mpicom);
void vbmpi_sendrecv_c(const Complex* buffer_send, Int4 count_send, Int4 recipient, Int4 tag_send,
                      Complex* buffer_recv, Int4 count_recv, Int4 sender, Int4 tag_recv, MPI_Fint mpicom);
void vbmpi_sendrecv_i(const Int* buffer_send, Int4 count_send, Int4 recipient, Int4 tag_send, Int* buffer_recv,
                      Int4 count_recv, Int4 sender, Int4 tag_recv, MPI_Fint mpicom);
void vbmpi_sendrecv_i4(const Int4* buffer_send, Int4 count_send, Int4 recipient, Int4 tag_send, Int4* buffer_recv,
                       Int4 count_recv, Int4 sender, Int4 tag_recv, MPI_Fint mpicom);

// Non-blocking transfers; request receives the request handle.
void vbmpi_isend_i(const Int* buf, Int4 count, Int4 dest, Int4 tag, MPI_Fint mpicom, MPI_Fint& request);
void vbmpi_isend_i4(const Int4* buf, Int4 count, Int4 dest, Int4 tag, MPI_Fint mpicom, MPI_Fint& request);
void vbmpi_irecv_i(Int* buf, Int4 count, Int4 source, Int4 tag, MPI_Fint mpicom, MPI_Fint& request);
void vbmpi_irecv_i4(Int4* buf, Int4 count, Int4 source, Int4 tag, MPI_Fint mpicom, MPI_Fint& request);
// Tests a request (flag 1 when complete). The test works on a copy of the
// handle: once a request has completed it must not be tested again.
void vbmpi_test(MPI_Fint request, Int4& flag);
void vbmpi_cancel(MPI_Fint request);
// Wall-clock time in seconds.
double vbmpi_wtime();

// Collectives over mpicom; op is an MPI operation handle (MPI_Op_c2f).
void vbmpi_reduce_r(const double* sendbuf, double* recvbuf, Int4 count, MPI_Fint op, Int4 root, MPI_Fint mpicom);
void vbmpi_reduce_c(const Complex* sendbuf, Complex* recvbuf, Int4 count, MPI_Fint op, Int4 root, MPI_Fint mpicom);
void vbmpi_reduce_i(const Int* sendbuf, Int* recvbuf, Int4 count, MPI_Fint op, Int4 root, MPI_Fint mpicom);
void vbmpi_reduce_i4(const Int4* sendbuf, Int4* recvbuf, Int4 count, MPI_Fint op, Int4 root, MPI_Fint mpicom);
void vbmpi_allreduce_r(const double* sendbuf, double* recvbuf, Int4 count, MPI_Fint op, MPI_Fint mpicom);
void vbmpi_allreduce_c(const Complex* sendbuf, Complex* recvbuf, Int4 count, MPI_Fint op, MPI_Fint mpicom);
void vbmpi_allreduce_i(const Int* sendbuf, Int* recvbuf, Int4 count, MPI_Fint op, MPI_Fint mpicom);
void vbmpi_allreduce_i4(const Int4* sendbuf, Int4* recvbuf, Int4 count, MPI_Fint op, MPI_Fint mpicom);
void vbmpi_bcast_r(double* buffer, Int4 count, Int4 root, MPI_Fint mpicom);
void vbmpi_bcast_c(Complex* buffer, Int4 count, Int4 root, MPI_Fint mpicom);
void vbmpi_bcast_i(Int* buffer, Int4 count, Int4 root, MPI_Fint mpicom);
void vbmpi_bcast_i4(Int4* buffer, Int4 count, Int4 root, MPI_Fint mpicom);
// count texts of 80 characters.
void vbmpi_bcast_char80(char* buffer, Int4 count, Int4 root, MPI_Fint mpicom);
void vbmpi_allgather_i(const Int* sendbuf, Int4 sendcnt, Int* recvbuf, Int4 recvcnt, MPI_Fint mpicom);
void vbmpi_allgather_r(const double* sendbuf, Int4 sendcnt, double* recvbuf, Int4 recvcnt, MPI_Fint mpicom);
// Counts are numbers of 8-character texts.
void vbmpi_allgather_char8(const char* sendbuf, Int4 sendcnt, char* recvbuf, Int4 recvcnt, MPI_Fint mpicom);
// recvcnt and displs: one entry per process, 0-based displacements in values.
void vbmpi_allgatherv_i(const Int* sendbuf, Int4 sendcnt, Int* recvbuf, const Int4* recvcnt, const Int4* displs,
                        MPI_Fint mpicom);
void vbmpi_allgatherv_r(const double* sendbuf, Int4 sendcnt, double* recvbuf, const Int4* recvcnt,
                        const Int4* displs, MPI_Fint mpicom);
// Counts and displacements in texts of 16 (80) characters.
void vbmpi_allgatherv_char16(const char* sendbuf, Int4 sendcnt, char* recvbuf, const Int4* recvcnt,
                             const Int4* displs, MPI_Fint mpicom);
void vbmpi_allgatherv_char80(const char* sendbuf, Int4 sendcnt, char* recvbuf, const Int4* recvcnt,
                             const Int4* displs, MPI_Fint mpicom);
void vbmpi_scan_r(const double* sendbuf, double* recvbuf, Int4 count, MPI_Fint op, MPI_Fint mpicom);
void vbmpi_scan_c(const Complex* sendbuf, Complex* recvbuf, Int4 count, MPI_Fint op, MPI_Fint mpicom);
void vbmpi_scan_i(const Int* sendbuf, Int* recvbuf, Int4 count, MPI_Fint op, MPI_Fint mpicom);
void vbmpi_scan_i4(const Int4* sendbuf, Int4* recvbuf, Int4 count, MPI_Fint op, MPI_Fint mpicom);
