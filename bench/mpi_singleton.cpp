// A bare MPI_Init / MPI_Finalize of a process started alone, with the MPI
// settings a run puts in place (default) or with none ("--plain"). Prints
// one line: wall seconds of MPI_Init and MPI_Finalize, and CPU seconds of the
// process over them. bench/empty_study.py runs it beside an empty study.
//
// Usage: bench_mpi_singleton [--plain]
#include <mpi.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>

#include "mpi_tree.h"

namespace {
double cpu_seconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + 1e-6 * double(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}
}  // namespace

int main(int argc, char** argv) {
    const bool plain = argc > 1 && std::strcmp(argv[1], "--plain") == 0;
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = cpu_seconds();
    if (!plain) vimbo_mpi_singleton_settings();
    MPI_Init(nullptr, nullptr);
    MPI_Finalize();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%.3f %.3f\n", wall, cpu_seconds() - c0);
    return 0;
}
