// Tables attached to a data structure: the list of table kinds (.LTNT, K16)
// and table names (.LTNS, K24), grown by 6 entries when full, and the table
// of the characteristic quantities of a study attached to a model.
#include <string>

#include "jeveux/jeveux.h"
#include "modelisa/unique_names.h"
#include "supervis/keyword_readers.h"
#include "supervis/utmess.h"
#include "utilitai/table_layout.h"
#include "utilitai/tables.h"

using namespace table_layout;

void ltcrsd(std::string_view ds, std::string_view base) {
    jemarq();
    const char b = base.empty() ? ' ' : base[0];
    ASSERT_T(b == 'G' || b == 'V', "base .eq. 'G' .or. base .eq. 'V'");
    const K19 s = table_name(ds);
    for (const auto& [suffix, type] : {std::pair{".LTNT", "K16"}, std::pair{".LTNS", "K24"}}) {
        const K24 n = object(s, suffix);
        jecreo(n, std::string(1, b) + " V " + type);
        jeecra(n, "LONMAX", 7);
        jeecra(n, "LONUTI", 0);
    }
    jedema();
}

void ltnotb(std::string_view ds, std::string_view kind, TextOut table, const LtnotbOpt& opt) {
    jemarq();
    fblank(table);
    const K19 s = table_name(ds);
    const K24 ltnt = object(s, ".LTNT");
    const K24 ltns = object(s, ".LTNS");
    Int iret = 0;
    jeexin(ltnt, iret);
    if (iret == 0) {
        if (opt.code != nullptr) {
            *opt.code = 1;
        } else {
            utmess("F", "TABLE0_37", {.valk = {K24(kind).view(), K24(ds).view()}});
        }
        jedema();
        return;
    }
    const K16 k16(kind.substr(0, std::min<std::size_t>(kind.size(), 16)));
    Int lonmax = 0, lonuti = 0;
    jelira(ltnt, "LONMAX", lonmax);
    jelira(ltnt, "LONUTI", lonuti);
    JvSpan<K16> kinds;
    JvSpan<K24> names;
    if (lonuti > 0) {
        jeveuo(ltnt, "L", kinds);
        for (Int i = 1; i <= lonuti; ++i) {
            if (kinds(i) == k16) {
                jeveuo(ltns, "L", names);
                fassign(table, names(i).view());
                if (opt.code != nullptr) *opt.code = 0;
                jedema();
                return;
            }
        }
    }
    const Int n = lonuti + 1;
    if (n > lonmax) {
        juveca(ltnt, n + 6);
        juveca(ltns, n + 6);
    }
    jeecra(ltnt, "LONUTI", n);
    jeecra(ltns, "LONUTI", n);
    jeveuo(ltnt, "E", kinds);
    kinds(n) = k16;
    K24 probe;
    fassign(probe.sub_out(1, 8), s.sub(1, 8));
    fassign(probe.sub_out(9, 24), ".TB000000  .TBBA");
    gnoms2(probe, 12, 17);
    K24 name;
    fassign(name, probe.sub(1, 17));
    jeveuo(ltns, "E", names);
    names(n) = name;
    fassign(table, name.view());
    if (opt.code != nullptr) *opt.code = 2;
    jedema();
}
