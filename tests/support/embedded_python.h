// Starts an embedded interpreter with the built-in modules and registers the
// stand-in driving package's options object and message log, as a run does.
// Used by the test main and the benchmarks (VB_SOURCE_DIR and VB_LIBRARY_DIR
// are defined by their build). Answers false when the registration failed.
#pragma once
#include <Python.h>

#include <cstdlib>
#include <filesystem>
#include <string>

extern "C" void initVimboModules();

inline bool start_embedded_python() {
    initVimboModules();
    Py_Initialize();
    const std::string setup = std::string("import sys\n") + "sys.path[:0] = ['" VB_SOURCE_DIR "/python', '" +
                              VB_LIBRARY_DIR + "']\n" +
                              "import code_vimbo.testing\n"
                              "code_vimbo.testing.register_for_tests()\n";
    return PyRun_SimpleString(setup.c_str()) == 0;
}

// Start of a unit-test process: moves into the work directory named by
// VB_TEST_WORKDIR (made when missing), then starts the interpreter as above.
inline bool start_unit_test_process() {
    if (const char* wd = std::getenv("VB_TEST_WORKDIR")) {
        std::filesystem::create_directories(wd);
        std::filesystem::current_path(wd);
    }
    return start_embedded_python();
}
