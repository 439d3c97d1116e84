// Message and alarm bridge: the system layer hands the kernel's messages, its
// end-of-run checks and its result-check lines to the Python objects that the
// driving package registered (the message log and the options object).
#pragma once
#include <string_view>

#include "vb/types.h"

// Hands one message to the message log: letter pair (2), exception number,
// key (24), nk texts of width lk laid end to end, integers, reals, file name.
void utprin(std::string_view typ, Int num_except, std::string_view key, Int nk, const char* valk, Int lk,
            Int ni, const Int* vali, Int nr, const double* valr, std::string_view fname);
// Message counters checked at the end of a run; answers the log's result.
Int chkmsg(Int code);
// Disables ("OFF") or re-enables an alarm by key.
void utalrm(std::string_view onoff, std::string_view key);
// Number of alarms issued.
Int gtalrm();
// Banner part printed by the options object.
void prhead(Int part);
// Check of a data structure by the options object.
Int cheksd(std::string_view sd, std::string_view type);
// One line of a result check: value type 1 real, 2 integer, 3 complex.
void testresu_print(std::string_view label, std::string_view legend, Int llab, Int ignore, Int relative,
                    double tole, Int4 typ, double refr, double valr, Int refi, Int vali, Complex refc,
                    Complex valc, double compare);
// 1 while the store is up, else 0.
Int isjvup();
// Records that the store is down.
void xfini();

extern "C" {
// Prints the call stack (at most 25 frames) on the standard error stream.
void print_trace();
// Writes the text, the pending Python error, and aborts with code 6.
[[noreturn]] void TraiteMessageErreur(const char* text);
}
