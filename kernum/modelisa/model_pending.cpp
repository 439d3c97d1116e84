// Provisional definitions of services of other components that the model
// routines call, so that they link before those components are merged. The
// real routines replace them.
#include "jeveux/jeveux.h"
#include "modelisa/model_services.h"
#include "supervis/utmess.h"

// The real routine (substructures) replaces it: axisymmetric models are not
// in the catalogue yet.
[[gnu::weak]] void taxis(std::string_view, JvSpan<const Int>, Int) {
    ASSERT_T(false, "taxis: the check of axisymmetric meshes is not available");
}
