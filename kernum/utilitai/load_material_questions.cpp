// Questions on loads (CHARGE), material fields (CHAM_MATER), element
// characteristics (CARA_ELEM), X-FEM cracks (FISS_XFEM) and crack fronts
// (FOND_FISS).
#include <string>
#include <vector>

#include "supervis/utmess.h"
#include "utilitai/data_structures.h"
#include "utilitai/ds_reading.h"
#include "utilitai/text_coding.h"

using namespace dsread;

namespace {

// Materials of a material field: the slots of each zone up to the first
// blank one or "TREF=>".
std::vector<K8> materials(const std::string& n) {
    std::vector<K8> out;
    const Int nzone = int_item(n + ".CHAMP_MAT .DESC", 3);
    const auto vale = texts<8>(n + ".CHAMP_MAT .VALE");
    for (Int z = 1; z <= nzone; ++z)
        for (Int j = 1; j <= 30; ++j) {
            const std::size_t i = static_cast<std::size_t>(30 * (z - 1) + j - 1);
            if (i >= vale.size() || trim_right(vale[i].view()).empty() || vale[i] == "TREF=>") break;
            out.push_back(vale[i]);
        }
    return out;
}

// Pairs (parameter, function) of relation i of material m.
std::vector<std::pair<K16, K8>> function_pairs(const K8& m, Int i) {
    FixedText<6> num;
    codent(i, "D0", num);
    const std::string cpt = m.str() + std::string(8 - m.trimmed().size(), ' ') + ".CPT." + std::string(num.view());
    const Int nr = ilira(cpt + ".VALR", "LONUTI"), nc = ilira(cpt + ".VALC", "LONUTI");
    const Int nk = ilira(cpt + ".VALK", "LONUTI");
    const Int h = (nk - nr - nc) / 2;
    const auto k = texts<16>(cpt + ".VALK");
    std::vector<std::pair<K16, K8>> out;
    for (Int j = 1; j <= h; ++j)
        out.emplace_back(k[nr + nc + j - 1], K8(k[nr + nc + h + j - 1].view().substr(0, 8)));
    return out;
}

}  // namespace

void dismch(std::string_view questi, std::string_view nomobz, Int& repi, TextOut repk, Int& ier) {
    answer<8>(questi, nomobz, repi, repk, ier, [&](const std::string& n, std::string_view q, Answer& rep) {
        const bool has_type = exists(n + ".TYPE"), has_afck = exists(nm(n, 19, ".AFCK"));
        if (has_type == has_afck) {
            ier = 1;
            return;
        }
        const K8 t(text_item(has_type ? n + ".TYPE" : nm(n, 19, ".AFCK"), 1).view());
        const std::string_view t5 = t.view().substr(0, 5);
        std::string fam;
        std::string_view phen;
        if (t5 == "MECA_") { fam = "CHME"; phen = "MECANIQUE"; }
        else if (t5 == "THER_") { fam = "CHTH"; phen = "THERMIQUE"; }
        else if (t5 == "ACOU_") { fam = "CHAC"; phen = "ACOUSTIQUE"; }
        else if (t5 == "CIME_") { fam = "CIME"; phen = "MECANIQUE"; }
        else if (t5 == "CITH_") { fam = "CITH"; phen = "THERMIQUE"; }
        else if (t5 == "CIAC_") { fam = "CIAC"; phen = "ACOUSTIQUE"; }
        else if (t.view().substr(0, 3) == "ME ") { fam = "CHME"; phen = "MECANIQUE"; }
        else utmess("F", "UTILITAI_52");
        const bool me_kind = t.view().substr(0, 3) == "ME ";
        K8 model;
        if (has_afck) model = K8(text_item(nm(n, 19, ".AFCK"), 2).view());
        if (fam.substr(0, 2) == "CH" && !me_kind) model = K8(text_item(n + "." + fam + ".MODEL.NOMO", 1).view());
        if (q == "PHENOMENE") rep = phen;
        else if (q == "NOM_MODELE") rep = model;
        else if (q == "TYPE_CHARGE") rep = t;
        else if (q == "NOM_MAILLA") dismmo(questi, model, repi, rep, ier);
        else if (q == "NOM_LIGREL") rep = n + "." + fam + ".LIGRE";
        else ier = 1;
    });
}

void dismcm(std::string_view questi, std::string_view nomobz, Int& repi, TextOut repk, Int& ier) {
    answer<8>(questi, nomobz, repi, repk, ier, [&](const std::string& n, std::string_view q, Answer& rep) {
        const auto relations = [](const K8& m) {
            const std::string nomrc = nm(m, 8, ".MATERIAU.NOMRC");
            const auto v = texts<32>(nomrc);
            return std::vector<K32>(v.begin(), v.begin() + ilira(nomrc, "LONUTI"));
        };
        if (q == "NOM_MAILLA") {
            dismca(questi, n + ".CHAMP_MAT ", repi, rep, ier);
        } else if (q == "EXI_AMOR_ALPHA" || q == "EXI_AMOR_NOR" || q == "EXI_AMOR_TAN" || q == "EXI_AMOR_HYST" ||
                   q == "EXI_AMOR_BETA") {
            const K16 para(K24(questi).view().substr(4, 10));
            rep = "NON";
            for (const K8& m : materials(n)) {
                FixedText<24> list[100];
                Int count = 0;
                jelstc("G", m.view(), 1, 100, TextTable::of(list, 100), count);
                if (count < 0) utmess("F", "UTILITAI_54");
                bool found = false;
                for (Int i = 0; i < count && !found; ++i) {
                    if (list[i].view().substr(19, 5) != ".VALK") continue;
                    for (const K16& v : texts<16>(list[i]))
                        if (v == para) found = true;
                }
                if (found) {
                    rep = "OUI";
                    break;
                }
            }
        } else if (q == "EXI_ANISO") {
            rep = "NON";
            for (const K8& m : materials(n))
                for (const K32& r : relations(m)) {
                    const std::string_view r10 = r.view().substr(0, 10);
                    for (std::string_view a : {"ELAS_COQUE", "THER_COQUE", "ELAS_ORTH ", "THER_ORTH ", "ELAS_COQMU", "THER_COQMU"})
                        if (r10 == a) rep = "OUI";
                }
        } else if (q == "THER_F_INST" || q == "ELAS_FO" || q == "NU_FO") {
            rep = "NON";
            const bool ther = q == "THER_F_INST";
            if (ther || exists(n + ".CHAMP_MAT .VALE")) {
                for (const K8& m : materials(n)) {
                    const auto rels = relations(m);
                    for (Int i = 1; i <= static_cast<Int>(rels.size()); ++i) {
                        const K32& r = rels[i - 1];
                        if (r.view().substr(4, 6) == "_COQMU") break;
                        if (ther && r.view().substr(0, 4) != "THER") continue;
                        if (!ther && (r.view().substr(0, 4) != "ELAS" || r == "ELAS_DHRC")) continue;
                        for (const auto& [para, f] : function_pairs(m, i)) {
                            const auto prol = texts<24>(nm(f, 19, ".PROL"));
                            if (ther) {
                                if (prol[2] == "INST" || (prol[0] == "NAPPE" && prol[6] == "INST")) rep = "OUI";
                            } else if (!(prol[0] == "CONSTANT") && (q == "ELAS_FO" || para.view().substr(0, 2) == "NU")) {
                                rep = "OUI";
                            }
                        }
                    }
                }
            }
        } else if (q == "ELAS_F_TEMP") {
            repi = -99999;
            rep = "???";
        } else if (q == "EXI_VARC") {
            rep = exists(n + ".CVRCVARC") ? "OUI" : "NON";
        } else if (q == "VARC_F_INST") {
            rep = "NON";
            if (exists(n + ".CVRCVARC")) {
                for (const K8& v : texts<8>(n + ".CVRCVARC")) {
                    const std::string map = n + "." + v.str() + std::string(8 - v.trimmed().size(), ' ') + ".2";
                    const std::string m19 = nm(map, 19);
                    const Int z = int_item(m19 + ".DESC", 3), n1 = ilira(m19 + ".VALE", "LONMAX");
                    ASSERT_T(z > 0 && n1 == z * (n1 / z), "n1 .eq. nedit*n2");
                    const Int n2 = n1 / z;
                    const auto vals = texts<16>(m19 + ".VALE");
                    for (Int k = 1; k <= z; ++k) {
                        const K16& kt = vals[static_cast<std::size_t>(2 + (k - 1) * n2 - 1)];
                        ASSERT_T(kt == "EVOL" || kt == "CHAMP", "ktyp .eq. 'EVOL' .or. ktyp .eq. 'CHAMP'");
                        if (kt == "EVOL") {
                            rep = "OUI";
                            break;
                        }
                    }
                    if (rep == "OUI") break;
                }
            }
        } else {
            ier = 1;
        }
    });
}

void dismcr(std::string_view questi, std::string_view nomobz, Int& repi, TextOut repk, Int& ier) {
    repi = 0;
    ier = 0;
    Answer rep;
    const std::string n = nm(nomobz, 8);
    const std::string_view q = trim_right(questi);
    if (q == "NOM_MAILLA") {
        ier = 1;
        for (std::string_view s : {".CARCOQUE  ", ".CARGEOPO  ", ".CARARCPO  ", ".CARCABLE  ", ".CARDISCA  ",
                                   ".CARDISCK  ", ".CARDISCM  ", ".CARGENBA  ", ".CARGENPO  ", ".CARMASSI  ",
                                   ".CARORIEN  ", ".CARPOUFL  "}) {
            Int e = 0;
            Answer r;
            dismca(questi, n + std::string(s), repi, r, e);
            if (e == 0) {
                rep = r;
                ier = 0;
                break;
            }
        }
    } else if (q == "NOM_MODELE") {
        if (exists(n + ".MODELE"))
            rep = text_item(n + ".MODELE", 1).view().substr(0, 8);
        else
            ier = 1;
    } else if (q == "EXI_AMOR") {
        const std::string v = n + ".CARDISCA  .VALE";
        rep = exists(v) && !zerobj(v) ? "OUI" : "NON";
    } else {
        ier = 1;
    }
    fassign(repk, rep);
}

void dismxf(std::string_view questi, std::string_view nomobz, Int& repi, TextOut repk, Int& ier) {
    answer<8>(questi, nomobz, repi, repk, ier, [&](const std::string& n, std::string_view q, Answer& rep) {
        if (q == "TYPE_DISCONTINUITE") rep = text_item(n + ".INFO", 1);
        else if (q == "CHAM_DISCONTINUITE") rep = text_item(n + ".INFO", 2);
        else if (q == "TYPE_FOND") rep = text_item(n + ".INFO", 3);
        else if (q == "NOM_MAILLA") rep = text_item(n + ".MAILLAGE", 1);
        else if (q == "NB_FOND") repi = ilira(n + ".FONDMULT", "LONMAX") / 2;
        else if (q == "NB_POINT_FOND") repi = ilira(n + ".FONDFISS", "LONMAX") / 4;
        else ier = 1;
    }, {.keep_repi = true});
}

void dismff(std::string_view questi, std::string_view nomobz, Int& repi, TextOut repk, Int& ier) {
    answer<8>(questi, nomobz, repi, repk, ier, [&](const std::string& n, std::string_view q, Answer& rep) {
        Int item = 0;
        if (q == "SYME") item = 1;
        else if (q == "CONFIG_INIT") item = 2;
        else if (q == "TYPE_FOND") item = 3;
        else if (q == "NOM_MAILLA") item = 4;
        if (item == 0)
            ier = 1;
        else
            rep = text_item(n + ".INFO", item);
    });
}
