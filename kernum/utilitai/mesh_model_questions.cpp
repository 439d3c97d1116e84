// Questions on meshes (MAILLAGE), models (MODELE) and groups of finite
// elements (LIGREL), with the two auxiliary handlers of models: nodes at one
// Z (dismzc) and quadratic volume elements (dismqu).
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "supervis/logical_units.h"
#include "supervis/utmess.h"
#include "utilitai/data_structures.h"
#include "utilitai/ds_reading.h"

using namespace dsread;

namespace {


// Groups of elements of a LIGREL: their count and the element type of each.
struct Ligrel {
    std::string n;
    explicit Ligrel(std::string_view name) : n(nm(name, 19)) {}
    std::string liel() const { return n + ".LIEL"; }
    bool has_liel() const { return exists(liel()); }
    Int nbgrel() const { return has_liel() ? ilira(liel(), "NUTIOC") : 0; }
    K16 te(Int g) const {
        JvSpan<Int> m;
        jeveuo(jexnum(liel(), g), "L", m);
        return element_type_name(m(m.size()));
    }
    K8 lgrf(Int i) const { return K8(text_item(n + ".LGRF", i).view()); }
};

K32 ask(DismHandler h, std::string_view q, std::string_view name, Int& repi, Int& ier) {
    K32 r;
    h(q, name, repi, r, ier);
    return r;
}

}  // namespace

void dismma(std::string_view questi, std::string_view nomobz, Int& repi, TextOut repk, Int& ier) {
    answer<8>(questi, nomobz, repi, repk, ier, [&](const std::string& ma, std::string_view q, Answer& rep) {
        JvSpan<Int> dime;
        jeveuo(ma + ".DIME", "L", dime);
        const auto geom = [&](std::string_view para) { return table_real(ma, "CARA_GEOM", para); };
        if (q == "NB_MA_MAILLA") {
            repi = dime(3);
        } else if (q == "NB_SM_MAILLA") {
            repi = dime(4);
        } else if (q == "NB_NO_MAILLA") {
            repi = dime(1);
        } else if (q == "NB_NL_MAILLA") {
            repi = dime(2);
        } else if (q == "PARALLEL_MESH") {
            rep = parallel_mesh(ma) ? "OUI" : "NON";
        } else if (q == "NB_NO_SS_MAX") {
            for (Int k = 1; k <= dime(4); ++k) repi = std::max(repi, ilira(jexnum(ma + ".SUPMAIL", k), "LONMAX"));
        } else if (q == "Z_CST") {
            rep = geom("Z_MIN") == geom("Z_MAX") ? "OUI" : "NON";
        } else if (q == "Z_ZERO" || q == "Z_QUASI_ZERO") {
            const double zmin = geom("Z_MIN"), zmax = geom("Z_MAX");
            rep = zmin == 0.0 && zmax == 0.0 ? "OUI" : "NON";
            if (q == "Z_QUASI_ZERO" && rep == "NON") {
                const double ext = std::max(geom("X_MAX") - geom("X_MIN"), geom("Y_MAX") - geom("Y_MIN"));
                if (std::max(std::abs(zmin), std::abs(zmax)) < 1.0e-8 * ext) rep = "OUI";
            }
            repi = 0;
        } else if (q == "DIM_GEOM") {
            repi = dime(6);
            if (repi == 3 && geom("Z_MIN") == 0.0 && geom("Z_MAX") == 0.0) repi = 2;
            rep = "???";
        } else if (q == "DIM_GEOM_B") {
            repi = dime(6);
            rep = "???";
        } else if (q == "NB_NO_MA_MAX") {
            const Int nbma = dime(3);
            if (nbma > 0) {
                JvSpan<Int> cum;
                jeveuo(jexatr(ma + ".CONNEX", "LONCUM"), "L", cum);
                for (Int k = 1; k <= nbma; ++k) repi = std::max(repi, cum(k + 1) - cum(k));
            }
        } else if (q.starts_with("EXI_") || q == "ONLY_SEG2") {
            static constexpr std::string_view cells[] = {"TRIA3",  "TRIA6",   "QUAD4",  "QUAD8",   "QUAD9",  "SEG2",
                                                         "SEG3",   "HEXA8",   "HEXA20", "HEXA27",  "PENTA6", "PENTA15",
                                                         "TETRA4", "TETRA10", "PYRAM5", "PYRAM13", "POI1"};
            const std::string_view cell = q == "ONLY_SEG2" ? std::string_view("SEG2") : q.substr(4);
            bool known = false;
            for (std::string_view c : cells) known = known || c == cell;
            ASSERT_T(known, ".false.");
            const Int typv = numero("&CATA.TM.NOMTM", K8(cell));
            ASSERT_T(typv > 0, "typv .gt. 0");
            const Int nbma = dime(3);
            JvSpan<Int> tm;
            if (nbma > 0) jeveuo(ma + ".TYPMAIL", "L", tm);
            bool any = false, all = true;
            for (Int k = 1; k <= nbma; ++k) {
                if (tm(k) == typv)
                    any = true;
                else
                    all = false;
            }
            rep = (q == "ONLY_SEG2" ? all : any) ? "OUI" : "NON";
        } else {
            ASSERT_T(false, ".false.");
        }
    });
}

void dismmo(std::string_view questi, std::string_view nomobz, Int& repi, TextOut repk, Int& ier) {
    jemarq();
    repi = 0;
    ier = 0;
    Answer rep;
    const std::string mo = nm(nomobz, 8);
    const std::string lig = mo + ".MODELE";
    const Ligrel l(lig);
    const std::string_view q = trim_right(questi);
    if (q == "NOM_LIGREL") {
        rep = lig;
    } else if (q == "Z_CST") {
        rep = ask(dismzc, questi, lig, repi, ier);
    } else if (q == "PARTITION" || q == "DIM_GEOM" || q == "NB_SM_MAILLA" || q == "NB_SS_ACTI" ||
               q == "NB_NL_MAILLA" || q == "AXIS" || q == "CALC_RIGI" || q == "PHENOMENE" ||
               (q.starts_with("EXI_") && q != "EXI_XFEM")) {
        rep = ask(dismlg, questi, lig, repi, ier);
    } else if (q == "ELEM_VOLU_QUAD") {
        rep = ask(dismqu, questi, lig, repi, ier);
    } else if (q == "NOM_MAILLA") {
        rep = l.lgrf(1).view();
    } else if (q == "MODELISATION") {
        const Int nbgrel = l.nbgrel();
        if (nbgrel == 0) {
            rep = "#AUCUNE";
        } else {
            Int ico = 0;
            K32 last;
            for (Int g = 1; g <= nbgrel; ++g) {
                Int ri = 0, e = 0;
                const K32 m = ask(dismte, "MODELISATION", l.te(g), ri, e);
                if (m == "#PLUSIEURS") continue;
                if (ico == 0 || !(m == last)) {
                    ++ico;
                    last = m;
                }
            }
            ASSERT_T(ico >= 1, "ico .ge. 1");
            rep = ico == 1 ? std::string_view(last.view().substr(0, 16)) : "#PLUSIEURS";
        }
    } else if (q == "NB_NO_MAILLA" || q == "NB_MA_MAILLA" || q == "NB_NO_SS_MAX") {
        rep = ask(dismma, questi, l.lgrf(1), repi, ier);
    } else if (q == "NB_FISS_XFEM") {
        repi = exists(mo + ".NFIS") ? int_item(mo + ".NFIS", 1) : 0;
    } else if (q == "PRE_COND_XFEM") {
        rep = exists(mo + ".PRE_COND") ? std::string_view(text_item(mo + ".PRE_COND", 1).view().substr(0, 8)) : "NON";
    } else if (q == "BESOIN_MATER") {
        rep = "NON";
        for (Int g = 1; g <= l.nbgrel(); ++g)
            if (te_has("TYPMOD", "0D", l.te(g))) {
                rep = "OUI";
                break;
            }
    } else if (q == "EXI_XFEM") {
        rep = exists(mo + ".FISS") ? "OUI" : "NON";
    } else {
        ier = 1;
        jedema();
        return;
    }
    ier = 0;
    fassign(repk, rep);
    jedema();
}

void dismzc(std::string_view questi, std::string_view nomobz, Int& repi, TextOut repk, Int& ier) {
    answer<19>(questi, nomobz, repi, repk, ier, [&](const std::string& n, std::string_view, Answer& rep) {
        ASSERT_T(feq(questi, "Z_CST"), "questi .eq. 'Z_CST'");
        const Ligrel l(n);
        const std::string ma = nm(l.lgrf(1), 8);
        const Int nbno = int_item(ma + ".DIME", 1);
        JvSpan<double> coor;
        jeveuo(ma + ".COORDO    .VALE", "L", coor);
        const bool has_nema = exists(l.n + ".NEMA");
        JvSpan<Int> mark;
        wkvect("&&DISMZC.TRAV.NOEUDS", "V V I", nbno, mark);
        for (Int g = 1; g <= l.nbgrel(); ++g) {
            JvSpan<Int> m;
            jeveuo(jexnum(l.liel(), g), "L", m);
            const K16 te = element_type_name(m(m.size()));
            JvSpan<K8> typema;
            jeveuo("&CATA.TE.TYPEMA", "L", typema);
            const Int ntm = numero("&CATA.TM.NOMTM", typema(numero("&CATA.TE.NOMTE", te)));
            const Int nno = int_item(jexnum("&CATA.TM.NBNO", ntm), 1);
            for (Int k = 1; k < m.size(); ++k) {
                const Int cell = m(k);
                if (cell > 0) {
                    JvSpan<Int> cn;
                    jeveuo(jexnum(ma + ".CONNEX", cell), "L", cn);
                    for (Int i = 1; i <= nno && i <= cn.size(); ++i) mark(cn(i)) = 1;
                } else {
                    if (!has_nema) utmess("F", "UTILITAI_71");
                    JvSpan<Int> nema;
                    jeveuo(jexnum(l.n + ".NEMA", -cell), "L", nema);
                    for (Int i = 1; i < nema.size(); ++i) {
                        if (nema(i) <= 0) utmess("F", "UTILITAI_72");
                        mark(nema(i)) = 1;
                    }
                }
            }
        }
        rep = "OUI";
        bool first = true;
        double z0 = 0.0;
        for (Int n = 1; n <= nbno; ++n) {
            if (mark(n) == 0) continue;
            const double z = coor(3 * (n - 1) + 3);
            if (first) {
                z0 = z;
                first = false;
            } else if (z != z0) {
                rep = "NON";
                break;
            }
        }
        jedetr("&&DISMZC.TRAV.NOEUDS");
    });
}

void dismqu(std::string_view questi, std::string_view nomobz, Int& repi, TextOut repk, Int& ier) {
    answer<19>(questi, nomobz, repi, repk, ier, [&](const std::string& n, std::string_view, Answer& rep) {
        const Ligrel l(n);
        if (!feq(questi, "ELEM_VOLU_QUAD") || l.nbgrel() == 0) {
            ier = 1;
        } else {
            static constexpr std::string_view quad[] = {"MECA_HEXA20",  "MECA_HEXA27", "MECA_PENTA15", "MECA_TETRA10",
                                                        "MECA_PYRAM13", "MECA_HEXS20", "MECA_PENTA18"};
            static constexpr std::string_view line[] = {"MECA_HEXA8", "MECA_PENTA6", "MECA_TETRA4", "MECA_PYRAM5"};
            bool q = false, li = false;
            for (Int g = 1; g <= l.nbgrel(); ++g) {
                const K16 te = l.te(g);
                for (std::string_view t : quad) q = q || te == t;
                for (std::string_view t : line) li = li || te == t;
            }
            rep = q && li ? "MEL" : q ? "OUI" : li ? "NON" : "";
        }
    });
}

void dismlg(std::string_view questi, std::string_view nomobz, Int& repi, TextOut repk, Int& ier) {
    answer<19>(questi, nomobz, repi, repk, ier, [&](const std::string& n, std::string_view q, Answer& rep) {
        const Ligrel l(n);
        Int iexi = 0;
        exisd("LIGREL", l.n, iexi);
        if (iexi != 1) {
            std::FILE* out = ulfile(6);
            std::fprintf(out, "LIGREL <%s>\n", l.n.c_str());
            std::fflush(out);
            ASSERT_T(iexi == 1, "iexi .eq. 1");
        }
        const Int nbgrel = l.nbgrel();
        const auto any_group = [&](const std::function<bool(const K16&)>& test) {
            for (Int g = 1; g <= nbgrel; ++g)
                if (test(l.te(g))) return true;
            return false;
        };
        const auto attr = [](const K16& te, std::string_view a) {
            K16 v;
            te_attr(te, a, v);
            return v;
        };
        const auto modelisation = [&](const K16& te) { return ask(dismte, "MODELISATION", te, repi, ier); };
        const auto sssa_active = [&](const std::function<void(const K8&)>& visit) {
            const std::string sssa = l.n + ".SSSA";
            if (!exists(sssa)) return;
            const auto s = ints(sssa);
            const Int nbsma = s[s.size() - 3];
            const auto macr = texts<8>(nm(l.lgrf(1), 8, ".NOMACR"));
            for (Int k = 1; k <= nbsma; ++k)
                if (s[k - 1] == 1) visit(macr[k - 1]);
        };
        if (q == "NOM_MAILLA") {
            rep = l.lgrf(1).view();
        } else if (q == "JOINTS") {
            rep = l.lgrf(4).view();
        } else if (q == "PARTITION") {
            rep = l.lgrf(2).view();
        } else if (q == "BESOIN_VOISIN") {
            rep = any_group([](const K16& te) {
                      K16 v;
                      return te_attr(te, "TYPE_VOISIN", v);
                  }) ? "OUI" : "NON";
        } else if (q == "CALC_RIGI") {
            rep = any_group([&](const K16& te) {
                      Int ri = 0, e = 0;
                      return ask(dismte, "CALC_RIGI", te, ri, e) == "OUI";
                  }) ? "OUI" : "NON";
        } else if (q.starts_with("EXI_")) {
            rep = "NON";
            if (q == "EXI_ELEM") {
                if (l.has_liel()) rep = "OUI";
            } else if (q == "EXI_AMOR") {
                if (any_group([&](const K16& te) { return te_has("ABSO", "OUI", te) && te_has("FLUIDE", "NON", te); })) {
                    rep = "OUI";
                } else if (l.has_liel()) {
                    bool found = false;
                    sssa_active([&](const K8& mac) {
                        if (found) return;
                        Int ri = 0, e = 0;
                        found = ask(dismml, "EXI_AMOR", mac, ri, e) == "OUI";
                    });
                    if (found) rep = "OUI";
                }
            } else if (q == "EXI_THM") {
                for (Int g = 1; g <= nbgrel; ++g) {
                    const K16 te = l.te(g);
                    if (attr(te, "TYPMOD2").view().substr(0, 3) == "THM")
                        rep = attr(te, "TYPMOD3") == "STEADY" ? "OUI_P" : "OUI";
                }
            } else if (q == "EXI_HHO_LINE" || q == "EXI_HHO_CSTE" || q == "EXI_HHO_QUAD" || q == "EXI_HHO_CUBI" ||
                       q == "EXI_HHO_QUAR") {
                for (Int g = 1; g <= nbgrel; ++g) {
                    const K16 te = l.te(g);
                    const K16 t2 = attr(te, "TYPMOD2");
                    rep = (t2 == "HHO" || t2 == "HHO_GRAD") && attr(te, "FORMULATION") == q.substr(4) ? "OUI" : "NON";
                }
            } else {
                std::function<bool(const K16&)> test;
                const auto yes = [](std::string_view a) {
                    return [a](const K16& te) { return te_has(a, "OUI", te); };
                };
                if (q == "EXI_RDM")
                    test = [](const K16& te) {
                        return te_has("COQUE", "OUI", te) || te_has("POUTRE", "OUI", te) || te_has("DISCRET", "OUI", te);
                    };
                else if (q == "EXI_POUTRE") test = yes("POUTRE");
                else if (q == "EXI_COQUE") test = yes("COQUE");
                else if (q == "EXI_GRILLE") test = yes("GRILLE");
                else if (q == "EXI_COQ3D") test = [&](const K16& te) { return modelisation(te) == "COQUE_3D"; };
                else if (q == "EXI_PLAQUE") test = yes("PLAQUE");
                else if (q == "EXI_TUYAU") test = yes("TUYAU");
                else if (q == "EXI_POUX") test = yes("POUX");
                else if (q == "EXI_STRX") test = yes("STRX");
                else if (q == "EXI_STR2") test = [](const K16& te) { return te == "MECA_POU_D_EM"; };
                else if (q == "EXI_SECH") test = yes("SECH");
                else if (q == "EXI_NON_SECH") test = [](const K16& te) { return !te_has("SECH", "OUI", te); };
                else if (q == "EXI_HHO") test = [&](const K16& te) { return attr(te, "TYPMOD2").view().substr(0, 3) == "HHO"; };
                else if (q == "EXI_NO_HHO") test = [&](const K16& te) { return attr(te, "TYPMOD2").view().substr(0, 3) != "HHO"; };
                else if (q == "EXI_AXIS") test = yes("AXIS");
                else if (q == "EXI_COQSOL") test = [](const K16& te) { return te == "MESSHELL_SB9" || te == "MESSHELL_SB7"; };
                else if (q == "EXI_IMPE_ABSO")
                    test = [](const K16& te) { return te_has("ABSO", "OUI", te) && te_has("FLUIDE", "OUI", te); };
                else if (q == "EXI_CABLE") test = yes("CABLE");
                else if (q == "EXI_XFEM") test = yes("LXFEM");
                else if (q == "EXI_INCO")
                    test = [&](const K16& te) {
                        const K32 m = modelisation(te);
                        for (std::string_view h : {"3D_INCO", "AXIS_INCO", "D_PLAN_INCO", "3D_GRAD_INCO", "AXIS_GRAD_INCO",
                                                   "D_PLAN_GRAD_INCO"})
                            if (m.view().starts_with(h)) return true;
                        return false;
                    };
                else if (q == "EXI_C_PLAN") test = yes("C_PLAN");
                else if (q == "EXI_ELTVOL")
                    test = [](const K16& te) {
                        Int ri = 0, e = 0;
                        return ask(dismte, "TYPE_TYPMAIL", te, ri, e) == "VOLU";
                    };
                else
                    test = [](const K16&) {
                        ASSERT_T(false, ".false.");
                        return false;
                    };
                if (any_group(test)) rep = "OUI";
            }
        } else if (q == "AXIS") {
            rep = l.has_liel() && !any_group([](const K16& te) { return !te_has("AXIS", "OUI", te); }) ? "OUI" : "NON";
        } else if (q == "NB_SM_MAILLA" || q == "NB_SS_ACTI" || q == "NB_NL_MAILLA") {
            const std::string sssa = l.n + ".SSSA";
            if (exists(sssa)) {
                const auto s = ints(sssa);
                const std::size_t back = q == "NB_SM_MAILLA" ? 3 : q == "NB_SS_ACTI" ? 2 : 1;
                repi = s[s.size() - back];
            }
        } else if (q == "NB_NO_MAILLA" || q == "NB_MA_MAILLA") {
            rep = ask(dismma, questi, l.lgrf(1), repi, ier);
        } else if (q == "DIM_GEOM") {
            Int code = 0;
            bool has[4] = {false, false, false, false}, mixed = false;
            for (Int g = 1; g <= nbgrel; ++g) {
                Int ige = 0, e = 0;
                ask(dismte, "DIM_GEOM", l.te(g), ige, e);
                ASSERT_T(ige >= 0 && ige <= 3, "(ige1 .ge. 0) .and. (ige1 .le. 3)");
                if (ige == 0) continue;
                if (code == 0)
                    code = ige;
                else if (ige != code)
                    mixed = true;
                has[ige] = true;
            }
            if (mixed) code = 100 * Int(has[1]) + 20 * Int(has[2]) + 3 * Int(has[3]);
            sssa_active([&](const K8& mac) {
                Int ige = 0, e = 0;
                ask(dismml, "DIM_GEOM", mac, ige, e);
                ASSERT_T(ige >= 0 && ige <= 123, "ige1 .ge. 0 .and. ige1 .le. 123");
                if (ige != code) code = dim_union(code, ige);
            });
            repi = code;
        } else if (q == "NB_GREL") {
            repi = nbgrel;
        } else if (q == "NB_MA_SUP") {
            repi = exists(l.n + ".NEMA") ? ilira(l.n + ".NEMA", "NUTIOC") : 0;
        } else if (q == "NB_NO_SUP") {
            repi = int_item(l.n + ".NBNO", 1);
        } else if (q == "TYPE_LAGR") {
            rep = l.lgrf(3).view();
        } else if (q == "PHENOMENE") {
            const K24 tag = docu(l.n + ".LGRF");
            const std::string_view t = tag.view().substr(0, 4);
            if (t == "MECA") {
                rep = "MECANIQUE";
            } else if (t == "THER") {
                rep = "THERMIQUE";
            } else if (t == "ACOU") {
                rep = "ACOUSTIQUE";
            } else {
                std::FILE* out = ulfile(6);
                std::fprintf(out, "DISMOI: %s %.4s\n", l.n.c_str(), tag.data());
                std::fflush(out);
                ier = 1;
            }
        } else if (q == "LINE_QUAD") {
            if (l.has_liel()) {
                bool lin = false, quad = false;
                JvSpan<K8> typema;
                jeveuo("&CATA.TE.TYPEMA", "L", typema);
                for (Int g = 1; g <= nbgrel; ++g) {
                    const K8 cell = typema(numero("&CATA.TE.NOMTE", l.te(g)));
                    Int dim = 0, e = 0;
                    ask(dismtm, "DIM_TOPO", cell, dim, e);
                    if (dim == 0) continue;
                    if (linear_cell(cell))
                        lin = true;
                    else
                        quad = true;
                }
                if (lin && quad) rep = "LINE_QUAD";
                else if (lin) rep = "LINE";
                else if (quad) rep = "QUAD";
                else ier = 1;
            }
        } else {
            ier = 1;
        }
    });
}
