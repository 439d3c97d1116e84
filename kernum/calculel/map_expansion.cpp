// Expansion of a constant field by zone onto the cells of its mesh: the
// pointer vector .PTMA gives for each cell the last zone that covers it.
#include <string>

#include "calculel/simple_cell_fields.h"
#include "jeveux/jeveux.h"
#include "supervis/utmess.h"
#include "utilitai/data_structures.h"

void etenc2(std::string_view cart, Int& iret) {
    jemarq();
    iret = 0;
    const std::string c(K19(cart).view());
    Int exists = 0;
    jeexin(c + ".DESC", exists);
    if (exists == 0) utmess("F", "CALCULEL2_49");
    K8 mesh;
    dismoi("NOM_MAILLA", c, "CARTE", {.repk = mesh});
    Int nbma = 0;
    dismoi("NB_MA_MAILLA", mesh, "MAILLAGE", {.repi = &nbma});
    if (nbma <= 0) {
        jedema();
        return;
    }
    const std::string ptma = c + ".PTMA";
    jeexin(ptma, exists);
    if (exists != 0) {
        jedema();
        return;
    }
    JvSpan<Int> pt;
    wkvect(ptma, "V V I", nbma, pt);
    for (Int i = 1; i <= nbma; ++i) pt(i) = 0;
    JvSpan<Int> desc;
    jeveuo(c + ".DESC", "L", desc);
    const Int nedit = desc(3);
    for (Int k = 1; k <= nedit; ++k) {
        const Int code = desc(3 + 2 * (k - 1) + 1), ent = desc(3 + 2 * (k - 1) + 2);
        if (code == 1) {
            for (Int i = 1; i <= nbma; ++i) pt(i) = k;
        } else if (code == 2) {
            const FixedText<32> group = jexnum(std::string(mesh.view()) + ".GROUPEMA", ent);
            Int n = 0;
            jelira(group, "LONUTI", n);
            JvSpan<Int> cells;
            jeveuo(group, "L", cells);
            for (Int i = 1; i <= n; ++i) pt(cells(i)) = k;
        } else if (code == 3) {
            const FixedText<32> list = jexnum(c + ".LIMA", ent);
            JvSpan<Int> cells;
            jeveuo(list, "L", cells);
            for (Int i = 1; i <= cells.size(); ++i) {
                if (cells(i) < 1) utmess("F", "CALCULEL5_85", {.sk = c, .vali = {ent, i, cells(i)}});
                ASSERT_T(cells(i) <= nbma, "numa .le. nbma");  // never written past the pointer vector
                pt(cells(i)) = k;
            }
        } else if (code == -1 || code == -3) {
            iret = 1;
        }
    }
    jedema();
}
