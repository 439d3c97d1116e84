// Provisional definitions of the designation of mesh entities, so that its
// callers link before the mesh routines are merged. The real routines
// replace them.
#include "modelisa/mesh_designation.h"
#include "supervis/utmess.h"

[[gnu::weak]] void reliem(std::string_view, std::string_view, std::string_view, std::string_view, Int, Int,
                          TextTable, TextTable, std::string_view, Int& nbtrou, const ReliemOpt&) {
    nbtrou = 0;
    ASSERT_T(false, "reliem: the designation of mesh entities is not available");
}
[[gnu::weak]] void reliem1(std::string_view, std::string_view, std::string_view, std::string_view, Int, Int,
                           TextTable, TextTable, std::string_view, Int& nbtrou, const ReliemOpt&) {
    nbtrou = 0;
    ASSERT_T(false, "reliem1: the designation of mesh entities is not available");
}
