// From a cell field to its simple form: the conversion celces, which gives
// every mesh cell of the field's LIGREL the points, sub-points and components
// of its element.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calculel/cell_fields.h"
#include "calculel/field_components.h"
#include "calculel/coded_components.h"
#include "calculel/simple_cell_fields.h"
#include "calculel/store_probes.h"
#include "jeveux/jeveux.h"
#include "supervis/utmess.h"
#include "utilitai/data_structures.h"
#include "utilitai/ds_reading.h"

using namespace dsread;

namespace {

// Local mode m of a group, checked against the field's quantity.
JvSpan<Int> field_mode(Int mode, Int gd) {
    JvSpan<Int> molo;
    jeveuo(jexnum("&CATA.TE.MODELOC", mode), "L", molo);
    ASSERT_T(molo(1) <= 3, "zi(jv_molo-1+1) .le. 3");
    ASSERT_T(molo(2) == gd, "zi(jv_molo-1+2) .eq. gd");
    return molo;
}

// Whether catalogue component k is present at point ipt of a mode (nec
// coded integers per point when the set differs from point to point).
bool at_point(JvSpan<Int> molo, Int nec, Int ipt, Int k) {
    const Int off = molo(4) > 10000 ? (ipt - 1) * nec : 0;
    return exisdg(&molo(5 + off), k);
}

Int mode_points(JvSpan<Int> molo) { return molo(4) % 10000; }
Int mode_blocks(JvSpan<Int> molo) { return molo(4) > 10000 ? mode_points(molo) : 1; }

// Components of cell field f, copied out of the shared component map
// (cmpcha): names(i) is field component i, cata_to_field(k) the field rank of
// catalogue component k (0 when absent), field_to_cata(i) the catalogue rank
// of field component i; ncmp_cata is the number of components of the quantity.
struct FieldComponents {
    std::vector<K8> names;
    std::vector<Int> cata_to_field, field_to_cata;
    Int ncmp_cata = 0;
};

FieldComponents field_components(std::string_view f) {
    JvSpan<K8> names;
    JvSpan<Int> c2f, f2c;
    Int nb = 0, mx = 0;
    cmpcha(f, names, c2f, f2c, {.nb_cmp = &nb, .nb_cmp_mx = &mx});
    FieldComponents out;
    out.ncmp_cata = mx;
    for (Int k = 1; k <= mx; ++k) out.cata_to_field.push_back(c2f(k));
    for (Int i = 1; i <= nb; ++i) {
        out.names.push_back(names(i));
        out.field_to_cata.push_back(f2c(i));
    }
    vb_deallocate(c2f);
    if (nb > 0) {
        vb_deallocate(names);
        vb_deallocate(f2c);
    }
    return out;
}

}  // namespace


void celces(std::string_view cel, std::string_view base, std::string_view ces, const CelcesOpt& opt) {
    jemarq();
    const std::string f(K19(cel).view());
    const K19 target(ces);
    Int ierr = 0;
    exisd("CHAM_ELEM", f, ierr);
    ASSERT_T(ierr == 1, "ierr .eq. 1");
    detrsd("CHAM_ELEM_S", target);

    K8 kmpic;
    dismoi("MPI_COMPLET", f, "CHAM_ELEM", {.repk = kmpic});
    ASSERT_T(kmpic.view() == "OUI     " || kmpic.view() == "NON     ", "(kmpic .eq. 'OUI') .or. (kmpic .eq. 'NON')");
    if (kmpic.view() == "NON     ") sdmpic("CHAM_ELEM", f);

    K8 mesh, nomgd, typces;
    K19 ligrel;
    dismoi("NOM_MAILLA", f, "CHAM_ELEM", {.repk = mesh});
    dismoi("NOM_GD", f, "CHAM_ELEM", {.repk = nomgd});
    dismoi("NOM_LIGREL", f, "CHAM_ELEM", {.repk = ligrel});
    dismoi("TYPE_CHAMP", f, "CHAM_ELEM", {.repk = typces});
    Int nbma = 0, nec = 0, gd = 0;
    dismoi("NB_MA_MAILLA", mesh, "MAILLAGE", {.repi = &nbma});
    dismoi("NB_EC", nomgd, "GRANDEUR", {.repi = &nec});
    dismoi("NUM_GD", nomgd, "GRANDEUR", {.repi = &gd});
    K8 tsca;
    dismoi("TYPE_SCA", nomgd, "GRANDEUR", {.repk = tsca});
    const bool vari = nomgd.view().substr(0, 5) == "VARI_";

    const std::string liel = std::string(ligrel.view()) + ".LIEL";
    JvSpan<Int> celd;
    jeveuo(f + ".CELD", "L", celd);
    Int jcelv = 0;
    jeveuo(f + ".CELV", "L", jcelv);
    const Int nbgrel = ilira(liel, "NUTIOC");
    if (celd(2) != nbgrel)
        utmess("F", "CALCULEL_19", {.valk = {f, ligrel.view()}, .vali = {celd(2), nbgrel}});

    FieldComponents fc = field_components(f);
    const Int ncmp = Int(fc.names.size());

    // Points, sub-points and components of each mesh cell.
    const std::size_t n = std::size_t(std::max<Int>(1, nbma));
    std::vector<Int> npt(n, 0), nsp(n, 1), ncp(n, 0);
    Int nb_pt_max = 0, nvari_max = 0;
    for (Int g = 1; g <= nbgrel; ++g) {
        const Int s = celd(4 + g), mode = celd(s + 2);
        if (mode == 0) continue;
        const JvSpan<Int> molo = field_mode(mode, gd);
        const Int np = mode_points(molo);
        nb_pt_max = std::max(nb_pt_max, np);
        Int r_max = 0;
        for (Int b = 1; b <= mode_blocks(molo); ++b)
            for (Int k = 1; k <= fc.ncmp_cata; ++k)
                if (at_point(molo, nec, b, k)) r_max = std::max(r_max, k);
        JvSpan<Int> m;
        jeveuo(jexnum(liel, g), "L", m);
        for (Int e = 1; e <= celd(s + 1); ++e) {
            const Int ima = m(e);
            if (ima <= 0) continue;
            const Int at = s + 4 + 4 * (e - 1);
            npt[std::size_t(ima - 1)] = np;
            nsp[std::size_t(ima - 1)] = celd(at + 1);
            if (vari) {
                ncp[std::size_t(ima - 1)] = std::max<Int>(1, celd(at + 2));
                nvari_max = std::max(nvari_max, ncp[std::size_t(ima - 1)]);
            } else {
                ncp[std::size_t(ima - 1)] = fc.cata_to_field[std::size_t(r_max - 1)];
            }
        }
    }
    ASSERT_T(nb_pt_max != 0, "nb_pt_max .ne. 0");
    if (opt.uniform_count.value_or(false)) {
        const Int largest = *std::max_element(ncp.begin(), ncp.end());
        for (Int& c : ncp)
            if (c != 0) c = largest;
    }
    cescre(base, target, typces, mesh, nomgd, vari ? -nvari_max : ncmp,
           TextTable::of(fc.names.data(), fc.names.size()), {npt.data(), Int(n)}, {nsp.data(), Int(n)},
           {ncp.data(), Int(n)}, {.zero = opt.zero.value_or(false)});

    const std::string t(target.view());
    Int jcesd = 0, jcesl = 0, jcesv = 0;
    jeveuo(t + ".CESD", "L", jcesd);
    jeveuo(t + ".CESL", "E", jcesl);
    jeveuo(t + ".CESV", "E", jcesv);
    const bool keep_nan = opt.keep_undefined.value_or(true);
    const bool real = tsca.view().substr(0, 2) == "R ";
    // Copies the value at .CELV position pos into slot (ima, ipt, isp, icmp).
    const auto put = [&](Int pos, Int ima, Int ipt, Int isp, Int icmp) {
        if (real && !keep_nan && std::isnan(zr(jcelv + pos - 1))) return;
        Int iad = 0;
        cesexi("S", jcesd, jcesl, ima, ipt, isp, icmp, iad);
        iad = std::abs(iad);
        zl(jcesl + iad - 1) = true;
        jacopo(1, tsca.view(), jcelv + pos - 1, jcesv + iad - 1);
    };
    if (vari) {
        ASSERT_T(real, "VIMBO_FALSE");
    } else {
        const std::string_view tt = trim_right(tsca.view());
        ASSERT_T(tt == "R" || tt == "I" || tt == "C" || tt == "L" || tt == "K8" || tt == "K16" || tt == "K24",
                 "VIMBO_FALSE");
    }
    std::vector<Int> npres, cum;
    for (Int g = 1; g <= nbgrel; ++g) {
        const Int s = celd(4 + g), mode = celd(s + 2);
        if (mode == 0) continue;
        const JvSpan<Int> molo = field_mode(mode, gd);
        const Int np = mode_points(molo);
        JvSpan<Int> m;
        jeveuo(jexnum(liel, g), "L", m);
        if (vari) ASSERT_T(celd(s + 3) == np, "nb_pt .eq. lgcata");
        npres.assign(std::size_t(np), 0);
        cum.assign(std::size_t(np), 0);
        if (!vari) {
            for (Int ipt = 1; ipt <= np; ++ipt) {
                for (Int icmp = 1; icmp <= ncmp; ++icmp)
                    if (at_point(molo, nec, ipt, fc.field_to_cata[std::size_t(icmp - 1)])) ++npres[std::size_t(ipt - 1)];
                if (ipt > 1) cum[std::size_t(ipt - 1)] = cum[std::size_t(ipt - 2)] + npres[std::size_t(ipt - 2)];
            }
        }
        for (Int e = 1; e <= celd(s + 1); ++e) {
            const Int ima = m(e);
            if (ima <= 0) continue;
            const Int at = s + 4 + 4 * (e - 1);
            const Int nbsp = celd(at + 1), adr = celd(at + 4);
            if (vari) {
                const Int nv = std::max<Int>(1, celd(at + 2));
                for (Int ipt = 1; ipt <= np; ++ipt)
                    for (Int isp = 1; isp <= nbsp; ++isp)
                        for (Int k = 1; k <= nv; ++k)
                            put(adr - 1 + ((ipt - 1) * nbsp + isp - 1) * nv + k, ima, ipt, isp, k);
                continue;
            }
            for (Int ipt = 1; ipt <= np; ++ipt) {
                Int r = 0;
                for (Int icmp = 1; icmp <= ncmp; ++icmp) {
                    const Int kc = fc.field_to_cata[std::size_t(icmp - 1)];
                    if (!at_point(molo, nec, ipt, kc)) continue;
                    ASSERT_T(fc.cata_to_field[std::size_t(kc - 1)] == icmp, "i_cmp_cata .eq. i_cmp");
                    ++r;
                    const Int n_pt = npres[std::size_t(ipt - 1)], c_pt = cum[std::size_t(ipt - 1)];
                    for (Int isp = 1; isp <= nbsp; ++isp)
                        put(adr - 1 + nbsp * c_pt + (isp - 1) * n_pt + r, ima, ipt, isp, icmp);
                }
            }
        }
    }
    jedema();
}

void celces_wrap(std::string_view cel, std::string_view base, std::string_view ces) {
    celces(cel, base, ces, {.keep_undefined = true, .zero = true, .uniform_count = true});
}
