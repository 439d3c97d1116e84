// Names of the objects of a mesh and small accessors over them.
#include "modelisa/mesh.h"

#include "jeveux/jeveux.h"
#include "supervis/utmess.h"

K24 mesh_object(std::string_view mesh, std::string_view suffix) {
    K8 m(mesh);
    std::string name(m.view());
    name += suffix;
    return K24(name);
}

void sdmail(std::string_view mesh, TextOut cooval, TextOut coodsc, TextOut grpnoe, TextOut gpptnn,
            TextOut grpmai, TextOut gpptnm, TextOut connex, TextOut titre, TextOut typmai, TextOut adapma) {
    fassign(cooval, mesh_object(mesh, MESH_COORDO_VALE));
    fassign(coodsc, mesh_object(mesh, MESH_COORDO_DESC));
    fassign(grpnoe, mesh_object(mesh, MESH_GROUPENO));
    fassign(gpptnn, mesh_object(mesh, MESH_PTRNOMNOE));
    fassign(grpmai, mesh_object(mesh, MESH_GROUPEMA));
    fassign(gpptnm, mesh_object(mesh, MESH_PTRNOMMAI));
    fassign(connex, mesh_object(mesh, MESH_CONNEX));
    fassign(titre, mesh_object(mesh, MESH_TITR));
    fassign(typmai, mesh_object(mesh, MESH_TYPMAIL));
    fassign(adapma, mesh_object(mesh, MESH_ADAPTATION));
}

namespace {
Int dime_item(std::string_view mesh, Int pos) {
    JvSpan<Int> dime;
    jeveuo(mesh_object(mesh, MESH_DIME), "L", dime);
    return dime(pos);
}
}  // namespace

Int mesh_nb_nodes(std::string_view mesh) { return dime_item(mesh, DIME_NB_NODES); }
Int mesh_nb_cells(std::string_view mesh) { return dime_item(mesh, DIME_NB_CELLS); }
Int mesh_space_dim(std::string_view mesh) { return dime_item(mesh, DIME_SPACE_DIM); }

Int cell_type_number(std::string_view name) {
    Int t = 0;
    jenonu(jexnom("&CATA.TM.NOMTM", K8(name)), t);
    return t;
}

K8 cell_type_name(Int type) {
    K8 name;
    jenuno(jexnum("&CATA.TM.NOMTM", type), name);
    return name;
}

Int cell_type_nb_nodes(Int type) {
    JvSpan<Int> n;
    jeveuo(jexnum("&CATA.TM.NBNO", type), "L", n);
    return n(1);
}
