// Services of other components that the run heading, the dates and the timer
// printing use: the banner part of the options object, the rank and size of
// the current communicator and reductions over it, the thread count and the
// local date and time.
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
#include <string_view>
struct VbmpiInfo {
    std::optional<MPI_Fint> comm;
    Int* rank = nullptr;
    Int* size = nullptr;
};
void vbmpi_info(const VbmpiInfo& a);
struct VbmpiValues {
    std::optional<Int> nbval;
    std::optional<Int> bcrank;
    Int* vi = nullptr;
    Int4* vi4 = nullptr;
    double* vr = nullptr;
    Complex* vc = nullptr;
    Int* sci = nullptr;
    Int4* sci4 = nullptr;
    double* scr = nullptr;
    Complex* scc = nullptr;
};
void vbmpi_comm_vect(std::string_view op, std::string_view type, const VbmpiValues& v = {});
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
