// A started store with a global and a volatile base in a directory of its
// own, as the first command leaves it, in the error mode "EXCEPTION".
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vb/types.h"

namespace runtest {

// Sets a run option of the registered options object (python_value is a
// Python expression).
void set_option(const std::string& name, const std::string& python_value);
// A fresh empty directory under the work directory; its path.
std::string fresh_dir(const std::string& name);
// Keys of the messages the log received since the last clear.
std::vector<std::string> logged_keys();
void clear_log();
bool exists(const std::string& path);

class StoreRun : public ::testing::Test {
  protected:
    std::string dir;
    void SetUp() override;
    void TearDown() override;
    // Closes the global base keeping its files and opens it again (the
    // continuation of a study).
    void reopen_global();
    // Ends the run as op9999 does (the store is down afterwards).
    bool ended = false;
};

}  // namespace runtest
