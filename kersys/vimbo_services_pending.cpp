// Provisional definition of impers (start of a run), so that module vimbo
// links before it is merged; the real kernel routine replaces it.
#include "kernel_routines.h"

[[gnu::weak]] void impers() {}
