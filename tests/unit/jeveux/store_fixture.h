// Test support: a store with classes opened in memory only (no base files),
// and a check of fatal messages that holds whatever the error mode is.
#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>

#include "jeveux/jeveux.h"
#include "jeveux/jeveux_private.h"

namespace jvtest {

// Starts the store once for the test program, with classes G (slot 1) and V
// (slot 2) of 200 objects each.
void ensure_store();

inline bool failed_exit(int status) { return !(WIFEXITED(status) && WEXITSTATUS(status) == 0); }

}  // namespace jvtest

// The statement must end the run with a fatal message whose key (and first
// arguments) match `pattern`. The message log writes on the standard output,
// which the child sends to the error stream that death tests read.
#define EXPECT_FATAL(statement, pattern)                                           \
    EXPECT_EXIT(                                                                   \
        {                                                                          \
            std::fflush(stdout);                                                   \
            ::dup2(2, 1);                                                          \
            try {                                                                  \
                statement;                                                         \
            } catch (const std::exception& e) {                                    \
                std::fprintf(stderr, "<caught %s>\n", e.what());                   \
                std::fflush(stderr);                                               \
                std::_Exit(3);                                                     \
            }                                                                      \
            std::_Exit(0);                                                         \
        },                                                                         \
        jvtest::failed_exit, pattern)
