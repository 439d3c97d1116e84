// Kernel routine that prints the store objects of a data structure.
#pragma once
#include <string_view>

#include "vb/types.h"

// Prints on the logical unit, at the level, the objects of the base (blank:
// every open base) whose names hold the text at the position.
void utimsd(Int unit, Int level, bool attributes, bool contents, std::string_view text, Int position,
            std::string_view base, std::string_view permutation);
