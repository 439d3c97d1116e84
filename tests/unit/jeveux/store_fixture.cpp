#include "store_fixture.h"

#include "jeveux/store_bases.h"

#include <cstdlib>
#include <cstring>

namespace jvtest {

void ensure_store() {
    static bool done = false;
    if (done) return;
    // Small repertories so that tests reach their growth.
    jedebu(4, 64 * 1024 * 1024, 0);
    jeinif("DEBUT", "DETRUIT", "GLOBALE", "G", 200, 2000, 1);
    jeinif("DEBUT", "DETRUIT", "VOLATILE", "V", 200, 2000, 1);
    done = true;
}

}  // namespace jvtest
