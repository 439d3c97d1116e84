// Error coordination between processes: a process that meets a fatal error
// goes back to the world communicator and, when the run is to end, aborts every
// process so that none waits forever in a collective exchange.
#include "mpi/neighbour_services.h"
#include "mpi/vbmpi.h"
#include "mpi_entry_points.h"
#include "mpi_tree.h"
#include "supervis/utmess.h"
#include "system_abort.h"
#include "vb/text.h"

namespace {
constexpr Int4 kTagStatus = 123111;
constexpr Int4 kTagReply = 123222;
constexpr Int4 kTagAlarms = 123333;
constexpr Int kFlagStopped = 8;
constexpr Int kFlagNoStop = 32;

// Polls the request until it completes; returns false after timeout seconds.
bool wait_for(MPI_Fint request, double timeout) {
    const double start = vbmpi_wtime();
    Int4 flag = 0;
    while (true) {
        vbmpi_test(request, flag);
        if (flag == 1) return true;
        if (vbmpi_wtime() - start > timeout) return false;
    }
}

void timed_out(std::string_view call) {
    utmess("E+", "APPELMPI_96", {.si = 0});
    utmess("E", "APPELMPI_83", {.sk = call});
    vbmpi_stop(1);
}
}  // namespace

void vbmpi_check(Int& iret) { iret = 0; }

void vbmpi_warn(Int iexc) {
    // Before MPI is started (a kernel used without a run, as in unit tests)
    // there is one process and no communicator tree: nothing to coordinate.
    int started = 0;
    MPI_Initialized(&started);
    if (!started || vimbo_get_comm_world() == nullptr) return;
    MPI_Fint mpicow = 0, mpicou = 0;
    vbmpi_comm("GET_WORLD", mpicow);
    vbmpi_comm("GET", mpicou);
    if (mpicow != mpicou) {
        vbmpi_comm("FREE", mpicou);
        vbmpi_comm("SET", mpicow);
    }
    Int4 rank = 0, nbproc = 1;
    vbmpi_info_wrap(mpicow, rank, nbproc);
    if (nbproc > 1 && iexc == 0) vbabrt(6);
}

void vbmpi_stop(Int mode) {
    ststat(kFlagStopped);
    if (mode == 1) {
        utmess("D", "APPELMPI_99");
        vbabrt(6);
    } else if (mode == 2) {
        if (gtstat(kFlagNoStop)) return;
        K16 errmode;
        Int lmode = 0;
        onerrf(" ", errmode, lmode);
        if (feq(errmode.view(), "ABORT")) {
            utmess("D", "APPELMPI_99");
            vbabrt(6);
        }
        utmess("M", "APPELMPI_95");
    } else {
        ASSERT(mode == 1 || mode == 2);
    }
}

void vbmpi_status(Int istat, Int& reply) {
    MPI_Fint mpicou = 0;
    vbmpi_comm("GET", mpicou);
    Int4 rank = 0, nbproc = 1;
    vbmpi_info_wrap(mpicou, rank, nbproc);
    ASSERT(rank != 0);
    ASSERT(istat == 0 || istat == 1);

    double remaining = 0.;
    uttrst(remaining);
    const double timeout = 0.2 * remaining;

    const Int4 status = static_cast<Int4>(istat);
    MPI_Fint request = 0;
    vbmpi_isend_i4(&status, 1, 0, kTagStatus, mpicou, request);
    if (!wait_for(request, timeout)) {
        timed_out("MPI_ISEND");
        return;
    }

    Int4 answer = 1;
    vbmpi_irecv_i4(&answer, 1, 0, kTagReply, mpicou, request);
    if (!wait_for(request, 1.2 * timeout)) {
        timed_out("MPI_IRECV");
        return;
    }
    reply = answer;
}

void vbmpi_checkalarm() {
    MPI_Fint mpicow = 0, mpicou = 0;
    vbmpi_comm("GET_WORLD", mpicow);
    vbmpi_comm("GET", mpicou);
    ASSERT_T(mpicow == mpicou, "mpicow == mpicou");
    Int4 rank = 0, nbproc = 1;
    vbmpi_info_wrap(mpicow, rank, nbproc);

    if (!gtstat(0)) {
        if (rank == 0) utmess("I", "CATAMESS_88");
        return;
    }
    if (rank > 0) {
        const Int4 nalarm = static_cast<Int4>(gtalrm());
        vbmpi_send_i4(&nalarm, 1, 0, kTagAlarms, mpicow);
        return;
    }
    bool reported = false;
    for (Int4 k = 1; k < nbproc; ++k) {
        Int4 nalarm = 0;
        vbmpi_recv_i4(&nalarm, 1, k, kTagAlarms, mpicow);
        if (nalarm != 0) {
            utmess("A+", nalarm == 1 ? "APPELMPI_1" : "APPELMPI_2", {.vali = {k, nalarm}});
            reported = true;
        }
    }
    if (reported) utmess("A", "VIDE_1");
}
