// Routines of other components that the supervisor and the message service
// call: the store's end and checks, the keyword bridge, the run options, the
// signal flag, MPI policy, timers and memory statistics, the element driver,
// and the start and end of a run.
#pragma once
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"

// Store (beyond jeveux/jeveux.h).
void jefini(std::string_view cond);
void jxveri();
void check_vimbo_allocate(Int action);
void jermxd(double bytes, Int& iret);

// Keyword bridge: result name, concept type and command name of the current
// command (three blank fields without one); operator number of the current command.
void getres(TextOut result, TextOut type, TextOut command);
void gcecdu(Int& number);

// Run options and job attributes.
Int jdcget(std::string_view name);
void gtopti(std::string_view name, Int& value, Int& iret);

// User-signal flag.
extern "C" Int etausr();
extern "C" void clrusr();

// MPI: start, policy before an exception or an abort, communicator handles.
extern "C" void vimbo_mpi_init(int comm);
void vbmpi_warn(Int iexc);
extern "C" void vbmpi_comm(const char* action, int& comm);

// Run status word.
void ststat(Int flag);

// Memory statistics (megabytes) by 8-character names.
void utgtme(Int n, const K8* names, double* values, Int& iret);
void utptme(std::string_view name, double value, Int& iret);

// Command timers and remaining time of the run.
void uttcpg(std::string_view action, std::string_view kind);
void uttrst(double& remaining);

// Elementary-computation driver.
Int calcul_status();
void calcul_init();
void temess(std::string_view typ);

// Cache of interpolated functions.
void foint0();

// Clean-up of temporary and cached objects.
void deletetemporaryobjects();
void deletecachedobjects();

// Start and end of the kernel.
void ibmain();
void op9999(Int options);

// Floating-point traps of the system layer.
extern "C" void matfpe(Int value);

// Prints the catalogue of a base on a logical unit under a message.
void jeimpr(Int unit, std::string_view base, std::string_view message);

// Writes the text as one line on the logical unit named by the code.
void affich(std::string_view code, std::string_view text);
// Destroys every store object whose name begins with the name (blank type: any).
void detrsd(std::string_view type, std::string_view name);

// System layer: floating-point "invalid" trap (empty in this build) and the
// cached time limit of the run (forgotten, read again at its next use).
extern "C" void vimbo_fe_invalid(int value);
extern "C" void reset_tpmax();

// Information levels: sets the reference and current levels to `level`, the
// message unit to that of "MESSAGE".
void infmaj_ext(Int level);
