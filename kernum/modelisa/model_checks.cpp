// Checks of a freshly built model, the cell lists of a model (element per
// cell, plate, fluid and fluid-structure interface cells), the nodes that
// carry degrees of freedom, and the check of named mesh entities.
#include <string>
#include <vector>

#include "jeveux/jeveux.h"
#include "modelisa/model.h"
#include "modelisa/model_services.h"
#include "mpi_entry_points.h"
#include "supervis/logging.h"
#include "supervis/utmess.h"
#include "utilitai/data_structures.h"
#include "utilitai/ds_reading.h"
#include "utilitai/mesh_group_helpers.h"
#include "utilitai/text_coding.h"

using dsread::exists;
using dsread::nm;

namespace {

std::string ligrel_of(std::string_view model) { return nm(nm(model, 8, ".MODELE"), 19); }

// Cells whose element type has the attribute attr equal to "OUI".
void cells_with_attribute(std::string_view model, std::string_view attr, Int& nb, std::vector<Int>& cells) {
    nb = 0;
    cells.clear();
    Int nbma = 0;
    JvSpan<const Int> tyfe;
    bool has = false;
    model_module::getaccess(model, nbma, tyfe, has);
    if (!has) return;
    std::vector<Int> known(std::size_t(tyfe.size() + 1), -1);  // per element type: -1 unknown, 0/1
    std::vector<char> mark(std::size_t(nbma + 1), 0);
    for (Int c = 1; c <= nbma; ++c) {
        const Int te = tyfe(c);
        if (te == 0) continue;
        if (std::size_t(te) >= known.size()) known.resize(std::size_t(te + 1), -1);
        Int& k = known[std::size_t(te)];
        if (k < 0) k = dsread::te_has(attr, "OUI", dsread::element_type_name(te).view()) ? 1 : 0;
        if (k == 1) {
            mark[std::size_t(c)] = 1;
            ++nb;
        }
    }
    if (nb == 0) return;
    cells.reserve(std::size_t(nb));
    for (Int c = 1; c <= nbma; ++c)
        if (mark[std::size_t(c)] != 0) cells.push_back(c);
    ASSERT_T(Int(cells.size()) == nb, "nb_cell .eq. nbCell");
}

// The Jacobian check runs the elementary computation VERI_JACOBIEN.
void veri_jacobien(std::string_view, std::string_view) {
    ASSERT_T(false, "modelCheck: the elementary computation VERI_JACOBIEN is not available");
}

}  // namespace

namespace model_module {

void getaccess(std::string_view model, Int& nb_cell_mesh, JvSpan<const Int>& model_elem, bool& l_model_elem) {
    K8 mesh;
    dismoi("NOM_MAILLA", model, "MODELE", {.repk = mesh});
    dismoi("NB_MA_MAILLA", mesh.view(), "MAILLAGE", {.repi = &nb_cell_mesh});
    const std::string tyfe = ligrel_of(model) + ".TYFE";
    l_model_elem = exists(tyfe);
    model_elem = {};
    if (l_model_elem) {
        JvSpan<Int> v;
        jeveuo(tyfe, "L", v);
        model_elem = v;
    }
}

void getallcellsaffectedbymodel(std::string_view model, Int& nb_cell, std::vector<Int>& list) {
    Int nbma = 0;
    JvSpan<const Int> tyfe;
    bool has = false;
    getaccess(model, nbma, tyfe, has);
    ASSERT_T(has && tyfe.size() == nbma, "l_model_elem");
    list.assign(std::size_t(nbma), 0);
    nb_cell = 0;
    for (Int c = 1; c <= nbma; ++c)
        if (tyfe(c) > 0) list[std::size_t(nb_cell++)] = c;
}

void getplatecell(std::string_view model, Int& nbCellPlate, std::vector<Int>& cellPlate) {
    cells_with_attribute(model, "PLAQUE", nbCellPlate, cellPlate);
}
void getfluidcell(std::string_view model, Int& nbCellFluid, std::vector<Int>& cellFluid) {
    cells_with_attribute(model, "FLUIDE", nbCellFluid, cellFluid);
}
void getfsicell(std::string_view model, Int& nbCellFSI, std::vector<Int>& cellFSI) {
    cells_with_attribute(model, "FSI", nbCellFSI, cellFSI);
}

}  // namespace model_module

void modelCheck(std::string_view model, bool l_veri_elem, bool l_check_fsinorms, bool l_check_planeity,
                bool l_check_fluid_form) {
    jemarq();
    K8 mesh;
    K24 ligrel;
    K16 axis;
    Int dim_geom = 0, nbma = 0;
    dismoi("NOM_LIGREL", model, "MODELE", {.repk = ligrel});
    dismoi("NOM_MAILLA", model, "MODELE", {.repk = mesh});
    dismoi("AXIS", model, "MODELE", {.repk = axis});
    dismoi("DIM_GEOM", model, "MODELE", {.repi = &dim_geom});
    dismoi("NB_MA_MAILLA", mesh.view(), "MAILLAGE", {.repi = &nbma});

    if (dim_geom > 3) {
        utmess("A", "MODELE1_14");
    } else {
        K8 z_cst;
        dismoi("Z_CST", mesh.view(), "MAILLAGE", {.repk = z_cst});
        if (z_cst == "OUI") {
            K8 z_zero;
            dismoi("Z_ZERO", mesh.view(), "MAILLAGE", {.repk = z_zero});
            if (!(z_zero == "OUI") && dim_geom == 2) utmess("A", "MODELE1_58");
            Int dis = 0, dis2d = 0;
            modexi(model, "DIS_", dis);
            modexi(model, "2D_DIS_", dis2d);
            if (dis == 1 && dis2d == 1) utmess("F", "MODELE1_54");
        } else if (dim_geom == 2) {
            utmess("A", "MODELE1_53");
        }
    }
    if (axis == "OUI") {
        Int nb = 0;
        JvSpan<const Int> tyfe;
        bool has = false;
        model_module::getaccess(model, nb, tyfe, has);
        taxis(mesh.view(), tyfe, nbma);
    }
    if (l_veri_elem) veri_jacobien(ligrel.view().substr(0, 19), mesh.view());
    if (l_check_fsinorms) modelCheckFSINormals(model);
    if (l_check_fluid_form) modelCheckFluidFormulation(model);
    if (l_check_planeity) modelCheckPlaneity(mesh.view(), model);
    jedema();
}

void modelCheckFSINormals(std::string_view model) {
    Int ifm = 0, niv = 0;
    infniv(ifm, niv);
    Int nbCellFSI = 0;
    std::vector<Int> cellFSI;
    model_module::getfsicell(model, nbCellFSI, cellFSI);
    if (nbCellFSI == 0) return;
    if (niv > 1) utmess("I", "MODELE1_80", {.si = nbCellFSI});
    // Orientation of the interfaces against their fluid support cells.
    ASSERT_T(false, "modelCheckFSINormals: the search of support cells is not available");
}

void modelCheckFluidFormulation(std::string_view model) {
    if (!exists(ligrel_of(model) + ".TYFE")) return;
    Int nbCellFluid = 0;
    std::vector<Int> cellFluid;
    model_module::getfluidcell(model, nbCellFluid, cellFluid);
    Int nbma = 0;
    JvSpan<const Int> tyfe;
    bool has = false;
    model_module::getaccess(model, nbma, tyfe, has);
    K16 reference;
    for (Int c : cellFluid) {
        if (tyfe(c) == 0) continue;
        K16 form;
        if (!dsread::te_attr(dsread::element_type_name(tyfe(c)).view(), "FORMULATION", form)) continue;
        if (reference.trimmed().empty())
            reference = form;
        else if (!(form == reference))
            utmess("F", "FLUID1_8");
    }
}

void modelCheckPlaneity(std::string_view mesh, std::string_view model) {
    (void)mesh;
    Int nbCellPlate = 0;
    std::vector<Int> cellPlate;
    model_module::getplatecell(model, nbCellPlate, cellPlate);
    MPI_Fint saved = 0, tmp = 0;
    vbmpi_comm("GET", saved);
    const Int4 colour = nbCellPlate > 0 ? 1 : 0;
    vbmpi_split_comm(saved, colour, colour, "TMPCOMM", tmp);
    vbmpi_comm("SET", tmp);
    // Processes with plates run the elementary check of planeity.
    if (nbCellPlate > 0) ASSERT_T(false, "modelCheckPlaneity: the elementary computation is not available");
    vbmpi_comm("SET", saved);
    vbmpi_barrier_wrap(saved);
    vbmpi_comm("FREE", tmp);
}

void modelNodeEF(std::string_view model, Int& nb_node, std::vector<Int>* nodes) {
    jemarq();
    nb_node = 0;
    K16 phenom;
    K8 gd, mesh;
    Int nec = 0, nbno = 0;
    dismoi("PHENOMENE", model, "MODELE", {.repk = phenom});
    dismoi("NOM_GD", phenom.view(), "PHENOMENE", {.repk = gd});
    dismoi("NB_EC", gd.view(), "GRANDEUR", {.repi = &nec});
    dismoi("NOM_MAILLA", model, "MODELE", {.repk = mesh});
    dismoi("NB_NO_MAILLA", mesh.view(), "MAILLAGE", {.repi = &nbno});
    JvSpan<Int> prnm;
    jeveuo(ligrel_of(model) + ".PRNM", "L", prnm);
    std::vector<Int> found;
    for (Int n = 1; n <= nbno; ++n) {
        bool carries = false;
        for (Int i = 1; i <= nec && !carries; ++i) carries = prnm(nec * (n - 1) + i) != 0;
        if (carries) found.push_back(n);
    }
    nb_node = Int(found.size());
    if (nodes) {
        *nodes = found;
        ASSERT_T(Int(nodes->size()) == nb_node, "i_node .eq. nb_node");
    }
    jedema();
}

void verima(std::string_view mesh, TextTable names, Int& nbname, std::string_view kind) {
    if (nbname == 0) return;
    const std::string ma = nm(mesh, 8);
    const bool distributed = dsread::parallel_mesh(ma);
    const bool nodes = feq(kind, "GROUP_NO") || feq(kind, "NOEUD");
    if (feq(kind, "GROUP_NO") || feq(kind, "GROUP_MA")) {
        bool unchanged = true;
        if (distributed) {
            if (nodes)
                cleanListOfGrpNo(ma, names, nbname, true, unchanged);
            else
                cleanListOfGrpMa(ma, names, nbname, true, unchanged);
            return;
        }
        if (!exists(ma + (nodes ? ".GROUPENO" : ".GROUPEMA")))
            utmess("F", "MODELISA7_12", {.valk = {trim_right(kind), ma}});
        const Int before = nbname;
        if (nodes)
            cleanListOfGrpNo(ma, names, nbname, true, unchanged);
        else
            cleanListOfGrpMa(ma, names, nbname, true, unchanged);
        ASSERT_T(nbname == before, "nbname .eq. nb_grp");
    } else if (feq(kind, "NOEUD") || feq(kind, "MAILLE")) {
        if (distributed) utmess("F", "MODELISA7_86");
        Int count = 0;
        if (nodes)
            count = dsread::ilira(ma + ".COORDO    .VALE", "LONMAX") / 3;
        else
            count = dsread::ilira(ma + ".TYPMAIL", "LONMAX");
        const bool named = exists(ma + (nodes ? ".NOMNOE" : ".NOMMAI"));
        for (Int k = 1; k <= nbname; ++k) {
            const K8 name(names.get(k));
            // A name that does not read as a number names nothing in a mesh
            // that keeps no names.
            const std::string_view digits = name.trimmed().substr(name[0] == 'N' || name[0] == 'M' ? 1 : 0);
            const Int num = named || is_numeric(digits) ? char8_to_int(name, named, ma, nodes ? "NOEUD" : "MAILLE") : 0;
            if (num < 1 || num > count)
                utmess("F", nodes ? "MODELISA7_76" : "MODELISA6_10", {.valk = {name.trimmed(), ma}});
        }
    } else {
        utmess("F", "MODELISA7_79", {.sk = trim_right(kind)});
    }
}
