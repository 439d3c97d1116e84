// Strain model of the options of element routines.
#pragma once
#include <string_view>

#include "vb/types.h"

// Strain kind of a strain option from its fourth letter ("E" or "I": 1 small
// strains, "G": 2 Green-Lagrange, "L": 3 logarithmic, anything else 0) and
// whether it asks for the mechanical strain (the name begins with "EPM").
void getstraintype(std::string_view option, Int& strainType, bool& lMecaStrain);
