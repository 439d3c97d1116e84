// Services of other kernel components and of the system layer that the MPI
// operations call: CPU timers, the remaining time, the error mode, the run
// status word and the alarm count of the message log.
#pragma once
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"

// Named CPU timer: action "INIT", "DEBUT" or "FIN".
void uttcpu(std::string_view name, std::string_view action, std::string_view long_name);
// Remaining time of the run, in seconds.
void uttrst(double& remaining);
// Error mode of the run: set (blank to ask), get receives the mode, lget its length.
void onerrf(std::string_view set, TextOut get, Int& lget);
// Run status word: ststat(0) clears it, ststat(flag) ORs flag in; gtstat(0) is
// true while the word is 0, gtstat(flag) when every bit of flag is set.
void ststat(Int flag);
bool gtstat(Int flag);
// Number of alarms the message log has issued so far.
Int gtalrm();

// Store services (same declarations as the store's own header).
FixedText<32> jexnum(std::string_view collection, Int number);
void jeexin(std::string_view name, Int& iret);
void jelira(std::string_view name, std::string_view attribute, Int& ival);
void jelira(std::string_view name, std::string_view attribute, TextOut cval);
void jeveuoc(std::string_view name, std::string_view usage, void*& pointer);
void wkvectc(std::string_view name, std::string_view key, Int n, void*& pointer);
void jelibe(std::string_view name);
void jedetr(std::string_view name);
