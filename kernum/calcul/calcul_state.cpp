// The driver state of the process and the status queries of the supervisor.
#include "calcul/calcul_state.h"

#include "supervis/runtime_services.h"

namespace {
CalculState gState;
}  // namespace

CalculState& calcul_state() { return gState; }

Int calcul_status() { return gState.ca_iactif; }

// Called before every command, so that a command never starts with the
// status left by one that failed inside an element routine.
void calcul_init() { gState.ca_iactif = 0; }
