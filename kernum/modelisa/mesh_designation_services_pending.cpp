// Provisional definitions, so that the designation of mesh entities links
// and runs before the routines of the model and joint components are merged:
// the check of entity names against a mesh (verima), the reader of
// mesh-entity keywords (getvem) and the test of a distributed mesh. The real
// routines replace them.
#include <algorithm>
#include <string>

#include "jeveux/jeveux.h"
#include "modelisa/mesh.h"
#include "modelisa/mesh_designation.h"
#include "mpi/vbmpi.h"
#include "supervis/keyword_readers.h"
#include "supervis/utmess.h"
#include "utilitai/concept_names.h"
#include "utilitai/text_coding.h"

namespace {

bool exists(std::string_view name) {
    Int iret = 0;
    jeexin(name, iret);
    return iret != 0;
}

Int length(std::string_view name) {
    Int n = 0;
    jelira(name, "LONMAX", n);
    return n;
}

}  // namespace

[[gnu::weak]] bool isParallelMesh(std::string_view mesh) {
    K24 type;
    gettco(mesh, type);
    return type == "MAILLAGE_P";
}

[[gnu::weak]] void getvem(std::string_view mesh, std::string_view kind, std::string_view motfac,
                          std::string_view motcle, const GetvTextArgs& args) {
    Int nbret = 0;
    GetvTextArgs a = args;
    a.nbret = &nbret;
    getvtx(motfac, motcle, a);
    if (args.nbret != nullptr) *args.nbret = nbret;
    if (args.nbval.value_or(1) == 0) return;
    Int n = std::min<Int>(args.nbval.value_or(1), nbret < 0 ? -nbret : nbret);
    verima(mesh, args.vect, n, kind);
    if (args.nbret != nullptr) *args.nbret = n;
}

[[gnu::weak]] void verima(std::string_view mesh, TextTable names, Int& n, std::string_view kind) {
    if (n == 0) return;
    const bool parallel = isParallelMesh(mesh);
    const K8 m(mesh);
    if (feq(kind, "GROUP_NO") || feq(kind, "GROUP_MA")) {
        const bool nodes = feq(kind, "GROUP_NO");
        // The groups of a distributed mesh are checked against the groups of
        // every process, which needs the exchange across the joints.
        if (parallel) utmess("F", "MODELISA7_98", {.sk = kind});
        const K24 coll = mesh_object(m, nodes ? MESH_GROUPENO : MESH_GROUPEMA);
        if (!exists(coll)) utmess("F", "MODELISA7_12", {.valk = {kind, m.view()}});
        const K24 ptr = mesh_object(m, nodes ? MESH_PTRNOMNOE : MESH_PTRNOMMAI);
        for (Int i = 1; i <= n; ++i) {
            Int num = 0;
            jenonu(jexnom(ptr, K24(names.get(i))), num);
            if (num == 0) utmess("F", "MODELISA7_77", {.valk = {K24(names.get(i)).view(), m.view()}});
        }
    } else if (feq(kind, "NOEUD") || feq(kind, "MAILLE")) {
        const bool nodes = feq(kind, "NOEUD");
        if (parallel) utmess("F", "MODELISA7_86");
        const Int count = nodes ? length(mesh_object(m, MESH_COORDO_VALE)) / 3 : length(mesh_object(m, MESH_TYPMAIL));
        const bool kept = exists(mesh_object(m, nodes ? MESH_NOMNOE : MESH_NOMMAI));
        for (Int i = 1; i <= n; ++i) {
            const K8 name(names.get(i));
            // A name that does not read as a number is no entity of a mesh
            // without name repertories.
            const Int num = kept || is_numeric(name.trimmed().substr(name[0] == 'N' || name[0] == 'M' ? 1 : 0))
                                ? char8_to_int(name, kept, m, kind)
                                : 0;
            if (num < 1 || num > count) utmess("F", nodes ? "MODELISA7_76" : "MODELISA6_10", {.valk = {name.view(), m.view()}});
        }
    } else {
        utmess("F", "MODELISA7_79", {.sk = kind});
    }
}

