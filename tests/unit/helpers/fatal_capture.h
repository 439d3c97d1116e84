// Catching the fatal messages of the kernel in tests: the key of the message
// and the line the message service printed (its key and arguments).
#pragma once
#include <gtest/gtest.h>

#include <exception>
#include <string>

struct FatalSeen {
    std::string key;
    std::string printed;
};

template <typename F>
FatalSeen run_expecting_fatal(F&& f) {
    testing::internal::CaptureStdout();
    FatalSeen seen;
    try {
        f();
    } catch (const std::exception& e) {
        seen.key = e.what();
    }
    seen.printed = testing::internal::GetCapturedStdout();
    return seen;
}

// A failed kernel assertion: message DVP_1 carrying the condition text.
#define EXPECT_KERNEL_ASSERT(stmt, text)                            \
    do {                                                            \
        const FatalSeen seen_ = run_expecting_fatal([&] { stmt; }); \
        EXPECT_EQ(seen_.key, "DVP_1");                              \
        EXPECT_NE(seen_.printed.find(text), std::string::npos)      \
            << "printed: " << seen_.printed;                        \
    } while (0)

#define EXPECT_FATAL_KEY(stmt, k)                                   \
    do {                                                            \
        const FatalSeen seen_ = run_expecting_fatal([&] { stmt; }); \
        EXPECT_EQ(seen_.key, k);                                    \
    } while (0)
