// Start of a run: bring up the kernel's services and the store with a
// temporary volatile base (ibmain), and the message units (ibimpr).
#include "jeveux/store_bases.h"
#include "machine_constants.h"
#include "run_options.h"
#include "signals.h"
#include "supervis/logging.h"
#include "supervis/logical_units.h"
#include "supervis/run_heading.h"
#include "supervis/supervisor.h"
#include "supervis/utmess.h"
#include "utilitai/lexical_scanner.h"
#include "utilitai/memory_figures.h"

// Defines the units "MESSAGE" (6), "RESULTAT" (8) and "ERREUR" (9), once per process.
void ibimpr() {
    static Int calls = 0;
    if (calls++ > 0) return;
    uldefi(6, " ", "MESSAGE", "A", "N", "N");
    uldefi(8, " ", "RESULTAT", "A", "N", "O");
    uldefi(9, " ", "ERREUR", "A", "N", "N");
}

void ibmain() {
    logging_module::initialize();
    lxinit();
    inisig();
    ststat(0);
    ibimpr();

    Int dbgjeveux = 0, iret = 0;
    gtopti("dbgjeveux", dbgjeveux, iret);
    double memory = 0.0;
    gtoptr("memory", memory, iret);

    const double bytes = memory * 1048576.0;
    if (bytes > static_cast<double>(ismaem()))
        utmess("F", "JEVEUX_1", {.valr = {bytes, static_cast<double>(ismaem())}});
    const Int words = static_cast<Int>(bytes) / loisem();

    jedebu(4, words, dbgjeveux);
    jeinif("DEBUT", "DETRUIT", "VOLATILE", "V", 250, 100, 1);
    superv_before();
    entete();
    if (dbgjeveux == 1) utmess("I", "SUPERVIS_12");
}
