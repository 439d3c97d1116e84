// Components carried at the nodes of a LIGREL (creprn) and its completion
// before computations (initel).
#include <string>
#include <vector>

#include "calcul/element_group_init.h"
#include "calculel/coded_components.h"
#include "jeveux/jeveux.h"
#include "supervis/utmess.h"
#include "utilitai/data_structures.h"
#include "utilitai/ds_reading.h"

using dsread::nm;

namespace {

// Number of points (nodes) of a local mode; vector and matrix modes count
// those of their row mode.
Int mode_points(const Int* modeloc, const Int* loncum, Int mode) {
    const Int* w = modeloc + (loncum[mode - 1] - 1);
    if (w[0] == 4 || w[0] == 5) w = modeloc + (loncum[w[3] - 1] - 1);
    const Int np = w[3];
    return np > 10000 ? np - 10000 : np;
}

// The nodal quantity of the quantity of an elementary vector or matrix.
K8 nodal_quantity(const K8& gd) {
    static constexpr std::string_view map[][2] = {{"MDEP", "DEPL_"}, {"VDEP", "DEPL_"}, {"MDNS", "DEPL_"},
                                                   {"MTEM", "TEMP_"}, {"VTEM", "TEMP_"}, {"MTNS", "TEMP_"},
                                                   {"MPRE", "PRES_"}, {"VPRE", "PRES_"}, {"MSIZ", "SIZZ_"},
                                                   {"VSIZ", "SIZZ_"}, {"MZNS", "NEUT_"}, {"VNEU", "NEUT_"}};
    for (const auto& m : map)
        if (gd.view().substr(0, 4) == m[0]) return K8(std::string(m[1]) + gd.view()[5]);
    return gd;
}

}  // namespace

void creprn(std::string_view ligrel, std::string_view moloc, std::string_view base, std::string_view prnm,
            std::string_view prns) {
    jemarq();
    const std::string lig = nm(ligrel, 19);
    K8 mode_name(moloc);
    const std::string nprnm = nm(prnm, 24), nprns = nm(prns, 24);
    K8 exi, mesh;
    Int nbssa = 0, nbno = 0, nbnl = 0, nbsm = 0;
    dismoi("EXI_ELEM", lig, "LIGREL", {.repk = exi});
    dismoi("NB_SS_ACTI", lig, "LIGREL", {.repi = &nbssa});
    dismoi("NOM_MAILLA", lig, "LIGREL", {.repk = mesh});
    dismoi("NB_NO_MAILLA", mesh.view(), "MAILLAGE", {.repi = &nbno});
    dismoi("NB_NL_MAILLA", mesh.view(), "MAILLAGE", {.repi = &nbnl});
    dismoi("NB_SM_MAILLA", mesh.view(), "MAILLAGE", {.repi = &nbsm});
    Int amodeloc = 0, aloncum = 0;
    jeveuo(jexnum("&CATA.TE.MODELOC", 1), "L", amodeloc);
    jeveuo(jexatr("&CATA.TE.MODELOC", "LONCUM"), "L", aloncum);
    const Int* modeloc = &zi(amodeloc);
    const Int* loncum = &zi(aloncum);
    if (mode_name.trimmed().empty()) {
        K16 phenom;
        dismoi("PHENOMENE", lig, "LIGREL", {.repk = phenom});
        dismoi("NOM_MOLOC", phenom.view(), "PHENOMENE", {.repk = mode_name});
    }
    const bool with_elements = exi == "OUI";
    const std::string liel = lig + ".LIEL";
    const Int nbgrel = with_elements ? dsread::ilira(liel, "NUTIOC") : 0;
    // Mode number of each group's element type (0 when it lacks the mode).
    std::vector<Int> mode_of(std::size_t(nbgrel + 1), 0);
    K8 gd;
    for (Int g = 1; g <= nbgrel; ++g) {
        JvSpan<Int> grp;
        jeveuo(jexnum(liel, g), "L", grp);
        const std::string key =
            std::string(dsread::element_type_name(grp(grp.size())).view()) + std::string(mode_name.view());
        Int mode = 0;
        jenonu(jexnom("&CATA.TE.NOMMOLOC", key), mode);
        mode_of[std::size_t(g)] = mode;
        if (mode > 0 && gd.trimmed().empty()) {
            const Int igd = modeloc[loncum[mode - 1] - 1 + 1];
            jenuno(jexnum("&CATA.GD.NOMGD", igd), gd);
        }
    }
    if (gd.trimmed().empty()) {
        if (!with_elements) {
            dismoi("NOM_GD", "MECANIQUE", "PHENOMENE", {.repk = gd});
        } else if (mode_name == "DDL_MECA") {
            gd = K8("DEPL_R");
        } else if (mode_name == "DDL_THER") {
            gd = K8("TEMP_R");
        } else {
            ASSERT_T(false, ".false.");
        }
    }
    if (!trim_right(moloc).empty()) gd = nodal_quantity(gd);
    Int numgd = 0, nec = 0;
    dismoi("NUM_GD_SI", gd.view(), "GRANDEUR", {.repi = &numgd});
    dismoi("NB_EC", gd.view(), "GRANDEUR", {.repi = &nec});
    Int nbsup = 0;
    dismoi("NB_NO_SUP", lig, "LIGREL", {.repi = &nbsup});
    const std::string attr = std::string(base.substr(0, 1)) + " V I";
    Int iret = 0;
    jeexin(nprnm, iret);
    if (iret == 0) {
        JvSpan<Int> v;
        wkvect(nprnm, attr, nec * (nbno + nbnl), v);
    }
    if (nbsup > 0) {
        jeexin(nprns, iret);
        if (iret == 0) {
            JvSpan<Int> v;
            wkvect(nprns, attr, nec * nbsup, v);
        }
    }
    if (with_elements && nbgrel > 0) {
        JvSpan<Int> pm, ps;
        jeveuo(nprnm, "E", pm);
        if (nbsup > 0) jeveuo(nprns, "E", ps);
        const std::string nema = lig + ".NEMA";
        Int aconnex = 0, acum = 0;
        if (nbno > 0 && dsread::exists(nm(mesh.view(), 8, ".CONNEX"))) {
            jeveuo(nm(mesh.view(), 8, ".CONNEX"), "L", aconnex);
            jeveuo(jexatr(nm(mesh.view(), 8, ".CONNEX"), "LONCUM"), "L", acum);
        }
        for (Int g = 1; g <= nbgrel; ++g) {
            const Int mode = mode_of[std::size_t(g)];
            if (mode == 0) continue;
            const Int nnoe = mode_points(modeloc, loncum, mode);
            JvSpan<Int> grp;
            jeveuo(jexnum(liel, g), "L", grp);
            for (Int e = 1; e < grp.size(); ++e) {
                const Int elem = grp(e);
                JvSpan<Int> late;
                if (elem < 0) jeveuo(jexnum(nema, -elem), "L", late);
                for (Int k = 1; k <= nnoe; ++k) {
                    const Int node = elem > 0 ? zi(aconnex + zi(acum + elem - 1) - 1 + k - 1) : late(k);
                    for (Int i = 1; i <= nec; ++i) {
                        const Int c = entcod(modeloc, loncum, nec, mode, k, i);
                        if (node > 0)
                            pm(nec * (node - 1) + i) |= c;
                        else
                            ps(nec * (-node - 1) + i) |= c;
                    }
                }
            }
        }
    }
    // Super-elements are not built yet: a LIGREL with active ones cannot be
    // completed.
    ASSERT_T(nbssa == 0, "creprn: super-elements are not available");
    (void)numgd;
    (void)nbsm;
    jedema();
}

void initel(std::string_view ligrel, const InitelOpt& opt) {
    jemarq();
    const std::string lig = nm(ligrel, 19);
    K8 exi;
    dismoi("EXI_ELEM", lig, "LIGREL", {.repk = exi});
    const bool with_elements = exi == "OUI";
    K8 cl;
    jelira(lig + (with_elements ? ".LIEL" : ".SSSA"), "CLAS", cl);
    creprn(lig, " ", cl.view().substr(0, 1), lig + ".PRNM", lig + ".PRNS");
    if (opt.l_calc_rigi) *opt.l_calc_rigi = false;
    if (!with_elements || !opt.l_calc_rigi) {
        jedema();
        return;
    }
    K8 mesh;
    Int nbno = 0;
    dismoi("NOM_MAILLA", lig, "LIGREL", {.repk = mesh});
    dismoi("NB_NO_MAILLA", mesh.view(), "MAILLAGE", {.repi = &nbno});
    const std::string connex = nm(mesh.view(), 8, ".CONNEX");
    const std::string liel = lig + ".LIEL";
    const Int nbgrel = dsread::ilira(liel, "NUTIOC");
    std::vector<char> rigi(std::size_t(nbgrel + 1), 0);
    for (Int g = 1; g <= nbgrel; ++g) {
        JvSpan<Int> grp;
        jeveuo(jexnum(liel, g), "L", grp);
        K8 calc;
        dismoi("CALC_RIGI", dsread::element_type_name(grp(grp.size())).view(), "TYPE_ELEM", {.repk = calc});
        rigi[std::size_t(g)] = calc == "OUI" ? 1 : 0;
    }
    JvSpan<Int> marked;
    wkvect("&&INITEL.NOEU_RIGI", "V V I", std::max<Int>(nbno, 1), marked);
    for (Int g = 1; g <= nbgrel; ++g) {
        if (!rigi[std::size_t(g)]) continue;
        JvSpan<Int> grp;
        jeveuo(jexnum(liel, g), "L", grp);
        for (Int e = 1; e < grp.size(); ++e) {
            if (grp(e) <= 0) continue;
            JvSpan<Int> nodes;
            jeveuo(jexnum(connex, grp(e)), "L", nodes);
            for (Int n : nodes) marked(n) = 1;
        }
    }
    for (Int g = 1; g <= nbgrel; ++g) {
        JvSpan<Int> grp;
        jeveuo(jexnum(liel, g), "L", grp);
        if (rigi[std::size_t(g)]) {
            if (grp.size() > 1) *opt.l_calc_rigi = true;
            continue;
        }
        const K16 te = dsread::element_type_name(grp(grp.size()));
        K16 typmod2;
        dsread::te_attr(te.view(), "TYPMOD2", typmod2);
        for (Int e = 1; e < grp.size(); ++e) {
            if (grp(e) <= 0) continue;
            JvSpan<Int> nodes;
            jeveuo(jexnum(connex, grp(e)), "L", nodes);
            for (Int n : nodes)
                if (marked(n) == 0) {
                    const std::string cell = std::to_string(grp(e));
                    utmess(typmod2.view().substr(0, 3) == "HHO" ? "F" : "A",
                           typmod2.view().substr(0, 3) == "HHO" ? "MODELE1_65" : "MODELE1_63", {.sk = cell});
                    break;
                }
        }
    }
    jedetr("&&INITEL.NOEU_RIGI");
    jedema();
}
