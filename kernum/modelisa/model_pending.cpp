// Provisional definitions of services of other components that the model
// routines call, so that they link before those components are merged. The
// real routines replace them.
#include <string>

#include "jeveux/jeveux.h"
#include "modelisa/model_services.h"
#include "supervis/utmess.h"
#include "utilitai/ds_reading.h"

// The real routine (substructures) replaces it: axisymmetric models are not
// in the catalogue yet.
[[gnu::weak]] void taxis(std::string_view, JvSpan<const Int>, Int) {
    ASSERT_T(false, "taxis: the check of axisymmetric meshes is not available");
}

namespace {
// A mesh that is not distributed: every group of the list must exist.
void check_groups(std::string_view mesh, TextTable names, Int nbname, bool stop, Int& iret, bool nodes) {
    const std::string rep = dsread::nm(mesh, 8, nodes ? ".PTRNOMNOE" : ".PTRNOMMAI");
    const bool has = dsread::exists(rep);
    iret = 1;
    for (Int k = 1; k <= nbname; ++k) {
        Int num = 0;
        if (has) jenonu(jexnom(rep, K24(names.get(k))), num);
        if (num == 0 && stop)
            utmess("F", nodes ? "MODELISA7_75" : "MODELISA7_77",
                   {.valk = {trim_right(names.get(k)), trim_right(mesh)}});
    }
}
}  // namespace

// The real routines (group helpers) replace them; on a mesh that is not
// distributed every existing group has entities on the process.
[[gnu::weak]] void cleanListOfGrpMa(std::string_view mesh, TextTable names, Int& nbname, bool stop, Int& iret) {
    check_groups(mesh, names, nbname, stop, iret, false);
}
[[gnu::weak]] void cleanListOfGrpNo(std::string_view mesh, TextTable names, Int& nbname, bool stop, Int& iret) {
    check_groups(mesh, names, nbname, stop, iret, true);
}
