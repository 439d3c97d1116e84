// Expansion of a constant field by zone onto cells: the pointer vectors
// .PTMA/.PTMS give for each cell the last zone that covers it; the merged
// form (.NUMT, .VALP, .DGP) gives each cell the union of the components of
// its zones, each from the last zone that carries it; the compaction turns
// the merged form back into one list zone per class of identical cells.
#include <algorithm>
#include <cmath>
#include <string>

#include "calculel/coded_components.h"
#include "calculel/constant_fields.h"
#include "calculel/store_probes.h"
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

namespace {

std::string cobj(std::string_view carte, std::string_view suffix) {
    return std::string(K19(carte).view()) + std::string(suffix);
}

}  // namespace

K8 mailla(std::string_view ligrel) {
    K8 mesh;
    dismoi("NOM_MAILLA", ligrel, "LIGREL", {.repk = mesh});
    return mesh;
}

K19 mecoor(std::string_view ligrel) { return K19(std::string(mailla(ligrel).view()) + ".COORDO"); }

void etenca(std::string_view carte, std::string_view ligrel, Int& iret) {
    jemarq();
    iret = 0;
    const K19 lig(ligrel);
    const K8 mesh = mailla(lig.view());
    const std::string m(mesh.view());
    Int nbma = 0, nbms = 0;
    dismoi("NB_MA_MAILLA", mesh, "MAILLAGE", {.repi = &nbma});
    dismoi("NB_MA_SUP", lig.view(), "LIGREL", {.repi = &nbms});
    Int has_groups = 0;
    jeexin(m + ".GROUPEMA", has_groups);
    const std::string ptma = cobj(carte, ".PTMA"), ptms = cobj(carte, ".PTMS");
    Int ex_ptma = 0, ex_ptms = 0;
    jeexin(ptma, ex_ptma);
    jeexin(ptms, ex_ptms);
    JvSpan<Int> pa, ps;
    if (nbma > 0 && ex_ptma == 0) {
        wkvect(ptma, "V V I", nbma, pa);
        if (nbms > 0 && ex_ptms == 0) wkvect(ptms, "V V I", nbms, ps);
    } else if (nbms > 0 && ex_ptms == 0) {
        wkvect(ptms, "V V I", nbms, ps);
        if (ex_ptma != 0) jeveuo(ptma, "E", pa);
    } else {
        jedema();
        return;
    }
    for (Int& v : pa) v = 0;
    JvSpan<K24> noli;
    jeveuo(cobj(carte, ".NOLI"), "L", noli);
    JvSpan<Int> desc;
    jeveuo(cobj(carte, ".DESC"), "L", desc);
    Int ex_lima = 0, jlima = 0, jlimac = 0;
    const std::string lima = cobj(carte, ".LIMA");
    jeexin(lima, ex_lima);
    if (ex_lima != 0) {
        jeveuo(lima, "L", jlima);
        jeveuo(jexatr(lima, "LONCUM"), "L", jlimac);
    }
    const Int nedit = desc(3);
    for (Int k = 1; k <= nedit; ++k) {
        const Int code = desc(3 + 2 * (k - 1) + 1), ent = desc(3 + 2 * (k - 1) + 2);
        const bool own = noli(k).view().substr(0, 19) == lig.view();
        if (code == 1) {
            for (Int& v : pa) v = k;
        } else if (code == 2) {
            ASSERT_T(has_groups != 0, "jmalut .ne. 0");
            const FixedText<32> group = jexnum(m + ".GROUPEMA", ent);
            Int n = 0;
            jelira(group, "LONUTI", n);
            JvSpan<Int> cells;
            jeveuo(group, "L", cells);
            for (Int i = 1; i <= n; ++i) pa(cells(i)) = k;
        } else if (code == 3 || (code == -3 && own)) {
            const Int first = zi(jlimac + ent - 1), last = zi(jlimac + ent) - 1;
            for (Int p = first; p <= last; ++p) {
                const Int n = zi(jlima + p - 1);
                if (code == 3) {
                    if (n < 1) utmess("F", "CALCULEL5_85", {.sk = K19(carte).view(), .vali = {ent, p - first + 1, n}});
                    ASSERT_T(n <= nbma, "numa .le. nbma");
                    pa(n) = k;
                } else {
                    ASSERT_T(n < 0, "ii .lt. 0");
                    ASSERT_T(-n <= nbms, "-ii .le. nbms");
                    ps(-n) = k;
                }
            }
        } else if (code == -1 && own) {
            for (Int& v : ps) v = k;
        }
    }
    jedema();
}

void melima(std::string_view carte, std::string_view mesh, Int code, Int ient, Int& jlima, Int& nbma) {
    if (code == 2) {
        const FixedText<32> group = jexnum(std::string(K8(mesh).view()) + ".GROUPEMA", ient);
        jeveuo(group, "L", jlima);
        jelira(group, "LONUTI", nbma);
    } else if (code == 3 || code == -3) {
        const FixedText<32> member = jexnum(cobj(carte, ".LIMA"), ient);
        jeveuo(member, "L", jlima);
        jelira(member, "LONMAX", nbma);
    } else {
        ASSERT_T(false, ".false.");
    }
}

void mecumu(std::string_view scal, Int ncmp, Int iad1, Int iad2, Int nec, const Int* dg1, Int* dg2) {
    const K8 t(scal);
    if (!(t == "I" || t == "R" || t == "C" || t == "K8" || t == "K16" || t == "K24"))
        utmess("F", "CALCULEL3_38", {.sk = trim_right(t.view())});
    Int ico = 0;
    for (Int i = 1; i <= ncmp; ++i) {
        if (!exisdg(dg1, i)) continue;
        ++ico;
        jacopo(1, t.view(), iad1 + ico - 1, iad2 + i - 1);
    }
    for (Int i = 0; i < nec; ++i) dg2[i] |= dg1[i];
}

bool meiden(std::string_view scal, Int ncmp, Int i1, Int i2, Int nec, const Int* dg1, const Int* dg2) {
    for (Int i = 0; i < nec; ++i)
        if (dg1[i] != dg2[i]) return false;
    const K8 t(scal);
    for (Int k = 0; k < ncmp; ++k) {
        if (t == "I") {
            if (zi(i1 + k) != zi(i2 + k)) return false;
        } else if (t == "R") {
            if (!(zr(i1 + k) == zr(i2 + k))) return false;
        } else if (t == "C") {
            if (!(zc(i1 + k).real() == zc(i2 + k).real()) || !(zc(i1 + k).imag() == zc(i2 + k).imag())) return false;
        } else if (t == "K8") {
            if (zk8(i1 + k) != zk8(i2 + k)) return false;
        } else if (t == "K16") {
            if (zk16(i1 + k) != zk16(i2 + k)) return false;
        } else if (t == "K24") {
            if (zk24(i1 + k) != zk24(i2 + k)) return false;
        } else {
            ASSERT_T(false, ".false.");
        }
    }
    return true;
}

void expcar(std::string_view carte) {
    jemarq();
    JvSpan<Int> desc;
    jeveuo(cobj(carte, ".DESC"), "L", desc);
    Int jvale = 0;
    jeveuo(cobj(carte, ".VALE"), "L", jvale);
    JvSpan<K8> noma;
    jeveuo(cobj(carte, ".NOMA"), "L", noma);
    const K8 mesh(noma(1).view());
    const Int gd = desc(1), nec = nbec(gd), ngdmx = desc(2), nedit = desc(3);
    const K8 tsca = scalai(gd);
    Int ncmpmx = 0;
    jelira(jexnum("&CATA.GD.NOMCMP", gd), "LONMAX", ncmpmx);
    Int iret = 0;
    jeexin(cobj(carte, ".NOLI"), iret);
    ASSERT_T(iret != 0, "iret .ne. 0");
    JvSpan<K24> noli;
    jeveuo(cobj(carte, ".NOLI"), "L", noli);

    JvSpan<Int> numt;
    wkvect(cobj(carte, ".NUMT"), "V V I", 3 * std::max<Int>(nedit, 1), numt);
    Int total = 0;
    for (Int k = 1; k <= nedit; ++k) {
        Int same = 0;
        for (Int j = k - 1; j >= 1 && same == 0; --j)
            if (noli(j) == noli(k)) same = j;
        if (same != 0) {
            numt(3 * (k - 1) + 1) = numt(3 * (same - 1) + 1);
            numt(3 * (k - 1) + 2) = numt(3 * (same - 1) + 2);
            numt(3 * (k - 1) + 3) = 0;
            continue;
        }
        Int count = 0;
        if (trim_right(noli(k).view()).empty()) {
            jelira(std::string(mesh.view()) + ".TYPMAIL", "LONMAX", count);
        } else {
            ASSERT_T(desc(3 + 2 * (k - 1) + 1) == -3, "icode .eq. -3");
            dismoi("NB_MA_SUP", noli(k).view().substr(0, 19), "LIGREL", {.repi = &count});
        }
        numt(3 * (k - 1) + 1) = total + 1;
        numt(3 * (k - 1) + 2) = total + count;
        numt(3 * (k - 1) + 3) = 1;
        total += count;
    }
    Int jvalp = 0;
    const std::string t4(trim_right(tsca.view().substr(0, 4)));
    wkvect(cobj(carte, ".VALP"), "V V " + t4, std::max<Int>(ncmpmx * total, 1), jvalp);
    JvSpan<Int> dgp;
    wkvect(cobj(carte, ".DGP"), "V V I", std::max<Int>(nec * total, 1), dgp);
    for (Int& v : dgp) v = 0;

    for (Int k = 1; k <= nedit; ++k) {
        const Int code = desc(3 + 2 * (k - 1) + 1), ent = desc(3 + 2 * (k - 1) + 2);
        const Int s = numt(3 * (k - 1) + 1), t = numt(3 * (k - 1) + 2);
        const Int* dgz = &desc(3 + 2 * ngdmx + nec * (k - 1) + 1);
        const Int iad1 = jvale + (k - 1) * ncmpmx;
        const auto merge = [&](Int b) {
            mecumu(tsca.view(), ncmpmx, iad1, jvalp + ncmpmx * (b - 1), nec, dgz, &dgp(nec * (b - 1) + 1));
        };
        if (code == 1 || code == -1) {
            for (Int b = s; b <= t; ++b) merge(b);
        } else if (code == 2 || code == 3 || code == -3) {
            Int jl = 0, n = 0;
            melima(carte, mesh.view(), code, ent, jl, n);
            for (Int i = 1; i <= n; ++i) merge(s - 1 + std::abs(zi(jl + i - 1)));
        }
    }
    jedema();
}

void cmpcar(std::string_view carte) {
    jemarq();
    const std::string desc_name = cobj(carte, ".DESC");
    K8 clas;
    jelira(desc_name, "CLAS", clas);
    const std::string b(clas.view().substr(0, 1));
    Int gd = 0;
    {
        JvSpan<Int> desc;
        jeveuo(desc_name, "L", desc);
        gd = desc(1);
    }
    const Int nec = nbec(gd);
    const K8 tsca = scalai(gd);
    ASSERT_T(tsca == "I" || tsca == "R" || tsca == "C" || tsca == "K8" || tsca == "K16" || tsca == "K24",
             ".false.");
    const std::string t4(trim_right(tsca.view().substr(0, 4)));
    Int ncmpmx = 0;
    jelira(jexnum("&CATA.GD.NOMCMP", gd), "LONMAX", ncmpmx);
    JvSpan<K24> noli;
    jeveuo(cobj(carte, ".NOLI"), "L", noli);
    JvSpan<Int> numt, dgp;
    jeveuo(cobj(carte, ".NUMT"), "L", numt);
    jeveuo(cobj(carte, ".DGP"), "L", dgp);
    Int jvalp = 0;
    jeveuo(cobj(carte, ".VALP"), "L", jvalp);
    const Int nedit = numt.size() / 3;
    const Int nbtot = dgp.size() / nec;
    const auto dg_of = [&](Int e) { return &dgp(nec * (e - 1) + 1); };
    const auto val_of = [&](Int e) { return jvalp + ncmpmx * (e - 1); };

    // Classes of identical cells, block by block, each headed by its first
    // cell; .VRET marks the heads with the zone that opened their block.
    const std::string lipr_name = cobj(carte, ".LIPR"), vret_name = cobj(carte, ".VRET"),
                      vtra_name = cobj(carte, ".VTRA"), lim2 = cobj(carte, ".LIM2");
    const Int room = std::max<Int>(nbtot, 1);
    JvSpan<Int> lipr, vret;
    JvSpan<bool> placed;
    wkvect(lipr_name, "V V I", room, lipr);
    wkvect(vret_name, "V V I", room, vret);
    wkvect(vtra_name, "V V L", room, placed);
    for (Int e = 1; e <= room; ++e) {
        vret(e) = 0;
        placed(e) = false;
    }
    jecrec(lim2, "V V I", "NU", "CONTIG", "VARIABLE", room);
    jeecra(lim2, "LONT", room);
    Int nz = 0;
    for (Int k = 1; k <= nedit; ++k) {
        if (numt(3 * (k - 1) + 3) != 1) continue;
        const Int last = numt(3 * (k - 1) + 2);
        for (Int e = numt(3 * (k - 1) + 1); e <= last; ++e) {
            if (placed(e)) continue;
            vret(e) = k;
            Int n = 1;
            lipr(1) = e;
            for (Int f = e + 1; f <= last; ++f) {
                if (placed(f) || !meiden(tsca.view(), ncmpmx, val_of(e), val_of(f), nec, dg_of(e), dg_of(f)))
                    continue;
                lipr(++n) = f;
                placed(f) = true;
            }
            placed(e) = true;
            ++nz;
            const FixedText<32> member = jexnum(lim2, nz);
            jeecra(member, "LONMAX", n);
            jecroc(member);
            JvSpan<Int> cells;
            jeveuo(member, "E", cells);
            for (Int i = 1; i <= n; ++i) cells(i) = lipr(i);
        }
    }

    // One zone of list per class, in the order of the head cells.
    const std::string des3 = cobj(carte, ".DES3"), nol3 = cobj(carte, ".NOL3"), val3 = cobj(carte, ".VAL3"),
                      lim3 = cobj(carte, ".LIM3");
    const Int zroom = std::max<Int>(nz, 1);
    JvSpan<Int> d3;
    wkvect(des3, "V V I", 3 + (nec + 2) * nz, d3);
    d3(1) = gd;
    d3(2) = nz;
    d3(3) = nz;
    JvSpan<K24> n3;
    wkvect(nol3, "V V K24", zroom, n3);
    Int jval3 = 0;
    wkvect(val3, "V V " + t4, ncmpmx * zroom, jval3);
    jecrec(lim3, "V V I", "NU", "CONTIG", "VARIABLE", zroom);
    jeecra(lim3, "LONT", room);
    Int z = 0;
    for (Int e = 1; e <= nbtot; ++e) {
        const Int k = vret(e);
        if (k == 0) continue;
        ++z;
        n3(z) = noli(k);
        const bool late = !trim_right(noli(k).view().substr(0, 8)).empty();
        d3(3 + 2 * (z - 1) + 1) = late ? -3 : 3;
        d3(3 + 2 * (z - 1) + 2) = z;
        const Int* dg = dg_of(e);
        for (Int i = 0; i < nec; ++i) d3(3 + 2 * nz + nec * (z - 1) + 1 + i) = dg[i];
        Int slot = 0;
        for (Int j = 1; j <= ncmpmx; ++j)
            if (exisdg(dg, j)) jacopo(1, tsca.view(), val_of(e) + j - 1, jval3 + ncmpmx * (z - 1) + slot++);
        JvSpan<Int> members;
        jeveuo(jexnum(lim2, z), "L", members);
        const FixedText<32> member = jexnum(lim3, z);
        jeecra(member, "LONMAX", members.size());
        jecroc(member);
        JvSpan<Int> list;
        jeveuo(member, "E", list);
        const Int first = numt(3 * (k - 1) + 1);
        for (Int i = 1; i <= members.size(); ++i) list(i) = (late ? -1 : 1) * (members(i) - first + 1);
    }
    ASSERT_T(z == nz, "z .eq. nz");

    // The field's zone objects replaced by the new ones, on the field's base.
    const std::string vale = cobj(carte, ".VALE"), noli_name = cobj(carte, ".NOLI"), lima = cobj(carte, ".LIMA");
    for (const std::string& o : {desc_name, vale, noli_name, lima}) jedetr(o);
    JvSpan<Int> desc;
    wkvect(desc_name, b + " V I", d3.size(), desc);
    jeecra(desc_name, "DOCU", "CART");
    for (Int i = 1; i <= d3.size(); ++i) desc(i) = d3(i);
    JvSpan<K24> newnoli;
    wkvect(noli_name, b + " V K24", zroom, newnoli);
    for (Int i = 1; i <= zroom; ++i) newnoli(i) = n3(i);
    Int jvale = 0;
    wkvect(vale, b + " V " + t4, ncmpmx * zroom, jvale);
    jacopo(ncmpmx * zroom, tsca.view(), jval3, jvale);
    jecrec(lima, b + " V I", "NU", "CONTIG", "VARIABLE", zroom);
    jeecra(lima, "LONT", room);
    for (Int i = 1; i <= nz; ++i) {
        Int n = 0;
        jelira(jexnum(lim3, i), "LONMAX", n);
        jeecra(jexnum(lima, i), "LONMAX", n);
        jecroc(jexnum(lima, i));
    }
    if (nz > 0) {
        Int from = 0, to = 0;
        jeveuo(lim3, "L", from);
        jeveuo(lima, "E", to);
        jacopo(nbtot, "I", from, to);
    }

    for (const char* s : {".DES3", ".DGP", ".LIM2", ".LIM3", ".LIPR", ".NOL3", ".NUMT", ".VALP", ".VAL3", ".VRET",
                          ".VTRA"})
        jedetr(cobj(carte, s));
    jedema();
}

void tecart(std::string_view carte) {
    expcar(carte);
    cmpcar(carte);
}
