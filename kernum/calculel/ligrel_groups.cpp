// Counting, listing and enlarging the element groups of a LIGREL.
#include "calculel/ligrel_groups.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "jeveux/jeveux.h"
#include "supervis/utmess.h"
#include "utilitai/ds_reading.h"
#include "vb/text.h"

using namespace dsread;

namespace {
std::string liel_of(std::string_view ligrel) { return std::string(K19(ligrel).view()) + ".LIEL"; }
}  // namespace

Int nbgrel(std::string_view ligrel) { return ilira(liel_of(ligrel), "NUTIOC"); }

void liglma(std::string_view ligrel, Int& nbma, std::string_view linuma, std::string_view linute) {
    jemarq();
    const std::string liel = liel_of(ligrel);
    const Int n = ilira(liel, "NMAXOC");
    nbma = 0;
    for (Int g = 1; g <= n; ++g) nbma += ilira(jexnum(liel, g), "LONMAX") - 1;
    ASSERT_T(nbma > 0, "nbma .gt. 0");
    JvSpan<Int> numa, nute;
    wkvect(linuma, "V V I", nbma, numa);
    wkvect(linute, "V V I", nbma, nute);
    Int k = 0;
    for (Int g = 1; g <= n; ++g) {
        JvSpan<Int> m;
        jeveuo(jexnum(liel, g), "L", m);
        const Int te = m(m.size());
        for (Int e = 1; e < m.size(); ++e) {
            ++k;
            numa(k) = m(e);
            nute(k) = te;
        }
    }
    jedema();
}

void numel2(std::string_view cham, Int ima, Int& igrel, Int& iel) {
    jemarq();
    igrel = 0;
    iel = 0;
    const std::string liel = liel_of(text_item(std::string(K19(cham).view()) + ".CELK", 1).view());
    const Int n = ilira(liel, "NUTIOC");
    for (Int g = 1; g <= n && igrel == 0; ++g) {
        JvSpan<Int> m;
        jeveuo(jexnum(liel, g), "L", m);
        for (Int e = 1; e < m.size(); ++e)
            if (m(e) == ima) {
                igrel = g;
                iel = e;
                break;
            }
    }
    jedema();
}

void agligr(Int nbmax, std::string_view ligrel) {
    jemarq();
    const std::string lig(K19(ligrel).view());
    const std::string liel = lig + ".LIEL", nema = lig + ".NEMA", tra1 = lig + ".TRA1", tra2 = lig + ".TRA2";
    K8 clas;
    jelira(liel, "CLAS", clas);
    const Int l1 = ilira(liel, "LONT"), m1 = ilira(liel, "NMAXOC");
    const Int l2 = ilira(nema, "LONT"), m2 = ilira(nema, "NMAXOC");
    jeagco(liel, tra1, m1, l1, "V");
    jeagco(nema, tra2, m2, l2, "V");
    jedetr(liel);
    jedetr(nema);
    const Int n = nbmax;
    const Int m = std::max({m1, m2, n});
    const Int lont1 = std::max(l1 + 2 * std::abs(m1 - n), 2 * n);
    const Int lont2 = std::max(l2 + 4 * std::abs(m2 - n), 4 * n);
    const std::string_view base = clas.view().substr(0, 1);
    jeagco(tra1, liel, m, lont1, base);
    jeagco(tra2, nema, m, lont2, base);
    juveca(lig + ".LGNS", 2 * m);
    jedetr(tra1);
    jedetr(tra2);
    jedema();
}
