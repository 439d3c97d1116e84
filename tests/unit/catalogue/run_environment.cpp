// The catalogue tests run in a started store (see test_run.h) and share one
// load of the generated catalogue text.
#include <filesystem>
#include <string>

#include "cataelem/catalogue_loader.h"
#include "catalogue_fixture.h"
#include "test_run.h"

namespace {
const auto* const kRun = ::testing::AddGlobalTestEnvironment(new TestRunEnvironment);
}  // namespace

std::string generated_catalogue_path() {
    const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    return exe.substr(0, exe.rfind("/bin/")) + "/catalogue/catalogue.txt";
}

const std::string& catalogue_load_output() {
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
