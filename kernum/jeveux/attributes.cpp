// Attributes of objects, collections and members: reading (jelira), setting
// (jeecra) and the base of a simple object (jeveba).
#include <cstdio>
#include <cstring>
#include <string>

#include "jeveux/jeveux_private.h"
#include "supervis/utmess.h"

namespace jv {
namespace {

struct Answer {
    Int ival = 0;
    std::string cval;
    bool is_int = false;
    bool is_text = false;
    void set(Int v) { ival = v; is_int = true; }
    void set(std::string_view t) { cval = std::string(t); is_text = true; }
};

// Name of object j with "$$" in it or not.
bool owned_name(Int ic, Int j) { return cl(ic).RNOM(j).find("$$") != std::string_view::npos; }

void grow_records_if_needed(Int ic) {
    JvClass& c = cl(ic);
    if (c.nblmax > 0 && 100 * c.nblused / c.nblmax > 50) jjagod(ic, 2 * c.nblmax);
}

void lira(std::string_view name, std::string_view attribute, Answer& ans) {
    JvStore& s = jvs();
    Registers& r = s.reg;
    const Int ipgc0 = s.mk.ipgc;
    const FixedText<32> nom(name);
    const K8 attr(attribute);
    const std::string_view at = attr.trimmed();
    const Int result = find_existing(nom);
    const bool hassuf = lxlgut_len(nom.sub(25, 32)) != 0;
    Int ic = 0, id = 0, k = 0, descpos = 0;
    bool collection = false, contig = true, constant = true;
    if (result == 1) {
        if (hassuf) utmess("F", "JEVEUX1_09", {.valk = {nom.sub(1, 24)}});
        ic = r.osclass;
        id = r.osid;
    } else {
        collection = true;
        s.mk.ipgc = -2;
        ic = r.coclass;
        jjallc(ic, r.coid, 'L', descpos);
        if (hassuf) {
            jjcroc(nom.sub(25, 32), 0);
            if (r.ocnum == 0) utmess("F", "JEVEUX_30", {.valk = {nom.sub(1, 24)}});
            k = r.ocnum;
        }
        id = desc_word(descpos, 2);
        contig = desc_word(descpos, 3) == 0;
        constant = desc_word(descpos, 8) == 0;
    }
    JvClass& c = cl(ic);
    bool done = false;
    if (collection && k == 0) {
        const Int ixnom = desc_word(descpos, 6);
        const Int ixnum = desc_word(descpos, 11);
        auto with_owner = [&](std::string_view base, Int j) {
            std::string t(base);
            if (j > 0 && !owned_name(ic, j)) t += " " + std::string(c.RNOM(j).substr(0, 24));
            ans.set(t);
            done = true;
        };
        if (at == "ACCES") {
            if (ixnom == 0) {
                ans.set("NU");
                done = true;
            } else {
                with_owner("NO", ixnom);
            }
        } else if (at == "STOCKAGE") {
            if (contig) {
                ans.set("CONTIG");
                done = true;
            } else {
                with_owner("DISPERSE", desc_word(descpos, 3));
            }
        } else if (at == "MODELONG") {
            if (constant) {
                ans.set("CONSTANT");
                done = true;
            } else {
                with_owner("VARIABLE", desc_word(descpos, 8));
            }
        } else if (at == "LONT" && contig) {
            ans.set(c.LONO(id));
            done = ans.ival >= 0;
        } else if (at == "NMAXOC") {
            ans.set(desc_word(descpos, 1));
            done = ans.ival >= 0;
        } else if (at == "NUTIOC") {
            if (ixnom != 0) {
                ans.set(c.LUTI(ixnom));
                done = ans.ival >= 0;
            } else if (ixnum != 0) {
                ans.set(obj_ints(ic, ixnum)[1]);
                done = ans.ival >= 0;
            }
        } else if (at == "NOMUTI" && ixnom != 0) {
            ans.set(c.LUTI(ixnom));
            done = ans.ival >= 0;
        }
    }
    if (!done) {
        ans = Answer{};
        const char g = c.GENR(id);
        if (at.substr(0, std::min<std::size_t>(3, at.size())) == "NOM" && g != 'N')
            utmess("F", "JEVEUX1_10", {.valk = {std::string_view(&c.GENR(id), 1)}});
        if ((at.substr(0, std::min<std::size_t>(4, at.size())) == "LONM" ||
             at.substr(0, std::min<std::size_t>(4, at.size())) == "LONU") &&
            g != 'E' && g != 'V')
            utmess("F", "JEVEUX1_10", {.valk = {std::string_view(&c.GENR(id), 1)}});
        const bool member = collection && k > 0;
        auto coll_vec = [&](Int word) -> Int* { return obj_ints(ic, desc_word(descpos, word)); };
        if (at == "CLAS") {
            ans.set(std::string_view(&s.classe[ic - 1], 1));
        } else if (at == "GENR") {
            ans.set(std::string_view(&c.GENR(id), 1));
        } else if (at == "TYPELONG") {
            std::string t(1, c.TYPE(id));
            if (c.TYPE(id) == 'K') {
                char buf[8];
                std::snprintf(buf, sizeof buf, "%-3lld", static_cast<long long>(c.LTYP(id)));
                t += buf;
            }
            ans.set(t);
        } else if (at.substr(0, std::min<std::size_t>(4, at.size())) == "TYPE" && at.size() >= 4) {
            ans.set(std::string_view(&c.TYPE(id), 1));
        } else if (at == "LTYP") {
            ans.set(c.LTYP(id));
        } else if (at == "DOCU") {
            ans.set(std::string_view(c.DOCU(id), 4));
        } else if (at == "DATE") {
            ans.set(c.DATE(id));
        } else if (at == "XOUS") {
            ans.set(collection ? "X" : "S");
        } else if (at == "LONMAX" || at == "NOMMAX") {
            if (constant)
                ans.set(c.LONG(id));
            else if (member)
                ans.set(coll_vec(8)[k - 1]);
            else
                utmess("F", "JEVEUX1_04", {.valk = {at}});
        } else if (at == "LONUTI" || at == "NOMUTI") {
            if (constant)
                ans.set(c.LUTI(id));
            else if (member)
                ans.set(at == "LONUTI" ? coll_vec(10)[k - 1] : Int(-1));
            else
                utmess("F", "JEVEUX1_04", {.valk = {at}});
        } else if (at == "LONO") {
            if (member && !contig && !constant)
                ans.set(coll_vec(9)[k - 1]);
            else
                ans.set(c.LONO(id));
        } else if (at == "IADD" || at == "LADD") {
            const Int w = at == "IADD" ? 0 : 1;
            if (member && !contig)
                ans.set(coll_vec(3)[2 * k - 2 + w]);
            else
                ans.set(c.iadd_pair(id)[w]);
        } else if (at == "IADM") {
            if (member && !contig)
                ans.set(coll_vec(4)[2 * k - 2]);
            else
                ans.set(c.IADM1(id));
        } else if (at == "USAGE") {
            Int pos = 0, objnum = id;
            if (member && !contig) {
                pos = coll_vec(4)[2 * k - 2];
                objnum = k;
            } else {
                pos = c.IADM1(id);
            }
            if (pos == 0) {
                ans.set("X X");
            } else {
                Int h = 0, t = 0;
                jjlirs(pos, ic, objnum, h, t);
                static constexpr char letters[] = "XUAD";
                char u[3] = {letters[(h >> 60) - 1], ' ', letters[(t >> 60) - 1]};
                ans.set(std::string_view(u, 3));
            }
        } else {
            utmess("F", "JEVEUX1_04", {.valk = {at}});
        }
    }
    if (collection) jjlide("JELIBE", FixedText<32>(nom.sub(1, 24)), 2);
    s.mk.ipgc = ipgc0;
    grow_records_if_needed(ic);
}

}  // namespace

void check_view_type(std::string_view name, std::string_view expected, std::string_view source) {
    K8 t;
    jelira(name, "TYPELONG", t);
    if (!(t == expected)) {
        std::string text = "ktyp .eq. '" + std::string(expected) + "'";
        vb_assert_fail(text, source, 0);
    }
}

}  // namespace jv

using namespace jv;

void jelira(std::string_view name, std::string_view attribute, Int& ival) {
    Answer a;
    lira(name, attribute, a);
    if (a.is_int) ival = a.ival;
}

void jelira(std::string_view name, std::string_view attribute, TextOut cval) {
    Answer a;
    lira(name, attribute, a);
    if (a.is_text) fassign(cval, a.cval);
}

namespace {

// The length in use never exceeds the length of the object.
void refuse_use_above_max(const FixedText<32>& nom, Int lonuti, Int lonmax) {
    if (lonuti > lonmax) utmess("F", "JEVEUX1_84", {.valk = {nom.sub(1, 24)}, .vali = {lonuti, lonmax}});
}

void ecra(std::string_view name, std::string_view attribute, const Int* ival, const std::string_view* cval) {
    JvStore& s = jvs();
    Registers& r = s.reg;
    const FixedText<32> nom(name);
    const K8 attr(attribute);
    const std::string_view at = attr.trimmed();
    const Int result = find_existing(nom);
    Int ic = 0, id = 0, k = 0, descpos = 0, m = 0;
    bool collection = false, contig = false, constant = true;
    if (result == 1) {
        ic = r.osclass;
        id = r.osid;
    } else {
        collection = true;
        ic = r.coclass;
        jjallc(ic, r.coid, 'E', descpos);
        if (lxlgut_len(nom.sub(25, 32)) != 0) {
            jjcroc(nom.sub(25, 32), 0);
            k = r.ocnum;
        }
        id = desc_word(descpos, 2);
        contig = desc_word(descpos, 3) == 0;
        constant = desc_word(descpos, 8) == 0;
        m = desc_word(descpos, 1);
    }
    JvClass& c = cl(ic);
    const Int iv = ival ? *ival : 0;
    if (at == "LONT") {
        if (!collection || !contig) utmess("F", "JEVEUX_98", {.valk = {at}});
        c.LONO(id) = iv;
        if (constant) c.LONG(id) = iv / m;
        return;
    }
    if (at != "LONMAX" && at != "NOMMAX" && at != "LONUTI" && at != "DOCU" && at != "DATE" && at != "NUTIOC")
        utmess("F", "JEVEUX1_23", {.valk = {at}});
    const char g = c.GENR(id);
    if ((at == "NOMMAX" && g != 'N') || ((at == "LONMAX" || at == "LONUTI") && g != 'V'))
        utmess("F", "JEVEUX_99", {.valk = {std::string_view(&c.GENR(id), 1)}});
    if (at == "DATE") {
        c.DATE(id) = iv;
        return;
    }
    if (at == "DOCU") {
        fassign(TextOut(c.DOCU(id), 4), cval ? cval->substr(0, std::min<std::size_t>(4, cval->size())) : "");
        return;
    }
    if (at == "NUTIOC") {
        ASSERT_T(collection && k == 0 && contig, ".false.");
        Int* num = obj_ints(ic, desc_word(descpos, 11));
        const Int nbv = num[0];
        if (iv > nbv) {
            std::printf(" ival = %lld nbv = %lld\n", static_cast<long long>(iv), static_cast<long long>(nbv));
            std::fflush(stdout);
            ASSERT_T(iv <= nbv, "ival .le. nbv");
        }
        num[1] = iv;
        if (!constant) {
            Int* vlong = obj_ints(ic, desc_word(descpos, 8));
            Int* vlono = obj_ints(ic, desc_word(descpos, 9));
            for (Int j = 1; j <= iv; ++j) vlong[j - 1] = vlono[j] - vlono[j - 1];
        }
        return;
    }
    if (constant) {
        if (at == "LONUTI") {
            refuse_use_above_max(nom, iv, c.LONG(id));
            c.LUTI(id) = iv;
            return;
        }
        // LONMAX, NOMMAX
        if (iv < 1)
            utmess("F", "JEVEUX1_67", {.valk = {FixedText<32>(at).view(), nom.view()}, .si = iv});
        if (c.LONG(id) != 0) utmess("F", "JEVEUX1_01", {.valk = {at}});
        c.LONG(id) = iv;
        const Int l0 = c.LONO(id);
        if (l0 != 0 && !collection) utmess("F", "JEVEUX1_02", {.valk = {at}});
        if (g == 'V') {
            c.LONO(id) = iv;
        } else if (g == 'N') {
            const Int p = jjprem(iv);
            const Int lt = c.LTYP(id);
            c.LONO(id) = ((p + 6) * lint + (iv + 1) * lt + lt - 1) / lt;
            c.LUTI(id) = 0;
            if (c.IADM1(id) == 0) {
                Int index = 0, pos = 0, handle = 0;
                jjalls(lt * c.LONO(id), ic, 'N', c.TYPE(id), lt, "INIT", refkind_of(c.TYPE(id), lt), index, pos,
                       handle);
                c.IADM1(id) = pos;
                c.IADM2(id) = handle;
                jjecrs(pos, ic, id, 0, 'E', c.marq_pair(id));
                write_repertory_header(reinterpret_cast<Int*>(seg_values(pos)), p, lt, iv);
            }
        }
        if (collection && contig) {
            if (l0 == 0) {
                c.LONO(id) = c.LONO(id) * m;
            } else {
                if (c.LONO(id) * m > l0) utmess("F", "JEVEUX1_03", {.valk = {at}});
                c.LONO(id) = c.LONO(id) * m;
            }
        }
        return;
    }
    // Variable length: one member.
    if (k == 0) utmess("F", "JEVEUX1_04", {.valk = {at}});
    if (at == "LONUTI") {
        refuse_use_above_max(nom, iv, obj_ints(ic, desc_word(descpos, 8))[k - 1]);
        obj_ints(ic, desc_word(descpos, 10))[k - 1] = iv;
        return;
    }
    const Int ixlono = desc_word(descpos, 9);
    Int* v = obj_ints(ic, ixlono);
    Int* vlong = obj_ints(ic, desc_word(descpos, 8));
    Int start = 0;
    if (!contig) {
        if (v[k - 1] != 0) utmess("F", "JEVEUX1_06", {.valk = {at}});
    } else {
        if (k == 1 && v[0] == 0) v[0] = 1;
        if (v[k - 1] == 0) utmess("F", "JEVEUX1_05", {.valk = {at}});
        start = v[k] != 0 ? std::max(v[k - 1], v[k]) : v[k - 1];
        if (v[k] - v[k - 1] > 0) utmess("F", "JEVEUX1_06", {.valk = {at}});
    }
    if (vlong[k - 1] != 0) utmess("F", "JEVEUX1_01", {.valk = {at}});
    if (!contig) {
        v[k - 1] = iv;
    } else {
        const Int total = c.LONO(id);
        if (total == 0 || start + iv - 1 <= total)
            v[k] = start + iv;
        else
            utmess("F", "JEVEUX1_07", {.valk = {at}});
    }
    vlong[k - 1] = iv;
    c.LUTI(ixlono) += 1;
}

}  // namespace

void jeecra(std::string_view name, std::string_view attribute, Int ival) { ecra(name, attribute, &ival, nullptr); }

void jeecra(std::string_view name, std::string_view attribute, std::string_view cval) {
    ecra(name, attribute, nullptr, &cval);
}

void jeecra_wrap(std::string_view name, std::string_view attribute, Int ival) { jeecra(name, attribute, ival); }

void jeecra_string_wrap(std::string_view name, std::string_view attribute, std::string_view cval) {
    jeecra(name, attribute, cval);
}

void jeveba(std::string_view name, TextOut base) {
    const FixedText<32> nom(name);
    fblank(base);
    find_existing(nom);
    const Int ic = jvs().reg.osclass;
    if (ic == 1)
        fassign(base, "G");
    else if (ic == 2)
        fassign(base, "V");
    else
        ASSERT_T(false, ".false.");
}
