// The element catalogue that the build generates, loaded into the global
// base of a started store (see test_run.h) through ibcatc, once per process.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "supervis/runtime_services.h"

// Path of the catalogue text that the build generates.
inline std::string generated_catalogue_path() {
    const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    return exe.substr(0, exe.rfind("/bin/")) + "/catalogue/catalogue.txt";
}

// Loads the catalogue on its first call (the text on the default file of
// logical unit 41); returns what the loading printed.
inline const std::string& catalogue_load_output() {
    static std::string out;
    static bool done = false;
    if (!done) {
        std::filesystem::copy_file(generated_catalogue_path(), "fort.41",
                                   std::filesystem::copy_options::overwrite_existing);
        testing::internal::CaptureStdout();
        Int nerr = -1;
        ibcatc("CATAELEM", 41, nerr);
        out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(nerr, 0);
        done = true;
    }
    return out;
}
