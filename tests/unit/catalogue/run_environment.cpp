// The catalogue tests run in a started store (see test_run.h) and share one
// load of the generated catalogue text (generated_catalogue.h).
#include "catalogue_fixture.h"
#include "test_run.h"

namespace {
const auto* const kRun = ::testing::AddGlobalTestEnvironment(new TestRunEnvironment);
}  // namespace
