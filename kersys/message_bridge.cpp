// Message and alarm bridge: the system layer's way to end the run.
#include <Python.h>
#include <mpi.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "system_abort.h"

namespace {
int gErrFlg = 0;
}

extern "C" {

int get_sh_error_flag() { return gErrFlg; }

void PRE_myabort(const char* file, unsigned line, const char* text) {
    std::printf("%s %u : %s\n", file, line, text);
    std::fflush(stdout);
    if (PyErr_Occurred()) PyErr_Print();
    vbabrt(6);
}

void vbabrt(Int code) {
    gErrFlg = 1;
    std::printf("calling MPI_Abort with errorcode %d...\n", static_cast<int>(code));
    std::fflush(stdout);
    std::fflush(stderr);
    int initialized = 0, finalized = 0;
    MPI_Initialized(&initialized);
    MPI_Finalized(&finalized);
    if (initialized && !finalized) MPI_Abort(MPI_COMM_WORLD, static_cast<int>(code));
    _exit(static_cast<int>(code));
}
}
