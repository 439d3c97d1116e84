// End of a run (op9999): external interfaces ended, alarms and message
// counters checked, the global base saved or the base files deleted; sizes
// of results and collections.
#include <cstdio>

#include "jeveux/jeveux.h"
#include "jeveux/store_bases.h"
#include "message_bridge.h"
#include "mpi/vbmpi.h"
#include "process_services.h"
#include "supervis/logical_units.h"
#include "supervis/runtime_services.h"
#include "supervis/start_of_run.h"
#include "supervis/utmess.h"
#include "utilitai/memory_figures.h"

namespace {

// Closes the volatile base and removes its files: nothing of it outlives
// the run (its files stay otherwise when it was opened to be saved).
void close_volatile() {
    jelibf("DETRUIT", "V");
    remove_base_files("vola");
}

}  // namespace

void remove_base_files(std::string_view stem) {
    for (Int i = 1; i <= 98; ++i) {
        FixedText<512> path;
        get_jvbasename(stem, i, path);
        Int ierr = 0;
        rmfile(path.trimmed(), 0, ierr);
        if (ierr != 0) break;
    }
}

void op9999(Int options) {
    jemarq();
    ststat(0);
    apetsc("FIN");
    dllcls();
    if ((options & 8) == 0) vbmpi_checkalarm();
    chkmsg(1);

    if ((options & 16) != 0) {
        jedetc("G", ".", 1);
        uimpba("G", iunifi("MESSAGE"));
    }

    if ((options & 1) != 0 && !run_bases_open()) {
        // No first command ran: there is no global base to keep, and the
        // temporary volatile base goes with the end of the store.
        free_slvec();
        jxveri();
        jedema();
        utmess("I", "SUPERVIS2_99");
        jefini("NORMAL", true);
        return;
    }
    if ((options & 1) != 0) {
        run_bases_closed();
        // The saved base is replaced only once every process has written its
        // own: a process that fails before leaves every base as it was.
        hold_saves(true);
        if ((options & 4) != 0) {
            jetass("G");
            free_slvec();
            jxveri();
            jelibf("SAUVE", "G");
            close_volatile();
            Int nbext = 0;
            jxcopy("G", "GLOBALE", "V", "VOLATILE", nbext);
            const Int unit = iunifi("RESULTAT");
            if (unit > 0) {
                std::FILE* f = ulfile(unit);
                std::fflush(stdout);
                std::fprintf(f, "%s%2lld%s\n", " <I> <FIN> RETASSAGE DE LA BASE \"GLOBALE\" EFFECTUEE, ",
                             static_cast<long long>(nbext), " FICHIER(S) UTILISE(S).");
                std::fflush(f);
            }
        } else {
            free_slvec();
            jxveri();
            jelibf("SAUVE", "G");
            close_volatile();
        }
        // Bit 8 leaves the processes unchecked (and MPI may be down) as for the alarms.
        if ((options & 8) == 0) vbmpi_barrier();
        commit_saves();
        hold_saves(false);
        jedema();
        utmess("I", "SUPERVIS2_99");
        jefini("NORMAL", true);
        return;
    }

    run_bases_closed();
    jedema();
    if (options != 0) utmess("I", "SUPERVIS2_99");
    // What the run wrote goes; a base saved before the run stays as it was.
    discard_working_copies();
    jefini("NORMAL", false);
    remove_base_files("vola");
}

void tailsd(std::string_view kind, std::string_view name, JvSpan<Int> sizes) {
    if (feq(kind, "LIST_RESULTAT")) {
        sizes(1) = 0;
        sizes(2) = -1;
        sizes(3) = 0;
        FixedText<19> result(name);
        K24 desc, nova, ordr;
        fassign(desc, result.view());
        fassign(nova, result.view());
        fassign(ordr, result.view());
        fassign(desc.sub_out(20, 24), ".DESC");
        fassign(nova.sub_out(20, 24), ".NOVA");
        fassign(ordr.sub_out(20, 24), ".ORDR");
        Int idesc = 0, inova = 0;
        jeexin(desc, idesc);
        jeexin(nova, inova);
        if (idesc == 0 || inova == 0) return;
        jelira(desc, "NOMMAX", sizes(1));
        jelira(nova, "NOMMAX", sizes(2));
        Int iordr = 0;
        jeexin(ordr, iordr);
        if (iordr != 0) jelira(ordr, "LONUTI", sizes(3));
    } else if (feq(kind, "LIST_COLLECTION")) {
        sizes(1) = 0;
        const K24 coll(name);
        Int iret = 0;
        jeexin(coll, iret);
        if (iret == 0) return;
        Int nutioc = 0;
        jelira(coll, "NUTIOC", nutioc);
        if (nutioc == 0) jelira(coll, "NMAXOC", nutioc);
        sizes(1) = nutioc;
    }
}
