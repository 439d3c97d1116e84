// CPU timers: 201 accumulating slots (0 to 200) and the named timers mapped
// onto them. Seven values per timer: 1 remaining time of the run, 2 number of
// completed measures, 3 user + system CPU, 4 elapsed per measure, 5 user CPU,
// 6 system CPU, 7 elapsed (seconds).
#pragma once
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"

// Detail level and average flag of the timer printing, set at the start of a
// run from MESURE_TEMPS (NIVE_DETAIL, MOYENNE). Detail level 0 disables the
// predefined timers.
struct Mestp1 {
    Int detail_level = 0;
    Int average = 0;
};
Mestp1& mestp1();

// Performs "INIT", "DEBUT" or "FIN" on a slot and returns min(nbv, 7) values
// (min(nbv, 1) for slot 0, which only gives the remaining time).
void uttcp0(Int indi, std::string_view para, Int nbv, double* temps);
// Performs the action on a named timer (up to 24 characters) and keeps its
// seven values. A name is registered by its first "INIT"; other actions on an
// unregistered name do nothing. nomlon: "<level>#<description>".
void uttcpu(std::string_view nommes, std::string_view action, std::string_view nomlon);
// Copies the first nbv values kept for the timer; unknown names leave temps untouched.
void uttcpr(std::string_view nommes, Int nbv, double* temps);
// The predefined timers (none when the detail level is 0): names (24),
// long names (80) and kinds (P principal, S secondary), at most dim of them.
void uttcpl(Int dim, Int& nbmesu, TextTable nomc, TextTable nomlon, TextTable prpal);
// "INIT": resets the predefined timers; "IMPR": prints them on unit 6 by
// detail level, cumulated ("CUMU") or since the last print ("INCR").
void uttcpg(std::string_view action, std::string_view typimp);
// Prints one timer's line on unit ifm ("CUMU" or "INCR").
void uttcpi(std::string_view nommes, Int ifm, std::string_view typimp);
// Mean and population standard deviation of nval reals.
void stati1(Int nval, const double* val, double& moyenne, double& ecart);
