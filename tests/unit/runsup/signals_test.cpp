#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "message_capture.h"
#include "signals.h"

namespace {
// Divides by zero on purpose to raise a real SIGFPE; the sanitized build must
// not stop on it before the signal arrives.
__attribute__((no_sanitize("integer-divide-by-zero"))) Int divide(Int a, Int b) {
    volatile Int r = a / b;
    return r;
}
}  // namespace

TEST(Signals, UserSignalSetsTheFlagOnce) {
    inisig();
    clrusr();
    captured_messages().clear();
    std::raise(SIGUSR1);
    std::raise(SIGUSR1);  // two signals before the next test point
    EXPECT_EQ(etausr(), 1);
    EXPECT_EQ(etausr(), 1);
    EXPECT_EQ(take_keys(), std::vector<std::string>{"SUPERVIS_96"});
    clrusr();
    EXPECT_EQ(etausr(), 0);
    EXPECT_TRUE(take_keys().empty());
}

TEST(Signals, CpuTimeLimitEndsTheProcessWithItsSignalNumber) {
    EXPECT_EXIT(
        {
            inisig();
            std::raise(SIGXCPU);
        },
        ::testing::ExitedWithCode(SIGXCPU), "");
    EXPECT_EQ(SIGXCPU, 24);
}

TEST(Signals, FloatingPointFaultEndsTheProcess) {
    // A real arithmetic fault: returning from the handler would run the
    // faulting instruction again.
    EXPECT_EXIT(
        {
            inisig();
            volatile Int zero = 0;
            volatile Int one = 1;
            (void)divide(one, zero);
        },
        ::testing::ExitedWithCode(SIGFPE), "");
    EXPECT_EQ(SIGFPE, 8);
}
