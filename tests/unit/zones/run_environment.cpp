#include "test_run.h"

namespace {
const auto* const kRun = ::testing::AddGlobalTestEnvironment(new TestRunEnvironment);
}
