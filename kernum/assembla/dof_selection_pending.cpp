// Provisional service of generalised models, until they are in the build: it
// stops with an assertion naming what is missing.
#include "assembla/dof_selection.h"
#include "supervis/utmess.h"

[[gnu::weak]] void mgutdm(std::string_view, std::string_view, Int, std::string_view, Int&, TextOut) {
    ASSERT_T(false, "services of generalised models not available");
}
