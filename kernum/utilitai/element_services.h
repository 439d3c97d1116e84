// What the function evaluators need of the elementary-computation driver:
// the description of the cell being computed.
#pragma once
#include "vb/text.h"
#include "vb/types.h"

// Addresses (zi, zk24) of the integer and text descriptions of the cell whose
// element is being computed; text 3 is the cell's name. 0 when none.
void tecael(Int& iadzi, Int& iazk24);

// Name (8 characters) of the cell being computed, blank when none.
void tecael_cell_name(K8& cell);
