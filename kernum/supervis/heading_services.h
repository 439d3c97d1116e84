// Services of other components that the run heading and the dates use: the
// banner part of the options object, the rank and size of the current
// communicator, the thread count and the local date and time.
#pragma once
#include "vb/types.h"

#if __has_include("message_bridge.h")
#include "message_bridge.h"
#else
void prhead(Int part);
#endif

#if __has_include("mpi/vbmpi.h")
#include "mpi/vbmpi.h"
#else
#include <mpi.h>

#include <optional>
struct VbmpiInfo {
    std::optional<MPI_Fint> comm;
    Int* rank = nullptr;
    Int* size = nullptr;
};
void vbmpi_info(const VbmpiInfo& a);
#endif

#if __has_include("supervis/supervisor.h")
#include "supervis/supervisor.h"
#else
Int vbthread_getmax();
#endif

#if __has_include("process_services.h")
#include "process_services.h"
#else
// Local date and time: day of the week (0 Monday), day, month, year, hour,
// minute, second, day of the year, week number.
void kloklo(Int* t);
#endif
