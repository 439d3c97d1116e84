// Creation and copy of tables, and the layout helpers of the table writers.
#include <cstring>
#include <string>

#include "jeveux/jeveux.h"
#include "supervis/utmess.h"
#include "utilitai/table_layout.h"
#include "utilitai/tables.h"
#include "utilitai/text_coding.h"

namespace table_layout {

K24 value_vector(const K19& t, Int k) {
    K24 r;
    fassign(r.sub_out(1, 19), t.view());
    fassign(r.sub_out(20, 20), ".");
    codent(k, "D0", r.sub_out(21, 24));
    return r;
}

K24 presence_vector(const K19& t, Int k) {
    K24 r;
    fassign(r.sub_out(1, 17), t.sub(1, 17));
    fassign(r.sub_out(18, 20), "LG.");
    codent(k, "D0", r.sub_out(21, 24));
    return r;
}

void store_cell(Kind k, Int a, Int line, Int cnt, JvSpan<const Int> vi, JvSpan<const double> vr,
                JvSpan<const Complex> vc, TextTable vk) {
    switch (k) {
        case Kind::I: zi(a + line - 1) = vi(cnt); break;
        case Kind::R: zr(a + line - 1) = vr(cnt); break;
        case Kind::C: zc(a + line - 1) = vc(cnt); break;
        case Kind::K8: zk8(a + line - 1) = vk.get(cnt); break;
        case Kind::K16: zk16(a + line - 1) = vk.get(cnt); break;
        case Kind::K24: zk24(a + line - 1) = vk.get(cnt); break;
        case Kind::K32: zk32(a + line - 1) = vk.get(cnt); break;
        case Kind::K80: zk80(a + line - 1) = vk.get(cnt); break;
        default: break;
    }
}

void check_table(const K19& t) {
    Int iret = 0;
    jeexin(object(t, ".TBBA"), iret);
    if (iret == 0) utmess("F", "UTILITAI4_64");
    if (t[17] != ' ' || t[18] != ' ') utmess("F", "UTILITAI4_68");
}

Int find_column(const K24* tblp, Int n, std::string_view name) {
    const K24 n24(name);
    for (Int k = 1; k <= n; ++k)
        if (tblp[4 * (k - 1)].view() == n24.view()) return k;
    return 0;
}

}  // namespace table_layout

using namespace table_layout;

namespace {

std::string key_of(char base, std::string_view type) { return std::string(1, base) + " V " + std::string(type); }

void create_skeleton(const K19& t, std::string_view base, Int nbpara, Int nblign, bool check_name = true) {
    if (check_name && (t[17] != ' ' || t[18] != ' ')) utmess("F", "UTILITAI4_75");
    const char b = base.empty() ? ' ' : base[0];
    ASSERT_T(b == 'V' || b == 'G', "base .eq. 'V' .or. base .eq. 'G'");
    JvSpan<K8> tbba;
    wkvect(object(t, ".TBBA"), key_of(b, "K8"), 1, tbba);
    fassign(tbba(1), std::string_view(&b, 1));
    JvSpan<Int> tbnp;
    wkvect(object(t, ".TBNP"), key_of(b, "I"), 2, tbnp);
    tbnp(1) = nbpara;
    tbnp(2) = nblign;
}

Int element_size(Kind k) {
    switch (k) {
        case Kind::I: return 8;
        case Kind::R: return 8;
        case Kind::C: return 16;
        default: return text_width(k);
    }
}

// Creates target (same lengths as source) and copies every allocated entry.
void copy_vector(std::string_view source, std::string_view target, char base, Kind kind) {
    Int lonmax = 0, lonuti = 0;
    jelira(source, "LONMAX", lonmax);
    jelira(source, "LONUTI", lonuti);
    jecreo(target, key_of(base, store_type(kind)));
    jeecra(target, "LONMAX", lonmax);
    jeecra(target, "LONUTI", lonuti);
    void* from = nullptr;
    void* to = nullptr;
    jeveuoc(source, "L", from);
    jeveuoc(target, "E", to);
    std::memcpy(to, from, std::size_t(lonmax * element_size(kind)));
    jeecra(target, "LONUTI", lonuti);
}

}  // namespace

void tbcrsd(std::string_view nomta, std::string_view base) {
    jemarq();
    create_skeleton(table_name(nomta), base, 0, 0);
    jedema();
}

void tbcrsv(std::string_view nomta, std::string_view base, Int nbpar, TextTable nompar, TextTable typpar,
            Int nblign) {
    jemarq();
    const K19 t = table_name(nomta);
    create_skeleton(t, base, 0, nblign);
    tbajpa(t, nbpar, nompar, typpar);
    jedema();
}

void tbcopi(std::string_view base, std::string_view source, std::string_view target) {
    jemarq();
    const K19 s = table_name(source);
    const K19 t = table_name(target);
    const char b = base.empty() ? 'G' : base[0];
    JvSpan<Int> snp;
    jeveuo(object(s, ".TBNP"), "L", snp);
    const Int nbpara = snp(1);
    create_skeleton(t, std::string_view(&b, 1), nbpara, snp(2), false);
    if (nbpara > 0) {
        JvSpan<K24> slp;
        jeveuo(object(s, ".TBLP"), "L", slp);
        JvSpan<K24> tlp;
        wkvect(object(t, ".TBLP"), key_of(b, "K24"), 4 * nbpara, tlp);
        for (Int p = 1; p <= nbpara; ++p) {
            tlp(4 * p - 3) = slp(4 * p - 3);
            fassign(tlp(4 * p - 2), slp(4 * p - 2).sub(1, 4));
            const Kind kind = kind_of(slp(4 * p - 2).view());
            copy_vector(presence_vector(s, p), presence_vector(t, p), b, Kind::I);
            tlp(4 * p) = presence_vector(t, p);
            copy_vector(value_vector(s, p), value_vector(t, p), b, kind);
            tlp(4 * p - 1) = value_vector(t, p);
        }
    }
    jedema();
}
