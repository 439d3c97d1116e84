// Provisional definitions of the routines of other components that the
// supervisor calls, so that it links before they are merged: each does
// nothing or answers a neutral value. The real routines replace them.
#include "supervis/runtime_services.h"

// The real routine (MPI policy) replaces it.
[[gnu::weak]] void vbmpi_warn(Int) {}
// The real routine (communicator tree) replaces it: one communicator, the world.
extern "C" [[gnu::weak]] void vbmpi_comm(const char*, int& comm) { comm = 0; }
// The real routine (MPI start) replaces it.
extern "C" [[gnu::weak]] void vimbo_mpi_init(int) {}
// The real routine (kernel start-up) replaces it.
// The real routine (end of run) replaces it.
[[gnu::weak]] void op9999(Int) {}
// The real routine (run status word) replaces it.
[[gnu::weak]] void ststat(Int) {}
// The real routine (memory statistics) replaces it: nothing known.
[[gnu::weak]] void utgtme(Int n, const K8*, double*, Int& iret) { iret = -n; }
// The real routine (memory statistics) replaces it.
[[gnu::weak]] void utptme(std::string_view, double, Int& iret) { iret = 1; }
// The real routine (timers) replaces it.
[[gnu::weak]] void uttcpg(std::string_view, std::string_view) {}
// The real routine (time limit) replaces it: time is never exhausted.
[[gnu::weak]] void uttrst(double& remaining) { remaining = 1.0e30; }
// The real routine (element driver) replaces it: no element routine runs.
[[gnu::weak]] Int calcul_status() { return 0; }
// The real routine (element driver) replaces it.
[[gnu::weak]] void calcul_init() {}
// The real routine (element driver) replaces it.
[[gnu::weak]] void temess(std::string_view) {}
// The real routine (function cache) replaces it.
[[gnu::weak]] void foint0() {}
// The real routine (temporary objects) replaces it.
[[gnu::weak]] void deletetemporaryobjects() {}
// The real routine (cached objects) replaces it.
[[gnu::weak]] void deletecachedobjects() {}
// The real routine (floating-point traps) replaces it.
extern "C" [[gnu::weak]] void matfpe(Int) {}
// The real routine (logical units) replaces it.
[[gnu::weak]] void affich(std::string_view, std::string_view) {}
// The real routine (generic destruction) replaces it.
[[gnu::weak]] void detrsd(std::string_view, std::string_view) {}
// The real routines (system layer) replace them.
extern "C" [[gnu::weak]] void vimbo_fe_invalid(int) {}
extern "C" [[gnu::weak]] void reset_tpmax() {}
// The real routine (information levels) replaces it.
[[gnu::weak]] void infmaj_ext(Int) {}
