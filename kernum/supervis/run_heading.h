// Dates for titles and listings, the run heading, and the question whether
// an optional external library is part of the build.
#pragma once
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"

// Local date and time as "LU-05-JANV-2026 08:04:09" (24 characters), cut or
// blank-padded to the width of date.
void enlird(TextOut date);
// Day and month (two digits, then two blanks) and the four-digit year in
// ct(1..3), 4 characters each; cv receives "INTERF_KP/RZ".
void jjmmaa(TextTable ct, TextOut cv);
// Prints the run heading as information messages.
void entete();
// True for "MUMPS", "PETSC", "HDF5" and "MED"; any other name is an assertion failure.
bool haslib(std::string_view name);
