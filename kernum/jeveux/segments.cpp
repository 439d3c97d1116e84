// Memory segments of the store: allocation and return of framed blocks,
// putting a segment in use, alignment of values on their reference array,
// loading of objects, collections and members, small zone tools.
#include <cstdlib>
#include <cstring>

#include "jeveux/jeveux_private.h"
#include "supervis/utmess.h"

namespace jv {

Int jxlocs(int refkind, char genre, Int elemlen, Int nbytes, Int segpos, bool canmove) {
    std::intptr_t d = (zorigin() + segpos * lint) - zbase(refkind);
    const std::intptr_t r = d % elemlen;
    Int newshift = 0;
    if (r != 0 && genre != 'N') {
        if (r < 0) {
            newshift = -r;
            d -= r;
        } else {
            newshift = elemlen - r;
            d += elemlen - r;
        }
    }
    Int& shift = seg_shift(segpos);
    if (elemlen != lint && genre != 'N' && newshift != shift) {
        if (!canmove) utmess("F", "JEVEUX1_60");
        std::byte* base = spos_ptr(segpos);
        std::memmove(base + newshift, base + shift, static_cast<std::size_t>(nbytes));
    }
    shift = newshift;
    return static_cast<Int>(d / elemlen) + 1;
}

namespace {

// Value words of a segment for bytes of values of element length eltlen.
Int value_words(Int bytes, Int ic, Int eltlen) {
    Int lso = bytes;
    if (eltlen != lint) lso = ((bytes + eltlen + lint - 1) / lint) * lint;
    if (ic != 0 && cl(ic).reclen > 1) {
        const Int rec = cl(ic).reclen * 1024 * lint;
        if (lso >= rec - 6 * lint && lso < rec) lso = rec;
    }
    ASSERT_T(lso != 0, "lso .ne. 0");
    return lso / lint;
}

void count_inuse(double size) {
    DynMemory& m = jvs().mem;
    m.inuse += size;
    if (m.inuse > m.peakinuse) m.peakinuse = m.inuse;
}

}  // namespace

void jjalls(Int bytes, Int ic, char genre, char type, Int eltlen, std::string_view init, int refkind,
            Int& index, Int& pos, Int& handle) {
    index = 0;
    pos = 0;
    handle = 0;
    const Int n = value_words(bytes, ic, eltlen);
    DynMemory& m = jvs().mem;
    Int freed = 0;
    int checks = 0, attempts = 0;
    void* block = nullptr;
    for (;;) {
        ++checks;
        if (m.curdyn + double(n + 8) > m.limitdyn) {
            if (checks == 1) {
                jjldyn(2, -2, freed);
                if (m.curdyn + double(n + 8) > m.limitdyn) jjldyn(0, -1, freed);
                continue;
            }
            const double mb = 1024.0 * 1024.0;
            utmess("F", "JEVEUX_62",
                   {.vali = {Int(double((n + 8) * lint) / mb), Int(double(Int(m.limitdyn * lint + 0.5)) / mb),
                             Int(double(Int(m.curdyn * lint + 0.5)) / mb), Int(double(freed * lint) / mb)}});
        }
        ++attempts;
        block = std::malloc(static_cast<std::size_t>((n + 8) * lint));
        if (block != nullptr) break;
        if (attempts == 1) {
            jjldyn(2, -2, freed);
            if (m.curdyn + double(n + 8) > m.limitdyn) jjldyn(0, -1, freed);
            continue;
        }
        utmess("F", "JEVEUX_60", {.vali = {(n + 8) * lint, freed * lint}});
    }
    m.curdyn += double(n + 8);
    if (lint * m.curdyn > m.peakdyn) m.peakdyn = lint * m.curdyn;
    handle = static_cast<Int>(reinterpret_cast<std::intptr_t>(block));
    m.nalloc += 1;
    pos = (reinterpret_cast<std::intptr_t>(block) - zorigin()) / lint + 4;
    seg_nextpos(pos) = pos + n + 4;
    seg_shift(pos) = 0;
    seg_objnum(pos) = 0;
    seg_head(pos) = istat_x;
    sword(pos, n) = istat_x;
    sword(pos, n + 1) = 0;
    sword(pos, n + 2) = 0;
    sword(pos, n + 3) = 0;
    if (refkind != rk_none) index = jxlocs(refkind, genre, eltlen, bytes, pos, true);
    if (init.substr(0, 4) == "INIT" && n > 0) {
        if (type == 'K')
            std::memset(spos_ptr(pos), ' ', static_cast<std::size_t>(n * lint));
        else
            std::memset(spos_ptr(pos), 0, static_cast<std::size_t>(n * lint));
    }
}

void jjallt(Int bytes, Int ic, char genre, char type, Int eltlen, std::string_view init, Int& pos,
            Int& handle) {
    pos = 0;
    handle = 0;
    const int rk = refkind_of(type, eltlen);
    if (rk == rk_none) return;
    Int index = 0;
    jjalls(bytes, ic, genre, type, eltlen, init, rk, index, pos, handle);
}

void jjlidy(Int handle, Int pos) {
    if (handle == 0) return;
    name_index_drop(seg_values(pos));
    DynMemory& m = jvs().mem;
    const Int size = seg_size(pos);
    const Int n = seg_nvals(pos);
    if (n >= 1) {
        Int* v = reinterpret_cast<Int*>(spos_ptr(pos));
        for (Int k = 0; k < n; ++k) v[k] = iundef;
    }
    if (seg_head(pos) == istat_u) {
        ASSERT_T(size > 0, "lgs .gt. 0");
        m.inuse -= double(size);
    }
    m.curdyn -= double(size);
    m.freeddyn += double(size);
    std::free(reinterpret_cast<void*>(static_cast<std::intptr_t>(handle)));
    m.nfree += 1;
}

void jjecrs(Int pos, Int ic, Int objnum, Int colnum, char usage, Int* markpair) {
    Int& head = seg_head(pos);
    Int& trail = seg_trail(pos);
    const Int h = head;
    auto stamp = [&] {
        seg_objnum(pos) = objnum;
        seg_colnum(pos) = colnum;
        seg_class(pos) = ic;
    };
    if (usage == 'E') {
        if (h == istat_x) {
            head = istat_u;
            stamp();
            count_inuse(double(seg_size(pos)));
        }
        trail = istat_d;
    } else {
        if (h == istat_x) {
            count_inuse(double(seg_size(pos)));
            head = istat_u;
            if (trail != istat_d) {
                stamp();
                trail = istat_a;
            }
        } else {
            if (trail != istat_d) {
                stamp();
                trail = istat_a;
            }
        }
    }
    const Int ipgc = jvs().mk.ipgc;
    if (h == istat_x) {
        markpair[0] = ipgc;
        if (ipgc >= 1) markpair[1] = marklist_append(pos);
    } else if (ipgc == -1) {
        markpair[0] = -1;
        if (markpair[1] > 0) {
            Int* list = reinterpret_cast<Int*>(spos_ptr(jvs().mk.objlistpos));
            list[markpair[1] - 1] = 0;
            markpair[1] = 0;
        }
    }
}

void jjlirs(Int pos, Int ic, Int objnum, Int& headstat, Int& trailstat) {
    const Int h = seg_head(pos);
    if (seg_objnum(pos) != objnum || (h != istat_x && h != istat_u)) utmess("F", "JEVEUX1_54", {.si = pos});
    const Int t = seg_trail(pos);
    if (seg_class(pos) != ic || (t != istat_a && t != istat_d)) utmess("F", "JEVEUX1_55", {.si = pos});
    headstat = h;
    trailstat = t;
}

void jxveuo(char usage, int refkind, int kind, Int& index) {
    index = 0;
    JvStore& s = jvs();
    Registers& r = s.reg;
    Int ic = 0, objnum = 0, colnum = 0, ltyp = 0, size = 0;
    char genre = ' ', type = ' ';
    Int *iadm = nullptr, *iadd = nullptr, *marq = nullptr;
    if (kind == 1) {
        ic = r.osclass;
        JvClass& c = cl(ic);
        const Int id = r.osid;
        genre = c.GENR(id);
        type = c.TYPE(id);
        ltyp = c.LTYP(id);
        size = ltyp * c.LONO(id);
        iadm = c.iadm_pair(id);
        iadd = c.iadd_pair(id);
        marq = c.marq_pair(id);
        objnum = id;
    } else {
        ic = r.coclass;
        JvClass& c = cl(ic);
        const Int descpos = c.IADM1(r.coid);
        const Int ideso = desc_word(descpos, 2);
        genre = c.GENR(ideso);
        type = c.TYPE(ideso);
        ltyp = c.LTYP(ideso);
        if (kind == 3) {
            const Int k = r.ocnum;
            const Int ixlono = desc_word(descpos, 9);
            const Int lono = ixlono != 0 ? obj_ints(ic, ixlono)[k - 1] : c.LONO(ideso);
            size = ltyp * lono;
            iadm = obj_ints(ic, desc_word(descpos, 4)) + 2 * k - 2;
            iadd = obj_ints(ic, desc_word(descpos, 3)) + 2 * k - 2;
            marq = obj_ints(ic, desc_word(descpos, 5)) + 2 * k - 2;
            objnum = k;
            colnum = r.coid;
        } else {
            const Int ixlong = desc_word(descpos, 8);
            if (ixlong == 0) {
                if (c.LONG(ideso) == 0) utmess("F", "JEVEUX1_62");
            } else {
                const Int ixlono = desc_word(descpos, 9);
                const Int ixluti = desc_word(descpos, 10);
                if (c.LUTI(ixlono) == 0) {
                    const Int m = desc_word(descpos, 1);
                    Int* vlono = obj_ints(ic, ixlono);
                    Int* vlong = obj_ints(ic, ixlong);
                    Int* vluti = ixluti != 0 ? obj_ints(ic, ixluti) : nullptr;
                    vlono[0] = 1;
                    for (Int k = 1; k <= m; ++k) {
                        const Int l = vlong[k - 1];
                        Int len = 0;
                        if (l < 1)
                            len = 0;
                        else if (genre == 'N') {
                            const Int p = jjprem(l);
                            len = ((p + 6) * lint + (l + 1) * ltyp + ltyp - 1) / ltyp;
                            if (vluti) vluti[k - 1] = 0;
                        } else
                            len = l;
                        vlono[k] = vlono[k - 1] + len;
                    }
                    c.LUTI(ixlono) = m;
                    if (c.LONO(ideso) == 0) {
                        c.LONO(ideso) = vlono[m] - 1;
                        c.LUTI(ideso) = m;
                    }
                }
            }
            size = ltyp * c.LONO(ideso);
            iadm = c.iadm_pair(ideso);
            iadd = c.iadd_pair(ideso);
            marq = c.marq_pair(ideso);
            objnum = ideso;
        }
    }
    Int pos = iadm[0], handle = iadm[1];
    if (pos == 0) {
        if (iadd[0] != 0) {
            jjalls(size, ic, genre, type, ltyp, "NOINIT", refkind, index, pos, handle);
            iadm[0] = pos;
            iadm[1] = handle;
            jxliro(ic, pos, iadd, size);
        } else {
            if (kind != 2 && usage != 'E') utmess("F", "JEVEUX1_61");
            jjalls(size, ic, genre, type, ltyp, "INIT", refkind, index, pos, handle);
            iadm[0] = pos;
            iadm[1] = handle;
        }
    } else {
        Int h = 0, t = 0;
        jjlirs(pos, ic, objnum, h, t);
        index = jxlocs(refkind, genre, ltyp, size, pos, h != istat_u);
    }
    jjecrs(pos, ic, objnum, colnum, usage, marq);
}

void jjalty(char type, Int eltlen, char usage, int kind, Int& index) {
    index = 0;
    const int rk = refkind_of(type, eltlen);
    if (rk == rk_none) return;
    jxveuo(usage, rk, kind, index);
}

namespace {
// Brings object j of class ic into memory when it is not: read back, or
// zero-filled for writing; reading an object never written is refused.
void load_sysobj(Int ic, Int j, char usage, bool always_init) {
    JvClass& c = cl(ic);
    if (c.IADM1(j) != 0) return;
    Int index = 0, pos = 0, handle = 0;
    const Int bytes = c.LTYP(j) * c.LONO(j);
    if (!always_init && c.IADD1(j) != 0) {
        jjalls(bytes, ic, c.GENR(j), c.TYPE(j), c.LTYP(j), "NOINIT", rk_none, index, pos, handle);
        c.IADM1(j) = pos;
        c.IADM2(j) = handle;
        jxliro(ic, pos, c.iadd_pair(j), bytes);
    } else if (always_init || usage == 'E') {
        jjalls(bytes, ic, c.GENR(j), c.TYPE(j), c.LTYP(j), "INIT", rk_none, index, pos, handle);
        c.IADM1(j) = pos;
        c.IADM2(j) = handle;
    } else {
        utmess("F", "JEVEUX_18", {.valk = {c.RNOM(j)}});
    }
}
}  // namespace

void jjallc(Int ic, Int coll, char usage, Int& descpos) {
    JvClass& c = cl(ic);
    const bool was_in = c.IADM1(coll) != 0;
    load_sysobj(ic, coll, usage, false);
    const Int pos = c.IADM1(coll);
    const Int want = usage == 'E' ? istat_d : istat_a;
    if (!(was_in && seg_head(pos) == istat_u && seg_trail(pos) == want && c.MARQ1(coll) != 0))
        jjecrs(pos, ic, coll, 0, usage, c.marq_pair(coll));
    descpos = pos;
    MarkStack& mk = jvs().mk;
    for (Int w = 3; w <= 11; ++w) {
        const Int j = desc_word(descpos, w);
        if (j <= 0) continue;
        if (c.LTYP(j) * c.LONO(j) == 0) utmess("F", "JEVEUX_26", {.valk = {c.RNOM(j)}});
        load_sysobj(ic, j, usage, w == 4 || w == 5);
        const Int save = mk.ipgc;
        if ((w == 6 || w == 8 || w == 9 || w == 10) && c.RNOM(j).substr(24, 2) != "$$") mk.ipgc = -1;
        jjecrs(c.IADM1(j), ic, j, 0, usage, c.marq_pair(j));
        mk.ipgc = save;
    }
    const Int ideso = desc_word(descpos, 2);
    if (c.LTYP(ideso) * c.LONO(ideso) > 0 && c.IADM1(ideso) != 0)
        jjecrs(c.IADM1(ideso), ic, ideso, 0, usage, c.marq_pair(ideso));
}

void jjmzat(Int ic, Int id) {
    JvClass& c = cl(ic);
    c.LTYP(id) = 0;
    c.LONG(id) = 0;
    c.DATE(id) = 0;
    c.LONO(id) = 0;
    c.LUTI(id) = 0;
    c.IADD1(id) = 0;
    c.IADD2(id) = 0;
    c.IADM1(id) = 0;
    c.IADM2(id) = 0;
    c.GENR(id) = ' ';
    c.TYPE(id) = ' ';
    std::memset(c.DOCU(id), ' ', 4);
    std::memset(c.ORIG(id), ' ', 8);
    c.MARQ1(id) = 0;
    if (c.MARQ2(id) > 0) {
        Int* list = reinterpret_cast<Int*>(spos_ptr(jvs().mk.objlistpos));
        list[c.MARQ2(id) - 1] = 0;
        c.MARQ2(id) = 0;
    }
}

void jxdeps(Int from, Int to, Int count) {
    if (from == to || count <= 0) return;
    std::memmove(kzone(to), kzone(from), static_cast<std::size_t>(count));
}

void jjanal(std::string_view text, Int nval, Int nvalmin, Int* lengths, TextTable words) {
    for (Int k = 1; k <= nval; ++k) {
        lengths[k - 1] = 0;
        fblank(words(k));
    }
    if (lxlgut_len(text) == 0 && nvalmin > 0) utmess("F", "JEVEUX1_31");
    std::size_t i = 0;
    const std::size_t len = text.size();
    Int k = 0;
    while (k < nval) {
        while (i < len && text[i] == ' ') ++i;
        if (i >= len) break;
        std::size_t j = i;
        while (j < len && text[j] != ' ') ++j;
        ++k;
        lengths[k - 1] = static_cast<Int>(j - i);
        fassign(words(k), text.substr(i, j - i));
        i = j + 1;
    }
    if (k < nvalmin) utmess("F", "JEVEUX1_31");
    for (; i < len; ++i)
        if (text[i] != ' ') utmess("F", "JEVEUX1_32");
}

Int contig_member_offset(Int ic, Int descpos, Int k, const FixedText<32>& nom) {
    const Int ixlono = desc_word(descpos, 9);
    if (ixlono == 0) return (k - 1) * cl(ic).LONG(desc_word(descpos, 2));
    const Int* v = obj_ints(ic, ixlono);
    if (v[k] - v[k - 1] < 1) utmess("F", "JEVEUX1_22", {.valk = {nom.view()}});
    return v[k - 1] - 1;
}

Int* alloc_work_ints(Int n, Int& pos, Int& handle) {
    Int index = 0;
    jjalls(n * lint, 0, 'V', 'I', lint, "INIT", rk_i, index, pos, handle);
    seg_head(pos) = istat_u;
    seg_trail(pos) = istat_d;
    count_inuse(double(seg_size(pos)));
    return reinterpret_cast<Int*>(spos_ptr(pos));
}

}  // namespace jv

void jedisp(Int n, Int* tab) {
    using namespace jv;
    for (Int k = 0; k < n; ++k) tab[k] = 0;
    const DynMemory& m = jvs().mem;
    if (m.dynmode == 1 && n >= 1) tab[0] = static_cast<Int>((m.limitdyn - m.curdyn) / lint + 0.5);
}
