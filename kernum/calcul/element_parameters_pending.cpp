// Provisional parameter access while the elementary computation driver is not
// built: no option is being computed, so every parameter is absent.
#include "calcul/element_parameters.h"
#include "supervis/utmess.h"

[[gnu::weak]] void tecach(std::string_view stop, std::string_view nompar, std::string_view louej, Int& iret,
                          const TecachOpt& opt) {
    ASSERT_T(stop.size() == 3 && stop[0] == 'N', "no option is being computed");
    iret = 1;
    if (opt.iad) *opt.iad = 0;
    if (opt.itab && opt.nval > 0) opt.itab[0] = 0;
}

[[gnu::weak]] void jevech(std::string_view nompar, std::string_view louej, Int& itab) {
    ASSERT_T(false, "no option is being computed");
}
