// Logging channels and the kernel's information level.
//
// Channels: 1 general, 2 memory management of the store (VIMBO_LOGLEVEL_MEM),
// 3 MFront behaviour integration (VIMBO_LOGLEVEL_MGIS). A channel's level is
// read from its environment variable on first use; a message of level L is
// enabled when L >= the channel's level.
//
// Information level: the record inf001 (reference level = the command's
// INFO, current level = what routines see, message unit), reset to
// (1, 1, unit of "MESSAGE") before every operator.
#pragma once
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"

namespace logging_module {
inline constexpr Int LOGLEVEL_SIZE = 3;
inline constexpr Int LOGLEVEL_MEM = 2;
inline constexpr Int LOGLEVEL_MGIS = 3;
inline constexpr Int DEBUG = 10;
inline constexpr Int VERBOSE = 15;
inline constexpr Int INFO = 20;
inline constexpr Int WARNING = 30;
inline constexpr Int ERROR = 40;
// All channels undetermined, then the general channel at INFO.
void initialize();
}  // namespace logging_module

void setlevel(Int logid, Int level);
// The channel's level, determined from its environment variable on first use.
Int getlevel(Int logid);
bool is_enabled(Int logid, Int level);

struct Inf001 {
    Int reference_level = 1;
    Int current_level = 1;
    Int message_unit = 6;
};
Inf001& inf001();

// Reads the current command's INFO (1 when its catalogue has none) into both
// levels; the unit is that of "MESSAGE".
void infmaj();
// Sets both levels to the given value; the unit is that of "MESSAGE".
void infmaj_ext(Int level);
// The message unit and the current level.
void infniv(Int& ifm, Int& niv);
// Mutes (current level 0) only when the reference level is 1.
void infmue();
// Restores the current level to the reference level.
void infbav();
// Fills the debug list from the command's INFO_DBG (only at level 2; no
// value: every area).
void inidbg();
// Level to use for a debugging area ("CONTACT", "MECANONLINE", "PILOTAGE",
// "FACTOR", "APPARIEMENT", "SOLVEUR": 1 unless the area is in the debug
// list; "PRE_CALCUL": 1; others: the current level).
void infdbg(std::string_view area, Int& ifm, Int& niv);
// The debug list: six slots of 16 characters, blank when the area is not debugged.
struct Czdbg {
    K16 slot[6];
};
Czdbg& czdbg();
