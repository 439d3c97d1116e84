// Provisional definitions of services built elsewhere (timers, error mode,
// run status word, alarm count, store marks); the real routines replace them.
#include "jeveux/jeveux.h"
#include "mpi/neighbour_services.h"

[[gnu::weak]] void uttcpu(std::string_view, std::string_view, std::string_view) {}
[[gnu::weak]] void uttrst(double& remaining) { remaining = 1.0e6; }
[[gnu::weak]] void onerrf(std::string_view, TextOut get, Int& lget) {
    fassign(get, "ABORT");
    lget = 5;
}
namespace {
Int pending_status_word = 0;
}
[[gnu::weak]] void ststat(Int flag) { pending_status_word = flag == 0 ? 0 : (pending_status_word | flag); }
[[gnu::weak]] bool gtstat(Int flag) {
    return flag == 0 ? pending_status_word == 0 : (pending_status_word & flag) == flag;
}
[[gnu::weak]] Int gtalrm() { return 0; }
[[gnu::weak]] FixedText<32> jexnum(std::string_view collection, Int) { return FixedText<32>(collection); }
[[gnu::weak]] void jeexin(std::string_view, Int& iret) { iret = 0; }
[[gnu::weak]] void jelira(std::string_view, std::string_view, Int& ival) { ival = 0; }
[[gnu::weak]] void jelira(std::string_view, std::string_view, TextOut cval) { fblank(cval); }
[[gnu::weak]] void jeveuoc(std::string_view, std::string_view, void*& pointer) { pointer = nullptr; }
[[gnu::weak]] void wkvectc(std::string_view, std::string_view, Int, void*& pointer) { pointer = nullptr; }
[[gnu::weak]] void jelibe(std::string_view) {}
[[gnu::weak]] void jedetr(std::string_view) {}
