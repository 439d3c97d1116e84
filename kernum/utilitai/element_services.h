// What the function evaluators need of the elementary-computation driver:
// the description of the cell being computed.
#pragma once
#include "vb/text.h"
#include "vb/types.h"

#include <string_view>

// State of the elementary computation: ca_iactif_ 0 outside computations,
// 1 element computation, 2 point computation, 3 another context with a
// current cell; ca_nbcvrc_ command variables whose names (K8) start at
// position ca_jvcnom_ of zk8.
namespace calcul_module {
extern Int ca_iactif_;
extern Int ca_nbcvrc_;
extern Int ca_jvcnom_;
}  // namespace calcul_module

// Value of the command variable name (8 characters) at the point (state
// "+", "-" or "REF"); with a blank stop code an absent value gives iret 1.
void rcvarc(std::string_view stop, std::string_view name, std::string_view state, std::string_view fami, Int kpg,
            Int ksp, double& value, Int& iret);

// Addresses (zi, zk24) of the integer and text descriptions of the cell whose
// element is being computed; text 3 is the cell's name. 0 when none.
void tecael(Int& iadzi, Int& iazk24);

// Name (8 characters) of the cell being computed, blank when none.
void tecael_cell_name(K8& cell);
