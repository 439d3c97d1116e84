// The question dispatcher dismoi and the handlers of physical quantities,
// phenomena, modellings, the catalogue as a whole and objects of unknown kind.
#include <cstdio>
#include <string>

#include "supervis/logical_units.h"
#include "supervis/utmess.h"
#include "utilitai/data_structures.h"
#include "utilitai/ds_reading.h"

using namespace dsread;

namespace {

struct Route {
    std::string_view keyword;
    DismHandler handler;
    std::size_t width;
};

// Keywords in the order in which they are compared.
constexpr Route routes[] = {
    {"MATR_ASSE", dismms, 19},   {"RESULTAT", dismrs, 8},       {"CATALOGUE", dismct, 1},
    {"INCONNU", dismic, 19},     {"MACR_ELEM_STAT", dismml, 8}, {"CHAM_MATER", dismcm, 8},
    {"CARA_ELEM", dismcr, 8},    {"CHAM_NO", dismcn, 19},       {"CHAM_GEOM", dismcgo, 19},
    {"CHAM_NO_S", dismns, 19},   {"CARTE", dismca, 19},         {"CHAMP", dismcp, 19},
    {"GRANDEUR", dismgd, 8},     {"PHENOMENE", dismph, 16},     {"PHEN_MODE", dismpm, 32},
    {"NUME_DDL", dismnu, 14},    {"NUME_EQUA", dismeq, 19},     {"MATR_ELEM", dismme, 19},
    {"VECT_ELEM", dismme, 19},   {"LIGREL", dismlg, 19},        {"MAILLAGE", dismma, 8},
    {"CHARGE", dismch, 8},       {"MODELE", dismmo, 8},         {"CHAM_ELEM", dismce, 19},
    {"CHAM_ELEM_S", dismes, 19}, {"RESUELEM", dismre, 19},      {"INTERF_DYNA", dismli, 8},
    {"TYPE_ELEM", dismte, 16},   {"TYPE_MAILLE", dismtm, 8},    {"FISS_XFEM", dismxf, 8},
    {"FOND_FISS", dismff, 8},    {"CARTE_COMPOR", dismco, 19},  {"RESU_DYNA", dismdy, 8},
};


}  // namespace

void dismoi(std::string_view questi, std::string_view nomobz, std::string_view typecon, const DismoiArgs& a) {
    char arret2 = 'F';
    if (a.arret) arret2 = a.arret->empty() ? ' ' : (*a.arret)[0];
    ASSERT_T(arret2 == 'F' || arret2 == 'C', "arret2 .eq. 'F' .or. arret2 .eq. 'C'");
    Int repi = 99999, ier = 0;
    K32 repk("????????");
    const K24 type(typecon);
    const K32 name(nomobz);
    const K24 q(questi);
    const Route* route = nullptr;
    for (const Route& r : routes)
        if (type == r.keyword) {
            route = &r;
            break;
        }
    if (route == nullptr) {
        if (arret2 == 'F') utmess("F", "UTILITAI_65", {.sk = K32(type).view()});
    } else {
        route->handler(q, name.view().substr(0, route->width), repi, repk, ier);
        if (ier != 0 && arret2 == 'F') {
            std::FILE* out = ulfile(6);
            const std::string line =
                " " + std::string(questi) + ", " + std::string(nomobz) + ", " + std::string(typecon) + "\n";
            std::fputs(line.c_str(), out);
            std::fflush(out);
            ASSERT_T(false, ".false.");
        }
    }
    if (!a.repk.empty()) fassign(a.repk, repk);
    if (a.repi) *a.repi = repi;
    if (a.ier) *a.ier = ier;
}

// Physical quantities of the catalogue (layout of &CATA.GD.DESCRIGD: item 1
// the kind, item 3 the number of coding integers, items 4 and 5 the simple
// quantities under a vector or matrix kind).
void dismgd(std::string_view questi, std::string_view nomobz, Int& repi, TextOut repk, Int& ier) {
    answer<8>(questi, nomobz, repi, repk, ier, [&](const std::string& n, std::string_view, Answer& rep) {
        const K8 gd(n);
        const Int num = numero("&CATA.GD.NOMGD", gd);
        const K24 q24(questi);
        const std::string_view q = q24.view();
        if (q.substr(0, 7) == "NUM_GD ") {
            repi = num;
        } else {
            if (num == 0) utmess("F", "UTILITAI_61", {.sk = gd.view()});
            JvSpan<Int> d;
            jeveuo(jexnum("&CATA.GD.DESCRIGD", num), "L", d);
            const Int kind = d(1);
            const auto needs_components = [&] {
                if (kind >= 3) utmess("F", "UTILITAI_60");
            };
            if (q.substr(0, 12) == "TYPE_MATRICE") {
                rep = kind == 4 ? "SYMETRI" : kind == 5 ? "NON_SYM" : "";
            } else if (q.substr(0, 9) == "NUM_GD_SI") {
                if (kind == 1) {
                    repi = num;
                } else if (kind == 3 || kind == 4) {
                    repi = d(4);
                } else if (kind == 5) {
                    if (d(4) != d(5)) utmess("F", "UTILITAI_57");
                    repi = d(4);
                } else {
                    ASSERT_T(false, ".false.");
                }
            } else if (q.substr(0, 9) == "NOM_GD_SI") {
                if (kind < 3) {
                    rep = gd.view();
                } else {
                    if (kind == 5 && d(4) != d(5)) utmess("F", "UTILITAI_59");
                    rep = nom("&CATA.GD.NOMGD", d(4)).view().substr(0, 8);
                }
            } else if (feq(q, "NB_EC")) {
                needs_components();
                repi = d(3);
            } else if (feq(q, "NB_CMP_MAX")) {
                needs_components();
                repi = ilira(jexnom("&CATA.GD.NOMCMP", gd), "LONMAX");
            } else if (feq(q, "NU_CMP_LAGR")) {
                needs_components();
                JvSpan<K8> cmp;
                jeveuo(jexnom("&CATA.GD.NOMCMP", gd), "L", cmp);
                repi = 0;
                for (Int k = 1; k <= cmp.size(); ++k)
                    if (cmp(k) == "LAGR") {
                        repi = k;
                        break;
                    }
            } else if (feq(q, "TYPE_SCA")) {
                JvSpan<K8> t;
                jeveuo("&CATA.GD.TYPEGD", "L", t);
                rep = t(num).view();
            } else {
                ier = 1;
            }
        }
    });
}

void dismph(std::string_view questi, std::string_view nomobz, Int& repi, TextOut repk, Int& ier) {
    repi = 0;
    ier = 0;
    const K16 phen(nomobz);
    const std::string_view p9 = phen.view().substr(0, 9);
    Txt<8> gd, moloc;
    if (p9 == "THERMIQUE") {
        gd = "TEMP_R";
        moloc = "DDL_THER";
    } else if (p9 == "MECANIQUE") {
        gd = "DEPL_R";
        moloc = "DDL_MECA";
    } else if (p9 == "ACOUSTIQU") {
        gd = "PRES_C";
        moloc = "DDL_ACOU";
    } else if (p9 == "NON_LOCAL") {
        gd = "VANL_R";
    } else {
        utmess("F", "UTILITAI_66", {.sk = phen.view()});
    }
    Answer rep(gd.view());
    if (feq(questi, "NOM_GD")) {
    } else if (feq(questi, "NUM_GD")) {
        K32 k;
        Int e = 0;
        dismgd("NUM_GD", gd, repi, k, e);
    } else if (feq(questi, "NOM_MOLOC")) {
        ASSERT_T(p9 != "NON_LOCAL", ".false.");
        rep = moloc.view();
    } else {
        ier = 1;
    }
    fassign(repk, rep);
}

void dismpm(std::string_view questi, std::string_view nomobz, Int& repi, TextOut repk, Int& ier) {
    repi = 0;
    ier = 0;
    const K32 name(nomobz);
    const Int nbtm = nb_cell_types();
    const std::string modl = "&CATA." + std::string(name.view().substr(0, 13)) + ".MODL";
    const Int imode = numero(modl, name.view().substr(16, 16));
    ASSERT_T(imode > 0, "imode .gt. 0");
    JvSpan<Int> m;
    jeveuo(jexnum("&CATA." + std::string(name.view().substr(0, 16)), imode), "L", m);
    if (feq(questi, "DIM_GEOM"))
        repi = m(nbtm + 2);
    else if (feq(questi, "DIM_TOPO"))
        repi = m(nbtm + 1);
    else
        ier = 1;
    fassign(repk, "");
}

void dismct(std::string_view questi, std::string_view nomobz, Int& repi, TextOut repk, Int& ier) {
    answer<1>(questi, nomobz, repi, repk, ier, [&](const std::string&, std::string_view, Answer&) {
        ASSERT_T(nomobz.substr(0, 1) == "&", "nomobz .eq. '&'");
        const Int nbtm = ilira("&CATA.TM.NBNO", "NUTIOC");
        if (feq(questi, "NB_TYPE_MA")) {
            repi = nbtm;
        } else if (feq(questi, "NB_NO_MAX")) {
            for (Int k = 1; k <= nbtm; ++k) {
                JvSpan<Int> n;
                jeveuo(jexnum("&CATA.TM.NBNO", k), "L", n);
                repi = std::max(repi, n(1));
            }
        } else {
            ier = 1;
        }
    });
}

void dismic(std::string_view questi, std::string_view nomobz, Int& repi, TextOut repk, Int& ier) {
    answer<19>(questi, nomobz, repi, repk, ier, [&](const std::string& n, std::string_view, Answer& rep) {
        const auto all = [&](std::initializer_list<std::string_view> sfx) {
            for (std::string_view s : sfx)
                if (!exists(n + std::string(s))) return false;
            return true;
        };
        const K24 q24(questi);
        const std::string_view q = q24.view();
        if (q.starts_with("RESULTAT")) {
            if (all({".NOVA", ".DESC", ".ORDR", ".TAVA", ".TACH"})) rep = "OUI";
        } else if (q.starts_with("TABLE")) {
            if (all({".TBBA", ".TBNP", ".TBLP"})) rep = "OUI";
        } else if (q.starts_with("CHAM_NO")) {
            if (exists(n + ".REFE") && docu(n + ".REFE") == "CHNO") rep = "OUI";
        } else if (q.starts_with("CHAM_ELEM")) {
            if (exists(n + ".CELD")) rep = "OUI";
        } else if (q.starts_with("TYPE")) {
            if (all({".TYPE", ".NOPA", ".NOVA"})) {
                rep = "TABLE";
            } else if (exists(n + ".DESC")) {
                const K24 tag = docu(n + ".DESC");
                ASSERT_T(!(tag == "CHNO"), "docu .ne. 'CHNO'");
                K16 t;
                if (result_type(tag.view(), t))
                    rep = t.view();
                else
                    ier = 1;
            } else if (exists(n + ".REFE")) {
                rep = "CHAM_NO";
            } else if (exists(n + ".CELD")) {
                rep = "CHAM_ELEM";
            } else if (exists(n + ".PROL")) {
                const K24 kind = text_item(n + ".PROL", 1);
                if (kind == "CONSTANTE" || kind == "FONCTION" || kind == "NAPPE" || kind == "FONCT_C") rep = "FONCTION";
            }
        } else {
            ier = 1;
        }
    });
}
