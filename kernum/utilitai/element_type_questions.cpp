// Questions on element types (TYPE_ELEM) and cell types (TYPE_MAILLE),
// answered from the element catalogue.
#include <string>
#include <vector>

#include "supervis/utmess.h"
#include "utilitai/data_structures.h"
#include "utilitai/ds_reading.h"

using namespace dsread;

namespace {

// The modellings (phenomenon, modelling) whose member uses element type nute
// among its first nbtm items, phenomena and modellings in catalogue order.
struct Use {
    K16 phen;
    K16 modl;
};
std::vector<Use> uses_of(Int nute) {
    std::vector<Use> out;
    const Int nbtm = nb_cell_types();
    const Int nbphen = ilira("&CATA.PHENOMENE", "NOMUTI");
    for (Int ip = 1; ip <= nbphen; ++ip) {
        const K16 phen(nom("&CATA.PHENOMENE", ip).view());
        const std::string coll = "&CATA." + std::string(phen.view());
        const std::string modl = "&CATA." + std::string(phen.view().substr(0, 13)) + ".MODL";
        const Int nbmod = ilira(coll, "NMAXOC");
        for (Int im = 1; im <= nbmod; ++im) {
            JvSpan<Int> m;
            jeveuo(jexnum(coll, im), "L", m);
            for (Int k = 1; k <= nbtm && k <= m.size(); ++k)
                if (m(k) == nute) {
                    out.push_back({phen, K16(nom(modl, im).view())});
                    break;
                }
        }
    }
    return out;
}

}  // namespace

void dismte(std::string_view questi, std::string_view nomobz, Int& repi, TextOut repk, Int& ier) {
    answer<16>(questi, nomobz, repi, repk, ier, [&](const std::string& n, std::string_view, Answer& rep) {
        const K16 te(n);
        const Int nute = numero("&CATA.TE.NOMTE", te);
        // An element type absent from the catalogue is refused as cell types are.
        if (nute == 0) utmess("F", "UTILITAI_70");
        JvSpan<K8> typema;
        jeveuo("&CATA.TE.TYPEMA", "L", typema);
        const K8 cell = typema(nute);
        if (feq(questi, "PHENOMENE")) {
            const auto u = uses_of(nute);
            if (u.empty())
                ier = 1;
            else
                rep = u.front().phen.view();
        } else if (feq(questi, "FORMULATION")) {
            K16 v;
            if (te_attr(te, "FORMULATION", v)) rep = v.view();
        } else if (feq(questi, "MODELISATION")) {
            const auto u = uses_of(nute);
            if (u.empty()) {
                ier = 1;
            } else {
                Int n = 0;
                for (const Use& x : u)
                    if (x.phen == u.front().phen) ++n;
                rep = n == 1 ? std::string_view(u.front().modl.view()) : "#PLUSIEURS";
            }
        } else if (feq(questi, "PHEN_MODE")) {
            const auto u = uses_of(nute);
            if (u.empty())
                rep = "#AUCUN";
            else if (u.size() > 1)
                rep = "#PLUSIEURS";
            else
                rep = K32(std::string(u.front().phen.view()) + std::string(u.front().modl.view()));
        } else if (feq(questi, "NOM_TYPMAIL")) {
            rep = cell.view();
        } else if (feq(questi, "TYPE_TYPMAIL") || feq(questi, "NBNO_TYPMAIL") || feq(questi, "DIM_TOPO")) {
            dismtm(questi, cell, repi, rep, ier);
        } else if (feq(questi, "DIM_GEOM")) {
            repi = int_item("&CATA.TE.DIM_GEOM", nute);
        } else if (feq(questi, "CALC_RIGI")) {
            rep = "NON";
            const Int nbopt = ilira("&CATA.OP.NOMOPT", "NOMMAX");
            JvSpan<Int> optte;
            jeveuo("&CATA.TE.OPTTE", "L", optte);
            for (std::string_view opt : {"RIGI_ACOU", "RIGI_THER", "RIGI_MECA", "RIGI_MECA_TANG", "FULL_MECA"}) {
                const Int iopt = numero("&CATA.OP.NOMOPT", K16(opt));
                ASSERT_T(iopt > 0, "iopt .gt. 0");
                if (optte((nute - 1) * nbopt + iopt) != 0) {
                    rep = "OUI";
                    break;
                }
            }
        } else {
            ier = 1;
        }
    }, {.keep_repi = true});
}

void dismtm(std::string_view questi, std::string_view nomobz, Int& repi, TextOut repk, Int& ier) {
    answer<8>(questi, nomobz, repi, repk, ier, [&](const std::string& n, std::string_view, Answer& rep) {
        const K8 cell(n);
        const Int num = numero("&CATA.TM.NOMTM", cell);
        if (num == 0) utmess("F", "UTILITAI_70");
        if (feq(questi, "NUM_TYPMAIL")) {
            repi = num;
        } else if (feq(questi, "NBNO_TYPMAIL")) {
            repi = int_item(jexnum("&CATA.TM.NBNO", num), 1);
        } else if (feq(questi, "DIM_TOPO")) {
            repi = int_item(jexnum("&CATA.TM.TMDIM", num), 1);
        } else if (feq(questi, "TYPE_TYPMAIL")) {
            repi = int_item(jexnum("&CATA.TM.TMDIM", num), 1);
            static constexpr std::string_view kinds[] = {"POIN", "LIGN", "SURF", "VOLU"};
            ASSERT_T(repi >= 0 && repi <= 3, ".false.");
            rep = kinds[repi];
        } else {
            ier = 1;
        }
    });
}
