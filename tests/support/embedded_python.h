// Starts an embedded interpreter with the built-in modules and registers the
// stand-in driving package's options object and message log, as a run does.
// Used by the test main and the benchmarks (VB_SOURCE_DIR and VB_LIBRARY_DIR
// are defined by their build). Answers false when the registration failed.
#pragma once
#include <Python.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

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

// Work directory of a unit-test process: VB_TEST_WORKDIR when set (made when
// missing, kept); else a fresh directory under the temporary directory, short
// so that the bases directories the tests make in it stay within the store's
// limit wherever the build is, and removed at the end of the process that
// made it. That process puts its path in VB_TEST_WORKDIR, so the processes it
// starts (death tests) work in the same directory and leave it in place.
// It is also their temporary directory.
inline std::string& owned_test_workdir() {
    static std::string dir;
    return dir;
}

// Removes the work directory the process made (nothing otherwise); the
// process leaves it first.
inline void end_unit_test_process() {
    std::string& dir = owned_test_workdir();
    if (dir.empty()) return;
    std::error_code ec;
    std::filesystem::current_path(std::filesystem::path(dir).parent_path(), ec);
    std::filesystem::remove_all(dir, ec);
    dir.clear();
}

// Start of a unit-test process: moves into its work directory, then starts
// the interpreter as above. Answers false when either fails.
inline bool start_unit_test_process() {
    if (const char* wd = std::getenv("VB_TEST_WORKDIR"); wd != nullptr && wd[0] != '\0') {
        std::filesystem::create_directories(wd);
        std::filesystem::current_path(wd);
    } else {
        std::string pattern = (std::filesystem::temp_directory_path() / "vbtXXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return false;
        owned_test_workdir() = pattern;
        setenv("VB_TEST_WORKDIR", pattern.c_str(), 1);
        // Temporary files of the process and of those it starts (MPI session
        // directories among them) go there too: singletons started at the
        // same time by parallel tests then never share a session directory,
        // whose removal by one would make the start of another fail.
        setenv("TMPDIR", pattern.c_str(), 1);
        std::atexit(end_unit_test_process);
        std::filesystem::current_path(pattern);
    }
    return start_embedded_python();
}
