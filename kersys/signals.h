// Signals of the run: the CPU-time limit and floating-point exceptions end
// the process; the first user signal raises a flag that the supervisor and
// long time loops test at points where the run can stop cleanly.
#pragma once
#include "vb/types.h"

extern "C" {
// Installs the three handlers (SIGXCPU, SIGFPE, SIGUSR1).
void inisig();
// CPU-time limit: reports SUPERVIS_38 and ends the process with the signal's number.
void hancpu(int sig);
// Floating-point exception: reports DVP_2 and ends the process with the signal's number.
void hanfpe(int sig);
// First user signal: sets the user-signal flag.
void stpusr1(int sig);
// The user-signal flag (1 set, 0 clear). The first test after a signal
// also issues the information message SUPERVIS_96.
Int etausr();
// Clears the user-signal flag.
void clrusr();
// Floating-point trap switches around calls into external libraries: traps
// are never switched on this platform, both return at once.
void matfpe(Int value);
void vimbo_fe_invalid(int value);
}
