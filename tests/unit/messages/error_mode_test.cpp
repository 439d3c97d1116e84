// The error mode: INIT restores the first mode set; an unknown mode ends the run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "supervis/utmess.h"

namespace {
std::string onerrf_call(const char* set) {
    K16 get;
    Int l = 0;
    onerrf(set, get, l);
    EXPECT_EQ(static_cast<std::size_t>(l), get.lxlgut());
    return std::string(get.data(), static_cast<std::size_t>(l));
}
}  // namespace

// The run of this executable sets "EXCEPTION" first.
TEST(ErrorMode, InitRestoresTheFirstModeSet) {
    EXPECT_EQ(onerrf_call("EXCEPTION+VALID"), "EXCEPTION+VALID");
    EXPECT_EQ(onerrf_call(" "), "EXCEPTION+VALID");
    EXPECT_EQ(onerrf_call("ABORT"), "ABORT");
    EXPECT_EQ(onerrf_call(" "), "ABORT");
    EXPECT_EQ(onerrf_call("INIT"), "INIT");
    EXPECT_EQ(onerrf_call(" "), "EXCEPTION");
    // Trailing blanks of the set text are not significant.
    EXPECT_EQ(onerrf_call("EXCEPTION+VALID "), "EXCEPTION+VALID");
    onerrf_call("EXCEPTION");
}

TEST(ErrorModeDeathTest, UnknownModeEndsTheRun) {
    // The fixed text goes to the standard output: send it where the death test looks.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            onerrf_call("exception");
        },
        ::testing::ExitedWithCode(6), "ONERRF NUMERO 2");
}
