// Services of other kernel components and of the system layer that the MPI
// operations call: CPU timers, the remaining time, the error mode, the run
// status word, the alarm count of the message log and the store.
#pragma once
#include "jeveux/jeveux.h"
#include "message_bridge.h"
#include "process_clock.h"
#include "supervis/timers.h"
#include "supervis/utmess.h"
#include "utilitai/memory_figures.h"
