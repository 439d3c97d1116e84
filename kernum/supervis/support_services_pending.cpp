// Provisional definitions of the services of support_services.h; the real
// routines of the message bridge, the MPI layer, the supervisor and the
// process services replace them.
#include <ctime>

#include "supervis/support_services.h"

#if !__has_include("message_bridge.h")
[[gnu::weak]] void prhead(Int) {}
#endif
#if !__has_include("mpi/vbmpi.h")
[[gnu::weak]] void vbmpi_info(const VbmpiInfo& a) {
    if (a.rank) *a.rank = 0;
    if (a.size) *a.size = 1;
}
[[gnu::weak]] void vbmpi_comm_vect(std::string_view, std::string_view, const VbmpiValues&) {}
#endif
#if !__has_include("supervis/supervisor.h")
[[gnu::weak]] Int vbthread_getmax() { return 1; }
#endif
#if !__has_include("process_services.h")
[[gnu::weak]] void kloklo(Int* t) {
    const std::time_t now = std::time(nullptr);
    std::tm lt{};
    localtime_r(&now, &lt);
    t[0] = (lt.tm_wday + 6) % 7;
    t[1] = lt.tm_mday;
    t[2] = lt.tm_mon + 1;
    t[3] = lt.tm_year + 1900;
    t[4] = lt.tm_hour;
    t[5] = lt.tm_min;
    t[6] = lt.tm_sec;
    t[7] = lt.tm_yday + 1;
    t[8] = 0;
}
#endif
