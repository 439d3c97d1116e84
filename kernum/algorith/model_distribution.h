// Distribution of the cells of a model over the processes.
#pragma once
#include <string_view>
#include <vector>

#include "vb/types.h"
#include "vb/views.h"

// Writes the partition of the model (methods "CENTRALISE", "GROUP_ELEM",
// "SOUS_DOMAINE", "MAIL_DISPERSE", "MAIL_CONTIGU") on base "G" or "V".
void ajlipa(std::string_view model, std::string_view base, std::string_view method);
// Process rank of each cell for "MAIL_DISPERSE" or "MAIL_CONTIGU" (-999 for
// a cell without element, tyfe(c) = 0); charge: the percent of an even share
// that process 0 takes (CHARGE_PROC0_MA).
std::vector<Int> ajlipa_deal(std::string_view method, JvSpan<const Int> tyfe, Int nbproc, Int charge);
