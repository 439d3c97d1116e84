// Operator 0: the first command of a run, "DEBUT" for a new study and
// "POURSUITE" for a study continued from its saved bases (the run option
// "Continue" tells them apart inside ibbase and ibcata).
#include "jeveux/jeveux.h"
#include "supervis/keyword_readers.h"
#include "supervis/logical_units.h"
#include "supervis/operators.h"
#include "supervis/runtime_services.h"
#include "supervis/start_of_run.h"
#include "supervis/utmess.h"
#include "utilitai/concept_names.h"

namespace {
// Set by the first call of operator 0 in the process, never reset.
Int gFirstCommandDone = 0;
}  // namespace

void op0000() {
    if (gFirstCommandDone != 0) utmess("F", "SUPERVIS_2");
    gFirstCommandDone = 1;
    first_command_started();

    jvinfo(0);
    if (jdcget("TestMode") != 0) uldefi(15, " ", "CODE", "A", "A", "O");

    ibdbgs();
    Int iret = 0;
    ibtcpu(iret);
    Int nbfaults = 0;
    ibbase(nbfaults);
    if (nbfaults == 0) {
        fozero("&FOZERO");
        foint0();
    }

    // Makes sure the unique-name counter exists; the name drawn is not used.
    K8 first;
    gcncon(".", first);

    Int ier = 0;
    ibcata(ier);

    Int ndebug = 0, nveri = 0;
    getfac("DEBUG", ndebug);
    if (ndebug > 0) {
        K8 veri;
        getvtx("DEBUG", "VERI_BASE", {.iocc = 1, .scal = veri, .nbret = &nveri});
    }
    if (nveri == 1) dbg_base();

    adjust_memlimit(true);
    first_command_done();
}
