// Provisional services of result containers, until they are in the build:
// each stops with an assertion naming what is missing.
#include "supervis/utmess.h"
#include "utilitai/result_parameters.h"

[[gnu::weak]] void utpar1(std::string_view, Int, TextTable, Int&) {
    ASSERT_T(false, "parameter catalogue of results not available");
}
[[gnu::weak]] void rscrsd(std::string_view, std::string_view, std::string_view, Int) {
    ASSERT_T(false, "creation of result containers not available");
}
[[gnu::weak]] void rsagsd(std::string_view, Int) { ASSERT_T(false, "enlargement of result containers not available"); }
[[gnu::weak]] void rsrusd(std::string_view, Int) { ASSERT_T(false, "truncation of result containers not available"); }
