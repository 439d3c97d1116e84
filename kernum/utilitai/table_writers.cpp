// Columns and lines of tables: adding columns (tbajpa), writing a line
// (tbajli, after separating shared presence vectors with tbadap) and
// assembling the typed arrays of a line value by value (tbajva and its
// typed front ends).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "jeveux/jeveux.h"
#include "supervis/utmess.h"
#include "utilitai/table_layout.h"
#include "utilitai/tables.h"

using namespace table_layout;

namespace {

std::string key_of(char base, std::string_view type) { return std::string(1, base) + " V " + std::string(type); }

// Creates the value and presence vectors of column k with capacity cap and
// used length luti; every presence flag is 0.
void create_column(const K19& t, char base, Int k, std::string_view type, Int cap, Int luti) {
    const K24 val = value_vector(t, k);
    jecreo(val, key_of(base, store_type(kind_of(type))));
    jeecra(val, "LONMAX", cap);
    jeecra(val, "LONUTI", luti);
    Int a = 0;
    jeveuo(val, "E", a);  // allocated now: a cell never written reads zero
    const K24 pres = presence_vector(t, k);
    jecreo(pres, key_of(base, "I"));
    jeecra(pres, "LONMAX", cap);
    jeecra(pres, "LONUTI", luti);
    JvSpan<Int> flags;
    jeveuo(pres, "E", flags);
    for (Int i = 1; i <= flags.size(); ++i) flags(i) = 0;
}

// Is value number cnt of the family of kind k the missing marker?
bool given_missing(Kind k, Int cnt, JvSpan<const Int> vi, JvSpan<const double> vr, JvSpan<const Complex> vc,
                   TextTable vk) {
    switch (family(k)) {
        case 0: return missing_int(vi(cnt));
        case 1: return missing_real(vr(cnt));
        case 2: return missing_complex(vc(cnt));
        default: return missing_text(vk.get(cnt));
    }
}

}  // namespace

void tbajpa(std::string_view nomta, Int nbpar, TextTable nompar, TextTable typpar) {
    jemarq();
    const K19 t = table_name(nomta);
    check_table(t);
    JvSpan<K8> tbba;
    jeveuo(object(t, ".TBBA"), "L", tbba);
    const char base = tbba(1)[0];
    JvSpan<Int> tbnp;
    jeveuo(object(t, ".TBNP"), "E", tbnp);
    const Int nbpara = tbnp(1);
    const Int nblign = tbnp(2);
    const K24 tblpn = object(t, ".TBLP");
    if (nbpara == 0) {
        tbnp(1) = nbpar;
        JvSpan<K24> tblp;
        wkvect(tblpn, key_of(base, "K24"), 4 * nbpar, tblp);
        const Int cap = std::max<Int>(nblign, 10);
        for (Int i = 1; i <= nbpar; ++i) {
            fassign(tblp(4 * i - 3), nompar.get(i));
            fassign(tblp(4 * i - 2), typpar.get(i).substr(0, std::min<std::size_t>(typpar.width, 3)));
            create_column(t, base, i, tblp(4 * i - 2).view(), cap, 0);
            jeveuo(tblpn, "E", tblp);
            tblp(4 * i - 1) = value_vector(t, i);
            tblp(4 * i) = presence_vector(t, i);
        }
    } else {
        Int cap = 0;
        jelira(presence_vector(t, 1), "LONMAX", cap);
        JvSpan<K24> tblp;
        jeveuo(tblpn, "L", tblp);
        Int nnew = 0;
        for (Int i = 1; i <= nbpar; ++i)
            if (find_column(tblp.data(), nbpara, nompar.get(i)) == 0) ++nnew;
        if (nnew > 0) {
            const Int count = nbpara + nnew;
            tbnp(1) = count;
            Int lonmax = 0;
            jelira(tblpn, "LONMAX", lonmax);
            if (4 * count > lonmax) juveca(tblpn, 4 * count);
            jeecra(tblpn, "LONUTI", 4 * count);
            Int current = nbpara;
            for (Int i = 1; i <= nbpar; ++i) {
                jeveuo(tblpn, "E", tblp);
                if (find_column(tblp.data(), current, nompar.get(i)) != 0) continue;
                const Int k = ++current;
                fassign(tblp(4 * k - 3), nompar.get(i));
                fassign(tblp(4 * k - 2), typpar.get(i).substr(0, std::min<std::size_t>(typpar.width, 3)));
                tblp(4 * k - 1) = value_vector(t, k);
                tblp(4 * k) = presence_vector(t, k);
                create_column(t, base, k, tblp(4 * k - 2).view(), cap, nblign);
            }
        }
    }
    jedema();
}

void tbadap(std::string_view nomta, Int nbpar, TextTable nompar, JvSpan<const Int> vi, JvSpan<const double> vr,
            JvSpan<const Complex> vc, TextTable vk) {
    jemarq();
    const K19 t = table_name(nomta);
    JvSpan<Int> tbnp;
    jeveuo(object(t, ".TBNP"), "L", tbnp);
    const Int nbpara = tbnp(1);
    const K24 tblpn = object(t, ".TBLP");
    JvSpan<K24> tblp;
    jeveuo(tblpn, "L", tblp);
    std::vector<Int> added, others;
    Int cnt[4] = {0, 0, 0, 0};
    for (Int j = 1; j <= nbpara; ++j) {
        const K24& cname = tblp(4 * j - 3);
        bool named = false;
        bool value = false;
        for (Int i = 1; i <= nbpar && !value; ++i) {
            if (!(K24(nompar.get(i)) == cname)) continue;
            const Kind k = kind_of(tblp(4 * j - 2).view());
            const int f = family(k);
            ASSERT(f >= 0);
            named = true;
            ++cnt[f];
            value = !given_missing(k, cnt[f], vi, vr, vc, vk);
        }
        (void)named;
        (value ? added : others).push_back(j);
    }
    if (!added.empty() && !others.empty()) {
        K8 base;
        jelira(tblp(4 * added[0]).view(), "CLAS", base);
        for (Int a : added) {
            for (Int n : others) {
                jeveuo(tblpn, "E", tblp);
                if (!(tblp(4 * a) == tblp(4 * n))) continue;
                const K24 shared = tblp(4 * a);
                const Int owner = std::stoll(std::string(shared.sub(21, 24)));
                if (owner == a) {
                    const K24 own = presence_vector(t, n);
                    jedup1(shared, base.sub(1, 1), own);
                    jeveuo(tblpn, "E", tblp);
                    tblp(4 * n) = own;
                } else if (owner == n) {
                    const K24 own = presence_vector(t, a);
                    jedup1(shared, base.sub(1, 1), own);
                    jeveuo(tblpn, "E", tblp);
                    tblp(4 * a) = own;
                }
            }
        }
    }
    jedema();
}

void tbajli(std::string_view nomta, Int nbpar, TextTable nompar, JvSpan<const Int> vi, JvSpan<const double> vr,
            JvSpan<const Complex> vc, TextTable vk, Int nume) {
    jemarq();
    const K19 t = table_name(nomta);
    check_table(t);
    JvSpan<Int> tbnp;
    jeveuo(object(t, ".TBNP"), "E", tbnp);
    const Int nbpara = tbnp(1);
    if (nbpara == 0) utmess("F", "UTILITAI4_65");
    if (nume < 0) utmess("F", "UTILITAI4_70");
    if (nume > tbnp(2)) utmess("F", "UTILITAI4_74");
    tbadap(t, nbpar, nompar, vi, vr, vc, vk);
    const K24 tblpn = object(t, ".TBLP");
    JvSpan<K24> tblp;
    jeveuo(tblpn, "L", tblp);
    jeveuo(object(t, ".TBNP"), "E", tbnp);
    Int lonmax = 0, lonuti = 0;
    jelira(tblp(3).view(), "LONMAX", lonmax);
    jelira(tblp(3).view(), "LONUTI", lonuti);
    // A table made with preset lines keeps LONUTI at 0 until a line is
    // appended: the lines in use are the larger of both counts.
    const Int used = std::max(lonuti, tbnp(2));
    if (used + 1 > lonmax) {
        const Int cap = Int(std::lround(1.5 * double(used + 1)));
        for (Int k = 1; k <= nbpara; ++k) {
            juveca(tblp(4 * k - 1).view(), cap);
            juveca(tblp(4 * k).view(), cap);
        }
    }
    Int line = nume;
    if (nume == 0) {
        line = ++tbnp(2);
        for (Int k = 1; k <= nbpara; ++k) {
            jeecra(tblp(4 * k - 1).view(), "LONUTI", line);
            jeecra(tblp(4 * k).view(), "LONUTI", line);
        }
    }
    Int cnt[4] = {0, 0, 0, 0};
    for (Int i = 1; i <= nbpar; ++i) {
        const Int k = find_column(tblp.data(), nbpara, nompar.get(i));
        if (k == 0) utmess("F", "TABLE0_1", {.sk = nompar.get(i)});
        const Kind kind = kind_of(tblp(4 * k - 2).view());
        const int f = family(kind);
        if (f < 0) continue;
        const Int c = ++cnt[f];
        JvSpan<Int> flags;
        const K24 pres = tblp(4 * k);
        const K24 val = tblp(4 * k - 1);
        if (given_missing(kind, c, vi, vr, vc, vk)) {
            jeveuo(pres, "E", flags);
            flags(line) = 0;
        } else {
            Int a = 0;
            jeveuo(val, "E", a);
            store_cell(kind, a, line, c, vi, vr, vc, vk);
            jeveuo(pres, "E", flags);
            flags(line) = 1;
        }
    }
    jedema();
}

void tbajva(std::string_view nomta, Int nbpara, std::string_view nompar, Int vi, JvSpan<Int> livi, double vr,
            JvSpan<double> livr, Complex vc, JvSpan<Complex> livc, std::string_view vk, TextTable livk) {
    jemarq();
    const K19 t = table_name(nomta);
    check_table(t);
    JvSpan<Int> tbnp;
    jeveuo(object(t, ".TBNP"), "L", tbnp);
    ASSERT(tbnp(1) != 0);
    ASSERT(tbnp(1) == nbpara);
    JvSpan<K24> tblp;
    jeveuo(object(t, ".TBLP"), "L", tblp);
    Int cnt[4] = {0, 0, 0, 0};
    bool found = false;
    for (Int k = 1; k <= nbpara && !found; ++k) {
        const int f = family(kind_of(tblp(4 * k - 2).view()));
        if (f >= 0) ++cnt[f];
        if (!feq(nompar, tblp(4 * k - 3).view())) continue;
        found = true;
        switch (f) {
            case 0: livi(cnt[0]) = vi; break;
            case 1: livr(cnt[1]) = vr; break;
            case 2: livc(cnt[2]) = vc; break;
            case 3: fassign(livk(cnt[3]), vk); break;
            default: break;
        }
    }
    if (!found) utmess("F", "TABLE0_1", {.sk = nompar});
    jedema();
}

void tbajvi(std::string_view nomta, Int nbpara, std::string_view nompar, Int vi, JvSpan<Int> livi) {
    K8 blank;
    tbajva(nomta, nbpara, nompar, vi, livi, 0.0, {}, Complex{}, {}, blank, TextTable::of(&blank, 1));
}

void tbajvr(std::string_view nomta, Int nbpara, std::string_view nompar, double vr, JvSpan<double> livr) {
    K8 blank;
    tbajva(nomta, nbpara, nompar, 0, {}, vr, livr, Complex{}, {}, blank, TextTable::of(&blank, 1));
}

void tbajvk(std::string_view nomta, Int nbpara, std::string_view nompar, std::string_view vk, TextTable livk) {
    tbajva(nomta, nbpara, nompar, 0, {}, 0.0, {}, Complex{}, {}, vk, livk);
}
