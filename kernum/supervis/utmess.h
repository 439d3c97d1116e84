// The kernel's message service: every report goes through utmess with a
// severity letter and a message key; the run's error mode decides what follows
// a fatal message (end of run, or an exception that unwinds to the object layer).
#pragma once
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "vb/types.h"

// Optional arguments of utmess, given with designated initializers:
//   utmess("F", "JEVEUX_45", {.valk = {name}, .si = n});
// Arrays and scalars of one kind exclude each other (valk/sk, vali/si, valr/sr).
struct MessArgs {
    std::vector<std::string_view> valk;
    std::optional<std::string_view> sk;
    std::vector<Int> vali;
    std::optional<Int> si;
    std::vector<double> valr;
    std::optional<double> sr;
    std::optional<Int> num_except;
    std::optional<std::string_view> fname;
};

void utmess(std::string_view typ, std::string_view key, const MessArgs& args = {});

// utmess with no arguments, for callers outside the kernel.
extern "C" void utmess_cwrap(const char* typ, const char* key);

// Kernel assertion: a failed condition is the fatal message DVP_1 with the
// condition text, the source file and the line.
void vb_assert_fail(std::string_view text, std::string_view fname, Int line);

#define ASSERT(cond) \
    do { if (!(cond)) vb_assert_fail(#cond, __FILE__, __LINE__); } while (0)
// Same, with the condition text given explicitly (the text that is reported).
#define ASSERT_T(cond, text) \
    do { if (!(cond)) vb_assert_fail(text, __FILE__, __LINE__); } while (0)
