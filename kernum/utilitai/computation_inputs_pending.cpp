// Provisional services of result containers and materials, until they are in
// the build: each stops with an assertion naming what is missing.
#include "supervis/utmess.h"
#include "utilitai/computation_inputs.h"

[[gnu::weak]] void rslesd(std::string_view, Int, const RslesdOpt&) {
    ASSERT_T(false, "parameters of result containers not available");
}
[[gnu::weak]] void rsutnu(std::string_view, std::string_view, Int, std::string_view, Int&, double, std::string_view,
                          Int&) {
    ASSERT_T(false, "selection of storage indices not available");
}
[[gnu::weak]] void rschex(std::string_view, std::string_view, Int&) {
    ASSERT_T(false, "fields of result containers not available");
}
[[gnu::weak]] void rcmfmc(std::string_view, TextOut, const RcmfmcOpt&) {
    ASSERT_T(false, "coded materials not available");
}
