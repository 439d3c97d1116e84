// Provisional definitions of routines of other components that the
// supervisor and the start and end of a run call, so that they link before
// those components are merged: each does nothing or answers a neutral value.
// The real routines replace them.
#include "supervis/runtime_services.h"
#include "message_bridge.h"
#include "supervis/utmess.h"

// The real routine (element driver) replaces it.
[[gnu::weak]] void temess(std::string_view) {}
// The real routine (PETSc interface) replaces it.
[[gnu::weak]] void apetsc(std::string_view) {}
// The real routine (catalogue summary) replaces it: prints nothing.
[[gnu::weak]] void aidty2(Int) {}
