// Allocation of a cell field for a parameter of an option on a LIGREL: the
// element groups' local modes give the layout of .CELD (counts, sub-points
// and internal variables per element, positions) and the size of .CELV; and
// the number of elements of a group.
#include <algorithm>
#include <string>
#include <vector>

#include "calculel/cell_fields.h"
#include "calculel/simple_cell_fields.h"
#include "jeveux/jeveux.h"
#include "supervis/utmess.h"
#include "utilitai/data_structures.h"
#include "utilitai/ds_reading.h"

using namespace dsread;

Int nbelem(std::string_view ligrel, Int igrel) {
    Int n = 0;
    jelira(jexnum(std::string(K19(ligrel).view()) + ".LIEL", igrel), "LONMAX", n);
    return n - 1;
}

void alchml(std::string_view ligrel, std::string_view option, std::string_view param,
                          std::string_view base, std::string_view cel, Int& iret, std::string_view dcel) {
    jemarq();
    const std::string lig(K19(ligrel).view()), f(K19(cel).view());
    const std::string liel = lig + ".LIEL";
    const Int nbgrel = ilira(liel, "NUTIOC");
    const Int iopt = numero("&CATA.OP.NOMOPT", K16(option));
    std::vector<Int> modes(std::size_t(nbgrel), 0);
    Int gd = 0, kind = 0;
    for (Int g = 1; g <= nbgrel; ++g) {
        JvSpan<Int> m;
        jeveuo(jexnum(liel, g), "L", m);
        const Int mode = parameter_mode(iopt, m(m.size()), param);
        modes[std::size_t(g - 1)] = mode;
        if (mode == 0) continue;
        JvSpan<Int> molo;
        jeveuo(jexnum("&CATA.TE.MODELOC", mode), "L", molo);
        if (molo(1) > 3) utmess("F", "CALCUL_33", {.valk = {K16(option).view(), K8(param).view()}});
        if (kind == 0) {
            kind = molo(1);
            gd = molo(2);
        }
    }
    if (kind == 0) {
        iret = 1;
        jedema();
        return;
    }
    iret = 0;
    const K8 nomgd(nom("&CATA.GD.NOMGD", gd).view().substr(0, 8));
    const bool vari = nomgd.view() == "VARI_R  ";
    K8 tsca;
    dismoi("TYPE_SCA", nomgd, "GRANDEUR", {.repk = tsca});

    // Sub-points and internal variables per cell from the descriptor.
    Int jdcesd = 0, jdcesl = 0, jdcesv = 0;
    const bool with_dcel = !trim_right(dcel).empty();
    if (with_dcel) {
        const std::string d(K19(dcel).view());
        K8 mesh;
        dismoi("NOM_MAILLA", lig, "LIGREL", {.repk = mesh});
        if (!(text_item(d + ".CESK", 1).view().substr(0, 8) == mesh.view()))
            utmess("F", "CALCUL_39", {.valk = {d, lig}});
        jeveuo(d + ".CESD", "L", jdcesd);
        jeveuo(d + ".CESL", "L", jdcesl);
        jeveuo(d + ".CESV", "L", jdcesv);
        ASSERT_T(zi(jdcesd + 1) == 2, "zi(jdcesd-1+2) .eq. 2");
        ASSERT_T(zi(jdcesd + 2) == 1, "zi(jdcesd-1+3) .eq. 1");
        ASSERT_T(zi(jdcesd + 3) == 1, "zi(jdcesd-1+4) .eq. 1");
        ASSERT_T(text_item(d + ".CESK", 2).view().substr(0, 8) == "DCEL_I  ", "kbid .eq. 'DCEL_I'");
        ASSERT_T(text_item(d + ".CESC", 1).view().substr(0, 8) == "NPG_DYN ", "kbid .eq. 'NPG_DYN'");
        ASSERT_T(text_item(d + ".CESC", 2).view().substr(0, 8) == "NCMP_DYN", "kbid .eq. 'NCMP_DYN'");
    }
    const auto dyn = [&](Int ima, Int icmp) -> Int {
        Int iad = 0;
        cesexi("C", jdcesd, jdcesl, ima, 1, 1, icmp, iad);
        return iad > 0 ? zi(jdcesv + iad - 1) : 0;
    };

    Int lgceld = 4 + nbgrel;
    for (Int g = 1; g <= nbgrel; ++g) lgceld += modes[std::size_t(g - 1)] == 0 ? 4 : 4 + 4 * nbelem(lig, g);
    const std::string key = std::string(1, base.empty() ? 'V' : base[0]) + " V ";
    JvSpan<Int> celd;
    wkvect(f + ".CELD", key + "I", lgceld, celd);
    jeecra(f + ".CELD", "DOCU", "CHML");
    celd(1) = gd;
    celd(2) = nbgrel;
    celd(3) = 1;
    celd(4) = 0;
    Int s = 4 + nbgrel, pos = 1;
    for (Int g = 1; g <= nbgrel; ++g) {
        const Int mode = modes[std::size_t(g - 1)];
        celd(4 + g) = s;
        const Int nbel = nbelem(lig, g);
        if (mode == 0) {
            celd(s + 1) = nbel;
            s += 4;
            continue;
        }
        JvSpan<Int> m;
        jeveuo(jexnum(liel, g), "L", m);
        const Int lgcata = int_item(jexnum("&CATA.TE.MODELOC", mode), 3);
        celd(s + 1) = nbel;
        celd(s + 2) = mode;
        celd(s + 3) = lgcata;
        Int group_total = 0;
        for (Int e = 1; e <= nbel; ++e) {
            const Int ima = m(e);
            Int nbsp = 1, ncdyn = vari ? 1 : 0;
            if (with_dcel && ima > 0) {
                nbsp = std::max<Int>(1, dyn(ima, 1));
                if (vari) ncdyn = dyn(ima, 2);
            }
            const Int lv = lgcata * nbsp * (vari ? std::max<Int>(1, ncdyn) : 1);
            const Int at = s + 4 + 4 * (e - 1);
            celd(at + 1) = nbsp;
            celd(at + 2) = ncdyn;
            celd(at + 3) = lv;
            celd(at + 4) = pos;
            pos += lv;
            group_total += lv;
            celd(3) = std::max(celd(3), nbsp);
            celd(4) = std::max(celd(4), ncdyn);
        }
        celd(s + 4) = group_total;
        s += 4 + 4 * nbel;
    }
    JvSpan<K24> celk;
    wkvect(f + ".CELK", key + "K24", 7, celk);
    celk(1) = K24(lig);
    celk(2) = K24(option);
    celk(3) = K24(kind == 1 ? "ELEM" : kind == 2 ? "ELNO" : "ELGA");
    celk(6) = K24(param);
    celk(7) = K24("MPI_COMPLET");
    Int a = 0;
    wkvect(f + ".CELV", key + std::string(trim_right(tsca.view())), std::max<Int>(1, pos - 1), a);
    jedema();
}
