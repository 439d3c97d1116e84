// Conversion of a constant field by zone into a simple cell field: every
// point and sub-point of a cell receives the values of the zone that applies
// to the cell; zones on late cells have no place there and are skipped.
#include <algorithm>
#include <string>
#include <vector>

#include "calculel/coded_components.h"
#include "calculel/simple_cell_fields.h"
#include "calculel/store_probes.h"
#include "jeveux/jeveux.h"
#include "supervis/utmess.h"
#include "utilitai/data_structures.h"

void carces(std::string_view cart, std::string_view typces, std::string_view cesmo, std::string_view base,
            std::string_view ces, std::string_view kstop, Int& iret) {
    jemarq();
    const std::string c(K19(cart).view());
    const K19 result(ces), model(cesmo);
    const K8 loc(typces.substr(0, std::min<std::size_t>(4, typces.size())));
    K8 mesh, gd, tsca;
    dismoi("NOM_MAILLA", c, "CARTE", {.repk = mesh});
    dismoi("NOM_GD", c, "CARTE", {.repk = gd});
    Int nbma = 0, nec = 0;
    dismoi("NB_MA_MAILLA", mesh, "MAILLAGE", {.repi = &nbma});
    dismoi("TYPE_SCA", gd, "GRANDEUR", {.repk = tsca});
    dismoi("NB_EC", gd, "GRANDEUR", {.repi = &nec});
    check_copied_type(tsca.view());

    // Points and sub-points per cell: from the model field when there is one.
    std::vector<Int> nbpt(std::size_t(std::max<Int>(nbma, 1)), 1), nbsp(nbpt.size(), 1);
    Int with_model = 0;
    exisd("CHAM_ELEM_S", model, with_model);
    if (with_model != 0) {
        JvSpan<Int> mod;
        jeveuo(std::string(model.view()) + ".CESD", "L", mod);
        for (Int ima = 1; ima <= nbma; ++ima) {
            nbpt[std::size_t(ima - 1)] = mod(5 + 4 * (ima - 1) + 1);
            nbsp[std::size_t(ima - 1)] = mod(5 + 4 * (ima - 1) + 2);
        }
    }
    if (loc == "ELEM") {
        std::fill(nbpt.begin(), nbpt.end(), 1);
        std::fill(nbsp.begin(), nbsp.end(), 1);
    }

    JvSpan<Int> desc;
    jeveuo(c + ".DESC", "L", desc);
    const Int ngdmx = desc(2), nedit = desc(3);
    const auto coded = [&](Int z) { return &desc(3 + 2 * ngdmx + nec * (z - 1) + 1); };

    etenc2(c, iret);
    if (iret == 1 && !kstop.empty() && kstop[0] == 'A') utmess("A", "CALCULEL_38");

    // Components of the result: those present in at least one written zone,
    // in the order of the quantity.
    Int numgd = 0;
    jenonu(jexnom("&CATA.GD.NOMGD", gd), numgd);
    JvSpan<K8> cata;
    jeveuo(jexnum("&CATA.GD.NOMCMP", numgd), "L", cata);
    const Int ncmpmx = cata.size();
    std::vector<K8> names;
    std::vector<Int> catalogue_index;
    for (Int j = 1; j <= ncmpmx; ++j) {
        bool present = false;
        for (Int z = 1; z <= nedit && !present; ++z)
            present = desc(3 + 2 * (z - 1) + 1) != 0 && exisdg(coded(z), j);
        if (!present) continue;
        names.push_back(cata(j));
        catalogue_index.push_back(j);
    }
    const Int nb_cmp = Int(names.size());
    // No zone carries a component: a field with one blank component name and
    // no slot.
    if (nb_cmp == 0) names.emplace_back();
    const std::vector<Int> ncmp_cells(nbpt.size(), nb_cmp);
    cescre(base, result, loc, mesh, gd, Int(names.size()), TextTable::of(names.data(), names.size()),
           {nbpt.data(), Int(nbpt.size())}, {nbsp.data(), Int(nbsp.size())},
           {ncmp_cells.data(), Int(ncmp_cells.size())});
    const std::string r(result.view());
    Int jcesd = 0, jcesl = 0, jcesv = 0, jvale = 0;
    jeveuo(r + ".CESD", "L", jcesd);
    jeveuo(r + ".CESL", "E", jcesl);
    jeveuo(r + ".CESV", "E", jcesv);
    jeveuo(c + ".VALE", "L", jvale);
    JvSpan<Int> ptma;
    if (nbma > 0) jeveuo(c + ".PTMA", "L", ptma);
    for (Int ima = 1; ima <= nbma; ++ima) {
        const Int z = ptma(ima);
        if (z == 0) continue;
        const Int npt = zi(jcesd + 5 + 4 * (ima - 1)), nsp = zi(jcesd + 5 + 4 * (ima - 1) + 1);
        Int m = 0;  // rank of the component among those of zone z
        for (Int icmp = 1; icmp <= nb_cmp; ++icmp) {
            if (!exisdg(coded(z), catalogue_index[std::size_t(icmp - 1)])) continue;
            ++m;
            const Int value = jvale + (z - 1) * ncmpmx + m - 1;
            for (Int ipt = 1; ipt <= npt; ++ipt)
                for (Int isp = 1; isp <= nsp; ++isp) {
                    Int iad = 0;
                    cesexi("C", jcesd, jcesl, ima, ipt, isp, icmp, iad);
                    ASSERT_T(iad <= 0, "iad .le. 0");
                    if (iad == 0) continue;
                    zl(jcesl - iad - 1) = true;
                    jacopo(1, tsca.view(), value, jcesv - iad - 1);
                }
        }
    }
    cestas(result);
    jedetr(c + ".PTMA");
    jedema();
}
