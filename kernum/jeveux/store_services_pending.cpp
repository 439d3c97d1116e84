// Provisional definitions of services of other components used by the
// store's start-up, end and unloading; the real routines replace them.
#include <ctime>

#include "jeveux/store_services.h"

extern "C" void register_sh_jeveux_status(int status);

[[gnu::weak]] void uttcpu(std::string_view, std::string_view, std::string_view) {}
[[gnu::weak]] bool is_enabled(Int, Int) { return false; }
[[gnu::weak]] void vbmpi_info(Int& rank, Int& size) {
    rank = 0;
    size = 1;
}
[[gnu::weak]] Int iunifi(std::string_view) { return 6; }
[[gnu::weak]] std::FILE* ulfile(Int) { return stdout; }
[[gnu::weak]] void ulclos() {}
[[gnu::weak]] void enlird(TextOut date) {
    const std::time_t now = std::time(nullptr);
    std::tm lt{};
    localtime_r(&now, &lt);
    char buf[32];
    std::strftime(buf, sizeof buf, "%a %d %b %Y %H:%M:%S", &lt);
    fassign(date, buf);
}
[[gnu::weak]] void xfini() { register_sh_jeveux_status(0); }
