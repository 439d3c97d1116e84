// Main of the GoogleTest units: starts an embedded interpreter with the
// built-in modules, registers the stand-in driving package's options object
// and message log (as a run does), then runs the tests.
#include <Python.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "embedded_python.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
    if (!start_unit_test_process()) return 2;
    const int rc = RUN_ALL_TESTS();
    std::fflush(stdout);
    // The store and MPI are not finalised here: each test cleans up what it
    // made; the work directory goes with the process.
    end_unit_test_process();
    std::_Exit(rc);
}
