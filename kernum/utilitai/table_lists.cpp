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

void cetucr(std::string_view motfac, std::string_view modele) {
    jemarq();
    const K8 model(modele.substr(0, std::min<std::size_t>(modele.size(), 8)));
    ltcrsd(model, "G");
    K19 table;
    ltnotb(model, "CARA_ETUDE", table);
    tbcrsd(table, "G");
    K24 names[2] = {K24("GRANDEUR"), K24("VALE")};
    K8 types[2] = {K8("K8"), K8("R")};
    tbajpa(table, 2, TextTable::of(names, 2), TextTable::of(types, 2));
    const char* keys[3] = {"LONGUEUR", "PRESSION", "TEMPERATURE"};
    const char* quantities[3] = {"LONGUEUR", "PRESSION", "TEMP"};
    for (int k = 0; k < 3; ++k) {
        double v = 0.0;
        Int n = 0;
        getvr8(motfac, keys[k], {.iocc = 1, .scal = &v, .nbret = &n});
        if (n == 0) continue;
        K8 q(quantities[k]);
        tbajli(table, 2, TextTable::of(names, 2), {}, {&v, 1}, {}, TextTable::of(&q, 1), 0);
    }
    jedema();
}

// The quantities are looked up directly in the two columns: a value is read
// when exactly one present line names the quantity.
void cetule(std::string_view modele, double& length, double& pressure, double& temperature, Int& code) {
    length = pressure = temperature = -1.0;
    jemarq();
    const K19 model(modele.substr(0, std::min<std::size_t>(modele.size(), 8)));
    Int iret = 0;
    jeexin(object(model, ".LTNT"), iret);
    if (iret == 0) {
        code = 1;
        jedema();
        return;
    }
    K19 table;
    ltnotb(model, "CARA_ETUDE", table);
    code = 0;
    const K19 t = table_name(table);
    JvSpan<Int> tbnp;
    jeveuo(object(t, ".TBNP"), "L", tbnp);
    if (tbnp(1) == 0) utmess("F", "UTILITAI4_65");
    if (tbnp(2) == 0) utmess("F", "UTILITAI4_66");
    JvSpan<K24> tblp;
    jeveuo(object(t, ".TBLP"), "L", tblp);
    const Int cg = find_column(tblp.data(), tbnp(1), "GRANDEUR");
    const Int cv = find_column(tblp.data(), tbnp(1), "VALE");
    double* out[3] = {&length, &pressure, &temperature};
    const char* quantities[3] = {"LONGUEUR", "PRESSION", "TEMP"};
    if (cg == 0 || cv == 0) {
        jedema();
        return;
    }
    JvSpan<K8> g;
    JvSpan<Int> gp, vp;
    JvSpan<double> v;
    jeveuo(tblp(4 * cg - 1).view(), "L", g);
    jeveuo(tblp(4 * cg).view(), "L", gp);
    jeveuo(tblp(4 * cv - 1).view(), "L", v);
    jeveuo(tblp(4 * cv).view(), "L", vp);
    for (int k = 0; k < 3; ++k) {
        Int found = 0, line = 0;
        for (Int l = 1; l <= tbnp(2); ++l)
            if (gp(l) == 1 && g(l) == quantities[k]) {
                ++found;
                line = l;
            }
        if (found == 1 && vp(line) == 1)
            *out[k] = v(line);
        else
            code = 2;
    }
    jedema();
}
