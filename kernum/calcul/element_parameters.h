// Access of element routines to the parameters of the current option.
#pragma once
#include <string_view>

#include "vb/types.h"

// Optional arguments of tecach: either nval (1 to 8) items in itab, or the
// address alone in iad; numa: a cell of the group meant instead of the
// current element (0: the current one).
struct TecachOpt {
    Int nval = 0;
    Int* itab = nullptr;
    Int* iad = nullptr;
    Int numa = 0;
};

// Position of the values of parameter nompar of the current option ("L"
// read, "E" written) with a return code: 0 present, 1 absent, 3 partly
// undefined; each letter of stop ("O"/"N") says whether the matching problem
// ends the computation.
void tecach(std::string_view stop, std::string_view nompar, std::string_view louej, Int& iret,
            const TecachOpt& opt = {});
