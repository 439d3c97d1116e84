// The listing of a data structure on every process in turn: each process
// lists its own objects and none waits for ever at the barriers.
#include <string>

#include "../../../support/unit_output.h"
#include "../ds_fixture.h"
#include "mpi/vbmpi.h"
#include "utilitai/ds_dumps.h"

using namespace dst;

namespace {

TEST(DebugPrint, EveryProcessListsItsOwnObjects) {
    Int rank = 0;
    vbmpi_info({.rank = &rank});
    vec_i("DBGPRINT.RANK", {rank + 1000});
    const auto lines = capture_unit(80 + rank, [](Int u) { debug_print("DBGPRINT", {.unit = u}); });
    std::size_t found = 0;
    for (const auto& l : lines) {
        if (l == " NOMBRE D'OBJETS (OU COLLECTIONS) TROUVES :                    1") ++found;
        if (l.find(" IMPRESSION SEGMENT DE VALEURS >DBGPRINT.RANK") == 0) ++found;
        if (l.find(std::to_string(rank + 1000)) != std::string::npos) ++found;
    }
    EXPECT_EQ(found, 3u);
    jedetr("DBGPRINT.RANK");
}

}  // namespace
