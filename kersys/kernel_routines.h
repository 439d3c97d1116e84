// Kernel routines that the built-in modules call.
#pragma once
#include <string_view>

#include "vb/text.h"

// Next unique concept name: the kind character ('.', '_' or 'S') and a 7-digit
// counter kept in the global base, written into name (cut or blank-padded).
void gcncon(std::string_view kind, TextOut name);
