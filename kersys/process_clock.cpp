#include "process_clock.h"

#include <sys/time.h>
#include <sys/times.h>
#include <unistd.h>

#include "run_options.h"

namespace {
// Wall-clock origin of the elapsed time; negative until taken.
double gElapsedOrigin = -1.0;
}  // namespace

void uttcsm(double* t) {
    struct tms cpu {};
    ::times(&cpu);
    const double ticks = static_cast<double>(::sysconf(_SC_CLK_TCK));
    t[0] = static_cast<double>(cpu.tms_utime) / ticks;
    t[1] = static_cast<double>(cpu.tms_stime) / ticks;
    struct timeval now {};
    ::gettimeofday(&now, nullptr);
    const double wall = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_usec) / 1000000.0;
    if (gElapsedOrigin < 0.0) gElapsedOrigin = wall;
    t[2] = wall - gElapsedOrigin;
}

void uttrst(double& remaining) {
    double t[3];
    uttcsm(t);
    remaining = get_tpmax() - t[2];
}
