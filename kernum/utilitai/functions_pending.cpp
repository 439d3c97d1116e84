// Provisional definitions of routines of other components used by the
// function evaluators, so that the kernel links before they are merged.
#include "utilitai/element_services.h"
#include "utilitai/functions.h"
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
