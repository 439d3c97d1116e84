// Catalogue descriptions of physical quantities and local modes, and the
// creation of the numbering of a nodal field.
#include <cstdio>
#include <string>

#include "assembla/numbering_creation.h"
#include "calculel/coded_components.h"
#include "jeveux/jeveux.h"
#include "supervis/utmess.h"
#include "utilitai/data_structures.h"
#include "utilitai/ds_reading.h"
#include "vb/text.h"

namespace {

K8 gd_name(Int gd) {
    K8 n;
    jenuno(jexnum("&CATA.GD.NOMGD", gd), n);
    return n;
}

// Value i of member k of the integer collection coll (under the caller's mark).
Int member_value(std::string_view coll, Int k, Int i) {
    JvSpan<Int> v;
    jeveuo(jexnum(coll, k), "L", v);
    return v(i);
}

// The quantity whose own description answers for gd (itself, or its line
// quantity for vectors and matrices); the message keys of the caller.
Int own_quantity(Int gd, std::string_view kmissing, std::string_view kdiffer, std::string_view kcode) {
    JvSpan<Int> d;
    jeveuo(jexnum("&CATA.GD.DESCRIGD", gd), "L", d);
    const Int code = d(1);
    if (code == 1 || code == 2) return gd;
    if (code == 3 || code == 4 || code == 5) {
        const Int g1 = d(4);
        // The name is looked up only for a report, not on every query.
        auto self = [gd] { return std::string(gd_name(gd).trimmed()) + " NULLE"; };
        if (g1 < 1)
            utmess("F", kmissing, {.valk = {"GRANDEUR LIGNE REFERENCEE PAR", self()}, .si = gd});
        if (code != 3) {
            const Int g2 = d(5);
            if (g2 == 0)
                utmess("F", kmissing, {.valk = {"GRANDEUR COLONNEE REFERENCEE PAR", self()}, .si = gd});
            if (g1 != g2) {
                const std::string n1 = std::string(gd_name(g1).trimmed()) + " /= ";
                utmess("F", kdiffer, {.valk = {n1, gd_name(g2), gd_name(gd)}, .vali = {g1, g2, gd}});
            }
        }
        return g1;
    }
    utmess("F", kcode, {.vali = {gd, code}});
    return 0;
}

}  // namespace

Int nbec(Int gd) {
    jemarq();
    const Int g = own_quantity(gd, "CALCULEL6_22", "CALCULEL6_25", "CALCULEL6_26");
    const Int nec = member_value("&CATA.GD.DESCRIGD", g, 3);
    jedema();
    return nec;
}

Int nbcmp(Int gd) {
    jemarq();
    const Int g = own_quantity(gd, "CALCULEL6_17", "CALCULEL6_20", "CALCULEL6_21");
    Int n = 0;
    jelira(jexnum("&CATA.GD.NOMCMP", g), "LONMAX", n);
    jedema();
    return n;
}

void dgmode(Int mode, const Int* modeloc, const Int* loncum, Int& nec, Int* dg) {
    jemarq();
    nec = 0;  // stays 0 when the quantity's description stops the run
    dg[0] = 0;
    const Int* w = modeloc + (loncum[mode - 1] - 1);
    nec = nbec(w[1]);
    if (w[0] <= 3 && w[3] >= -9999 && w[3] <= 9999 && nec > 0)
        for (Int i = 0; i < nec; ++i) dg[i] = w[4 + i];
    jedema();
}

Int digdel(Int mode) {
    jemarq();
    const Int n = member_value("&CATA.TE.MODELOC", mode, 3);
    jedema();
    return n;
}

K8 scalai(Int gd) {
    jemarq();
    JvSpan<K8> t;
    jeveuo("&CATA.GD.TYPEGD", "L", t);
    const K8 typ = t(gd);
    jedema();
    return typ;
}

void sdchgd(std::string_view champ, std::string_view type) {
    const K19 field(champ);
    const std::string base(field.view());
    Int iret = 0;
    std::string desc = base + ".DESC";
    jeexin(desc, iret);
    if (iret == 0) {
        desc = base + ".CELD";
        jeexin(desc, iret);
    }
    if (iret == 0) {
        K8 scal;
        dismoi("TYPE_SCA", field.view(), "CHAM_NO", {.repk = scal});
        ASSERT_T(feq(scal.sub(1, 3), type), "typ == type_scal");
        return;
    }
    JvSpan<Int> d;
    jeveuo(desc, "E", d);
    const std::string variant = std::string(gd_name(d(1)).sub(1, 5)) + std::string(trim_right(type));
    Int gdnew = 0;
    jenonu(jexnom("&CATA.GD.NOMGD", variant), gdnew);
    ASSERT_T(gdnew != 0, "i_gd_new .ne. 0");
    d(1) = gdnew;
}

void crprno(std::string_view prof, std::string_view base, std::string_view mesh, std::string_view gran, Int nb_equa) {
    nume_equa_crsd(prof, base, nb_equa, mesh, gran);
    // Entry 1 of a nodal numbering always stands for the nodes of the mesh.
    Int i_ligr_mesh = 0;
    jenonu(jexnom(dsread::nm(prof, 19, ".LILI"), "&MAILLA"), i_ligr_mesh);
    ASSERT_T(i_ligr_mesh == 1, "i_ligr_mesh .eq. 1");
}
