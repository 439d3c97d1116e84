#include "jeveux/store_bases.h"
#include "mesh_fixture.h"
#include "supervis/utmess.h"
#include "test_run.h"

namespace {
// The store as a first command leaves it, with the element catalogue loaded.
class CalculStateRunEnvironment : public TestRunEnvironment {
public:
    void SetUp() override {
        TestRunEnvironment::SetUp();
        jevtbl_set("TAILLE_GROUP_ELEM", 1000.0);
        meshfix::ensure_catalogue();
    }
};
const auto* const kRun = ::testing::AddGlobalTestEnvironment(new CalculStateRunEnvironment);
}  // namespace

// The end of a message issued inside an element routine, until the element
// context of the driver is there: the message is ended with a neutral
// context, so that a fatal one raises as outside an element routine.
void temess(std::string_view typ) {
    const K256 text("element");
    const Int i = 0;
    const double r = 0.0;
    utmess_core(typ, "CALCUL_49", {&text, 1}, {&i, 1}, {&r, 1}, 0, " ");
}
