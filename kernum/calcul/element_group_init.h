// Completion of a LIGREL before computations: the components that its
// elements carry at each node (.PRNM, .PRNS) and whether it computes a
// stiffness.
#pragma once
#include <string_view>

#include "vb/types.h"

struct InitelOpt {
    bool* l_calc_rigi = nullptr;  // asks the check of cells without stiffness too
};
void initel(std::string_view ligrel, const InitelOpt& opt = {});
// Fills (creating them when absent) the objects prnm and prns of the LIGREL
// with the coded components of the local mode moloc (blank: the mode of
// the unknowns of the LIGREL's phenomenon).
void creprn(std::string_view ligrel, std::string_view moloc, std::string_view base, std::string_view prnm,
            std::string_view prns);
