#include "jeveux/store_bases.h"
#include "test_run.h"

namespace {
// The store as a first command leaves it, with the default largest group of
// elements of the command catalogue.
class ModelRunEnvironment : public TestRunEnvironment {
public:
    void SetUp() override {
        TestRunEnvironment::SetUp();
        jevtbl_set("TAILLE_GROUP_ELEM", 1000.0);
    }
};
const auto* const kRun = ::testing::AddGlobalTestEnvironment(new ModelRunEnvironment);
}  // namespace
