// Local modes of the parameters of an option for an element type, the
// parameter of an option carrying a quantity, and the node count of a mode.
#pragma once
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"

// Local mode of the ipar-th parameter of direction statut ("IN " or "OUT")
// of option number opt for element type number te, from the driver's copies
// of the catalogue (valid while a computation runs).
Int modatt(Int opt, Int te, std::string_view statut, Int ipar);

// Local mode of parameter nompar of option number opt for element type
// number te, read from the catalogue; 0 when the type does not compute the
// option or has no such parameter.
Int modat2(Int opt, Int te, std::string_view nompar);

// Optional arguments of nopar2: istop 1 makes a missing or ambiguous
// parameter fatal; with istop 0, iret (then required) is 1 for either and 0
// when found.
struct Nopar2Opt {
    Int istop = 1;
    Int* iret = nullptr;
};

// The single parameter of option nomopt whose quantity is nomgd, in
// direction statut: "IN", "OUT" (a blank nomgd then means the only output)
// or "INOUT" (outputs first, then inputs). nompar is left unchanged when
// none is found.
void nopar2(std::string_view nomopt, std::string_view nomgd, std::string_view statut, TextOut nompar,
            const Nopar2Opt& opt = {});

// Node count of local mode number mode (by node, vector or matrix).
Int nbno(Int mode);
