// Provisional definitions of routines of other components used by the
// function evaluators, so that the kernel links before they are merged.
#include "utilitai/element_services.h"
#include "utilitai/functions.h"
#include "machine_constants.h"
#include "supervis/utmess.h"

// The real routine (elementary-computation driver) replaces it: no cell.
[[gnu::weak]] void tecael(Int& iadzi, Int& iazk24) {
    iadzi = 0;
    iazk24 = 0;
}

// The real routine (object layer's formula evaluator) replaces it: formulas
// cannot be evaluated in this build yet.
[[gnu::weak]] void eval_formula(Int, Int, TextTable, JvSpan<const double>, Int, Int&, Int, JvSpan<double>) {
    ASSERT_T(false, "eval_formula: formulas are not evaluated in this build");
}

// The real variables (elementary-computation driver) replace them: no
// computation running.
namespace calcul_module {
[[gnu::weak]] Int ca_iactif_ = 0;
[[gnu::weak]] Int ca_nbcvrc_ = 0;
[[gnu::weak]] Int ca_jvcnom_ = 0;
}  // namespace calcul_module

// The real routine (elementary-computation driver) replaces it: no command
// variable has a value.
[[gnu::weak]] void rcvarc(std::string_view, std::string_view, std::string_view, std::string_view, Int, Int,
                          double& value, Int& iret) {
    value = r8nnem();
    iret = 1;
}
