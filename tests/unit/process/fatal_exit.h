// EXPECT_FATAL(statement, pattern): the statement must end the run with a
// fatal message (exit status 6) whose key and arguments match pattern.
// The child's standard output is sent to its error stream, where the message
// log's line is matched. A message service that throws instead of ending the
// process is turned into the same exit status.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#define EXPECT_FATAL(statement, pattern)                     \
    EXPECT_EXIT(                                             \
        {                                                    \
            std::fflush(nullptr);                            \
            dup2(2, 1);                                      \
            try {                                            \
                statement;                                   \
            } catch (...) {                                  \
                std::fflush(nullptr);                        \
                std::_Exit(6);                               \
            }                                                \
            std::fflush(nullptr);                            \
            std::_Exit(0);                                   \
        },                                                   \
        ::testing::ExitedWithCode(6), pattern)
