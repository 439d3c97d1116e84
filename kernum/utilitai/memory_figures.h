// Memory figures of the run in megabytes (utgtme / utptme) and the run status
// word (ststat / gtstat).
//
// Names (8 characters, blank-padded): "VMPEAK", "VMSIZE" (process), "LIMIT_JV",
// "COUR_JV", "CMAX_JV", "CMXU_JV", "CUSE_JV", "MEM_TOTA" (store), "MEM_MUMP",
// "MEM_PETS", "MEM_INIT", "RLQ_MEM" (kept here, set by utptme).
#pragma once
#include <initializer_list>
#include <span>
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"

// Value of each of the first nbarg names, in order; iret is 0, minus 1 for
// each unknown name (whose value is left as it was).
void utgtme(Int nbarg, std::span<const std::string_view> nomarg, std::span<double> valarg, Int& iret);
inline void utgtme(Int nbarg, std::initializer_list<std::string_view> nomarg, std::span<double> valarg, Int& iret) {
    utgtme(nbarg, std::span<const std::string_view>(nomarg.begin(), nomarg.size()), valarg, iret);
}
// The same with the names as a table of 8-character texts.
void utgtme(Int nbarg, const K8* nomarg, double* valarg, Int& iret);
// Sets "LIMIT_JV", "MEM_TOTA", "RLQ_MEM", "MEM_MUMP", "MEM_PETS" or "MEM_INIT"
// to valarg megabytes; iret 0, or 1 for any other name (nothing set).
void utptme(std::string_view nomarg, double valarg, Int& iret);

// Run status word: flag 0 resets it, any other flag is or-ed into it.
void ststat(Int flag);
// flag 0: true when the word is 0; otherwise true when every bit of flag is set.
bool gtstat(Int flag);
