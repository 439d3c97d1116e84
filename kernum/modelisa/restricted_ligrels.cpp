// LIGRELs restricted to chosen cells of a model: from a list of cells
// (exlim1, exlim2, createfedfromlist) or from the cells that keywords
// designate (exlima, exlim3, exlim4).
#include <string>
#include <vector>

#include "calcul/element_group_init.h"
#include "command_bridge.h"
#include "jeveux/jeveux.h"
#include "modelisa/mesh_designation.h"
#include "modelisa/model.h"
#include "modelisa/unique_names.h"
#include "supervis/keyword_readers.h"
#include "supervis/utmess.h"
#include "utilitai/data_structures.h"
#include "utilitai/ds_reading.h"

using dsread::exists;
using dsread::nm;

namespace {

std::string model_ligrel(std::string_view model) {
    K24 lig;
    dismoi("NOM_LIGREL", model, "MODELE", {.repk = lig});
    return nm(lig.view(), 19);
}

// A new name "<result>.LIGRnnnnnn" (counter in positions 14 to 19).
std::string new_ligrel_name() {
    K24 name("12345678.LIGR000000.LIEL");
    gnomsd(" ", name, 14, 19);
    ASSERT_T(!K8(name.view().substr(0, 8)).trimmed().empty(), "ligrel(1:8) .ne. ' '");
    return std::string(name.view().substr(0, 19));
}

// .NBNO and .LGRF of a LIGREL restricted from the model's LIGREL.
void start_ligrel(const std::string& lig, const std::string& model_lig, const std::string& cl) {
    JvSpan<Int> nbno;
    wkvect(lig + ".NBNO", cl + " V I", 1, nbno);
    jedupo(model_lig + ".LGRF", cl, lig + ".LGRF", false);
}

// .LIEL from the kept cells in runs of equal element type, then the final
// groups, the cell map and the components at the nodes.
void finish_ligrel(const std::string& lig, const std::string& model_lig, const std::string& cl,
                   const std::vector<Int>& kept) {
    JvSpan<Int> repe;
    jeveuo(model_lig + ".REPE", "L", repe);
    const std::string model_liel = model_lig + ".LIEL";
    std::vector<Int> types;
    for (Int c : kept) {
        const Int g = repe(2 * c - 1);
        ASSERT_T(g > 0, "igrel .gt. 0");
        JvSpan<Int> grp;
        jeveuo(jexnum(model_liel, g), "L", grp);
        types.push_back(grp(grp.size()));
    }
    write_provisional_groups(lig, cl, kept, types, true);
    adalig(lig);
    cormgi(cl, lig);
    initel(lig);
}

}  // namespace

void exlim2(JvSpan<const Int> cells, std::string_view ligrel_model, std::string_view base, std::string_view ligrel) {
    jemarq();
    const std::string model_lig = nm(ligrel_model, 19), lig = nm(ligrel, 19);
    const std::string cl(base.substr(0, 1));
    K8 mesh;
    Int nbma = 0;
    dismoi("NOM_MAILLA", model_lig, "LIGREL", {.repk = mesh});
    dismoi("NB_MA_MAILLA", mesh.view(), "MAILLAGE", {.repi = &nbma});
    start_ligrel(lig, model_lig, cl);
    JvSpan<Int> tyfe, model_tyfe, repe;
    wkvect(lig + ".TYFE", cl + " V I", nbma, tyfe);
    jeveuo(model_lig + ".TYFE", "L", model_tyfe);
    jeveuo(model_lig + ".REPE", "L", repe);
    std::vector<Int> kept;
    Int rejected = 0;
    for (Int c : cells) {
        if (c <= 0) continue;
        if (repe(2 * c - 1) != 0) {
            kept.push_back(c);
            tyfe(c) = model_tyfe(c);
        } else {
            rejected = c;
            utmess("A", "MODELISA4_50", {.sk = std::to_string(c)});
        }
    }
    if (kept.empty()) utmess("F", "MODELISA4_51", {.sk = rejected > 0 ? std::to_string(rejected) : std::string()});
    finish_ligrel(lig, model_lig, cl, kept);
    jedema();
}

void exlim1(JvSpan<const Int> cells, std::string_view model, std::string_view base, std::string_view ligrel) {
    exlim2(cells, model_ligrel(model), base, ligrel);
}

void exlima(std::string_view motfac, Int iocc, std::string_view base, std::string_view model, TextOut ligrel) {
    jemarq();
    if (trim_right(model).empty()) utmess("F", "UTILITAI8_10");
    const std::string model_lig = model_ligrel(model);
    K8 mesh;
    dismoi("NOM_MAILLA", model, "MODELE", {.repk = mesh});
    fassign(ligrel, model_lig);
    if (getexm(motfac, "TOUT") == 1) {
        Int n = 0;
        K8 tout;
        getvtx(motfac, "TOUT", {.iocc = iocc, .scal = tout, .nbret = &n});
        if (n != 0) {
            jedema();
            return;
        }
    }
    const std::string list = "&&EXLIMA.LISTE_MAILLES";
    K16 keys[2] = {K16("GROUP_MA"), K16("MAILLE")};
    Int nb = 0;
    reliem(model, mesh.view(), "NU_MAILLE", motfac, iocc, 2, TextTable::of(keys, 2), TextTable::of(keys, 2), list, nb);
    if (nb == 0) {
        jedema();
        return;
    }
    K8 result;
    K16 type, command;
    getres(result, type, command);
    std::string name;
    if (!(command == "IMPR_RESU")) {
        name = new_ligrel_name();
    } else {
        ASSERT_T(base.substr(0, 1) == "V", "base .eq. 'V'");
        K24 n("&&EXLIMA.LIGR000000.LIEL");
        gnoms2(n, 14, 19);
        name = std::string(n.view().substr(0, 19));
    }
    JvSpan<Int> cells;
    jeveuo(list, "L", cells);
    exlim1(cells, model, base, name);
    jedetr(list);
    fassign(ligrel, name);
    jedema();
}

void exlim4(std::string_view motfac, std::string_view base, std::string_view ligrel_model, TextOut ligrel) {
    jemarq();
    const std::string model_lig = nm(ligrel_model, 19);
    ASSERT_T(!trim_right(motfac).empty(), "motfac .ne. ' '");
    Int nocc = 0;
    getfac(motfac, nocc);
    ASSERT_T(nocc > 0, "nocc .gt. 0");
    K8 mesh;
    Int nbma = 0;
    dismoi("NOM_MAILLA", model_lig, "LIGREL", {.repk = mesh});
    dismoi("NB_MA_MAILLA", mesh.view(), "MAILLAGE", {.repi = &nbma});
    ASSERT_T(nbma > 0, "nbma .gt. 0");
    fassign(ligrel, model_lig);
    if (getexm(motfac, "TOUT") == 1) {
        for (Int iocc = 1; iocc <= nocc; ++iocc) {
            Int n = 0;
            K8 tout;
            getvtx(motfac, "TOUT", {.iocc = iocc, .scal = tout, .nbret = &n});
            if (n == 1) {
                jedema();
                return;
            }
        }
    }
    std::vector<char> flag(std::size_t(nbma + 1), 0);
    K16 keys[2] = {K16("GROUP_MA"), K16("MAILLE")};
    for (Int iocc = 1; iocc <= nocc; ++iocc) {
        Int nb = 0;
        reliem1(model_lig, mesh.view(), "NU_MAILLE", motfac, iocc, 2, TextTable::of(keys, 2), TextTable::of(keys, 2),
                "&&EXLIM3.LIMA1", nb);
        ASSERT_T(nb > 0, "nbma1 .gt. 0");
        JvSpan<Int> cells;
        jeveuo("&&EXLIM3.LIMA1", "L", cells);
        for (Int c : cells) flag[std::size_t(c)] = 1;
        jedetr("&&EXLIM3.LIMA1");
    }
    std::vector<Int> cells;
    for (Int c = 1; c <= nbma; ++c)
        if (flag[std::size_t(c)]) cells.push_back(c);
    JvSpan<Int> lima;
    wkvect("&&EXLIM3.LIMA", "V V I", std::max<Int>(1, Int(cells.size())), lima);
    for (std::size_t k = 0; k < cells.size(); ++k) lima(Int(k + 1)) = cells[k];
    const std::string name = new_ligrel_name();
    exlim2({cells.data(), Int(cells.size())}, model_lig, base, name);
    jedetr("&&EXLIM3.LIMA");
    fassign(ligrel, name);
    jedema();
}

void exlim3(std::string_view motfac, std::string_view base, std::string_view model, TextOut ligrel) {
    ASSERT_T(!trim_right(model).empty(), "modelz .ne. ' '");
    exlim4(motfac, base, model_ligrel(model), ligrel);
}

namespace FED_module {

void getcellsaffectedbyfe(std::string_view ligrel, Int nb_cell, JvSpan<const Int> cells, Int& nb_elem,
                          std::vector<Int>& list) {
    ASSERT_T(nb_cell >= 1, "nb_cell .ge. 1");
    JvSpan<Int> repe;
    jeveuo(nm(ligrel, 19, ".REPE"), "L", repe);
    list.assign(std::size_t(nb_cell), 0);
    nb_elem = 0;
    for (Int k = 1; k <= nb_cell; ++k) {
        const Int c = cells(k);
        if (c > 0 && repe(2 * c - 1) != 0) list[std::size_t(nb_elem++)] = c;
    }
}

void createfedfromlist(std::string_view model, std::string_view base, std::string_view ligrel, Int nb_cell,
                       JvSpan<const Int> cells) {
    jemarq();
    ASSERT_T(nb_cell >= 1, "nb_cell .ge. 1");
    const std::string model_lig = model_ligrel(model), lig = nm(ligrel, 19);
    const std::string cl(base.substr(0, 1));
    start_ligrel(lig, model_lig, cl);
    jedupo(model_lig + ".TYFE", cl, lig + ".TYFE", false);
    Int nb = 0;
    std::vector<Int> list;
    getcellsaffectedbyfe(model_lig, nb_cell, cells, nb, list);
    if (nb == 0) utmess("F", "MODELISA4_51", {.sk = ""});
    list.resize(std::size_t(nb));
    finish_ligrel(lig, model_lig, cl, list);
    jedema();
}

}  // namespace FED_module
