// Routines of other components that the supervisor, the message service and
// the start and end of a run call. Routines whose component has its own
// header are reached through it; the others are declared here.
#pragma once
#include <string_view>

#include "command_bridge.h"
#include "jeveux/jeveux.h"
#include "jeveux/store_bases.h"
#include "mpi/vbmpi.h"
#include "mpi_entry_points.h"
#include "mpi_tree.h"
#include "process_clock.h"
#include "run_options.h"
#include "signals.h"
#include "supervis/logging.h"
#include "supervis/timers.h"
#include "utilitai/memory_figures.h"
#include "vb/text.h"
#include "vb/types.h"

// Store: consistency check of every open class; listing of a class's
// repertory on a unit under a message.
void jxveri();
void jeimpr(Int unit, std::string_view base, std::string_view message);
// Store: compaction of a class; copy of a class's files to new ones,
// returning the number of files used; check of the bases' records.
void jetass(std::string_view klas);
void jxcopy(std::string_view clsinz, std::string_view nominz, std::string_view clsouz, std::string_view nomouz,
            Int& nbext);
void dbg_base();

// Elementary-computation driver.
Int calcul_status();
void calcul_init();
void temess(std::string_view typ);

// Functions: cache of interpolated functions; the constant function zero.
void foint0();
void fozero(std::string_view name);

// Element catalogue base: "ECRIRE" writes it from the global base's "&CATA"
// objects, any other mode copies its "&BATA" objects into the global base.
void ibcael(std::string_view mode);
// Element catalogue: loads the catalogue named fichier ("CATAELEM" from the
// text on unit unite, "ELEMBASE" from the catalogue base); reads a catalogue
// text from a unit.
void ibcatc(std::string_view fichier, Int unite, Int& nerr);
void lccata(Int unite);

// Prints every pair of element type and option of the catalogue that an
// element routine computes, then their summary, on a unit.
void aidty2(Int unit);

// Machine constants printed on a unit.
void impvem(Int unit);

// PETSc interface ("FIN" ends it); libraries loaded at run time.
void apetsc(std::string_view action);
void dllcls();

// Store usage of a base printed on a unit.
void uimpba(std::string_view base, Int unit);

// Clean-up of temporary and cached objects after every command.
void deletetemporaryobjects();
void deletecachedobjects();
// Sizes of a result ("LIST_RESULTAT": field names, parameters, storage
// indices in use) or of a collection ("LIST_COLLECTION": members).
void tailsd(std::string_view kind, std::string_view name, JvSpan<Int> sizes);

// Start and end of the kernel.
void ibmain();
void ibimpr();
void op9999(Int options);

// Writes the text as one line on the logical unit named by the code.
void affich(std::string_view code, std::string_view text);
// Writes the user-error line on the unit named "ERREUR".
void impers();
// Destroys every store object whose name begins with the name (blank type: any).
void detrsd(std::string_view type, std::string_view name);
