// Services of other components that the run heading, the dates and the timer
// printing use: the banner part of the options object, the rank and size of
// the current communicator and reductions over it, the thread count and the
// local date and time.
#pragma once
#include "message_bridge.h"
#include "mpi/vbmpi.h"
#include "process_services.h"
#include "supervis/supervisor.h"
