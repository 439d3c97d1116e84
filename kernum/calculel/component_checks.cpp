// Checks of component names against a physical quantity of the element
// catalogue, with a return code instead of a stop.
#include <string>
#include <vector>

#include "calculel/list_searches.h"
#include "calculel/simple_cell_fields.h"
#include "jeveux/jeveux.h"
#include "supervis/utmess.h"
#include "utilitai/ds_reading.h"

using namespace dsread;

Int vari_rank(std::string_view name) {
    const K8 n(name);
    Int k = 0;
    if (n[0] != 'V' || !read_int(n.view().substr(1), k) || k <= 0) return 0;
    return k;
}

void verigd(std::string_view nomgd, TextTable lcmp, Int ncmp, Int& iret) {
    iret = 0;
    if (ncmp == 1 && trim_right(lcmp.get(1)).empty()) return;
    const K8 gd(nomgd);
    const Int num = numero("&CATA.GD.NOMGD", gd);
    if (num == 0) {
        utmess("A", "POSTRELE_57", {.sk = gd.view()});
        iret = 1;
        return;
    }
    if (ncmp > 3000) utmess("F", "POSTRELE_13");
    std::vector<K8> names;
    for (Int k = 1; k <= ncmp; ++k) names.emplace_back(lcmp.get(k));
    const TextTable list = TextTable::of(names.data(), names.size());
    Int bad = 0;
    kndoub(8, list, ncmp, bad);
    if (bad > 0) {
        utmess("A", "POSTRELE_55", {.sk = names[std::size_t(bad - 1)].view()});
        iret = 2;
        return;
    }
    if (gd.view().substr(0, 5) == "VARI_") {
        for (Int k = 1; k <= ncmp && bad == 0; ++k)
            if (vari_rank(names[std::size_t(k - 1)].view()) == 0) bad = k;
    } else {
        JvSpan<K8> cata;
        jeveuo(jexnum("&CATA.GD.NOMCMP", num), "L", cata);
        knincl(8, list, ncmp, TextTable::of(cata.data(), cata.size()), cata.size(), bad);
    }
    if (bad > 0) {
        utmess("A", "POSTRELE_56", {.valk = {names[std::size_t(bad - 1)].view(), gd.view()}});
        iret = 3;
    }
}
