// Provisional definitions of the base-file and unloading routines; the real
// routines replace them.
#include "jeveux/jeveux_private.h"
#include "supervis/utmess.h"

namespace jv {
[[gnu::weak]] void jxecro(Int, Int, Int*, Int, Int, Int) { ASSERT_T(false, "jxecro pending"); }
[[gnu::weak]] void jxliro(Int, Int, Int*, Int) { ASSERT_T(false, "jxliro pending"); }
[[gnu::weak]] void jxlibd(Int, Int, Int, Int*, Int) {}
[[gnu::weak]] void jjagod(Int, Int) { ASSERT_T(false, "jjagod pending"); }
[[gnu::weak]] void jjldyn(Int, Int, Int& freed) { freed = 0; }
}  // namespace jv

[[gnu::weak]] Int jdcget(std::string_view) { return 0; }
// The system layer's current-result query replaces it.
[[gnu::weak]] void getres(TextOut result, TextOut type, TextOut command) {
    fblank(result);
    fblank(type);
    fblank(command);
}
