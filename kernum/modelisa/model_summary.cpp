// Choice of the catalogue modelling of an AFFE occurrence (modelling and
// FORMULATION) and the summary of the element types of a model.
#include <string>
#include <vector>

#include "jeveux/jeveux.h"
#include "modelisa/model.h"
#include "modelisa/model_services.h"
#include "mpi/vbmpi.h"
#include "command_bridge.h"
#include "supervis/keyword_readers.h"
#include "supervis/logging.h"
#include "supervis/utmess.h"
#include "utilitai/data_structures.h"
#include "utilitai/ds_reading.h"


using dsread::nm;

namespace {

struct Suffix {
    std::string_view formulation, suffix;
};
constexpr Suffix kSuffixes[] = {
    {"CONSTANTE", "#0"},       {"LINEAIRE", "#1"},        {"QUADRATIQUE", "#2"},    {"CUBIQUE", "#3"},
    {"QUARTIQUE", "#4"},       {"QUINTIQUE", "#5"},       {"CONSTANTE_MIXTE", "$0"}, {"LINEAIRE_MIXTE", "$1"},
    {"CUBIQUE_MIXTE", "$3"},   {"QUARTIQUE_MIXTE", "$4"}, {"QUINTIQUE_MIXTE", "$5"}, {"U_P_PHI", "#1"},
    {"U_P", "#2"},             {"U_PSI", "#3"},           {"DIL", "#1"},            {"DIL_INCO", "#2"},
};

// Modelling and formulation shown for an element type: the modelling cut
// before its first "#", the formulation from the catalogue.
void shown_modelling(std::string_view te, std::string_view modl, K16& modelling, K16& formulation) {
    K16 form;
    dismoi("FORMULATION", te, "TYPE_ELEM", {.repk = form});
    const std::string m(trim_right(modl));
    if (m.starts_with("#PLUSIEURS")) {
        modelling = K16();
        formulation = form;
    } else if (m.find('#') == std::string::npos) {
        modelling = K16(m);
        formulation = K16();
    } else {
        modelling = K16(m.substr(0, m.find('#')));
        formulation = form;
    }
}

K16 dash_if_blank(const K16& t) { return t.trimmed().empty() ? K16("_") : t; }

}  // namespace

void modelGetFEType(Int iocc, std::string_view phenom, std::string_view modeli, Int& idx_modelisa,
                    TextOut modelisa) {
    idx_modelisa = 0;
    fassign(modelisa, modeli);
    K16 formul;
    if (getexm("AFFE", "FORMULATION") == 1) {
        Int n = 0;
        getvtx("AFFE", "FORMULATION", {.iocc = iocc, .scal = formul, .nbret = &n});
        ASSERT_T(n == 0 || n == 1, "nb_val .le. 1");
    }
    std::string_view suffix;
    bool dil = false;
    if (!formul.trimmed().empty()) {
        bool known = false;
        for (const Suffix& s : kSuffixes)
            if (formul == s.formulation) {
                suffix = s.suffix;
                dil = s.formulation.starts_with("DIL");
                known = true;
                break;
            }
        ASSERT_T(known, ".false.");
    }
    const std::string_view base = trim_right(modeli);
    K16 name;
    if (suffix.empty())
        name = K16(base);
    else if (dil)
        name = K16(std::string(base) + std::string(suffix));
    else
        name = K16(std::string(base.substr(0, std::min<std::size_t>(base.size(), 14))) + std::string(suffix));
    fassign(modelisa, name.view());
    deprecated_model(name.view());
    const std::string modl = "&CATA." + nm(phenom, 13) + ".MODL";
    jenonu(jexnom(modl, name.view()), idx_modelisa);
    if (idx_modelisa == 0) utmess("F", "MODELE1_12", {.sk = formul.view()});
}

void modelPrint(std::string_view model) {
    jemarq();
    Int ifm = 0, niv = 0;
    infniv(ifm, niv);
    const std::string lig = nm(nm(model, 8, ".MODELE"), 19);
    K8 mesh;
    dismoi("NOM_MAILLA", model, "MODELE", {.repk = mesh});
    JvSpan<Int> typmail;
    jeveuo(nm(mesh.view(), 8, ".TYPMAIL"), "L", typmail);
    const bool distributed = dsread::parallel_mesh(mesh.view());
    JvSpan<Int> maex;
    Int rank = 0;
    if (distributed) {
        jeveuo(nm(mesh.view(), 8, ".MAEX"), "L", maex);
        vbmpi_info({.rank = &rank});
    }
    Int nbtype = 0, poi1 = 0;
    jelira("&CATA.TE.NOMTE", "NOMMAX", nbtype);
    jenonu(jexnom("&CATA.TM.NOMTM", "POI1"), poi1);
    JvSpan<Int> count;
    JvSpan<K16> modl, form, tyel;
    JvSpan<K8> cell;
    wkvect("&&MODELPRINT.COUNT", "V V I", nbtype, count);
    wkvect("&&MODELPRINT.MODL", "V V K16", nbtype, modl);
    wkvect("&&MODELPRINT.FORM", "V V K16", nbtype, form);
    wkvect("&&MODELPRINT.CELL", "V V K8", nbtype, cell);
    wkvect("&&MODELPRINT.TYEL", "V V K16", nbtype, tyel);

    const auto cell_type = [&](Int first) {
        K8 name;
        jenuno(jexnum("&CATA.TM.NOMTM", first > 0 ? typmail(first) : poi1), name);
        return name;
    };
    const auto te_name = [](Int t) {
        K16 name;
        jenuno(jexnum("&CATA.TE.NOMTE", t), name);
        return name;
    };

    utmess("I", "MODELE1_20");
    const std::string liel = lig + ".LIEL";
    Int iret = 0, nbgrel = 0;
    jeexin(liel, iret);
    if (iret != 0) jelira(liel, "NMAXOC", nbgrel);
    bool hexs8 = false, pyram13 = false;
    for (Int g = 1; g <= nbgrel; ++g) {
        JvSpan<Int> grp;
        jeveuo(jexnum(liel, g), "L", grp);
        const Int n = grp.size() - 1;
        if (n == 0) continue;
        Int contribution = n;
        if (distributed) {
            contribution = 0;
            for (Int k = 1; k <= n; ++k)
                if (grp(k) > 0 && maex(grp(k)) == rank) ++contribution;
        }
        const Int t = grp(n + 1);
        ASSERT_T(t >= 1 && t <= nbtype, "(nute .gt. 0) .and. (nute .le. nbtype)");
        count(t) += contribution;
        if (!modl(t).trimmed().empty()) continue;
        const K16 te = te_name(t);
        if (te == "MECA_HEXS8" && !hexs8) {
            utmess("A", "MODELE1_7");
            hexs8 = true;
        }
        if (te == "MECA_PYRAM13" && !pyram13) {
            utmess("I", "MODELE1_15");
            pyram13 = true;
        }
        K32 pm;
        dismoi("PHEN_MODE", te.view(), "TYPE_ELEM", {.repk = pm});
        // An element type of several modellings shows neither modelling nor
        // formulation.
        K16 shown, f;
        if (!pm.view().starts_with("#PLUSIEURS")) shown_modelling(te.view(), pm.view().substr(16, 16), shown, f);
        tyel(t) = dash_if_blank(te);
        modl(t) = dash_if_blank(shown);
        form(t) = dash_if_blank(f);
        cell(t) = K8(dash_if_blank(K16(cell_type(grp(1)).view())).view());
    }
    if (distributed) vbmpi_comm_vect("MPI_SUM", "I", {.nbval = nbtype, .vi = &count(1)});
    for (Int t = 1; t <= nbtype; ++t) {
        if (count(t) == 0) continue;
        utmess("I", "MODELE1_21", {.valk = {modl(t).view(), form(t).view(), K16(cell(t).view()).view(), tyel(t).view()},
                                   .si = count(t)});
    }

    if (niv == 2) {
        for (Int g = 1; g <= nbgrel; ++g) {
            JvSpan<Int> grp;
            jeveuo(jexnum(liel, g), "L", grp);
            const Int n = grp.size() - 1;
            if (n == 0) continue;
            const K16 te = te_name(grp(n + 1));
            K32 m;
            Int ier = 0;
            dismoi("MODELISATION", te.view(), "TYPE_ELEM", {.repk = m, .arret = "C", .ier = &ier});
            K16 shown, f;
            shown_modelling(te.view(), m.view().substr(0, 16), shown, f);
            utmess("I", grp(1) < 0 ? "MODELE1_8" : "MODELE1_9");
            utmess("I", "MODELE1_21", {.valk = {shown.view(), f.view(), K16(cell_type(grp(1)).view()).view(), te.view()},
                                       .si = n});
            for (Int k0 = 1; k0 <= n; k0 += 8) {
                std::vector<std::string> nums(8);
                for (Int k = k0; k < k0 + 8 && k <= n; ++k) {
                    ASSERT_T(grp(k) > 0, "numa .gt. 0");
                    nums[std::size_t(k - k0)] = std::to_string(grp(k));
                }
                std::vector<std::string_view> valk(nums.begin(), nums.end());
                utmess("I", "MODELE1_38", {.valk = valk});
            }
        }
    }
    jedetr("&&MODELPRINT.COUNT");
    jedetr("&&MODELPRINT.MODL");
    jedetr("&&MODELPRINT.FORM");
    jedetr("&&MODELPRINT.CELL");
    jedetr("&&MODELPRINT.TYEL");
    jedema();
}
