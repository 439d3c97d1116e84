// Operator 1 (LIRE_MAILLAGE): reads a mesh file in the native text format,
// already associated with a logical unit, into the mesh of the command's
// result, then completes the mesh: blank-named groups removed, dimensions,
// geometric characteristics, checks on request, and the summary printed.
#include "jeveux/jeveux.h"
#include "command_bridge.h"
#include "modelisa/group_utilities.h"
#include "modelisa/mesh.h"
#include "modelisa/mesh_checks.h"
#include "modelisa/mesh_summary.h"
#include "modelisa/native_mesh_reader.h"
#include "supervis/keyword_readers.h"
#include "supervis/logging.h"
#include "supervis/operators.h"
#include "supervis/utmess.h"
#include "utilitai/geometric_characteristics.h"

void op0001() {
    jemarq();
    infmaj();
    Int ifm = 0, niv = 0;
    infniv(ifm, niv);

    K8 mesh;
    K16 type, command;
    getres(mesh, type, command);
    Int unit = 0, n = 0;
    getvis("", "UNITE", {.scal = &unit, .nbret = &n});
    K8 format;
    getvtx("", "FORMAT", {.scal = format, .nbret = &n});
    ASSERT(format == "VIMBO");

    Int nbnoeu = 0, nbmail = 0, nbcoor = 0;
    lrmybo(mesh, ifm, unit, nbnoeu, nbmail, nbcoor);
    mavegr(mesh);

    JvSpan<Int> dime;
    wkvect(mesh_object(mesh, MESH_DIME), "G V I", 6, dime);
    dime(DIME_NB_NODES) = nbnoeu;
    dime(DIME_NB_CELLS) = nbmail;
    dime(DIME_SPACE_DIM) = nbcoor;
    cargeo(mesh);

    // The mesh check runs only when asked; its tolerance is read then.
    K8 verif;
    getvtx("VERI_MAIL", "VERIF", {.iocc = 1, .scal = verif, .nbret = &n});
    if (n > 0 && verif == "OUI") {
        double aplat = 0.0;
        getvr8("VERI_MAIL", "APLAT", {.iocc = 1, .scal = &aplat, .nbret = &n});
        chckma(mesh, aplat);
    }
    infoma(mesh);
    jedema();
}
