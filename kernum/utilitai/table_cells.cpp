// Cells of tables: filling one column at chosen lines (tbajco), reading or
// writing one cell (tbacce), the sorted list of columns (tbgetlistpara) and
// removing every line while keeping the columns (tbsuppressalllines).
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

#include "jeveux/jeveux.h"
#include "supervis/logical_units.h"
#include "supervis/utmess.h"
#include "utilitai/table_layout.h"
#include "utilitai/tables.h"

using namespace table_layout;

void tbajco(std::string_view nomta, std::string_view para, std::string_view type, Int nbval, JvSpan<const Int> vi,
            JvSpan<const double> vr, JvSpan<const Complex> vc, TextTable vk, std::string_view action,
            JvSpan<const Int> llign) {
    jemarq();
    const K19 t = table_name(nomta);
    JvSpan<Int> lines;
    jedetr("&&TBAJCO.NUME_LIGN");  // left behind by an interrupted call
    wkvect("&&TBAJCO.NUME_LIGN", "V V I", std::max<Int>(nbval, 1), lines);
    check_table(t);
    const FixedText<3> type3(type.substr(0, std::min<std::size_t>(type.size(), 3)));
    if (!action.empty() && action[0] == 'A') {
        K24 name(para);
        tbajpa(t, 1, TextTable::of(&name, 1), TextTable{const_cast<char*>(type3.data()), 3, 1});
    }
    JvSpan<Int> tbnp;
    jeveuo(object(t, ".TBNP"), "L", tbnp);
    const Int nbpara = tbnp(1);
    const Int nblign = tbnp(2);
    if (nbpara == 0) utmess("F", "UTILITAI4_65");
    if (nbval > nblign) utmess("F", "UTILITAI4_69");
    jeveuo("&&TBAJCO.NUME_LIGN", "E", lines);
    for (Int i = 1; i <= nbval; ++i) {
        if (llign(1) == -1) {
            lines(i) = i;
        } else {
            lines(i) = llign(i);
            if (lines(i) < 1) utmess("F", "UTILITAI4_70");
            if (lines(i) > nblign) utmess("F", "UTILITAI4_71");
        }
    }
    JvSpan<K24> tblp;
    jeveuo(object(t, ".TBLP"), "L", tblp);
    Int col = 0;
    const K24 p24(para);
    for (Int k = 1; k <= nbpara; ++k)
        if (tblp(4 * k - 3) == p24) col = k;
    if (col == 0) utmess("F", "UTILITAI4_72");
    const std::string_view ctype = tblp(4 * col - 2).sub(1, 3);
    if (ctype != type3.view()) {
        std::FILE* out = ulfile(6);
        std::fprintf(out, "typev=%.*s typez=%.*s\n", 3, ctype.data(), 3, type3.data());
        std::fflush(out);
        utmess("F", "UTILITAI4_73");
    }
    const K24 val = tblp(4 * col - 1);
    const K24 pres = tblp(4 * col);
    jeecra(val, "LONUTI", nblign);
    jeecra(pres, "LONUTI", nblign);
    const Kind kind = kind_of(ctype);
    Int a = 0;
    jeveuo(val, "E", a);
    JvSpan<Int> flags;
    jeveuo(pres, "E", flags);
    for (Int i = 1; i <= nbval; ++i) {
        const Int l = lines(i);
        store_cell(kind, a, l, i, vi, vr, vc, vk);
        flags(l) = 1;
    }
    jedetr("&&TBAJCO.NUME_LIGN");
    jedema();
}

void tbacce(std::string_view nomta, Int numeli, std::string_view para, std::string_view mode, Int& vi, double& vr,
            Complex& vc, TextOut vk) {
    jemarq();
    const char m = mode.empty() ? ' ' : mode[0];
    if (m != 'E' && m != 'L') utmess("F", "UTILITAI4_63", {.sk = mode});
    const K19 t = table_name(nomta);
    Int iret = 0;
    jeexin(object(t, ".TBBA"), iret);
    if (iret == 0) utmess("F", "UTILITAI4_64");
    JvSpan<Int> tbnp;
    jeveuo(object(t, ".TBNP"), "L", tbnp);
    if (tbnp(1) == 0) utmess("F", "UTILITAI4_65");
    if (tbnp(2) == 0) utmess("F", "UTILITAI4_66");
    if (numeli > tbnp(2)) utmess("F", "UTILITAI4_67");
    JvSpan<K24> tblp;
    jeveuo(object(t, ".TBLP"), "L", tblp);
    const Int col = find_column(tblp.data(), tbnp(1), para);
    if (col == 0) utmess("F", "UTILITAI6_89", {.sk = para});
    const Kind kind = kind_of(tblp(4 * col - 2).view());
    const std::string_view usage(&m, 1);
    Int a = 0;
    jeveuo(tblp(4 * col - 1).view(), usage, a);
    JvSpan<Int> flags;
    jeveuo(tblp(4 * col).view(), usage, flags);
    const Int l = numeli;
    if (m == 'L') {
        switch (kind) {
            case Kind::I: vi = zi(a + l - 1); break;
            case Kind::R: vr = zr(a + l - 1); break;
            case Kind::C: vc = zc(a + l - 1); break;
            case Kind::K8: fassign(vk, zk8(a + l - 1).view()); break;
            case Kind::K16: fassign(vk, zk16(a + l - 1).view()); break;
            case Kind::K24: fassign(vk, zk24(a + l - 1).view()); break;
            case Kind::K32: fassign(vk, zk32(a + l - 1).view()); break;
            case Kind::K80: fassign(vk, zk80(a + l - 1).view()); break;
            default: break;
        }
    } else {
        const Int one[1] = {vi};
        const double r1[1] = {vr};
        const Complex c1[1] = {vc};
        store_cell(kind, a, l, 1, {one, 1}, {r1, 1}, {c1, 1}, TextTable{vk.data(), vk.size(), 1});
        flags(l) = 1;
    }
    jedema();
}

void tbgetlistpara(std::string_view nomta, Int& nb_para, JvSpan<K24>& v_list_para, JvSpan<K24>& v_type_para,
                   Int& nb_line) {
    jemarq();
    const K19 t = table_name(nomta);
    JvSpan<Int> tbnp;
    jeveuo(object(t, ".TBNP"), "L", tbnp);
    nb_para = tbnp(1);
    nb_line = tbnp(2);
    if (nb_para > 0) {
        JvSpan<K24> tblp;
        jeveuo(object(t, ".TBLP"), "L", tblp);
        std::vector<Int> order(static_cast<std::size_t>(nb_para));
        std::iota(order.begin(), order.end(), Int(1));
        std::stable_sort(order.begin(), order.end(),
                         [&](Int a, Int b) { return tblp(4 * a - 3).view() < tblp(4 * b - 3).view(); });
        vb_allocate(nb_para, v_list_para);
        vb_allocate(nb_para, v_type_para);
        for (Int k = 1; k <= nb_para; ++k) {
            v_list_para(k) = tblp(4 * order[std::size_t(k - 1)] - 3);
            v_type_para(k) = tblp(4 * order[std::size_t(k - 1)] - 2);
        }
    }
    jedema();
}

void tbsuppressalllines(std::string_view nomta) {
    jemarq();
    const K19 t = table_name(nomta);
    JvSpan<Int> tbnp;
    jeveuo(object(t, ".TBNP"), "E", tbnp);
    if (tbnp(1) > 0) {
        JvSpan<K24> tblp;
        jeveuo(object(t, ".TBLP"), "L", tblp);
        for (Int k = 1; k <= tbnp(1); ++k) {
            JvSpan<Int> flags;
            jeveuo(tblp(4 * k).view(), "E", flags);
            for (Int l = 1; l <= std::min(tbnp(2), flags.size()); ++l) flags(l) = 0;
        }
    }
    tbnp(2) = 0;
    jedema();
}
