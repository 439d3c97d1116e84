// MPI entry points of the kernel: tree access by communicator handle, and the
// typed family that runs one MPI operation on one value type on a handle.
#include <string>
#include <vector>

#include "mpi_entry_points.h"
#include "mpi_tree.h"
#include "vb/text.h"

namespace {

// MPI datatype of each value type, and the name the call texts give it.
template <typename T>
struct MpiValue;
template <>
struct MpiValue<double> {
    static MPI_Datatype type() { return MPI_DOUBLE; }
    static constexpr const char* name = "MPI_DOUBLE_PRECISION";
};
template <>
struct MpiValue<Complex> {
    static MPI_Datatype type() { return MPI_C_DOUBLE_COMPLEX; }
    static constexpr const char* name = "MPI_DOUBLE_COMPLEX";
};
template <>
struct MpiValue<Int> {
    static MPI_Datatype type() { return MPI_INT64_T; }
    static constexpr const char* name = "MPI_INTEGER8";
};
template <>
struct MpiValue<Int4> {
    static MPI_Datatype type() { return MPI_INT32_T; }
    static constexpr const char* name = "MPI_INTEGER4";
};

// The call text: fmt with every "%s" replaced by the datatype's name.
std::string call_text(const char* fmt, const char* type_name) {
    std::string out;
    for (const char* p = fmt; *p; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            out += type_name;
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

// Takes the failure exit when rc is not MPI_SUCCESS; the call text is built
// only then.
void check(int rc, MpiFailForm form, int line, const char* fmt, const char* type_name = "") {
    if (rc != MPI_SUCCESS) vimbo_mpi_fail(__FILE__, line, form, rc, call_text(fmt, type_name).c_str());
}

MPI_Comm comm(MPI_Fint h) { return MPI_Comm_f2c(h); }

vimbo_comm_t* node_of(MPI_Fint h) { return get_node_by_id(h); }

template <typename T>
void send(const T* buf, Int4 count, Int4 dest, Int4 tag, MPI_Fint mpicom) {
    check(MPI_Send(buf, count, MpiValue<T>::type(), dest, tag, comm(mpicom)), MpiFailForm::AnyFailure, __LINE__,
          "MPI_Send( (void *)buf, *count, %s, *dest, *tag, mpicom )", MpiValue<T>::name);
}

template <typename T>
void recv(T* buf, Int4 count, Int4 source, Int4 tag, MPI_Fint mpicom) {
    check(MPI_Recv(buf, count, MpiValue<T>::type(), source, tag, comm(mpicom), MPI_STATUS_IGNORE),
          MpiFailForm::AnyFailure, __LINE__,
          "MPI_Recv( (void *)buf, *count, %s, *source, *tag, mpicom, MPI_STATUS_IGNORE )", MpiValue<T>::name);
}

template <typename T>
void sendrecv(const T* bs, Int4 cs, Int4 recipient, Int4 ts, T* br, Int4 cr, Int4 sender, Int4 tr, MPI_Fint mpicom) {
    const MPI_Datatype t = MpiValue<T>::type();
    check(MPI_Sendrecv(bs, cs, t, recipient, ts, br, cr, t, sender, tr, comm(mpicom), MPI_STATUS_IGNORE),
          MpiFailForm::Decoded, __LINE__,
          "MPI_Sendrecv( (void *)buffer_send, *count_send, %s, *recipient, *tag_send, (void *)buffer_recv, "
          "*count_recv, %s, *sender, *tag_recv, mpicom, MPI_STATUS_IGNORE )",
          MpiValue<T>::name);
}

template <typename T>
void isend(const T* buf, Int4 count, Int4 dest, Int4 tag, MPI_Fint mpicom, MPI_Fint& request) {
    MPI_Request mpireq = MPI_REQUEST_NULL;
    check(MPI_Isend(buf, count, MpiValue<T>::type(), dest, tag, comm(mpicom), &mpireq), MpiFailForm::AnyFailure,
          __LINE__, "MPI_Isend( (void *)buf, *count, %s, *dest, *tag, mpicom, &mpireq )", MpiValue<T>::name);
    request = MPI_Request_c2f(mpireq);
}

template <typename T>
void irecv(T* buf, Int4 count, Int4 source, Int4 tag, MPI_Fint mpicom, MPI_Fint& request) {
    MPI_Request mpireq = MPI_REQUEST_NULL;
    check(MPI_Irecv(buf, count, MpiValue<T>::type(), source, tag, comm(mpicom), &mpireq), MpiFailForm::AnyFailure,
          __LINE__, "MPI_Irecv( (void *)buf, *count, %s, *source, *tag, mpicom, &mpireq )", MpiValue<T>::name);
    request = MPI_Request_c2f(mpireq);
}

template <typename T>
void reduce(const T* sendbuf, T* recvbuf, Int4 count, MPI_Fint op, Int4 root, MPI_Fint mpicom) {
    check(MPI_Reduce(sendbuf, recvbuf, count, MpiValue<T>::type(), MPI_Op_f2c(op), root, comm(mpicom)),
          MpiFailForm::Decoded, __LINE__,
          "MPI_Reduce( (void *)sendbuf, (void *)recvbuf, *count, %s, mpiop, *root, mpicom )", MpiValue<T>::name);
}

template <typename T>
void allreduce(const T* sendbuf, T* recvbuf, Int4 count, MPI_Fint op, MPI_Fint mpicom) {
    check(MPI_Allreduce(sendbuf, recvbuf, count, MpiValue<T>::type(), MPI_Op_f2c(op), comm(mpicom)),
          MpiFailForm::AnyFailure, __LINE__,
          "MPI_Allreduce( (void *)sendbuf, (void *)recvbuf, *count, %s, mpiop, mpicom )", MpiValue<T>::name);
}

template <typename T>
void bcast(T* buffer, Int4 count, Int4 root, MPI_Fint mpicom) {
    check(MPI_Bcast(buffer, count, MpiValue<T>::type(), root, comm(mpicom)), MpiFailForm::AnyFailure, __LINE__,
          "MPI_Bcast( (void *)buffer, *count, %s, *root, mpicom )", MpiValue<T>::name);
}

template <typename T>
void allgather(const T* sendbuf, Int4 sendcnt, T* recvbuf, Int4 recvcnt, MPI_Fint mpicom) {
    const MPI_Datatype t = MpiValue<T>::type();
    check(MPI_Allgather(sendbuf, sendcnt, t, recvbuf, recvcnt, t, comm(mpicom)), MpiFailForm::AnyFailure, __LINE__,
          "MPI_Allgather( (void *)sendbuf, *sendcnt, %s, (void *)recvbuf, *recvcnt, %s, mpicom )",
          MpiValue<T>::name);
}

template <typename T>
void allgatherv(const T* sendbuf, Int4 sendcnt, T* recvbuf, const Int4* recvcnt, const Int4* displs,
                MPI_Fint mpicom) {
    const MPI_Datatype t = MpiValue<T>::type();
    check(MPI_Allgatherv(sendbuf, sendcnt, t, recvbuf, recvcnt, displs, t, comm(mpicom)), MpiFailForm::AnyFailure,
          __LINE__, "MPI_Allgatherv( (void *)sendbuf, *sendcnt, %s, (void *)recvbuf, recvcnt, displs, %s, mpicom )",
          MpiValue<T>::name);
}

template <typename T>
void scan(const T* sendbuf, T* recvbuf, Int4 count, MPI_Fint op, MPI_Fint mpicom) {
    check(MPI_Scan(sendbuf, recvbuf, count, MpiValue<T>::type(), MPI_Op_f2c(op), comm(mpicom)),
          MpiFailForm::Decoded, __LINE__,
          "MPI_Scan( (void *)sendbuf, (void *)recvbuf, *count, %s, mpiop, mpicom )", MpiValue<T>::name);
}

// Gather to all of texts of width w: counts and displacements in texts are
// scaled to characters in temporaries; the caller's arrays are not changed.
void allgatherv_text(int w, const char* sendbuf, Int4 sendcnt, char* recvbuf, const Int4* recvcnt,
                     const Int4* displs, MPI_Fint mpicom, const char* text) {
    int size = 0;
    check(MPI_Comm_size(comm(mpicom), &size), MpiFailForm::Decoded, __LINE__, "MPI_Comm_size( mpicom, &size )");
    std::vector<int> counts(static_cast<std::size_t>(size)), offsets(static_cast<std::size_t>(size));
    for (int k = 0; k < size; ++k) {
        counts[k] = recvcnt[k] * w;
        offsets[k] = displs[k] * w;
    }
    check(MPI_Allgatherv(sendbuf, sendcnt * w, MPI_CHAR, recvbuf, counts.data(), offsets.data(), MPI_CHAR,
                         comm(mpicom)),
          MpiFailForm::AnyFailure, __LINE__, text);
}
}  // namespace

void vbmpi_comm(std::string_view action, MPI_Fint& comm) {
    const std::string_view a = trim_right(action);
    if (a == "GET_WORLD") {
        comm = vimbo_get_comm_world()->id;
    } else if (a == "GET") {
        comm = vimbo_get_current_comm()->id;
    } else if (a == "SET") {
        vimbo_set_current_comm(node_of(comm));
    } else if (a == "FREE") {
        vimbo_free_comm(node_of(comm));
    } else {
        MPI_ASSERT_T(0, "0");
    }
}

void vbmpi_split_comm(MPI_Fint comm, Int4 color, Int4 key, std::string_view name, MPI_Fint& newcomm) {
    vimbo_comm_t* parent = node_of(comm);
    const std::string cname(trim_right(name));
    newcomm = vimbo_split_comm(parent, color, key, cname.c_str())->id;
}

void vbmpi_info_wrap(MPI_Fint comm, Int4& rank, Int4& size) {
    vimbo_comm_t* node = node_of(comm);
    int r = 0, s = 1;
    vimbo_get_mpi_info(node, &r, &s);
    rank = r;
    size = s;
}

Int4 vbmpi_barrier_wrap(MPI_Fint comm) { return vimbo_set_mpi_barrier(node_of(comm)); }

void vbmpi_send_r(const double* b, Int4 n, Int4 d, Int4 t, MPI_Fint c) { send(b, n, d, t, c); }
void vbmpi_send_c(const Complex* b, Int4 n, Int4 d, Int4 t, MPI_Fint c) { send(b, n, d, t, c); }
void vbmpi_send_i(const Int* b, Int4 n, Int4 d, Int4 t, MPI_Fint c) { send(b, n, d, t, c); }
void vbmpi_send_i4(const Int4* b, Int4 n, Int4 d, Int4 t, MPI_Fint c) { send(b, n, d, t, c); }

void vbmpi_recv_r(double* b, Int4 n, Int4 s, Int4 t, MPI_Fint c) { recv(b, n, s, t, c); }
void vbmpi_recv_c(Complex* b, Int4 n, Int4 s, Int4 t, MPI_Fint c) { recv(b, n, s, t, c); }
void vbmpi_recv_i(Int* b, Int4 n, Int4 s, Int4 t, MPI_Fint c) { recv(b, n, s, t, c); }
void vbmpi_recv_i4(Int4* b, Int4 n, Int4 s, Int4 t, MPI_Fint c) { recv(b, n, s, t, c); }

void vbmpi_sendrecv_r(const double* bs, Int4 cs, Int4 to, Int4 ts, double* br, Int4 cr, Int4 from, Int4 tr,
                      MPI_Fint c) {
    sendrecv(bs, cs, to, ts, br, cr, from, tr, c);
}
void vbmpi_sendrecv_c(const Complex* bs, Int4 cs, Int4 to, Int4 ts, Complex* br, Int4 cr, Int4 from, Int4 tr,
                      MPI_Fint c) {
    sendrecv(bs, cs, to, ts, br, cr, from, tr, c);
}
void vbmpi_sendrecv_i(const Int* bs, Int4 cs, Int4 to, Int4 ts, Int* br, Int4 cr, Int4 from, Int4 tr, MPI_Fint c) {
    sendrecv(bs, cs, to, ts, br, cr, from, tr, c);
}
void vbmpi_sendrecv_i4(const Int4* bs, Int4 cs, Int4 to, Int4 ts, Int4* br, Int4 cr, Int4 from, Int4 tr,
                       MPI_Fint c) {
    sendrecv(bs, cs, to, ts, br, cr, from, tr, c);
}

void vbmpi_isend_i(const Int* b, Int4 n, Int4 d, Int4 t, MPI_Fint c, MPI_Fint& r) { isend(b, n, d, t, c, r); }
void vbmpi_isend_i4(const Int4* b, Int4 n, Int4 d, Int4 t, MPI_Fint c, MPI_Fint& r) { isend(b, n, d, t, c, r); }
void vbmpi_irecv_i(Int* b, Int4 n, Int4 s, Int4 t, MPI_Fint c, MPI_Fint& r) { irecv(b, n, s, t, c, r); }
void vbmpi_irecv_i4(Int4* b, Int4 n, Int4 s, Int4 t, MPI_Fint c, MPI_Fint& r) { irecv(b, n, s, t, c, r); }

void vbmpi_test(MPI_Fint request, Int4& flag) {
    MPI_Request mpireq = MPI_Request_f2c(request);
    int iflag = 0;
    check(MPI_Test(&mpireq, &iflag, MPI_STATUS_IGNORE), MpiFailForm::Decoded, __LINE__,
          "MPI_Test( &mpireq, &iflag, MPI_STATUS_IGNORE )");
    flag = iflag ? 1 : 0;
}

void vbmpi_cancel(MPI_Fint request) {
    MPI_Request mpireq = MPI_Request_f2c(request);
    check(MPI_Cancel(&mpireq), MpiFailForm::Decoded, __LINE__, "MPI_Cancel( &mpireq )");
}

double vbmpi_wtime() { return MPI_Wtime(); }

void vbmpi_reduce_r(const double* s, double* r, Int4 n, MPI_Fint op, Int4 root, MPI_Fint c) { reduce(s, r, n, op, root, c); }
void vbmpi_reduce_c(const Complex* s, Complex* r, Int4 n, MPI_Fint op, Int4 root, MPI_Fint c) { reduce(s, r, n, op, root, c); }
void vbmpi_reduce_i(const Int* s, Int* r, Int4 n, MPI_Fint op, Int4 root, MPI_Fint c) { reduce(s, r, n, op, root, c); }
void vbmpi_reduce_i4(const Int4* s, Int4* r, Int4 n, MPI_Fint op, Int4 root, MPI_Fint c) { reduce(s, r, n, op, root, c); }

void vbmpi_allreduce_r(const double* s, double* r, Int4 n, MPI_Fint op, MPI_Fint c) { allreduce(s, r, n, op, c); }
void vbmpi_allreduce_c(const Complex* s, Complex* r, Int4 n, MPI_Fint op, MPI_Fint c) { allreduce(s, r, n, op, c); }
void vbmpi_allreduce_i(const Int* s, Int* r, Int4 n, MPI_Fint op, MPI_Fint c) { allreduce(s, r, n, op, c); }
void vbmpi_allreduce_i4(const Int4* s, Int4* r, Int4 n, MPI_Fint op, MPI_Fint c) { allreduce(s, r, n, op, c); }

void vbmpi_bcast_r(double* b, Int4 n, Int4 root, MPI_Fint c) { bcast(b, n, root, c); }
void vbmpi_bcast_c(Complex* b, Int4 n, Int4 root, MPI_Fint c) { bcast(b, n, root, c); }
void vbmpi_bcast_i(Int* b, Int4 n, Int4 root, MPI_Fint c) { bcast(b, n, root, c); }
void vbmpi_bcast_i4(Int4* b, Int4 n, Int4 root, MPI_Fint c) { bcast(b, n, root, c); }

void vbmpi_bcast_char80(char* buffer, Int4 count, Int4 root, MPI_Fint mpicom) {
    check(MPI_Bcast(buffer, count * 80, MPI_CHAR, root, comm(mpicom)), MpiFailForm::AnyFailure, __LINE__,
          "MPI_Bcast( (void *)buffer, ( *count ) * 80, MPI_CHAR, *root, mpicom )");
}

void vbmpi_allgather_i(const Int* s, Int4 sc, Int* r, Int4 rc, MPI_Fint c) { allgather(s, sc, r, rc, c); }
void vbmpi_allgather_r(const double* s, Int4 sc, double* r, Int4 rc, MPI_Fint c) { allgather(s, sc, r, rc, c); }

void vbmpi_allgather_char8(const char* sendbuf, Int4 sendcnt, char* recvbuf, Int4 recvcnt, MPI_Fint mpicom) {
    check(MPI_Allgather(sendbuf, sendcnt * 8, MPI_CHAR, recvbuf, recvcnt * 8, MPI_CHAR, comm(mpicom)),
          MpiFailForm::AnyFailure, __LINE__,
          "MPI_Allgather( (void *)sendbuf, ( *sendcnt ) * 8, MPI_CHAR, (void *)recvbuf, ( *recvcnt ) * 8, MPI_CHAR, "
          "mpicom )");
}

void vbmpi_allgatherv_i(const Int* s, Int4 sc, Int* r, const Int4* rc, const Int4* d, MPI_Fint c) {
    allgatherv(s, sc, r, rc, d, c);
}
void vbmpi_allgatherv_r(const double* s, Int4 sc, double* r, const Int4* rc, const Int4* d, MPI_Fint c) {
    allgatherv(s, sc, r, rc, d, c);
}

void vbmpi_allgatherv_char16(const char* s, Int4 sc, char* r, const Int4* rc, const Int4* d, MPI_Fint c) {
    allgatherv_text(16, s, sc, r, rc, d, c,
                    "MPI_Allgatherv( (void *)sendbuf, ( *sendcnt ) * 16, MPI_CHAR, (void *)recvbuf, recvcnt_k16, "
                    "displs_k16, MPI_CHAR, mpicom )");
}
void vbmpi_allgatherv_char80(const char* s, Int4 sc, char* r, const Int4* rc, const Int4* d, MPI_Fint c) {
    allgatherv_text(80, s, sc, r, rc, d, c,
                    "MPI_Allgatherv( (void *)sendbuf, ( *sendcnt ) * 80, MPI_CHAR, (void *)recvbuf, recvcnt_k80, "
                    "displs_k80, MPI_CHAR, mpicom )");
}

void vbmpi_scan_r(const double* s, double* r, Int4 n, MPI_Fint op, MPI_Fint c) { scan(s, r, n, op, c); }
void vbmpi_scan_c(const Complex* s, Complex* r, Int4 n, MPI_Fint op, MPI_Fint c) { scan(s, r, n, op, c); }
void vbmpi_scan_i(const Int* s, Int* r, Int4 n, MPI_Fint op, MPI_Fint c) { scan(s, r, n, op, c); }
void vbmpi_scan_i4(const Int4* s, Int4* r, Int4 n, MPI_Fint op, MPI_Fint c) { scan(s, r, n, op, c); }
