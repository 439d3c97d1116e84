// The supervisor's road from the current command to its operator routine and
// back: the per-command frame (threads, memory limit, timers), the dispatch,
// and the checks made after the operator (user signal, time limit, marks).
#include "supervis/supervisor.h"

#include <omp.h>

#include "Supervis/Exceptions.h"
#include "jeveux/jeveux.h"
#include "supervis/runtime_services.h"
#include "supervis/utmess.h"

extern "C" void openblas_set_num_threads(int n);

namespace {
bool first = true;          // no command has had its frame yet
Int initmaxthreads = 1;     // option "numthreads", read once

// Runs the work of one command. An exception that the message service raised
// has already released the command (marks, work objects, result); any other
// one (a C++ exception of an operator, a Python error) is released here, back
// to the mark level the command started at, and then goes on to the caller.
template <typename Work>
void run_command(Work&& work) {
    Int level = 0;
    jevema(level);
    try {
        work();
    } catch (const AbstractErrorCpp& e) {
        if (!e.raisedByMessageService()) release_failed_command(level);
        throw;
    } catch (...) {
        release_failed_command(level);
        throw;
    }
}

void run_operator(Int nuoper);

}  // namespace

void expass(Int jxveri) {
    run_command([jxveri] {
        jemarq();
        Int number = 0;
        gcecdu(number);
        run_operator(number);
        if (jxveri == 1) ::jxveri();
        jedema();
    });
}

void execop() {
    Int number = 0;
    gcecdu(number);
    execop(number);
}

void execop(Int nuoper) {
    run_command([nuoper] { run_operator(nuoper); });
}

namespace {

void run_operator(Int nuoper) {
    if (nuoper < 1) {
        // Operator 0 runs without a frame.
        ASSERT_T(nuoper == 0, "nuoper .eq. 0");
        ex0000(0);
        return;
    }
    Int before = 0;
    jevema(before);
    superv_before();
    uttcpg("INIT", " ");
    // Message level of the command: reference 1, current 1, unit "MESSAGE".
    infmaj_ext(1);

    if (nuoper <= 199)
        ex0000(nuoper);
    else if (nuoper != 8888)
        utmess("E", "SUPERVIS_61", {.si = nuoper});

    // A user signal received while the operator ran.
    if (etausr() == 1) sigusr();
    double remaining = 0.0;
    uttrst(remaining);
    if (remaining < 0.0) utmess("Z", "SUPERVIS_63", {.sr = -remaining, .num_except = 6});
    Int after = 0;
    jevema(after);
    if (after != before) utmess("F", "SUPERVIS_3", {.sk = "JEMARQ/JEDEMA"});

    uttcpg("IMPR", "CUMU");
    superv_after();
}

}  // namespace

void superv_before() {
    int world = 0, current = 0;
    vbmpi_comm("GET_WORLD", world);
    vbmpi_comm("GET", current);
    ASSERT_T(world == current, "world == current");

    if (first) {
        first = false;
        Int iret = 0;
        gtopti("numthreads", initmaxthreads, iret);
    }
    vbthread_setnum(initmaxthreads, 1);

    // Memory limit of the store: raised to what the run was granted, less the
    // memory the process uses outside the store; never lowered here.
    const K8 names[6] = {"LIMIT_JV", "MEM_TOTA", "VMSIZE  ", "CMAX_JV ", "RLQ_MEM ", "COUR_JV "};
    double v[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    Int iret = 0;
    utgtme(6, names, v, iret);
    const double limit = v[0], total = v[1], vmsize = v[2], rlq = v[4], cour = v[5];
    if (vmsize > 0.0 && rlq > vmsize - cour) utptme("RLQ_MEM ", vmsize - cour, iret);
    const double available = total - rlq;
    if (available >= 0.0 && available > limit) {
        jermxd(available * 1024.0 * 1024.0, iret);
        if (iret == 0) {
            const K8 again[2] = {"RLQ_MEM ", "LIMIT_JV"};
            double w[2] = {0.0, 0.0};
            utgtme(2, again, w, iret);
            if (w[1] - limit > 0.1 * limit) utmess("I", "JEVEUX1_73", {.valr = {w[0], vmsize, w[1] - limit}});
        }
    }

    calcul_init();
    check_vimbo_allocate(0);
}

void superv_after(bool exception) {
    check_vimbo_allocate(exception ? 2 : 1);
    foint0();
    deletecachedobjects();
}

void cmd_ctxt_enter() { superv_before(); }

void cmd_ctxt_exit() { superv_after(); }

Int vbthread_getnum() { return omp_get_thread_num(); }

Int vbthread_getmax() { return omp_get_max_threads(); }

void vbthread_blasset(Int n) { openblas_set_num_threads(static_cast<int>(n)); }

void vbthread_setnum(Int n, Int blas) {
    // A count below one leaves the runtime's count as it is.
    if (n >= 1) omp_set_num_threads(static_cast<int>(n));
    if (blas == 1 && initmaxthreads >= 1) vbthread_blasset(initmaxthreads);
}
