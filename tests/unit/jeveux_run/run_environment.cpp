#include "shared_variables.h"
#include "test_run.h"

namespace {

// As in a run started by the first command, the store is known to be up:
// the message service marks and closes the store's levels around a failure.
class StoreUpEnvironment : public TestRunEnvironment {
public:
    void SetUp() override {
        TestRunEnvironment::SetUp();
        register_sh_jeveux_status(1);
    }
    void TearDown() override { register_sh_jeveux_status(0); }
};

const auto* const kRun = ::testing::AddGlobalTestEnvironment(new StoreUpEnvironment);
}  // namespace
