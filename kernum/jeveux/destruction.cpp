// Destruction of objects, collections and members: segments given back, disk
// places released, names removed, attributes reset.
#include <cstring>

#include "jeveux/jeveux_private.h"
#include "supervis/utmess.h"

namespace jv {
namespace {

void release_disk(Int ic, Int coll, Int num, Int* disk, Int nbytes) {
    if (disk[0] > 0) jxlibd(coll, num, ic, disk, nbytes);
}

void info(std::string_view key, std::string_view name) {
    if (jvs().jvnivo > 1) utmess("I", key, {.valk = {name}});
}

// Removes the name of object id of class ic from the repertory.
// The name last located in a repertory must not answer for a repertory that
// is destroyed (a new object may take its number); id 0: any of the class.
void forget_located_name(Int ic, Int id) {
    Registers& r = jvs().reg;
    if (r.ocrepclass == ic && (id == 0 || r.ocrepid == id)) r.ocrepclass = r.ocrepid = 0;
}

void remove_name(Int ic, Int id, Int request) {
    const FixedText<32> nm(cl(ic).RNOM(id));
    Int result = 0;
    jjcren(nm, request, result);
}

void destroy_simple(Int ic, Int id, std::string_view key) {
    JvClass& c = cl(ic);
    jjlidy(c.IADM2(id), c.IADM1(id));
    release_disk(ic, 0, id, c.iadd_pair(id), c.LONO(id) * c.LTYP(id));
    const FixedText<32> nm(c.RNOM(id));
    info(key, nm.view());
    remove_name(ic, id, -1);
    std::memset(jvs().reg.osname.data(), '$', 32);
    forget_located_name(ic, id);
    jjmzat(ic, id);
}

void destroy_collection(Int ic, Int coid, std::string_view key, bool own_name_in_info) {
    JvStore& s = jvs();
    // Its repertory of member names goes with it.
    forget_located_name(ic, 0);
    JvClass& c = cl(ic);
    Int descpos = 0;
    jjallc(ic, coid, 'E', descpos);
    const FixedText<32> cname(c.RNOM(coid));
    const Int m = desc_word(descpos, 1);
    const Int ixiadm = desc_word(descpos, 4);
    if (ixiadm != 0) {
        const Int ideso = desc_word(descpos, 2);
        const Int ixlono = desc_word(descpos, 9);
        Int* viadm = obj_ints(ic, ixiadm);
        Int* viadd = obj_ints(ic, desc_word(descpos, 3));
        Int* vmarq = obj_ints(ic, desc_word(descpos, 5));
        for (Int k = 1; k <= m; ++k) {
            if (vmarq[2 * k - 1] != 0) {
                reinterpret_cast<Int*>(spos_ptr(s.mk.objlistpos))[vmarq[2 * k - 1] - 1] = 0;
                vmarq[2 * k - 1] = 0;
            }
            jjlidy(viadm[2 * k - 1], viadm[2 * k - 2]);
            viadm[2 * k - 2] = 0;
            viadm[2 * k - 1] = 0;
            const Int lono = ixlono != 0 ? obj_ints(ic, ixlono)[k - 1] : c.LONO(ideso);
            release_disk(ic, coid, k, viadd + 2 * k - 2, lono * c.LTYP(ideso));
        }
    }
    Int kept[11] = {0};
    for (Int w = 2; w <= 11; ++w) {
        const Int j = desc_word(descpos, w);
        if (j <= 0) continue;
        const std::string_view nm = c.RNOM(j);
        if (nm.substr(0, 24) != cname.sub(1, 24) && nm.substr(24, 2) != "&&") continue;
        kept[w - 1] = j;
    }
    for (Int w = 2; w <= 11; ++w) {
        const Int j = kept[w - 1];
        if (j == 0) continue;
        jjlidy(c.IADM2(j), c.IADM1(j));
        c.IADM1(j) = 0;
        c.IADM2(j) = 0;
        release_disk(ic, 0, j, c.iadd_pair(j), c.LONO(j) * c.LTYP(j));
    }
    for (Int w = 2; w <= 11; ++w) {
        const Int j = kept[w - 1];
        if (j == 0) continue;
        const FixedText<32> nm(c.RNOM(j));
        info(key, own_name_in_info ? nm.view() : cname.view());
        Int result = 0;
        jjcren(nm, -1, result);
        jjmzat(ic, j);
    }
    jjlidy(c.IADM2(coid), c.IADM1(coid));
    c.IADM1(coid) = 0;
    c.IADM2(coid) = 0;
    release_disk(ic, 0, coid, c.iadd_pair(coid), c.LONO(coid) * c.LTYP(coid));
    info(key, cname.view());
    Int result = 0;
    jjcren(cname, -2, result);
    jjmzat(ic, coid);
    std::memset(s.reg.coname.data(), '$', 24);
}

void destroy_member(Int ic, Int coid, std::string_view accessname) {
    JvStore& s = jvs();
    JvClass& c = cl(ic);
    Registers& r = s.reg;
    const Int descpos = c.IADM1(coid);
    jjcroc(accessname.substr(24, 8), 0);
    const Int k = r.ocnum;
    ASSERT_T(desc_word(descpos, 3) > 0, "ixiadd .gt. 0");
    ASSERT_T(desc_word(descpos, 6) > 0, "ixnom .gt. 0");
    if (k <= 0) return;
    const Int ideso = desc_word(descpos, 2);
    const Int ixlono = desc_word(descpos, 9);
    Int* viadd = obj_ints(ic, desc_word(descpos, 3));
    Int* viadm = obj_ints(ic, desc_word(descpos, 4));
    Int* vmarq = obj_ints(ic, desc_word(descpos, 5));
    const Int lono = ixlono != 0 ? obj_ints(ic, ixlono)[k - 1] : c.LONO(ideso);
    release_disk(ic, coid, k, viadd + 2 * k - 2, lono * c.LTYP(ideso));
    viadd[2 * k - 2] = 0;
    viadd[2 * k - 1] = 0;
    if (vmarq[2 * k - 1] != 0) {
        reinterpret_cast<Int*>(spos_ptr(s.mk.objlistpos))[vmarq[2 * k - 1] - 1] = 0;
        vmarq[2 * k - 1] = 0;
    }
    vmarq[2 * k - 2] = 0;
    jjlidy(viadm[2 * k - 1], viadm[2 * k - 2]);
    viadm[2 * k - 2] = 0;
    viadm[2 * k - 1] = 0;
    const Int ixlong = desc_word(descpos, 8);
    if (ixlong != 0) obj_ints(ic, ixlong)[k - 1] = 0;
    info("JEVEUX_07", accessname);
    // Removal of the member name from the repertory.
    const Int ixnom = desc_word(descpos, 6);
    Int* header = obj_ints(ic, ixnom);
    char* names = reinterpret_cast<char*>(header) + header[1];
    Int cap = c.LONG(ixnom), nused = c.LUTI(ixnom);
    char nm[32];
    std::memcpy(nm, names + (k - 1) * header[2], static_cast<std::size_t>(header[2]));
    jjcodn(-3, c.RNOM(ixnom), std::string_view(nm, static_cast<std::size_t>(header[2])), header, names, cap, nused);
    std::memset(r.ocname.data(), '$', 32);
}

void destroy_by_name(std::string_view name24, std::string_view key, bool collections_only) {
    const FixedText<32> nom(name24.substr(0, 24));
    Int result = 0;
    jjvern(nom, 0, result);
    Registers& r = jvs().reg;
    if (result == 2) {
        destroy_collection(r.coclass, r.coid, key, key != "JEVEUX_07");
    } else if (result == 1 && !collections_only) {
        destroy_simple(r.osclass, r.osid, key);
    }
}

}  // namespace
}  // namespace jv

using namespace jv;

void jedetr(std::string_view name) {
    Registers& r = jvs().reg;
    const FixedText<32> nom(name);
    Int result = 0;
    jjvern(nom, 0, result);
    if (result == 0) return;
    if (result == 1) {
        destroy_simple(r.osclass, r.osid, "JEVEUX_07");
        return;
    }
    Int descpos = 0;
    jjallc(r.coclass, r.coid, 'E', descpos);
    if (lxlgut_len(nom.sub(25, 32)) == 0)
        destroy_collection(r.coclass, r.coid, "JEVEUX_07", false);
    else
        destroy_member(r.coclass, r.coid, nom);
}

void jedetc(std::string_view clas, std::string_view text, Int ipos) {
    const Int l = static_cast<Int>(text.size());
    ASSERT_T(ipos + l <= 25 && ipos >= 0 && l != 0, "ipos+l .le. 25 .and. ipos .ge. 0 .and. l .ne. 0");
    const Int p = ipos < 1 ? 1 : ipos;
    for (Int ic : classes_of(clas)) {
        for (int sweep = 0; sweep < 2; ++sweep) {
            JvClass& c = cl(ic);
            for (Int i = 1; i <= c.nobjmax; ++i) {
                const std::string_view nm = cl(ic).RNOM(i);
                if (nm[0] == '?' || lxlgut_len(nm.substr(24, 8)) != 0) continue;
                if (nm.substr(p - 1, l) != text) continue;
                const K24 n24(nm.substr(0, 24));
                destroy_by_name(n24, "JEVEUX_7", sweep == 0);
            }
        }
    }
}

void jedetv() {
    const Int ic = class_slot('V');
    if (ic == 0) return;
    JvClass& c = cl(ic);
    const double mb = 1024.0 * 1024.0;
    const double rec = double(c.reclen * 1024 * lint) / mb;
    const double vread = double(c.nrecread) * rec, vwritten = double(c.nrecwritten) * rec;
    if (vwritten > 100.0 * vread && vread > 10.0) utmess("I", "JEVEUX1_64", {.valr = {100.0, vread, vwritten}});
    for (int sweep = 0; sweep < 2; ++sweep) {
        for (Int j = 1; j <= cl(ic).nobjmax; ++j) {
            const Int i = cl(ic).INDI(j);
            if (i <= 20) continue;
            const std::string_view nm = cl(ic).RNOM(i);
            if (nm[0] == '?' || lxlgut_len(nm.substr(24, 8)) != 0) continue;
            const bool isx = cl(ic).GENR(i) == 'X';
            if (sweep == 0 && !isx) continue;
            const K24 n24(nm.substr(0, 24));
            const FixedText<32> nom(n24.view());
            Int result = 0;
            jjvern(nom, 0, result);
            Registers& r = jvs().reg;
            if (result == 2)
                destroy_collection(r.coclass, r.coid, "JEVEUX_07", true);
            else if (result == 1)
                destroy_simple(r.osclass, r.osid, "JEVEUX_07");
        }
    }
}
