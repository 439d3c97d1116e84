// Access to values: addresses and pointers of objects, collections and
// members put in use for reading or writing, work vectors.
#include "jeveux/jeveux_private.h"
#include "supervis/utmess.h"

namespace jv {
namespace {

// What a view needs of the object reached: its declared length (as jgetlmx
// answers it) and its type letter and element length.
struct Reached {
    Int lonmax = -1;
    char type = ' ';
    Int ltyp = 0;
};

// Shared body of jeveuo and jeveuoc: the address of the values, the
// reference array used.
Int access_values(std::string_view name, std::string_view usage, bool grow, int& refkind, Reached* out = nullptr) {
    JvStore& s = jvs();
    Registers& r = s.reg;
    const FixedText<32> nom(name);
    const char u = usage.empty() ? ' ' : usage[0];
    if (u != 'L' && u != 'E') utmess("F", "JEVEUX1_27", {.valk = {usage.substr(0, 1)}});
    const Int result = find_existing(nom);
    Int index = 0;
    if (result == 1) {
        const Int ic = r.osclass, id = r.osid;
        JvClass& c = cl(ic);
        if (c.GENR(id) == 'N') utmess("F", "JEVEUX1_20", {.valk = {nom.view()}});
        if (out) *out = Reached{c.LONG(id), c.TYPE(id), c.LTYP(id)};
        if (grow && c.nblmax > 0 && 100 * c.nblused > 50 * c.nblmax) jjagod(ic, 2 * c.nblmax);
        refkind = refkind_of(c.TYPE(id), c.LTYP(id));
        // Already in use with nothing to change: the values stay where they
        // are and only the address is computed.
        const Int pos = c.IADM1(id);
        if (pos != 0 && refkind != rk_none && s.mk.ipgc != -1 && seg_head(pos) == istat_u &&
            seg_objnum(pos) == id && seg_class(pos) == ic) {
            const Int t = seg_trail(pos);
            const Int ltyp = c.LTYP(id);
            const std::intptr_t d = zorigin() + pos * lint + seg_shift(pos) - zbase(refkind);
            if ((t == istat_d || (u == 'L' && t == istat_a)) && d % ltyp == 0) return static_cast<Int>(d / ltyp) + 1;
        }
        jjalty(c.TYPE(id), c.LTYP(id), u, 1, index);
        return index;
    }
    const Int ic = r.coclass;
    JvClass& c = cl(ic);
    Int descpos = 0;
    jjallc(ic, r.coid, u, descpos);
    const std::string_view suffix = nom.sub(25, 32);
    if (suffix == "$$XATR  ") {
        const Int id = r.atrid;
        refkind = rk_i;
        if (out) *out = Reached{c.LONG(id), 'I', lint};
        return jxlocs(rk_i, c.GENR(id), c.LTYP(id), c.LTYP(id) * c.LONO(id), c.IADM1(id), false);
    }
    int kind = 2;
    const bool dispersed = desc_word(descpos, 3) != 0;
    if (lxlgut_len(suffix) != 0) {
        jjcroc(suffix, 0);
        if (r.ocnum == 0) utmess("F", "JEVEUX_30", {.valk = {nom.sub(1, 24)}});
        kind = dispersed ? 3 : 2;
    } else if (dispersed) {
        utmess("F", "JEVEUX1_21", {.valk = {nom.view()}});
    }
    const Int ideso = desc_word(descpos, 2);
    if (out) {
        const Int ixlong = desc_word(descpos, 8);
        Int lonmax = -1;
        if (ixlong == 0)
            lonmax = c.LONG(ideso);
        else if (lxlgut_len(suffix) != 0)
            lonmax = obj_ints(ic, ixlong)[r.ocnum - 1];
        *out = Reached{lonmax, c.TYPE(ideso), c.LTYP(ideso)};
    }
    if (grow && c.nblmax > 0 && 100 * c.nblused > 50 * c.nblmax) jjagod(ic, 2 * c.nblmax);
    refkind = refkind_of(c.TYPE(ideso), c.LTYP(ideso));
    jjalty(c.TYPE(ideso), c.LTYP(ideso), u, kind, index);
    if (kind == 2 && lxlgut_len(suffix) != 0) {
        index += contig_member_offset(ic, descpos, r.ocnum, nom);
    }
    return index;
}

}  // namespace

void* view_values(std::string_view name, std::string_view usage, JvArray array, std::string_view source, Int& n) {
    int rk = 0;
    Reached o;
    const Int a = access_values(name, usage, true, rk, &o);
    const int k = static_cast<int>(array);
    const bool ok = o.type == 'K' ? (k >= rk_k8 && refkind_len[k] == o.ltyp) : refkind_of(o.type, o.ltyp) == k;
    if (!ok) {
        static constexpr std::string_view texts[10] = {"I", "S", "R", "C", "L", "K8", "K16", "K24", "K32", "K80"};
        check_view_type(name, texts[k], source);
    }
    // Bounds 1..LONMAX: no values when LONMAX is not defined (-1).
    n = o.lonmax < 0 ? 0 : o.lonmax;
    return reinterpret_cast<void*>(zbase(k) + (a - 1) * refkind_len[k]);
}

}  // namespace jv

using namespace jv;

void jeveuo(std::string_view name, std::string_view usage, Int& address) {
    int rk = 0;
    address = access_values(name, usage, true, rk);
}

void jeveut(std::string_view name, std::string_view usage, Int& address) {
    MarkStack& mk = jvs().mk;
    const Int save = mk.ipgc;
    mk.ipgc = -1;
    jeveuo(name, usage, address);
    mk.ipgc = save;
}

void jgetptc(Int address, void*& pointer, JvArray array) {
    const int k = static_cast<int>(array);
    ASSERT_T(k >= 0 && k < 10, ".false.");
    pointer = reinterpret_cast<void*>(zbase(k) + (address - 1) * refkind_len[k]);
}

void jeveuoc(std::string_view name, std::string_view usage, void*& pointer) {
    int rk = 0;
    const Int a = access_values(name, usage, false, rk);
    ASSERT_T(rk != rk_none, ".false.");
    jgetptc(a, pointer, static_cast<JvArray>(rk));
}

void jgetlmx(std::string_view name, Int& lonmax) {
    JvStore& s = jvs();
    Registers& r = s.reg;
    const Int save = s.mk.ipgc;
    s.mk.ipgc = -2;
    lonmax = -1;
    const FixedText<32> nom(name);
    const Int result = find_existing(nom);
    const std::string_view suffix = nom.sub(25, 32);
    if (result == 1) {
        if (lxlgut_len(suffix) != 0) utmess("F", "JEVEUX1_09", {.valk = {nom.sub(1, 24)}});
        lonmax = cl(r.osclass).LONG(r.osid);
    } else {
        const Int ic = r.coclass;
        Int descpos = 0;
        jjallc(ic, r.coid, 'L', descpos);
        const bool member = lxlgut_len(suffix) != 0 && suffix != "$$XATR  ";
        if (member) {
            jjcroc(suffix, 0);
            if (r.ocnum == 0) utmess("F", "JEVEUX_30", {.valk = {nom.sub(1, 24)}});
        }
        if (suffix == "$$XATR  ") {
            lonmax = cl(ic).LONG(r.atrid);
        } else if (desc_word(descpos, 8) == 0) {
            lonmax = cl(ic).LONG(desc_word(descpos, 2));
        } else if (member) {
            lonmax = obj_ints(ic, desc_word(descpos, 8))[r.ocnum - 1];
        }
        // The whole collection is released (a member of a contiguous
        // collection cannot be released alone).
        jjlide("JELIBE", FixedText<32>(nom.sub(1, 24)), 2);
    }
    s.mk.ipgc = save;
}

void wkvect(std::string_view name, std::string_view key, Int n, Int& address) {
    jecreo(name, key);
    jeecra(name, "LONMAX", n);
    jeecra(name, "LONUTI", n);
    jeveuo(name, "E", address);
}

void wkvectc(std::string_view name, std::string_view key, Int n, void*& pointer) {
    Int a = 0;
    wkvect(name, key, n, a);
    K8 t;
    jelira(name, "TYPELONG", t);
    const int rk = refkind_of(t[0], t[0] == 'K' ? std::stoll(std::string(t.trimmed().substr(1))) : 0);
    if (t[0] != 'K') {
        const char c = t[0];
        const int k = c == 'I' ? rk_i : c == 'S' ? rk_i4 : c == 'R' ? rk_r : c == 'C' ? rk_c : c == 'L' ? rk_l : -1;
        ASSERT_T(k >= 0, ".false.");
        jgetptc(a, pointer, static_cast<JvArray>(k));
        return;
    }
    ASSERT_T(rk != rk_none, ".false.");
    jgetptc(a, pointer, static_cast<JvArray>(rk));
}
