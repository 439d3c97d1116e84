// Test support of the object-model core: a started kernel with a global base
// in a directory of its own, the error mode "EXCEPTION", and the module
// libvimbo imported into the embedded interpreter.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Supervis/Exceptions.h"
#include "vb/types.h"

namespace objtest {

// Starts the kernel and the bases once per process.
void ensure_run();
// Value of an integer attribute; text attribute (trailing blanks kept).
Int attr(const std::string& name, const char* attribute);
std::string text_attr(const std::string& name, const char* attribute);
bool exists(const std::string& name);
// Unloads every released object of every class from memory (written back to
// its base when modified).
void unload_released();
// Runs this executable again with the test filter, on the base directory
// (phase "1": a new base, "2": the saved base reopened); its exit status.
int run_phase(const std::string& filter, const std::string& dir, const std::string& phase);

}  // namespace objtest

// The statement raises the error of the message key (error mode EXCEPTION).
#define EXPECT_MESSAGE_KEY(statement, key)                         \
    do {                                                           \
        std::string vb_key_;                                       \
        try {                                                      \
            statement;                                             \
        } catch (const AbstractErrorCpp& e) {                      \
            vb_key_ = e.idmess();                                  \
        }                                                          \
        EXPECT_EQ(vb_key_, key);                                   \
    } while (0)

// The statements take the object layer's stop: the message, then the exit line.
#define EXPECT_OBJECT_LAYER_STOP(pattern, ...)                       \
    EXPECT_DEATH(                                                    \
        {                                                            \
            std::fflush(nullptr);                                    \
            ::dup2(2, 1);                                            \
            ([&]() { __VA_ARGS__; })();                               \
        },                                                           \
        pattern "\n.*ABORT - exit code 17")
