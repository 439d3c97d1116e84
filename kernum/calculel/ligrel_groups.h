// Services over the element groups of a LIGREL (its .LIEL collection).
#pragma once
#include <string_view>

#include "vb/types.h"

// Number of element groups of the LIGREL.
Int nbgrel(std::string_view ligrel);

// The cells of all groups in group order (late elements negative) in the new
// volatile integer vector linuma, with each one's element type number at the
// same position of linuma's twin linute; nbma their count.
void liglma(std::string_view ligrel, Int& nbma, std::string_view linuma, std::string_view linute);

// Group igrel and rank iel of cell ima in the LIGREL of cell field cham
// (0 and 0 when the cell is not there).
void numel2(std::string_view cham, Int ima, Int& igrel, Int& iel);

// Enlarges .LIEL and .NEMA of the LIGREL so that each can hold nbmax
// members, keeping the members in use, and resizes .LGNS to match.
void agligr(Int nbmax, std::string_view ligrel);
