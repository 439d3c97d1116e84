// Questions on fields: any field (CHAMP), nodal fields, geometry fields,
// generalised vectors, constant fields by zone, cell fields, simple nodal and
// cell fields, elementary results and the behaviour map.
#include <string>

#include "calculel/simple_cell_fields.h"
#include "supervis/utmess.h"
#include "utilitai/data_structures.h"
#include "utilitai/ds_reading.h"

using namespace dsread;

namespace {

K8 gd_name(Int num) { return K8(nom("&CATA.GD.NOMGD", num).view()); }

// Whether a field is complete on every process, from its "MPI_COMPLET" or
// "MPI_INCOMPLET" state.
std::string_view mpi_complet(const K24& state) {
    ASSERT_T(state == "MPI_COMPLET" || state == "MPI_INCOMPLET", "k24 .eq. 'MPI_COMPLET' .or. k24 .eq. 'MPI_INCOMPLET'");
    return state == "MPI_COMPLET" ? "OUI" : "NON";
}

}  // namespace

void dismcp(std::string_view questi, std::string_view nomobz, Int& repi, TextOut repk, Int& ier) {
    repi = 0;
    ier = 0;
    fassign(repk, "");
    const std::string n = nm(nomobz, 19);
    std::string tag;
    for (std::string_view s : {".DESC", ".REFE", ".CELD"})
        if (exists(n + std::string(s))) {
            tag = std::string(docu(n + std::string(s)).view().substr(0, 4));
            break;
        }
    if (tag.empty()) {
        if (exists(n + ".CESD"))
            tag = "CES";
        else if (exists(n + ".CNSD"))
            tag = "CNS";
        else {
            fassign(repk, "?");
            ier = 1;
            return;
        }
    }
    if (K24(questi).view().substr(0, 4) == "DOCU") {
        fassign(repk, tag);
        return;
    }
    const std::string t(trim_right(tag));
    DismHandler h = nullptr;
    if (t == "CHNO") h = dismcn;
    else if (t == "CHGO") h = dismcgo;
    else if (t == "CART") h = dismca;
    else if (t == "CHML") h = dismce;
    else if (t == "RESL") h = dismre;
    else if (t == "VGEN") h = dismcg;
    else if (t == "CNS") h = dismns;
    else if (t == "CES") h = dismes;
    if (h)
        h(questi, n, repi, repk, ier);
    else
        ier = 1;
}

void dismcn(std::string_view questi, std::string_view nomobz, Int& repi, TextOut repk, Int& ier) {
    answer<19>(questi, nomobz, repi, repk, ier, [&](const std::string& n, std::string_view q, Answer& rep) {
        const auto r2 = [&] { return text_item(n + ".REFE", 2); };
        if (q == "NB_EQUA") {
            repi = ilira(n + ".VALE", "LONMAX");
        } else if (q == "NOM_MAILLA" || q == "NB_DDLACT" || K24(questi).view().substr(0, 7) == "NUM_GD " ||
                   K24(questi).view().substr(0, 7) == "NOM_GD ") {
            dismeq(questi, r2(), repi, rep, ier);
        } else if (q == "TYPE_CHAMP") {
            rep = "NOEU";
        } else if (q == "TYPE_SUPERVIS" || q == "TYPE_SCA") {
            Answer g;
            dismeq("NOM_GD", r2(), repi, g, ier);
            const K8 gd(g.view());
            if (q == "TYPE_SUPERVIS")
                rep = "CHAM_NO_" + gd.str();
            else
                dismgd(questi, gd, repi, rep, ier);
        } else if (q == "NUME_EQUA") {
            rep = r2();
        } else {
            ier = 1;
        }
    });
}

void dismcgo(std::string_view questi, std::string_view nomobz, Int& repi, TextOut repk, Int& ier) {
    answer<19>(questi, nomobz, repi, repk, ier, [&](const std::string& n, std::string_view q, Answer& rep) {
        if (q == "NB_EQUA")
            repi = ilira(n + ".VALE", "LONMAX");
        else if (q == "TYPE_CHAMP")
            rep = "GEOM";
        else if (K24(questi).view().substr(0, 7) == "NUM_GD ")
            repi = int_item(n + ".DESC", 1);
        else if (q == "NB_NO_MAILLA")
            repi = ilira(n + ".VALE", "LONMAX") / 3;
        else if (K24(questi).view().substr(0, 7) == "NOM_GD ")
            rep = "GEOM_R";
        else
            ier = 1;
    });
}

void dismcg(std::string_view questi, std::string_view nomobz, Int& repi, TextOut repk, Int& ier) {
    answer<19>(questi, nomobz, repi, repk, ier, [&](const std::string& n, std::string_view q, Answer& rep) {
        const K8 g = gd_name(int_item(n + ".DESC", 1));
        const K24 r1 = text_item(n + ".REFE", 1), r2 = text_item(n + ".REFE", 2);
        if (q == "NB_EQUA") {
            repi = ilira(n + ".VALE", "LONMAX");
        } else if (q == "NOM_MAILLA") {
            rep = r1.view().substr(0, 8);
        } else if (q == "NB_DDLACT") {
            dismeq(questi, r2, repi, rep, ier);
        } else if (q == "TYPE_CHAMP") {
            rep = "VGEN";
        } else if (K24(questi).view().substr(0, 7) == "NOM_GD ") {
            rep = g;
        } else if (q == "TYPE_SUPERVIS") {
            rep = "CHAM_NO_" + g.str();
        } else if (q == "NUME_EQUA") {
            rep = r2;
        } else if (q == "NOM_NUME_DDL") {
            rep = r2;
            if (!exists(nm(r2, 19, ".NEQU"))) {
                utmess("F", "UTILITAI_51");
                ier = 1;
            }
        } else if (q == "TYPE_SCA") {
            dismgd(questi, g, repi, rep, ier);
        } else {
            ier = 1;
        }
    });
}

void dismca(std::string_view questi, std::string_view nomobz, Int& repi, TextOut repk, Int& ier) {
    answer<19>(questi, nomobz, repi, repk, ier, [&](const std::string& n, std::string_view q, Answer& rep) {
        const K8 g = gd_name(int_item(n + ".DESC", 1));
        if (q == "NOM_MAILLA") {
            rep = text_item(n + ".NOMA", 1).view().substr(0, 8);
        } else if (q == "TYPE_CHAMP") {
            rep = "CART";
        } else if (q == "TYPE_SUPERVIS") {
            rep = "CART_" + g.str();
        } else if (q == "TYPE_SCA") {
            dismgd(questi, g, repi, rep, ier);
        } else if (K24(questi).view().substr(0, 7) == "NOM_GD ") {
            rep = g;
        } else if (q == "PARA_INST" || q == "PARA_VITE" || q == "PARA_ACCE" || q == "PARA_TEMP") {
            const std::string vale = n + ".VALE";
            K8 typ;
            jelira(vale, "TYPE", typ);
            if (typ.trimmed() == "K") {
                const Int nval = ilira(vale, "LONMAX"), ltyp = ilira(vale, "LTYP");
                ASSERT_T(ltyp == 8 || ltyp == 24, ".false.");
                bool found = false;
                for (Int i = 1; i <= nval && !found; ++i) {
                    const K24 v = text_item(vale, i);
                    const std::string f = ltyp == 8 ? nm(v.view().substr(0, 8), 19) : nm(v, 19);
                    if (trim_right(std::string_view(f).substr(0, 8)).empty() || !exists(f + ".PROL")) continue;
                    for (const K8& p : function_parameters(f, 15)) {
                        if (q == "PARA_INST") found = p.view().substr(0, 4) == "INST";
                        else if (q == "PARA_VITE") found = p == "VITE_X" || p == "VITE_Y" || p == "VITE_Z";
                        else if (q == "PARA_ACCE") found = p == "ACCE_X" || p == "ACCE_Y" || p == "ACCE_Z";
                        else found = p == "TEMP";
                        if (found) break;
                    }
                }
                if (found) rep = "OUI";
            }
        } else {
            ier = 1;
        }
    }, {.needs = ".NOMA"});
}

void dismce(std::string_view questi, std::string_view nomobz, Int& repi, TextOut repk, Int& ier) {
    answer<19>(questi, nomobz, repi, repk, ier, [&](const std::string& n, std::string_view q, Answer& rep) {
        ASSERT_T(docu(n + ".CELD").view().substr(0, 4) == "CHML", "docu .eq. 'CHML'");
        const Int num = int_item(n + ".CELD", 1);
        const K8 g = gd_name(num);
        const auto k = [&](Int i) { return text_item(n + ".CELK", i); };
        if (q == "TYPE_CHAMP") {
            rep = k(3).view().substr(0, 4);
        } else if (q == "TYPE_SUPERVIS") {
            rep = "CHAM_ELEM_" + g.str();
        } else if (q == "NOM_OPTION") {
            rep = k(2).view().substr(0, 16);
        } else if (q == "NOM_PARAM") {
            rep = k(6).view().substr(0, 8);
        } else if (q == "NOM_MAILLA") {
            dismlg(questi, k(1), repi, rep, ier);
        } else if (K24(questi).view().substr(0, 6) == "NUM_GD") {
            repi = num;
        } else if (K24(questi).view().substr(0, 6) == "NOM_GD") {
            rep = g;
        } else if (q == "NOM_LIGREL") {
            rep = k(1);
        } else if (q == "MPI_COMPLET") {
            rep = mpi_complet(k(7));
        } else if (q == "MXNBSP") {
            repi = std::max<Int>(1, int_item(n + ".CELD", 3));
        } else if (q == "MXVARI") {
            repi = std::max<Int>(1, int_item(n + ".CELD", 4));
        } else if (q == "TYPE_SCA") {
            dismgd(questi, g, repi, rep, ier);
        } else {
            ier = 1;
        }
    }, {.needs = ".CELD"});
}

void dismns(std::string_view questi, std::string_view nomobz, Int& repi, TextOut repk, Int& ier) {
    answer<19>(questi, nomobz, repi, repk, ier, [&](const std::string& n, std::string_view q, Answer& rep) {
        const K8 g(text_item(n + ".CNSK", 2).view());
        if (q == "TYPE_CHAMP") rep = "CNOS";
        else if (q == "NOM_MAILLA") rep = text_item(n + ".CNSK", 1).view().substr(0, 8);
        else if (K24(questi).view().substr(0, 6) == "NUM_GD") repi = numero("&CATA.GD.NOMGD", g);
        else if (K24(questi).view().substr(0, 6) == "NOM_GD") rep = g;
        else if (q == "TYPE_SCA") dismgd(questi, g, repi, rep, ier);
        else ier = 1;
    }, {.needs = ".CNSK"});
}

void dismes(std::string_view questi, std::string_view nomobz, Int& repi, TextOut repk, Int& ier) {
    answer<19>(questi, nomobz, repi, repk, ier, [&](const std::string& n, std::string_view q, Answer& rep) {
        const K8 g(text_item(n + ".CESK", 2).view());
        if (q == "TYPE_CHAMP") {
            const K24 loc = text_item(n + ".CESK", 3);
            if (loc == "ELEM") rep = "CESE";
            else if (loc == "ELGA") rep = "CESG";
            else if (loc == "ELNO") rep = "CESN";
            else ASSERT_T(false, ".false.");
        } else if (q == "NOM_MAILLA") {
            rep = text_item(n + ".CESK", 1).view().substr(0, 8);
        } else if (K24(questi).view().substr(0, 6) == "NUM_GD") {
            repi = numero("&CATA.GD.NOMGD", g);
        } else if (K24(questi).view().substr(0, 6) == "NOM_GD") {
            rep = g;
        } else if (q == "MXNBSP") {
            repi = int_item(n + ".CESD", 4);
        } else if (q == "TYPE_SCA") {
            dismgd(questi, g, repi, rep, ier);
        } else {
            ier = 1;
        }
    }, {.needs = ".CESD"});
}

void dismre(std::string_view questi, std::string_view nomobz, Int& repi, TextOut repk, Int& ier) {
    answer<19>(questi, nomobz, repi, repk, ier, [&](const std::string& n, std::string_view q, Answer& rep) {
        const Int num = int_item(n + ".DESC", 1);
        const K8 g = gd_name(num);
        const auto l = [&](Int i) { return text_item(n + ".NOLI", i); };
        const auto tag_is_resl = [&] {
            ASSERT_T(docu(n + ".DESC").view().substr(0, 4) == "RESL", "k8bid(1:4) .eq. 'RESL'");
        };
        if (q == "TYPE_CHAMP") {
            tag_is_resl();
            rep = "RESL";
        } else if (q == "TYPE_SUPERVIS") {
            tag_is_resl();
            rep = "????";
        } else if (q == "TYPE_MATRICE") {
            dismgd(questi, g, repi, rep, ier);
        } else if (q == "NOM_OPTION") {
            rep = l(2).view().substr(0, 16);
        } else if (q == "NOM_MAILLA" || q == "PARTITION") {
            dismlg(questi, l(1), repi, rep, ier);
        } else if (K24(questi).view().substr(0, 6) == "NUM_GD") {
            repi = num;
        } else if (K24(questi).view().substr(0, 6) == "NOM_GD") {
            rep = g;
        } else if (q == "NOM_LIGREL") {
            rep = l(1);
        } else if (q == "TYPE_SCA") {
            const std::string_view t = g.trimmed();
            rep = t.empty() ? std::string_view() : t.substr(t.size() - 1);
        } else if (q == "MPI_COMPLET") {
            rep = mpi_complet(l(3));
        } else if (q == "ZERO") {
            rep = zerosd("RESUELEM", n) ? "OUI" : "NON";
        } else {
            ier = 1;
        }
    }, {.needs = ".DESC", .keep_repi = true});
}

// Whether the behaviours of the map are elastic, incremental or both: the
// map is expanded onto the cells of its mesh (the zone that applies to each
// cell), reduced to RELCOM, DEFORM and INCELA, and INCELA read cell by cell.
void dismco(std::string_view questi, std::string_view nomobz, Int& repi, TextOut repk, Int& ier) {
    jemarq();
    repi = 0;
    ier = 0;
    fassign(repk, "");
    ASSERT_T(K24(questi).view().substr(0, 9) == "ELAS_INCR", "questi(1:9) .eq. 'ELAS_INCR'");
    const K19 map(nomobz);
    const K19 expanded("&&DISMCO_CHTMP"), reduced("&&GVERLC_CHCALC");
    Int iret = 0;
    carces(map, "ELEM", " ", "V", expanded, "A", iret);
    K8 cmps[3] = {K8("RELCOM"), K8("DEFORM"), K8("INCELA")};
    cesred(expanded, 0, {}, 3, TextTable::of(cmps, 3), "V", reduced);
    detrsd("CHAM_ELEM_S", expanded);
    const std::string r(reduced.view());
    Int jcesd = 0, jcesl = 0;
    jeveuo(r + ".CESD", "L", jcesd);
    jeveuo(r + ".CESL", "L", jcesl);
    JvSpan<K16> cesv;
    jeveuo(r + ".CESV", "L", cesv);
    bool elas = false, incr = false;
    for (Int ima = 1; ima <= zi(jcesd) && !(elas && incr); ++ima) {
        Int iad = 0;
        cesexi("C", jcesd, jcesl, ima, 1, 1, 1, iad);
        if (iad <= 0) continue;
        const std::string_view incela = cesv(iad + 2).view().substr(0, 9);
        if (incela == "COMP_INCR") incr = true;
        if (incela == "COMP_ELAS") elas = true;
    }
    // The answer is all the callers read: the reduced field goes too.
    detrsd("CHAM_ELEM_S", reduced);
    if (elas && incr) fassign(repk, "MIXTE");
    else if (elas) fassign(repk, "ELAS");
    else if (incr) fassign(repk, "INCR");
    else ier = 1;
    jedema();
}
