// Clean-up of the volatile base after a command: the assembled matrices it
// holds (with their solver instances) and the temporary objects.
#include <algorithm>

#include "jeveux/jeveux.h"
#include "jeveux/store_bases.h"
#include "message_bridge.h"
#include "supervis/runtime_services.h"
#include "utilitai/data_structures.h"

// Both do nothing while the store is not up (before the kernel's start or
// after its end).
void deletetemporaryobjects() {
    if (isjvup() != 1) return;
    jedetv();
    jereou("V", 0.01);
    jerecu("G");
}

void deletecachedobjects() {
    if (isjvup() != 1) return;
    jemarq();
    FixedText<24> list[100];
    Int count = 0;
    jelstc("V", ".REFA", 20, 100, TextTable::of(list, 100), count);
    count = std::min<Int>(count < 0 ? -count : count, 100);
    for (Int i = 0; i < count; ++i) detrsd("MATR_ASSE", list[i].view().substr(0, 19));
    jedema();
    deletetemporaryobjects();
}
