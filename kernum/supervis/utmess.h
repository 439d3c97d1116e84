// The kernel's message service: every report goes through utmess with a
// severity letter and a message key; the run's error mode decides what follows
// a fatal message (end of run, or an exception that unwinds to the object layer).
#pragma once
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "vb/text.h"
#include "vb/types.h"

// Texts of message arguments: 256 characters, blank-padded or cut.
using K256 = FixedText<256>;

// Optional arguments of utmess, given with designated initializers:
//   utmess("F", "JEVEUX_45", {.valk = {name}, .si = n});
// Arrays and scalars of one kind exclude each other (valk/sk, vali/si, valr/sr).
// An empty array counts as absent.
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

// Severity letters: "E" error that does not stop, "F" fatal, "I" information,
// "M" fatal inside error processing, "A" alarm, "S" exception keeping the
// command's result, "Z" exception with a number, "D" printed with a traceback.
// A second character "+" continues the message in the next call.
void utmess(std::string_view typ, std::string_view key, const MessArgs& args = {});

// The engine behind utmess: all arguments given, texts of 256 characters.
void utmess_core(std::string_view typ, std::string_view key, std::span<const K256> valk,
                 std::span<const Int> vali, std::span<const double> valr, Int num_except,
                 std::string_view fname);

// utmess with no arguments, for callers outside the kernel.
extern "C" void utmess_cwrap(const char* typ, const char* key);

// Error mode of the run: set is "ABORT", "EXCEPTION", "EXCEPTION+VALID", "INIT"
// or blank to ask; get receives the mode (16 characters), lget its length
// without trailing blanks. The first mode ever set is the initial mode; once
// it is "ABORT" the mode can no longer change.
void onerrf(std::string_view set, TextOut get, Int& lget);

// Kernel assertion: a failed condition is the fatal message DVP_1 with the
// condition text, the source file and the line. It never returns: either the
// message raises (or ends the run, as the error mode says), or, where no
// exception can be raised (inside the processing of another fatal message, or
// a continued message that nothing ended), the run ends with code 6.
[[noreturn]] [[gnu::cold]] void vb_assert_fail(std::string_view text, std::string_view fname, Int line);

#define ASSERT(cond) \
    do { if (!(cond)) [[unlikely]] vb_assert_fail(#cond, __FILE__, __LINE__); } while (0)
// Same, with the condition text given explicitly (the text that is reported).
#define ASSERT_T(cond, text) \
    do { if (!(cond)) [[unlikely]] vb_assert_fail(text, __FILE__, __LINE__); } while (0)

// An exception that did not come from this service (a C++ exception of an
// operator, a Python error) leaves a command: leaves the store as the
// exception path of a fatal message does (frame clean-up, result destroyed
// unless the mode is "EXCEPTION+VALID", marks above `level` closed, message
// sequence ended, run status reset). The caller lets the exception go on.
void release_failed_command(Int level);

// Targets of the signal handlers: CPU-time limit, floating-point exception,
// user signal (clears the flag, then raises SUPERVIS_39 keeping the result).
void sigcpu();
void utmfpe();
void sigusr();

// Prints the call stack of the process (both arguments are ignored).
void trabck(std::string_view text = " ", Int level = 0);

// Ends the process at once, without a message.
[[noreturn]] void abortf();

// A message as the service records it: the first part of a sequence.
struct Message {
    FixedText<2> typ = "? ";
    K24 key;
    Int num_except = 0;
    Int nk = 0;
    std::vector<K256> valk;
    Int ni = 0;
    std::vector<Int> vali;
    Int nr = 0;
    std::vector<double> valr;
};

// Resets msg and fills it from the arguments (same rules as utmess).
void init_message(Message& msg, std::string_view typ, std::string_view key, const MessArgs& args = {});
// Frees the arrays and resets msg to its defaults.
void free_message(Message& msg);
