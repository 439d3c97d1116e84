// Duplication of objects and collections, growth of collections, resizing of
// vectors and zeroing of values.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "jeveux/jeveux_private.h"
#include "supervis/utmess.h"

namespace jv {
namespace {

constexpr std::string_view coll_suffix[11] = {"",       "$$DESO", "$$IADD", "$$IADM", "$$MARQ", "$$NOM",
                                              "        ", "$$LONG", "$$LONO", "$$LUTI", "$$NUM"};

FixedText<32> with_suffix(std::string_view name24, std::string_view suffix) {
    FixedText<32> n(K24(name24).view());
    fassign(n.sub_out(25, 32), suffix);
    return n;
}

// Makes collection cot of class ict the current one (no current member).
void set_current_collection(Int ict, Int cot, std::string_view name24) {
    Registers& r = jvs().reg;
    r.coclass = ict;
    r.coid = cot;
    r.coname = K24(name24);
    std::memset(r.ocname.data(), '$', 32);
}

// Pins a released source segment for the time of a copy; returns whether it did.
bool pin(Int pos) {
    if (pos != 0 && seg_head(pos) == istat_x) {
        seg_head(pos) = istat_u;
        return true;
    }
    return false;
}
void unpin(Int pos, bool pinned) {
    if (pinned) seg_head(pos) = istat_x;
}

// Allocates the segment of object id of class ic from its attributes, in use
// for writing; returns its zone position.
Int alloc_object(Int ic, Int id) {
    JvClass& c = cl(ic);
    Int index = 0, pos = 0, handle = 0;
    jjalls(c.LTYP(id) * c.LONO(id), ic, c.GENR(id), c.TYPE(id), c.LTYP(id), "INIT",
           refkind_of(c.TYPE(id), c.LTYP(id)), index, pos, handle);
    c.IADM1(id) = pos;
    c.IADM2(id) = handle;
    jjecrs(pos, ic, id, 0, 'E', c.marq_pair(id));
    return pos;
}

// Copies nbytes of values of a source (memory pair, disk pair of class ics)
// into the segment at dst. Returns false when the source has neither.
bool copy_values(Int ics, const Int* srcmem, const Int* srcdisk, Int dst, Int nbytes) {
    const Int spos = srcmem[0];
    if (spos != 0) {
        const bool p = pin(spos);
        std::memmove(seg_values(dst), seg_values(spos), static_cast<std::size_t>(nbytes));
        unpin(spos, p);
        return true;
    }
    if (srcdisk[0] > 0) {
        Int disk[2] = {srcdisk[0], srcdisk[1]};
        jxliro(ics, dst, disk, nbytes);
        return true;
    }
    return false;
}

void copy_attributes(Int ics, Int ids, Int ict, Int idt) {
    JvClass& s = cl(ics);
    JvClass& t = cl(ict);
    t.GENR(idt) = s.GENR(ids);
    t.TYPE(idt) = s.TYPE(ids);
    t.LTYP(idt) = s.LTYP(ids);
    t.LONO(idt) = s.LONO(ids);
    t.LONG(idt) = s.LONG(ids);
}

void copy_docu_luti(Int ics, Int ids, Int ict, Int idt) {
    std::memcpy(cl(ict).DOCU(idt), cl(ics).DOCU(ids), 4);
    cl(ict).LUTI(idt) = cl(ics).LUTI(ids);
}

// Registers name32 as a simple object of class ict; returns its number.
Int register_simple(Int ict, const FixedText<32>& name32) {
    jvs().reg.curclass = ict;
    Int result = 0;
    jjcren(name32, 1, result);
    return jvs().reg.osid;
}

// Copies member k of source collection (ics, cos, descs) into target (ict,
// cot, desct); the member is put in use for writing.
void copy_member(Int ics, Int descs, Int ict, Int cot, Int desct, Int k, std::string_view source24) {
    JvClass& s = cl(ics);
    const Int idesos = desc_word(descs, 2);
    const Int ixlono = desc_word(descs, 9);
    const Int lono = ixlono != 0 ? obj_ints(ics, ixlono)[k - 1] : s.LONO(idesos);
    Int* smem = obj_ints(ics, desc_word(descs, 4)) + 2 * k - 2;
    Int* sdisk = obj_ints(ics, desc_word(descs, 3)) + 2 * k - 2;
    if (smem[0] == 0 && sdisk[0] == 0) return;
    const Int nbytes = lono * s.LTYP(idesos);
    const bool p = pin(smem[0]);
    Int index = 0, pos = 0, handle = 0;
    jjalls(nbytes, ict, s.GENR(idesos), s.TYPE(idesos), s.LTYP(idesos), "INIT",
           refkind_of(s.TYPE(idesos), s.LTYP(idesos)), index, pos, handle);
    unpin(smem[0], p);
    Int* tmem = obj_ints(ict, desc_word(desct, 4)) + 2 * k - 2;
    tmem[0] = pos;
    tmem[1] = handle;
    jjecrs(pos, ict, k, cot, 'E', obj_ints(ict, desc_word(desct, 5)) + 2 * k - 2);
    if (smem[0] != 0) {
        copy_values(ics, smem, sdisk, pos, nbytes);
    } else if (sdisk[0] >= 1) {
        copy_values(ics, smem, sdisk, pos, nbytes);
    } else {
        utmess("F", "JEVEUX1_65", {.valk = {FixedText<32>(source24).view()}, .si = k});
    }
}

void dup_collection(Int ics, Int cos, Int ict, std::string_view source24, std::string_view target24,
                    bool copyborrowed, Int newcap, Int lontnw, bool grow) {
    JvStore& st = jvs();
    Registers& r = st.reg;
    Int descs = 0;
    jjallc(ics, cos, 'L', descs);
    const Int m = desc_word(descs, 1);
    const bool contig = desc_word(descs, 3) == 0;
    if (grow) {
        ASSERT_T(m <= newcap, "nmax .le. nbocnw");
        if (!contig) ASSERT_T(lontnw == 0, "lontnw .eq. 0");
    }
    const Int cap = grow ? newcap : m;
    r.curclass = ict;
    Int iret = 0;
    jeexin(target24, iret);
    if (iret != 0) jedetr(target24);
    r.curclass = ict;
    const FixedText<32> tname(K24(target24).view());
    Int result = 0;
    jjcren(tname, 2, result);
    const Int cot = r.coid;
    Int desct = 0;
    jjcrec(ict, cot, "X", "I", 11, desct);
    desc_word(desct, 1) = cap;
    for (Int k = 1; k <= 10; ++k) {
        const Int j = desc_word(descs, k + 1);
        if (j <= 0) continue;
        JvClass& s = cl(ics);
        const std::string_view nmj = s.RNOM(j);
        FixedText<32> newname;
        if (grow || nmj.substr(0, 24) == K24(source24).view()) {
            newname = with_suffix(target24, grow ? coll_suffix[k] : nmj.substr(24, 8));
        } else {
            if (k == 5) ASSERT_T(false, ".false.");
            if (copyborrowed || ict != ics)
                newname = with_suffix(target24, coll_suffix[k]);
            else
                newname = FixedText<32>(nmj);
        }
        Int res = 0;
        jjcren(newname, 0, res);
        Int idn = 0;
        if (res == 0) {
            idn = register_simple(ict, newname);
            JvClass& t = cl(ict);
            copy_attributes(ics, j, ict, idn);
            const Int oldlono = cl(ics).LONO(j);
            if (grow) {
                if (k == 1) {
                    // A dispersed collection keeps the members' length of its
                    // data object.
                    if (contig) {
                        t.LONO(idn) = std::max(oldlono, lontnw);
                        if (desc_word(descs, 8) == 0) t.LONG(idn) = lontnw / newcap;
                    }
                } else if (k >= 2 && k <= 4) {
                    // Two words per member.
                    t.LONO(idn) = 2 * newcap;
                    t.LONG(idn) = 2 * newcap;
                } else if (k == 8) {
                    t.LONO(idn) = newcap + 1;
                    t.LONG(idn) = newcap + 1;
                } else if (k == 10) {
                    t.LONO(idn) = 2;
                    t.LONG(idn) = 2;
                } else if (k == 5) {
                    t.LONG(idn) = newcap;
                    const Int p = jjprem(newcap);
                    const Int lt = t.LTYP(idn);
                    t.LONO(idn) = ((p + 6) * lint + (newcap + 1) * lt + lt - 1) / lt;
                } else {
                    t.LONO(idn) = newcap;
                    t.LONG(idn) = newcap;
                }
            }
            const bool copied = k == 5 || k >= 7 || (k == 1 && contig);
            if (t.LTYP(idn) * t.LONO(idn) >= 1 && (k >= 2 || contig)) {
                const Int pos = alloc_object(ict, idn);
                if (copied && !(grow && k == 5)) {
                    JvClass& s2 = cl(ics);
                    copy_values(ics, s2.iadm_pair(j), s2.iadd_pair(j), pos, s2.LTYP(j) * oldlono);
                }
                if (grow && k == 5) {
                    const Int p = jjprem(newcap);
                    write_repertory_header(reinterpret_cast<Int*>(seg_values(pos)), p, t.LTYP(idn), newcap);
                }
            }
            copy_docu_luti(ics, j, ict, idn);
            if (grow && k == 5) cl(ict).LUTI(idn) = 0;
            if (grow && k == 10) {
                Int* num = obj_ints(ict, idn);
                num[0] = newcap;
            }
        } else {
            idn = r.osid;
        }
        desc_word(cl(ict).IADM1(cot), k + 1) = idn;
    }
    desct = cl(ict).IADM1(cot);
    // Names of a grown named collection are created again in order.
    if (grow && desc_word(descs, 6) != 0) {
        const Int ixnom = desc_word(descs, 6);
        const Int n = cl(ics).LUTI(ixnom);
        for (Int j = 1; j <= n; ++j) {
            K24 nm;
            jenuno(jexnum(source24, j), nm);
            set_current_collection(ict, cot, target24);
            jecroc(jexnom(target24, nm.view()));
        }
        desct = cl(ict).IADM1(cot);
    }
    if (!contig) {
        for (Int k = 1; k <= m; ++k) {
            copy_member(ics, descs, ict, cot, desct, k, source24);
            if (!grow && obj_ints(ict, desc_word(desct, 4))[2 * k - 2] != 0) {
                set_current_collection(ict, cot, target24);
                r.ocnum = k;
                r.reqnum = k;
                fblank(r.ocname);
                jjlide("JELIBE", with_suffix(target24, "$$XNUM"), 2);
            }
        }
    }
    set_current_collection(ict, cot, target24);
    jjlide("JELIBE", tname, 2);
}

}  // namespace
}  // namespace jv

using namespace jv;

void jedupo(std::string_view source, std::string_view targetclass, std::string_view target, bool copyborrowed) {
    JvStore& st = jvs();
    Registers& r = st.reg;
    const Int ict = class_slot(targetclass.empty() ? ' ' : targetclass[0]);
    const K24 s24(source), t24(target);
    const FixedText<32> sname(s24.view());
    Int result = 0;
    jjvern(sname, 0, result);
    if (result == 0) return;
    // A copy onto its own name would destroy the source before reading it.
    if (s24 == t24) utmess("F", "JEVEUX1_85", {.valk = {s24.view()}});
    if (result == 2) {
        dup_collection(r.coclass, r.coid, ict, s24.view(), t24.view(), copyborrowed, 0, 0, false);
        return;
    }
    const Int ics = r.osclass, ids = r.osid;
    r.curclass = ict;
    Int iret = 0;
    jeexin(t24.view(), iret);
    if (iret != 0) {
        jedetr(t24.view());
        // The source may have been the target: look it up again.
        Int res = 0;
        jjvern(sname, 0, res);
        if (res == 0) return;
    }
    const FixedText<32> tname(t24.view());
    const Int idt = register_simple(ict, tname);
    copy_attributes(ics, ids, ict, idt);
    const Int spos = cl(ics).IADM1(ids);
    const bool p = pin(spos);
    const Int pos = alloc_object(ict, idt);
    unpin(spos, p);
    JvClass& s = cl(ics);
    if (!copy_values(ics, s.iadm_pair(ids), s.iadd_pair(ids), pos, s.LTYP(ids) * s.LONO(ids)))
        utmess("F", "JEVEUX1_66", {.valk = {sname.view()}});
    copy_docu_luti(ics, ids, ict, idt);
    r.osclass = ict;
    r.osid = idt;
    r.osname = tname;
    jjlide("JELIBE", tname, 1);
}

void jedup1(std::string_view source, std::string_view targetclass, std::string_view target) {
    Int iret = 0;
    jeexin(source, iret);
    if (iret != 0) jedupo(source, targetclass, target, false);
}

void jedupc(std::string_view scanclass, std::string_view oldtext, Int ipos, std::string_view targetclass,
            std::string_view newtext, bool copyborrowed) {
    const Int l = static_cast<Int>(oldtext.size());
    if (l == 0 || ipos < 0 || ipos + l > 25) utmess("F", "JEVEUX_92", {.valk = {oldtext}});
    if (newtext.size() != oldtext.size()) {
        const std::string t = std::string(FixedText<32>(newtext).view()) + " " + std::string(FixedText<32>(oldtext).view());
        utmess("F", "JEVEUX_93", {.valk = {t}});
    }
    if (newtext.empty() || ipos < 0 || ipos + Int(newtext.size()) > 25) utmess("F", "JEVEUX_92", {.valk = {newtext}});
    if (oldtext == newtext) {
        const std::string t = std::string(FixedText<32>(oldtext).view()) + " : " + std::string(FixedText<32>(newtext).view());
        utmess("F", "JEVEUX_94", {.valk = {t}});
    }
    const Int p = ipos < 1 ? 1 : ipos;
    for (Int ic : classes_of(scanclass)) {
        for (Int i = 1; i <= cl(ic).nobjmax; ++i) {
            const std::string_view nm = cl(ic).RNOM(i);
            if (nm[0] == '?' || lxlgut_len(nm.substr(24, 8)) != 0) continue;
            if (nm.substr(p - 1, l) != oldtext) continue;
            std::string nn = std::string(nm.substr(0, p - 1)) + std::string(newtext) + std::string(nm.substr(p - 1 + l));
            const FixedText<32> name(nm), newname(nn);
            jedupo(name.sub(1, 24), targetclass, newname.sub(1, 24), copyborrowed);
        }
    }
}

void jeagco(std::string_view source, std::string_view target, Int nbocnw, Int lontnw, std::string_view targetclass) {
    Registers& r = jvs().reg;
    const Int ict = class_slot(targetclass.empty() ? ' ' : targetclass[0]);
    const K24 s24(source), t24(target);
    Int result = 0;
    jjvern(FixedText<32>(s24.view()), 0, result);
    if (result != 2) return;
    dup_collection(r.coclass, r.coid, ict, s24.view(), t24.view(), true, nbocnw, lontnw, true);
}

void jeccta(std::string_view collection) {
    jemarq();
    K8 clas, type, acces, modelo, stock;
    Int m = 0, lont = 0;
    jelira(collection, "CLAS", clas);
    jelira(collection, "TYPE", type);
    jelira(collection, "NMAXOC", m);
    jelira(collection, "ACCES", acces);
    jelira(collection, "MODELONG", modelo);
    jelira(collection, "STOCKAGE", stock);
    jelira(collection, "LONT", lont);
    ASSERT_T(type[0] != 'K', "type .ne. 'K'");
    ASSERT_T(stock.trimmed() == "CONTIG", "stock .eq. 'CONTIG'");
    ASSERT_T(modelo.trimmed() == "VARIABLE", "modelo .eq. 'VARIABLE'");
    ASSERT_T(acces.trimmed() == "NU", "acces .eq. 'NU'");
    Int acum = 0;
    jeveuo(jexatr(collection, "LONCUM"), "L", acum);
    const Int n = zi(acum + m);
    std::vector<Int> cum(static_cast<std::size_t>(m + 1));
    for (Int k = 0; k <= m; ++k) cum[static_cast<std::size_t>(k)] = zi(acum + k);
    const std::string work = "&&JECCTA.COLLEC2";
    jecrec(work, "V V " + std::string(type.trimmed()), "NU", "CONTIG", "VARIABLE", m);
    jeecra(work, "LONT", n);
    Int asrc = 0, adst = 0;
    jeveuo(collection, "L", asrc);
    jeveuo(work, "E", adst);
    const char t = type[0];
    if (t == 'I')
        for (Int k = 0; k < n; ++k) zi(adst + k) = zi(asrc + k);
    else if (t == 'R')
        for (Int k = 0; k < n; ++k) zr(adst + k) = zr(asrc + k);
    else if (t == 'C')
        for (Int k = 0; k < n; ++k) zc(adst + k) = zc(asrc + k);
    else
        ASSERT_T(false, ".false.");
    for (Int k = 1; k <= m; ++k) {
        jecroc(jexnum(work, k));
        jeecra(jexnum(work, k), "LONMAX", cum[static_cast<std::size_t>(k)] - cum[static_cast<std::size_t>(k - 1)]);
    }
    jedetr(collection);
    jedupo(work, clas.trimmed(), collection, false);
    jedetr(work);
    jedema();
}

void juveca(std::string_view name, Int length) {
    jemarq();
    Int a = 0;
    jeveuo(name, "L", a);
    K8 type, clas;
    Int lonmax = 0, lonuti = 0, ltyp = 0;
    jelira(name, "TYPE", type);
    jelira(name, "LONMAX", lonmax);
    jelira(name, "LONUTI", lonuti);
    jelira(name, "CLAS", clas);
    ASSERT_T(lonmax > 0, "lonmax .gt. 0");
    ASSERT_T(length > 0, "long .gt. 0");
    const Int n = std::min(lonmax, length);
    std::string typ(type.trimmed());
    jelira(name, "LTYP", ltyp);
    if (type[0] == 'K') typ = "K" + std::to_string(ltyp);
    const int rk = refkind_of(type[0], ltyp);
    if (rk == rk_none) utmess("F", "JEVEUX_31", {.valk = {name}});
    const Int elen = refkind_len[rk];
    Int at = 0;
    wkvect("&&JUVECA.TAMPON", "V V " + typ, n, at);
    jeveuo(name, "L", a);
    std::memmove(reinterpret_cast<void*>(zbase(rk) + (at - 1) * elen),
                 reinterpret_cast<void*>(zbase(rk) + (a - 1) * elen), static_cast<std::size_t>(n * elen));
    jedetr(name);
    wkvect(name, std::string(clas.trimmed()) + " V " + typ, length, a);
    jeveuo("&&JUVECA.TAMPON", "L", at);
    std::memmove(reinterpret_cast<void*>(zbase(rk) + (a - 1) * elen),
                 reinterpret_cast<void*>(zbase(rk) + (at - 1) * elen), static_cast<std::size_t>(n * elen));
    if (type[0] == 'L')
        for (Int k = n + 1; k <= length; ++k) zl(a + k - 1) = false;
    if (lonuti > 0) jeecra(name, "LONUTI", std::min(lonuti, length));
    jedetr("&&JUVECA.TAMPON");
    jedema();
}

void juvinn(std::string_view name) {
    jemarq();
    K8 type;
    jelira(name, "TYPE", type);
    ASSERT_T(type[0] == 'R', "type .eq. 'R'");
    Int n = 0, a = 0;
    jelira(name, "LONMAX", n);
    jeveuo(name, "E", a);
    const double vide = std::numeric_limits<double>::max();
    for (Int k = 0; k < n; ++k)
        if (!std::isnan(zr(a + k)) && zr(a + k) == vide) zr(a + k) = std::numeric_limits<double>::quiet_NaN();
    jedema();
}

void jerazo(std::string_view name, Int count, Int first) {
    Registers& r = jvs().reg;
    const FixedText<32> nom(name);
    const Int result = find_existing(nom);
    Int index = 0;
    char type = ' ';
    Int ltyp = 0;
    if (result == 1) {
        JvClass& c = cl(r.osclass);
        if (c.GENR(r.osid) == 'N') utmess("F", "JEVEUX1_20", {.valk = {nom.view()}});
        type = c.TYPE(r.osid);
        ltyp = c.LTYP(r.osid);
        jjalty(type, ltyp, 'E', 1, index);
    } else {
        const Int ic = r.coclass;
        JvClass& c = cl(ic);
        Int descpos = 0;
        jjallc(ic, r.coid, 'E', descpos);
        const std::string_view suffix = nom.sub(25, 32);
        const Int ideso = desc_word(descpos, 2);
        if (suffix == "$$XATR  ") {
            const Int id = r.atrid;
            index = jxlocs(rk_i, c.GENR(id), c.LTYP(id), c.LTYP(id) * c.LONO(id), c.IADM1(id), false);
            type = 'I';
            ltyp = lint;
        } else {
            type = c.TYPE(ideso);
            ltyp = c.LTYP(ideso);
            const bool dispersed = desc_word(descpos, 3) != 0;
            if (lxlgut_len(suffix) == 0) {
                if (dispersed) utmess("F", "JEVEUX1_21", {.valk = {nom.view()}});
                jjalty(type, ltyp, 'E', 2, index);
            } else {
                jjcroc(suffix, 0);
                const Int k = r.ocnum;
                if (k == 0) utmess("F", "JEVEUX_30", {.valk = {nom.sub(1, 24)}});
                if (dispersed) {
                    jjalty(type, ltyp, 'E', 3, index);
                } else {
                    jjalty(type, ltyp, 'E', 2, index);
                    index += contig_member_offset(ic, descpos, k, nom);
                }
            }
        }
    }
    const int rk = refkind_of(type, ltyp);
    if (rk == rk_none) return;
    const Int elen = refkind_len[rk];
    char* p = reinterpret_cast<char*>(zbase(rk) + (index + first - 2) * elen);
    std::memset(p, type == 'K' ? ' ' : 0, static_cast<std::size_t>(count * elen));
}
