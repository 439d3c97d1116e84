// AFFE_MODELE: assigns finite-element formulations to the cells of a mesh,
// builds the model's groups of elements, checks the model and distributes
// its cells over the processes.
#include <algorithm>
#include <string>
#include <vector>

#include "algorith/model_distribution.h"
#include "calcul/element_group_init.h"
#include "command_bridge.h"
#include "jeveux/jeveux.h"
#include "modelisa/model.h"
#include "modelisa/unique_names.h"
#include "mpi/vbmpi.h"
#include "supervis/keyword_readers.h"
#include "supervis/logging.h"
#include "supervis/operators.h"
#include "supervis/utmess.h"
#include "utilitai/cell_selection.h"
#include "utilitai/data_structures.h"
#include "utilitai/ds_reading.h"
#include "utilitai/tables.h"
#include "utilitai/text_coding.h"

using dsread::nm;

namespace {

bool switch_on(std::string_view keyword) {
    K16 v;
    Int n = 0;
    getvtx("", keyword, {.scal = v, .nbret = &n});
    return n == 1 && v == "OUI";
}

K8 cell_name(const std::string& mesh, Int cell) {
    K8 name;
    if (dsread::exists(mesh + ".NOMMAI"))
        jenuno(jexnum(mesh + ".NOMMAI", cell), name);
    else
        name = int_to_char8(cell);
    return name;
}

}  // namespace

void op0018() {
    jemarq();
    infmaj();
    Int ifm = 0, niv = 0;
    infniv(ifm, niv);
    K8 model;
    K16 result_type, command;
    getres(model, result_type, command);
    const std::string lig = nm(nm(model.view(), 8, ".MODELE"), 19);
    K8 mesh_k;
    getvid("", "MAILLAGE", {.scal = mesh_k});
    const std::string mesh = nm(mesh_k.view(), 8);
    K8 parallel;
    dismoi("PARALLEL_MESH", mesh, "MAILLAGE", {.repk = parallel});
    const bool distributed = parallel == "OUI";
    const bool veri_jacobien = switch_on("VERI_JACOBIEN"), veri_norm_ifs = switch_on("VERI_NORM_IFS"),
               veri_plan = switch_on("VERI_PLAN"), veri_formulation = switch_on("VERI_FORMULATION_IFS");
    Int nb_cara = 0, nb_ss = 0, nb_affe = 0;
    getfac("GRANDEUR_CARA", nb_cara);
    getfac("AFFE_SOUS_STRUC", nb_ss);
    getfac("AFFE", nb_affe);

    // Mesh and phenomenon.
    JvSpan<K8> lgrf;
    wkvect(lig + ".LGRF", "G V K8", 4, lgrf);
    lgrf(1) = K8(mesh);
    JvSpan<Int> nbno;
    wkvect(lig + ".NBNO", "G V I", 1, nbno);
    K16 phenom;
    if (nb_affe > 0)
        getvtx("AFFE", "PHENOMENE", {.iocc = 1, .scal = phenom});
    else if (nb_ss > 0)
        getvtx("AFFE_SOUS_STRUC", "PHENOMENE", {.iocc = 1, .scal = phenom});
    jeecra(lig + ".LGRF", "DOCU", phenom.view().substr(0, 4));

    Int nbma = 0, nb_targeted = 0, nb_with = 0;
    dismoi("NB_MA_MAILLA", mesh, "MAILLAGE", {.repi = &nbma});
    const std::string tyfe_name = lig + ".TYFE";
    if (nb_affe > 0) {
        JvSpan<Int> tyfe, typmail;
        wkvect(tyfe_name, "G V I", nbma, tyfe);
        std::vector<char> targeted(std::size_t(nbma + 1), 0), in_dim(std::size_t(nbma + 1), 0);
        if (nbma > 0) jeveuo(mesh + ".TYPMAIL", "L", typmail);
        // Topological dimension of each cell type.
        Int nbtm = 0;
        jelira("&CATA.TM.NOMTM", "NOMMAX", nbtm);
        std::vector<Int> cell_dims(std::size_t(nbtm + 1), -1);
        for (Int tm = 1; tm <= nbtm; ++tm) cell_dims[std::size_t(tm)] = dsread::int_item(jexnum("&CATA.TM.TMDIM", tm), 1);
        for (Int iocc = 1; iocc <= nb_affe; ++iocc) {
            std::fill(in_dim.begin(), in_dim.end(), 0);
            K16 phen_occ;
            getvtx("AFFE", "PHENOMENE", {.iocc = iocc, .scal = phen_occ});
            if (!(phen_occ == phenom)) utmess("F", "MODELE1_11");
            K16 modeli[10];
            Int n = 0;
            getvtx("AFFE", "MODELISATION",
                   {.iocc = iocc, .nbval = 10, .vect = TextTable::of(modeli, 10), .nbret = &n});
            ASSERT_T(n == 1, "nbval .eq. 1");
            Int idx = 0;
            K16 modelisa;
            modelGetFEType(iocc, phenom.view(), modeli[0].view(), idx, modelisa);
            JvSpan<Int> types;
            jeveuo(jexnum("&CATA." + std::string(phenom.view()), idx), "L", types);
            const std::string list = "&&OP0018.LIST_ELEM";
            Int nb_cell = 0;
            getelem(mesh, "AFFE", iocc, " ", list, nb_cell);
            ASSERT_T(nb_cell > 0 || distributed, "nb_elem .gt. 0");
            Int dim_topo = 0;
            dismoi("DIM_TOPO", std::string(phenom.view()) + std::string(modelisa.view()), "PHEN_MODE",
                   {.repi = &dim_topo});
            const std::string_view ml = modelisa.view();
            if (ml.starts_with("AXIS") || ml.starts_with("PLAN") || ml.substr(1, 5).find("_PLAN") != std::string_view::npos) {
                K8 flat;
                dismoi("Z_QUASI_ZERO", mesh, "MAILLAGE", {.repk = flat});
                if (!(flat == "OUI")) utmess("A", "MODELE1_3");
            }
            if (nb_cell > 0) {
                JvSpan<Int> cells;
                jeveuo(list, "L", cells);
                for (Int c : cells) {
                    const Int tm = typmail(c);
                    if (types(tm) > 0) tyfe(c) = types(tm);
                    targeted[std::size_t(c)] = 1;
                    if (cell_dims[std::size_t(tm)] == dim_topo) in_dim[std::size_t(c)] = 1;
                }
                jedetr(list);
            }
            Int lost = 0;
            for (Int c = 1; c <= nbma; ++c)
                if (in_dim[std::size_t(c)] && tyfe(c) == 0) ++lost;
            if (lost > 0) utmess("A", "MODELE1_70", {.vali = {iocc, lost, dim_topo}});
            for (Int c = 1; c <= nbma; ++c) {
                if (!targeted[std::size_t(c)] || tyfe(c) != 0) continue;
                if (niv == 2) {
                    K8 tname;
                    jenuno(jexnum("&CATA.TM.NOMTM", typmail(c)), tname);
                    utmess("I", "MODELE1_2", {.valk = {trim_right(cell_name(mesh, c).view()), trim_right(tname.view())}});
                }
            }
        }

        std::vector<Int> cells, types;
        for (Int c = 1; c <= nbma; ++c) {
            if (targeted[std::size_t(c)]) ++nb_targeted;
            if (tyfe(c) == 0) continue;
            cells.push_back(c);
            types.push_back(tyfe(c));
        }
        nb_with = Int(cells.size());
        if (nb_targeted > 0)
            utmess("I", "MODELE1_4", {.valk = {trim_right(mesh)}, .vali = {nbma, nb_targeted, nb_with}});
        Int least = nb_with;
        if (distributed) vbmpi_comm_vect("MPI_MIN", "I", {.sci = &least});
        if (least == 0) utmess("F", "MODELE1_6", {.sk = trim_right(mesh)});
        // One group per run of cells of one element type, in increasing cell number.
        write_provisional_groups(lig, "G", cells, types);
    }

    // Substructures: the static substructuring is not built yet.
    if (nb_ss > 0) ASSERT_T(false, "op0018: AFFE_SOUS_STRUC is not available");

    bool calc_rigi = false;
    initel(lig, {.l_calc_rigi = &calc_rigi});
    if (nb_affe > 0) {
        if (!calc_rigi) utmess("A", "MODELE1_64", {.sk = trim_right(model.view())});
        modelPrint(model.view());
    }

    // Distribution of the cells over the processes.
    K24 method;
    Int n = 0;
    getvtx("DISTRIBUTION", "METHODE", {.iocc = 1, .scal = method, .nbret = &n});
    ASSERT_T(n == 1, "nbval .eq. 1");
    Int nbproc = 1;
    vbmpi_info({.size = &nbproc});
    if (nbproc == 1) method = K24("CENTRALISE");
    if (distributed && !(method == "CENTRALISE"))
        utmess("F", "MODELE1_99", {.valk = {trim_right(method.view()), trim_right(mesh)}});
    if (!distributed && !(method == "CENTRALISE")) {
        K8 part("PART0000");
        gnoms3(part, 5, 8, ".PRTK");
        JvSpan<K8> l;
        jeveuo(lig + ".LGRF", "E", l);
        l(2) = part;
    }
    if (method == "SOUS_DOMAINE") {
        // The graph partitioner of sub-domains is not built yet.
        ASSERT_T(false, "op0018: the distribution SOUS_DOMAINE is not available");
    } else {
        adalig(lig);
    }
    cormgi("G", lig);
    ajlipa(model.view(), "G", method.view());

    modelCheck(model.view(), veri_jacobien, veri_norm_ifs, veri_plan, veri_formulation);

    if (nb_cara > 0) cetucr("GRANDEUR_CARA", model.view());

    K8 voisin;
    dismoi("BESOIN_VOISIN", lig, "LIGREL", {.repk = voisin});
    if (voisin == "OUI") {
        if (method.view().starts_with("MAIL_")) utmess("F", "MODELE1_13");
        // The neighbourhoods of finite-volume models are not built yet.
        ASSERT_T(false, "op0018: the neighbourhoods of finite-volume elements are not available");
    }
    K8 hho;
    dismoi("EXI_HHO", lig, "LIGREL", {.repk = hho});
    if (hho == "OUI") ASSERT_T(false, "op0018: the hybrid high-order elements are not available");
    jedema();
}
