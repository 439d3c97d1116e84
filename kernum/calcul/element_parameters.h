// Access of element routines to the parameters of the current option.
#pragma once
#include <string_view>

#include "vb/text.h"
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

// Position (store address) of the values of parameter nompar of the current
// option ("L" read, "E" written); a parameter the option does not have ends
// the computation.
void jevech(std::string_view nompar, std::string_view louej, Int& itab);

// Position of the values of parameter nompar of the current option ("L"
// read, "E" written) with a return code: 0 present, 1 absent, 3 partly
// undefined; each letter of stop ("O"/"N") says whether the matching problem
// ends the computation.
void tecach(std::string_view stop, std::string_view nompar, std::string_view louej, Int& iret,
            const TecachOpt& opt = {});

// Optional element type of lteatt and teattr (absent: the current one).
struct ElementTypeOpt {
    std::string_view typel;
};

// True when attribute noattr of the element type has exactly the value valatt
// (compared over 16 characters); false when the type has no such attribute.
bool lteatt(std::string_view noattr, std::string_view valatt, const ElementTypeOpt& opt = {});
// Value of attribute noattr of the element type; mode "C": iret = 1 when the
// attribute is absent, mode "S": an absent attribute ends the computation.
void teattr(std::string_view mode, std::string_view noattr, TextOut vattr, Int& iret,
            const ElementTypeOpt& opt = {});
// Two-letter family of the cell of element type nomte ("TR", "QU", "HE",
// "PE", "TE", "PY"), from the cell shape its "ALIAS8" attribute names; any
// other shape fails an assertion.
void uttgel(std::string_view nomte, TextOut typgeo);
