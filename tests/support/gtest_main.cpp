// Main of the GoogleTest units: starts an embedded interpreter with the
// built-in modules, registers the stand-in driving package's options object
// and message log (as a run does), then runs the tests.
#include <Python.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "embedded_python.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
    if (const char* wd = std::getenv("VB_TEST_WORKDIR")) {
        std::filesystem::create_directories(wd);
        std::filesystem::current_path(wd);
    }
    if (!start_embedded_python()) return 2;
    const int rc = RUN_ALL_TESTS();
    std::fflush(stdout);
    // The store and MPI are not finalised here: each test cleans up what it made.
    std::_Exit(rc);
}
