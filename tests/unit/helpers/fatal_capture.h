// Catching the fatal messages of the kernel in tests: the key of the message
// and the line the message service printed (its key and arguments).
#pragma once
#include <gtest/gtest.h>

#include <exception>
#include <string>

#include "Supervis/Exceptions.h"
#include "supervis/utmess.h"

struct FatalSeen {
    std::string key;
    std::string printed;
};

// These tests run in the error mode "EXCEPTION", so that a fatal message
// comes back as an exception carrying its key.
inline void use_exception_mode() {
    static const bool done = [] {
        K16 mode;
        Int len = 0;
        onerrf("EXCEPTION", mode, len);
        return true;
    }();
    (void)done;
}

template <typename F>
FatalSeen run_expecting_fatal(F&& f) {
    use_exception_mode();
    testing::internal::CaptureStdout();
    FatalSeen seen;
    try {
        f();
    } catch (const AbstractErrorCpp& e) {
        seen.key = e.idmess();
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
