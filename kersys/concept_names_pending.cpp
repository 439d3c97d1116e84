// Provisional definition until the store's unique-name routine is linked; the
// real gcncon replaces it.
#include "kernel_routines.h"
#include "system_abort.h"

[[gnu::weak]] void gcncon(std::string_view, TextOut) { MYABORT("gcncon is not available in this build"); }
