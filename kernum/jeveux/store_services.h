// Services of other components that the store's start-up, end and unloading
// use: run options, timers, logging level, MPI rank, logical units, the date
// text and the store status of the object layer.
#pragma once
#include <cstdio>
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"

// Run options by name; iret != 0 when absent (for a text, also when longer
// than the field, which is otherwise blank-padded).
void gtopti(std::string_view name, Int& value, Int& iret);
void gtoptr(std::string_view name, double& value, Int& iret);
void gtoptk(std::string_view name, TextOut text, Int& iret);
// Starts ("DEBUT") or stops ("FIN") the named CPU timer.
void uttcpu(std::string_view timer, std::string_view action, std::string_view text);
// True when the level of logging channel logid (2: the store's memory) is at most level.
bool is_enabled(Int logid, Int level);
// Rank of this process and number of processes of the current communicator.
void vbmpi_info(Int& rank, Int& size);
// Unit of a named output ("MESSAGE", "RESULTAT"); 0 or less when not open.
Int iunifi(std::string_view name);
// Stream of a unit.
std::FILE* ulfile(Int unit);
// Closes every logical unit still open.
void ulclos();
// Current date and time as a 24-character text.
void enlird(TextOut date);
// Records that the store is stopped.
void xfini();
