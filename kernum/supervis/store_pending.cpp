// Provisional store routines so that the supervisor links and runs before the
// store is merged: a plain mark counter and no-op clean-ups. The real routines
// of kernum/jeveux replace every definition of this file.
#include <string_view>

#include "jeveux/jeveux.h"
#include "supervis/runtime_services.h"
#include "system_abort.h"

#include "message_bridge.h"

namespace {
Int gPendingMarks = 0;
}

// The real routine replaces it.
[[gnu::weak]] void jemarq() { ++gPendingMarks; }
// The real routine replaces it.
[[gnu::weak]] void jedema() {
    if (gPendingMarks > 0) --gPendingMarks;
}
// The real routine replaces it.
[[gnu::weak]] void jevema(Int& level) { level = gPendingMarks; }
// The real routine replaces it.
[[gnu::weak]] void jedetc(std::string_view, std::string_view, Int) {}
// The real routine replaces it (ends the run with code 6 on "ERREUR").
[[gnu::weak]] void jefini(std::string_view cond) {
    xfini();
    vbabrt(6);
}
// The real routine replaces it.
[[gnu::weak]] void jxveri() {}
// The real routine replaces it.
[[gnu::weak]] void check_vimbo_allocate(Int) {}
// The real routine replaces it.
[[gnu::weak]] void jermxd(double, Int& iret) { iret = 1; }
// The real routine replaces it.
[[gnu::weak]] void jeimpr(Int, std::string_view, std::string_view) {}
