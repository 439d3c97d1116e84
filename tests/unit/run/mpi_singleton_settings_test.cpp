// The MPI settings of a process started alone: put in the environment before
// MPI starts, each unless the user set it, and none under a launcher.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "mpi_tree.h"

namespace {

const char* const kLauncher[] = {"OMPI_COMM_WORLD_SIZE", "OMPI_UNIVERSE_SIZE", "PMIX_RANK", "PMI_RANK", "PMI_SIZE"};
const std::map<std::string, std::string> kSettings = {{"OMPI_MCA_ess_singleton_isolated", "1"},
                                                      {"OMPI_MCA_pml", "ob1"},
                                                      {"OMPI_MCA_btl", "self,vader"},
                                                      {"HWLOC_COMPONENTS", "-x86"}};

std::optional<std::string> get(const std::string& name) {
    const char* v = std::getenv(name.c_str());
    return v ? std::optional<std::string>(v) : std::nullopt;
}

// Clears the launcher's variables and the settings for a test, and puts
// back what the process had afterwards.
class SingletonSettings : public ::testing::Test {
  protected:
    std::map<std::string, std::optional<std::string>> saved;
    void SetUp() override {
        for (const char* name : kLauncher) saved[name] = get(name);
        for (const auto& [name, value] : kSettings) saved[name] = get(name);
        for (const auto& [name, value] : saved) unsetenv(name.c_str());
    }
    void TearDown() override {
        for (const auto& [name, value] : saved) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }
};

}  // namespace

TEST_F(SingletonSettings, ProcessAloneGetsEverySetting) {
    EXPECT_EQ(vimbo_mpi_singleton_settings(), 1);
    for (const auto& [name, value] : kSettings) EXPECT_EQ(get(name), value) << name;
}

TEST_F(SingletonSettings, UserValuesStay) {
    setenv("OMPI_MCA_btl", "self,tcp", 1);
    setenv("HWLOC_COMPONENTS", "", 1);
    EXPECT_EQ(vimbo_mpi_singleton_settings(), 1);
    EXPECT_EQ(get("OMPI_MCA_btl"), "self,tcp");
    EXPECT_EQ(get("HWLOC_COMPONENTS"), "");
    EXPECT_EQ(get("OMPI_MCA_pml"), "ob1");
}

TEST_F(SingletonSettings, NothingUnderALauncher) {
    for (const char* name : kLauncher) {
        setenv(name, "2", 1);
        EXPECT_EQ(vimbo_mpi_singleton_settings(), 0) << name;
        for (const auto& [setting, value] : kSettings) EXPECT_FALSE(get(setting)) << name << " " << setting;
        unsetenv(name);
    }
}
