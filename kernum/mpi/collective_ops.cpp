// Kernel MPI operations on the current communicator: reductions, broadcasts,
// point-to-point transfers, logical "and"/"or", barrier, rank and size.
#include <array>
#include <type_traits>
#include <vector>

#include "jeveux/jeveux.h"
#include "mpi/neighbour_services.h"
#include "mpi/vbmpi.h"
#include "mpi_entry_points.h"
#include "supervis/utmess.h"
#include "vb/text.h"

namespace {

constexpr Int kLocalBuffer = 1000;
constexpr std::string_view kWorkVector = "&&VBMPI_COMM_VECT.TRAV";

MPI_Fint current_comm() {
    MPI_Fint c = 0;
    vbmpi_comm("GET", c);
    return c;
}

// Opens a mark, reads the current communicator and this process's rank;
// returns the number of processes.
Int4 open_on_current(MPI_Fint& comm, Int4& rank) {
    jemarq();
    comm = current_comm();
    Int4 nbproc = 1;
    rank = 0;
    vbmpi_info_wrap(comm, rank, nbproc);
    return nbproc;
}

// The same for an exchange: on a single process there is nothing to
// exchange, the mark is closed again and the answer is false.
bool open_exchange(MPI_Fint& comm, Int4& rank) {
    if (open_on_current(comm, rank) != 1) return true;
    jedema();
    return false;
}

// Opens a mark as open_on_current, starting the timer of the MPI exchanges.
Int4 begin_timed(MPI_Fint& comm) {
    Int4 rank = 0;
    const Int4 nbproc = open_on_current(comm, rank);
    uttcpu("CPU.CMPI.1", "DEBUT", " ");
    return nbproc;
}

void end_timed() {
    uttcpu("CPU.CMPI.1", "FIN", " ");
    jedema();
}

// Typed entry point for each value type.
void bcast_t(double* b, Int4 n, Int4 root, MPI_Fint c) { vbmpi_bcast_r(b, n, root, c); }
void bcast_t(Complex* b, Int4 n, Int4 root, MPI_Fint c) { vbmpi_bcast_c(b, n, root, c); }
void bcast_t(Int* b, Int4 n, Int4 root, MPI_Fint c) { vbmpi_bcast_i(b, n, root, c); }
void bcast_t(Int4* b, Int4 n, Int4 root, MPI_Fint c) { vbmpi_bcast_i4(b, n, root, c); }
void reduce_t(const double* s, double* r, Int4 n, MPI_Fint op, MPI_Fint c) { vbmpi_reduce_r(s, r, n, op, 0, c); }
void reduce_t(const Complex* s, Complex* r, Int4 n, MPI_Fint op, MPI_Fint c) { vbmpi_reduce_c(s, r, n, op, 0, c); }
void reduce_t(const Int* s, Int* r, Int4 n, MPI_Fint op, MPI_Fint c) { vbmpi_reduce_i(s, r, n, op, 0, c); }
void reduce_t(const Int4* s, Int4* r, Int4 n, MPI_Fint op, MPI_Fint c) { vbmpi_reduce_i4(s, r, n, op, 0, c); }
void allreduce_t(const double* s, double* r, Int4 n, MPI_Fint op, MPI_Fint c) { vbmpi_allreduce_r(s, r, n, op, c); }
void allreduce_t(const Complex* s, Complex* r, Int4 n, MPI_Fint op, MPI_Fint c) { vbmpi_allreduce_c(s, r, n, op, c); }
void allreduce_t(const Int* s, Int* r, Int4 n, MPI_Fint op, MPI_Fint c) { vbmpi_allreduce_i(s, r, n, op, c); }
void allreduce_t(const Int4* s, Int4* r, Int4 n, MPI_Fint op, MPI_Fint c) { vbmpi_allreduce_i4(s, r, n, op, c); }

// Store type letter of each value type.
template <typename T>
constexpr char type_letter() {
    if constexpr (std::is_same_v<T, double>) return 'R';
    if constexpr (std::is_same_v<T, Complex>) return 'C';
    if constexpr (std::is_same_v<T, Int>) return 'I';
    return 'S';
}

// One collective operation on count values of type T: either the vector vec
// or the scalar scal (exactly one is given).
template <typename T>
void combine(std::string_view op, MPI_Fint mpiop, Int count, T* vec, T* scal, const std::optional<Int>& bcrank,
             Int4 rank, MPI_Fint comm) {
    const auto n = static_cast<Int4>(count);
    if (op == "BCAST") {
        ASSERT(bcrank.has_value());
        const auto root = static_cast<Int4>(*bcrank);
        if (vec) {
            bcast_t(vec, n, root, comm);
        } else {
            T x = *scal;
            bcast_t(&x, 1, root, comm);
            *scal = x;
        }
        return;
    }
    if (scal) {
        const T x = *scal;
        T result{};
        if (op == "REDUCE") {
            reduce_t(&x, &result, 1, mpiop, comm);
            if (rank == 0) *scal = result;
        } else {
            ASSERT(op.substr(0, 4) == "MPI_");
            allreduce_t(&x, &result, 1, mpiop, comm);
            *scal = result;
        }
        return;
    }
    // The send buffer: a fixed local buffer for short vectors, a volatile
    // work vector of the store for longer ones.
    std::array<T, kLocalBuffer> local;
    T* sendbuf = local.data();
    const bool work = count > kLocalBuffer;
    if (work) {
        const char key[] = {'V', ' ', 'V', ' ', type_letter<T>()};
        void* p = nullptr;
        wkvectc(kWorkVector, std::string_view(key, sizeof key), count, p);
        sendbuf = static_cast<T*>(p);
    }
    std::copy(vec, vec + count, sendbuf);
    if (op == "REDUCE") {
        reduce_t(sendbuf, vec, n, mpiop, comm);
    } else {
        ASSERT(op.substr(0, 4) == "MPI_");
        allreduce_t(sendbuf, vec, n, mpiop, comm);
    }
    if (work) jedetr(kWorkVector);
}

// vbmpi_comm_vect on n values of type typsca at p (broadcasts from rank 0).
void comm_values(std::string_view op, char typsca, Int n, void* p) {
    switch (typsca) {
        case 'R': vbmpi_comm_vect(op, "R", {.nbval = n, .bcrank = 0, .vr = static_cast<double*>(p)}); break;
        case 'C': vbmpi_comm_vect(op, "C", {.nbval = n, .bcrank = 0, .vc = static_cast<Complex*>(p)}); break;
        case 'I': vbmpi_comm_vect(op, "I", {.nbval = n, .bcrank = 0, .vi = static_cast<Int*>(p)}); break;
        case 'S': vbmpi_comm_vect(op, "S", {.nbval = n, .bcrank = 0, .vi4 = static_cast<Int4*>(p)}); break;
        default: ASSERT(false);
    }
}
// Receives n values into vec, or one value into the scalar scal through a
// temporary set to zero.
template <typename T>
void receive(T* scal, T* vec, Int4 n, Int4 source, Int4 tag, MPI_Fint comm,
             void (*recv)(T*, Int4, Int4, Int4, MPI_Fint)) {
    if (scal) {
        T x{};
        recv(&x, 1, source, tag, comm);
        *scal = x;
    } else {
        recv(vec, n, source, tag, comm);
    }
}
}  // namespace

void vbmpi_comm_vect(std::string_view op, std::string_view type, const VbmpiValues& v) {
    MPI_Fint mpicou = 0;
    const Int4 nbpro4 = begin_timed(mpicou);
    if (nbpro4 > 1) {
        const char typsca = type.empty() ? ' ' : type[0];
        ASSERT(typsca == 'R' || typsca == 'C' || typsca == 'I' || typsca == 'S');
        if (typsca == 'I') ASSERT(v.sci || v.vi);
        if (typsca == 'S') ASSERT(v.sci4 || v.vi4);
        if (typsca == 'R') ASSERT(v.scr || v.vr);
        if (typsca == 'C') ASSERT(v.scc || v.vc);
        if (v.sci) {
            vbmpi_comm_mvect(op, type, {.bcrank = v.bcrank, .sci = v.sci});
        } else if (v.sci4) {
            vbmpi_comm_mvect(op, type, {.bcrank = v.bcrank, .sci4 = v.sci4});
        } else if (v.scr) {
            vbmpi_comm_mvect(op, type, {.bcrank = v.bcrank, .scr = v.scr});
        } else if (v.scc) {
            vbmpi_comm_mvect(op, type, {.bcrank = v.bcrank, .scc = v.scc});
        } else if (v.vi) {
            vbmpi_comm_mvect(op, type, {.nbval = v.nbval, .bcrank = v.bcrank, .vi = v.vi});
        } else if (v.vi4) {
            vbmpi_comm_mvect(op, type, {.nbval = v.nbval, .bcrank = v.bcrank, .vi4 = v.vi4});
        } else if (v.vr) {
            vbmpi_comm_mvect(op, type, {.nbval = v.nbval, .bcrank = v.bcrank, .vr = v.vr});
        } else if (v.vc) {
            vbmpi_comm_mvect(op, type, {.nbval = v.nbval, .bcrank = v.bcrank, .vc = v.vc});
        } else {
            ASSERT(false);
        }
    }
    end_timed();
}

void vbmpi_comm_mvect(std::string_view op, std::string_view type, const VbmpiValues& v) {
    MPI_Fint mpicou = 0;
    Int4 rank = 0;
    if (!open_exchange(mpicou, rank)) return;
    const bool scal = v.sci || v.sci4 || v.scr || v.scc;
    Int count = 1;
    if (!scal) {
        ASSERT(v.nbval.has_value());
        count = *v.nbval;
    }
    ASSERT(count > 0);

    const std::string_view kop = trim_right(op);
    const char typsca = type.empty() ? ' ' : type[0];
    MPI_Op lop = MPI_SUM;
    if (kop == "MPI_MAX") {
        ASSERT(typsca != 'C');
        lop = MPI_MAX;
    } else if (kop == "MPI_MIN") {
        ASSERT(typsca != 'C');
        lop = MPI_MIN;
    }
    const MPI_Fint mpiop = MPI_Op_c2f(lop);

    switch (typsca) {
        case 'R': combine<double>(kop, mpiop, count, v.vr, v.scr, v.bcrank, rank, mpicou); break;
        case 'C': combine<Complex>(kop, mpiop, count, v.vc, v.scc, v.bcrank, rank, mpicou); break;
        case 'I': combine<Int>(kop, mpiop, count, v.vi, v.sci, v.bcrank, rank, mpicou); break;
        case 'S': combine<Int4>(kop, mpiop, count, v.vi4, v.sci4, v.bcrank, rank, mpicou); break;
        default: ASSERT(false);
    }
    jedema();
}

void vbmpi_comm_jev(std::string_view op, std::string_view name) {
    MPI_Fint mpicou = 0;
    Int4 rank = 0;
    if (!open_exchange(mpicou, rank)) return;
    K8 xous, typsca, stock;
    jelira(name, "XOUS", xous);
    const std::string_view kind = xous.trimmed();
    ASSERT(kind == "S" || kind == "X");
    jelira(name, "TYPE", typsca);
    if (kind == "X") jelira(name, "STOCKAGE", stock);

    void* p = nullptr;
    Int n = 0;
    if (kind == "S" || stock.trimmed() == "CONTIG") {
        jeveuoc(name, "E", p);
        jelira(name, kind == "S" ? "LONMAX" : "LONT", n);
        comm_values(op, typsca[0], n, p);
    } else {
        Int nmaxoc = 0;
        jelira(name, "NMAXOC", nmaxoc);
        for (Int k = 1; k <= nmaxoc; ++k) {
            const FixedText<32> member = jexnum(name, k);
            Int iret = 0;
            jeexin(member, iret);
            if (iret == 0) continue;
            jeveuoc(member, "E", p);
            jelira(member, "LONMAX", n);
            comm_values(op, typsca[0], n, p);
            jelibe(member);
        }
    }
    jedema();
}

void vbmpi_comm_point(std::string_view op, std::string_view type, Int partner, Int tag, const VbmpiValues& v) {
    MPI_Fint mpicou = 0;
    const Int4 nbpro4 = begin_timed(mpicou);
    if (nbpro4 > 1) {
        const bool scal = v.sci || v.sci4 || v.scr;
        Int count = 1;
        if (!scal) {
            ASSERT(v.nbval.has_value());
            count = *v.nbval;
        }
        const std::string_view ktyp = trim_right(type);
        const std::string_view kop = trim_right(op);
        ASSERT(ktyp == "I" || ktyp == "I4" || ktyp == "R");
        if (ktyp == "I") ASSERT(v.sci || v.vi);
        if (ktyp == "I4") ASSERT(v.sci4 || v.vi4);
        if (ktyp == "R") ASSERT(v.scr || v.vr);
        const auto n = static_cast<Int4>(count);
        const auto dest = static_cast<Int4>(partner);
        const auto tg = static_cast<Int4>(tag);
        if (kop == "MPI_SEND") {
            if (ktyp == "I") vbmpi_send_i(v.sci ? v.sci : v.vi, n, dest, tg, mpicou);
            if (ktyp == "I4") vbmpi_send_i4(v.sci4 ? v.sci4 : v.vi4, n, dest, tg, mpicou);
            if (ktyp == "R") vbmpi_send_r(v.scr ? v.scr : v.vr, n, dest, tg, mpicou);
        } else if (kop == "MPI_RECV") {
            if (ktyp == "I") receive(v.sci, v.vi, n, dest, tg, mpicou, vbmpi_recv_i);
            if (ktyp == "I4") receive(v.sci4, v.vi4, n, dest, tg, mpicou, vbmpi_recv_i4);
            if (ktyp == "R") receive(v.scr, v.vr, n, dest, tg, mpicou, vbmpi_recv_r);
        } else {
            ASSERT(false);
        }
    }
    end_timed();
}

void vbmpi_comm_logical(std::string_view op, const VbmpiLogicals& v) {
    const std::string_view kop = trim_right(op);
    std::string_view lop;
    if (kop == "MPI_LAND") {
        lop = "MPI_MIN";
    } else if (kop == "MPI_LOR") {
        lop = "MPI_MAX";
    } else {
        ASSERT(false);
    }
    if (v.scl) {
        Int4 x = *v.scl ? 1 : 0;
        vbmpi_comm_vect(lop, "S", {.sci4 = &x});
        *v.scl = x != 0;
        return;
    }
    ASSERT(v.vl != nullptr);
    ASSERT(v.nbval.has_value());
    const Int n = *v.nbval;
    std::vector<Int4> values(static_cast<std::size_t>(n));
    for (Int i = 0; i < n; ++i) values[i] = v.vl[i] ? 1 : 0;
    vbmpi_comm_vect(lop, "S", {.nbval = n, .vi4 = values.data()});
    for (Int i = 0; i < n; ++i) v.vl[i] = values[i] != 0;
}

bool vbmpi_all(bool a, bool b) {
    Int x = a != b ? 1 : 0;
    vbmpi_comm_vect("MPI_MAX", "I", {.sci = &x});
    return x == 0;
}

bool vbmpi_any(bool a, bool b) {
    Int x = a == b ? 1 : 0;
    vbmpi_comm_vect("MPI_SUM", "I", {.sci = &x});
    return x > 0;
}

void vbmpi_barrier(const VbmpiComm& c) {
    const MPI_Fint mpicou = c.comm ? *c.comm : current_comm();
    vbmpi_barrier_wrap(mpicou);
}

void vbmpi_info(const VbmpiInfo& a) {
    const MPI_Fint mpicou = a.comm ? *a.comm : current_comm();
    Int4 rank = 0, size = 1;
    vbmpi_info_wrap(mpicou, rank, size);
    if (a.rank) *a.rank = rank;
    if (a.size) *a.size = size;
}
