// Names of the store: hash code, table of primes, class repertories (search,
// creation, removal, growth), repertories of names, access names, the
// current-object registers and the name queries.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "jeveux/jeveux_private.h"
#include "supervis/utmess.h"

namespace jv {
namespace {

constexpr Int first_primes[80] = {
    11, 17, 23, 37, 53, 71, 97, 127, 167, 223, 293, 383, 499, 547, 647, 757, 853, 941, 1031, 1109,
    1223, 1327, 1447, 1549, 1657, 1759, 1889, 1987, 2459, 3203, 4177, 5431, 6121, 7069, 8111, 9199,
    10271, 11959, 15551, 20219, 26293, 34183, 44449, 57787, 66179, 75133, 86113, 97673, 126989,
    165089, 214631, 279029, 362741, 471571, 540703, 611957, 1000003, 1299827, 2015179, 5023309,
    5800139, 10000019, 12500003, 15000017, 17500013, 20000003, 22500011, 25000009, 27500003,
    30000001, 32500001, 35000011, 37500007, 40000003, 42500023, 45000017, 47500001, 50000017,
    61500059, 70000027};

// Primality of n < 2^31 by the Miller-Rabin test with the bases 2, 7 and 61,
// exact below 4 759 123 141: the table is built at the first start of the
// store, so this costs microseconds where trial division cost a tenth of a
// second. Products of two residues stay below 2^62.
bool is_prime(Int n) {
    if (n < 2) return false;
    for (const Int p : {2, 3, 5, 7, 11, 13, 61})
        if (n % p == 0) return n == p;
    const auto mulmod = [n](std::uint64_t a, std::uint64_t b) { return a * b % std::uint64_t(n); };
    std::uint64_t d = std::uint64_t(n) - 1;
    int twos = 0;
    for (; d % 2 == 0; d /= 2) ++twos;
    for (const std::uint64_t base : {2u, 7u, 61u}) {
        std::uint64_t x = 1, b = base, e = d;
        for (; e > 0; e /= 2, b = mulmod(b, b))
            if (e % 2 == 1) x = mulmod(x, b);
        if (x == 1 || x == std::uint64_t(n) - 1) continue;
        bool composite = true;
        for (int r = 1; r < twos && composite; ++r) {
            x = mulmod(x, x);
            composite = x != std::uint64_t(n) - 1;
        }
        if (composite) return false;
    }
    return true;
}

struct Primes {
    Int v[281];
    double r[281];
    Primes() {
        for (int k = 0; k < 80; ++k) v[k] = first_primes[k];
        for (int k = 81; k <= 279; ++k) {
            Int p = 80000000 + Int(5000000) * (k - 81) + 1;
            while (!is_prime(p)) ++p;
            v[k - 1] = p;
        }
        v[279] = 1300000003;
        v[280] = 2147483647;
        for (int k = 0; k < 281; ++k) r[k] = double(v[k]);
    }
};

const Primes& primes() {
    static const Primes p;
    return p;
}

FixedText<32> dollars32() {
    FixedText<32> t;
    std::memset(t.data(), '$', 32);
    return t;
}

// Empty name of a free number: "?" followed by 31 blanks.
void set_free_name(char* p) {
    std::memset(p, ' ', 32);
    p[0] = '?';
}

}  // namespace

Int prime_entry(int k) { return primes().v[k - 1]; }

Int jjprem(Int n, Int* full) {
    const Primes& p = primes();
    const double b = 1.3 * double(n);
    if (b > 2147483647.0) utmess("F", "JEVEUX_39", {.vali = {1651910498, n}});
    int i = 140, c = 140;
    bool exact = false;
    for (int step = 0; step < 8; ++step) {
        if (p.r[i - 1] == b) {
            exact = true;
            break;
        }
        c = (c + 1) / 2;
        if (b > p.r[i - 1])
            i = std::min(i + c, 281);
        else
            i = std::max(i - c, 1);
    }
    if (!exact && b > p.r[i - 1]) i = i + 1;
    if (full) *full = (i == 281) ? 1 : 0;
    return p.v[i - 1];
}

namespace {

// Object j of class ic is found: the current collection or simple object.
void found_in_class(Int ic, Int j, Int& result) {
    Registers& r = jvs().reg;
    if (cl(ic).GENR(j) == 'X') {
        r.coclass = ic;
        r.coid = j;
        result = 2;
    } else {
        r.osclass = ic;
        r.osid = j;
        result = 1;
    }
}

}  // namespace

void jjcren(std::string_view name, Int request, Int& result) {
    JvStore& s = jvs();
    Registers& r = s.reg;
    const FixedText<32> nom(name);
    if (request != 0 && nom[0] == ' ') utmess("F", "JEVEUX_19", {.valk = {nom.view()}});
    const bool create = request == 1 || request == 2;
    const Int curclass0 = r.curclass;
restart:
    result = 0;
    Int place_ic = 0, place_slot = 0, place_num = 0;
    Int prevn = -1, h = 0;
    // Large class directories answer from their in-memory indexes, in the
    // same order and with the same effects as their probe sequences. A name
    // beginning with '?' (the name of a free number) is searched by probes,
    // and a change made so leaves no index behind.
    const bool indexable = nom[0] != '?';
    for (Int ic = 1; ic <= s.nbfic; ++ic) {
        if (s.classe[ic - 1] == ' ' || s.classe[ic - 1] == '$') continue;
        JvClass& c = cl(ic);
        if (indexable && class_index_ready(ic)) {
            Int slot = 0;
            const Int j = class_index_find(ic, nom.data(), slot);
            if (j > 0) {
                if (create) utmess("F", "JEVEUX_10", {.valk = {nom.view(), c.basename.view()}});
                if (request < 0) {
                    class_index_removed(ic, nom.data());
                    c.HCOD(slot) = -j;
                    set_free_name(c.RNOMp(j));
                }
                found_in_class(ic, j, result);
                goto registers;
            }
            if (!create || ic != r.curclass || place_ic != 0) continue;
            Int empty = 0, remembered = 0, rem_num = 0;
            const bool met_empty = class_index_place(ic, nom, empty, remembered, rem_num);
            if (!met_empty || (remembered == 0 && c.nobjused >= c.nobjmax)) {
                jjarep(ic, 2 * c.nobjmax);
                goto restart;
            }
            place_ic = ic;
            place_slot = remembered != 0 ? remembered : empty;
            place_num = rem_num;
            continue;
        }
        if (request != 0) class_index_drop(ic);
        const Int n = c.nhash;
        if (n != prevn) {
            h = jxhcod(nom.view(), n);
            prevn = n;
        }
        Int slot = h, step = 0;
        bool empty = false;
        for (Int probes = 0; probes < n; ++probes) {
            const Int v = c.HCOD(slot);
            if (v == 0) {
                if (create && ic == r.curclass && place_ic == 0) {
                    if (c.nobjused >= c.nobjmax) {
                        jjarep(ic, 2 * c.nobjmax);
                        goto restart;
                    }
                    place_ic = ic;
                    place_slot = slot;
                    place_num = 0;
                }
                empty = true;
                break;
            }
            const Int j = v < 0 ? -v : v;
            if (std::memcmp(c.RNOMp(j), nom.data(), 32) == 0) {
                if (create) utmess("F", "JEVEUX_10", {.valk = {nom.view(), c.basename.view()}});
                if (request < 0) {
                    c.HCOD(slot) = -j;
                    set_free_name(c.RNOMp(j));
                }
                found_in_class(ic, j, result);
                goto registers;
            }
            if (v < 0 && create && ic == r.curclass && place_ic == 0) {
                place_ic = ic;
                place_slot = slot;
                place_num = j;
            }
            if (step == 0) step = jxhcod(nom.view(), n - 2);
            slot = ((slot + step) % n) + 1;
        }
        if (!empty && create && ic == r.curclass) {
            jjarep(ic, 2 * c.nobjmax);
            goto restart;
        }
    }
    if (place_ic != 0) {
        JvClass& c = cl(place_ic);
        r.curclass = place_ic;
        Int num = place_num;
        if (num == 0) {
            c.nobjused += 1;
            num = c.nobjused;
            c.CARA(2) = c.nobjused;
        }
        c.HCOD(place_slot) = num;
        std::memcpy(c.RNOMp(num), nom.data(), 32);
        class_index_added(place_ic, nom.data(), num, place_slot);
        if (request == 1) {
            r.osclass = place_ic;
            r.osid = num;
        } else {
            r.coclass = place_ic;
            r.coid = num;
        }
        result = request;
    }
registers:
    if (result == 1) {
        r.osname = nom;
        if (r.osclass != curclass0) {
            std::memset(r.coname.data(), '$', 24);
            r.ocname = dollars32();
        }
    } else if (result == 2) {
        r.coname = nom.sub(1, 24);
        r.ocname = dollars32();
        if (r.coclass != curclass0) r.osname = dollars32();
    }
}

namespace {

// Allocates a class segment for a system table of count elements of ltyp
// bytes (texts blank-filled, integers zeroed); returns its values.
std::byte* new_sysobj(Int ic, Int ltyp, Int count, bool text, Int& pos, Int& handle) {
    Int index = 0;
    const Int bytes = ((ltyp * count + lint - 1) / lint) * lint;
    jjalls(bytes, ic, 'V', text ? 'K' : 'I', ltyp, "INIT", rk_none, index, pos, handle);
    return spos_ptr(pos);
}

}  // namespace

void jjarep(Int ic, Int newcap) {
    JvStore& s = jvs();
    JvClass& c = cl(ic);
    const Int ipgc0 = s.mk.ipgc;
    s.mk.ipgc = -2;
    Int freed = 0;
    jjldyn(0, -1, freed);
    const Int dyn0 = s.mem.dynmode;
    if (dyn0 == 1) s.mem.dynmode = 2;

    Int full = 0;
    const Int nhnew = jjprem(newcap, &full);
    if (full == 1)
        utmess("A", ic == 1 ? "JEVEUX_64" : "JEVEUX_65", {.valk = {c.basename.view()}, .si = newcap});

    // New hash and name tables.
    Int hpos = 0, hhandle = 0, rpos = 0, rhandle = 0;
    Int* nhcod = reinterpret_cast<Int*>(new_sysobj(ic, lint, nhnew, false, hpos, hhandle));
    char* nrnom = reinterpret_cast<char*>(new_sysobj(ic, 32, newcap, true, rpos, rhandle));
    for (Int j = 1; j <= newcap; ++j) set_free_name(nrnom + (j - 1) * 32);
    for (Int j = 1; j <= c.nobjmax; ++j) {
        const char* nm = c.RNOMp(j);
        if (j > newcap) utmess("F", "JEVEUX_58");
        std::memcpy(nrnom + (j - 1) * 32, nm, 32);
        if (nm[0] == '?') continue;
        const std::string_view nv(nm, 32);
        Int slot = jxhcod(nv, nhnew), step = 0;
        bool placed = false;
        for (Int probes = 0; probes < nhnew; ++probes) {
            const Int v = nhcod[slot - 1];
            if (v == 0) {
                nhcod[slot - 1] = j;
                placed = true;
                break;
            }
            const Int jj = v < 0 ? -v : v;
            if (std::memcmp(nrnom + (jj - 1) * 32, nm, 32) == 0) utmess("F", "JEVEUX_59", {.valk = {nv}});
            if (step == 0) step = jxhcod(nv, nhnew - 2);
            slot = ((slot + step) % nhnew) + 1;
        }
        if (!placed) utmess("F", "JEVEUX_58");
    }
    c.nhash = nhnew;
    c.nobjmax = newcap;
    c.CARA(1) = newcap;
    c.CARA(3) = nhnew;

    // Disk places of the system objects are released.
    static constexpr int order[15] = {2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 16, 7, 13, 20, 17};
    for (int k : order) {
        if (c.IADD1(k) != 0) jxlibd(0, k, ic, c.iadd_pair(k), c.LTYP(k) * c.LONO(k));
        c.IADD1(k) = 0;
        c.IADD2(k) = 0;
    }

    // New per-object tables; entries 1..nobjused copied.
    struct Tab { int k; Int ltyp; Int per; bool text; };
    static constexpr Tab tabs[] = {{so_marq, 8, 2, false}, {so_iadd, 8, 2, false}, {so_iadm, 8, 2, false},
                                   {so_genr, 1, 1, true},  {so_type, 1, 1, true},  {so_docu, 4, 1, true},
                                   {so_orig, 8, 1, true},  {so_ltyp, 8, 1, false}, {so_long, 8, 1, false},
                                   {so_lono, 8, 1, false}, {so_date, 8, 1, false}, {so_luti, 8, 1, false},
                                   {so_indi, 8, 1, false}};
    Int newpos[21] = {0}, newhandle[21] = {0};
    newpos[so_hcod] = hpos;
    newhandle[so_hcod] = hhandle;
    newpos[so_rnom] = rpos;
    newhandle[so_rnom] = rhandle;
    for (const Tab& t : tabs) {
        std::byte* nv = new_sysobj(ic, t.ltyp, t.per * newcap, t.text, newpos[t.k], newhandle[t.k]);
        const std::byte* ov = seg_values(c.IADM1(t.k));
        std::memcpy(nv, ov, static_cast<std::size_t>(t.ltyp * t.per * c.nobjused));
    }
    Int oldpos[21], oldhandle[21];
    for (int k = 1; k <= 20; ++k) {
        oldpos[k] = c.IADM1(k);
        oldhandle[k] = c.IADM2(k);
    }
    // Install: the new $$IADM records the new positions of the replaced tables.
    Int* niadm = reinterpret_cast<Int*>(spos_ptr(newpos[so_iadm]));
    for (int k = 1; k <= 20; ++k)
        if (newpos[k] != 0) {
            niadm[2 * k - 2] = newpos[k];
            niadm[2 * k - 1] = newhandle[k];
        }
    for (int k = 1; k <= 20; ++k)
        if (newpos[k] != 0) jjlidy(oldhandle[k], oldpos[k]);
    c.iadmpos = newpos[so_iadm];
    set_origins(ic);
    // Each new table is in use for the whole run, modified.
    s.mk.ipgc = -1;
    for (int k = 1; k <= 20; ++k)
        if (newpos[k] != 0) {
            c.MARQ1(k) = 0;
            c.MARQ2(k) = 0;
            jjecrs(newpos[k], ic, k, 0, 'E', c.marq_pair(k));
        }
    s.mk.ipgc = -2;
    // Lengths of the system objects.
    c.LONG(so_hcod) = nhnew;
    c.LONO(so_hcod) = nhnew;
    for (int k : {so_iadd, so_marq, so_iadm}) {
        c.LONG(k) = 2 * newcap;
        c.LONO(k) = 2 * newcap;
    }
    for (int k : {so_genr, so_type, so_docu, so_orig, so_rnom, so_ltyp, so_long, so_lono, so_date, so_luti, so_indi}) {
        c.LONG(k) = newcap;
        c.LONO(k) = ((newcap * c.LTYP(k) + lint - 1) / lint) * lint / c.LTYP(k);
    }
    for (Int j = 1; j <= newcap; ++j) c.INDI(j) = j;
    for (int k : order) {
        jxecro(ic, c.IADM1(k), c.iadd_pair(k), c.LTYP(k) * c.LONO(k), 0, k);
    }
    c.CARA(7) = c.IADD1(so_iadd);
    c.CARA(8) = c.IADD2(so_iadd);
    s.mem.dynmode = dyn0;
    s.mk.ipgc = ipgc0;
}

Int store_new_name(std::string_view repname, const char* key, Int* header, char* names, Int capacity, Int& nused,
                   Int& slot, Int remembered, Int rem_num) {
    const Int namelen = header[2];
    Int* slots = header + 6;
    if (remembered != 0) {
        slots[remembered - 1] = rem_num;
        std::memcpy(names + (rem_num - 1) * namelen, key, static_cast<std::size_t>(namelen));
        slot = remembered;
        return rem_num;
    }
    if (nused >= capacity) utmess("F", "JEVEUX1_33", {.valk = {repname}});
    nused += 1;
    header[4] = nused;
    std::memcpy(names + (nused - 1) * namelen, key, static_cast<std::size_t>(namelen));
    slots[slot - 1] = nused;
    return nused;
}

Int jjcodn(Int request, std::string_view repname, std::string_view name, Int* header, char* names,
           Int& capacity, Int& nused) {
    const Int hsize = header[0];
    const Int namelen = header[2];
    char key[32];
    std::memset(key, ' ', 32);
    std::memcpy(key, name.data(), std::min<std::size_t>(name.size(), static_cast<std::size_t>(namelen)));
    const std::string_view kv(key, 32);
    const std::string_view kshort(key, static_cast<std::size_t>(namelen));
    Int number = 0;
    if (jjcodn_indexed(request, repname, key, kv, header, names, capacity, nused, number)) return number;
    Int* slots = header + 6;
    Int slot = jxhcod(kv, hsize), step = 0, remembered = 0, rem_num = 0;
    for (Int probes = 0; probes < hsize; ++probes) {
        const Int v = slots[slot - 1];
        if (v == 0) {
            if (request == 3) return store_new_name(repname, key, header, names, capacity, nused, slot, remembered, rem_num);
            if (request == 0) return 0;
            utmess("F", "JEVEUX1_34", {.valk = {kshort, repname}});
        }
        const Int j = v < 0 ? -v : v;
        const char* stored = names + (j - 1) * namelen;
        if (std::memcmp(stored, key, static_cast<std::size_t>(namelen)) == 0) {
            if (request == 3) utmess("F", "JEVEUX1_35", {.valk = {kshort, repname}});
            if (request == -3) {
                slots[slot - 1] = -j;
                names[(j - 1) * namelen] = '?';
                return -j;
            }
            return j;
        }
        if (v < 0 && request == 3 && remembered == 0) {
            remembered = slot;
            rem_num = j;
        }
        if (step == 0) step = jxhcod(kv, hsize - 2);
        slot = ((slot + step) % hsize) + 1;
    }
    if (request == 3) utmess("F", "JEVEUX1_36", {.valk = {kshort, repname}});
    return 0;
}

namespace {

// Named location in the repertory object j of class ic (in memory).
void locate_in_repertory(Int ic, Int j, Int request) {
    Registers& r = jvs().reg;
    JvClass& c = cl(ic);
    // The last name located answers again only when it was found in this
    // same repertory: two repertories may hold the same name at other numbers.
    if (r.ocname.view() == std::string_view(FixedText<32>(r.reqname.view())) && request != -3 &&
        r.ocrepclass == ic && r.ocrepid == j)
        return;
    Int* header = reinterpret_cast<Int*>(seg_values(c.IADM1(j)));
    Int capacity = c.LONG(j);
    Int nused = c.LUTI(j);
    if (nused == 0) {
        const Int p = jjprem(capacity);
        header[0] = p;
        header[1] = (p + 6) * lint;
        header[2] = c.LTYP(j);
        header[3] = capacity;
        header[4] = 0;
        header[5] = 6;
        std::memset(header + 6, 0, static_cast<std::size_t>(p * lint));
        std::memset(reinterpret_cast<char*>(header) + header[1], '?',
                    static_cast<std::size_t>(capacity * header[2]));
    }
    char* names = reinterpret_cast<char*>(header) + header[1];
    const Int before = nused;
    const Int num = jjcodn(request, c.RNOM(j), r.reqname.view(), header, names, capacity, nused);
    if (num > 0) {
        r.ocnum = num;
        r.ocname = r.reqname.view();
        r.ocrepclass = ic;
        r.ocrepid = j;
    } else {
        r.ocnum = 0;
        fblank(r.ocname);
        r.ocrepclass = r.ocrepid = 0;
    }
    if (nused != before) c.LUTI(j) = nused;
}

}  // namespace

void jjcroc(std::string_view suffix, Int request) {
    JvStore& s = jvs();
    Registers& r = s.reg;
    const FixedText<8> suf(suffix);
    if (suf == std::string_view("$$XNUM")) {
        const Int ic = r.coclass;
        JvClass& c = cl(ic);
        const Int descpos = c.IADM1(r.coid);
        const Int ixnum = desc_word(descpos, 11);
        Int cap = 0, used = 0;
        Int* num = nullptr;
        if (ixnum != 0) {
            num = obj_ints(ic, ixnum);
            cap = num[0];
            used = num[1];
        } else {
            const Int ixnom = desc_word(descpos, 6);
            cap = c.LONG(ixnom);
            used = c.LUTI(ixnom);
            if (request == 3) utmess("F", "JEVEUX1_44");
        }
        if (r.reqnum < 1 || r.reqnum > cap) utmess("F", "JEVEUX_38", {.si = r.reqnum});
        if (request == 3) {
            if (r.reqnum <= used) utmess("F", "JEVEUX1_45", {.si = r.reqnum});
            if (used >= cap) utmess("F", "JEVEUX1_46");
            num[1] += 1;
        }
        r.ocnum = r.reqnum;
    } else if (suf == std::string_view("$$XNOM")) {
        const Int ic = r.coclass;
        const Int descpos = cl(ic).IADM1(r.coid);
        const Int ixnom = desc_word(descpos, 6);
        if (ixnom == 0) utmess("F", "JEVEUX1_47");
        locate_in_repertory(ic, ixnom, request);
    } else {
        locate_in_repertory(r.osclass, r.osid, request);
        std::memset(r.coname.data(), '$', 24);
    }
}

void jjvern(std::string_view name32, Int request, Int& result) {
    JvStore& s = jvs();
    Registers& r = s.reg;
    r.curname = name32;
    const std::string_view suffix = r.curname.sub(25, 32);
    if (lxlgut_len(suffix) != 0 && suffix != "$$XNOM  " && suffix != "$$XNUM  " && suffix != "$$XATR  ")
        utmess("F", "JEVEUX1_56", {.valk = {suffix}});
    const std::string_view n24 = r.curname.sub(1, 24);
    if (n24 == r.osname.sub(1, 24) && lxlgut_len(r.osname.sub(25, 32)) == 0) {
        result = 1;
    } else if (n24 == r.coname.view()) {
        result = 2;
    } else {
        const FixedText<32> nom(n24);
        jjcren(nom, request, result);
        if (result == 0) return;
        if (request != 0) {
            for (char ch : n24)
                if (ch == '$') utmess("F", "JEVEUX1_57", {.valk = {n24}});
            for (char ch : nom.view())
                if (s.chartab[static_cast<unsigned char>(ch)] < 0)
                    utmess("F", "JEVEUX1_58", {.valk = {std::string_view(&ch, 1)}});
        }
    }
    if (lxlgut_len(suffix) != 0 && result == 1 && cl(r.osclass).GENR(r.osid) != 'N')
        utmess("F", "JEVEUX1_68", {.valk = {n24}});
}

Int find_existing(const FixedText<32>& nom) {
    Int result = 0;
    jjvern(nom, 0, result);
    if (result == 0) utmess("F", "JEVEUX_26", {.valk = {nom.sub(1, 24)}});
    return result;
}

}  // namespace jv

using namespace jv;

FixedText<32> jexnom(std::string_view collection, std::string_view member) {
    Registers& r = jvs().reg;
    r.reqname = member;
    r.reqnum = 0;
    FixedText<32> out(FixedText<24>(collection).view());
    std::memcpy(out.data() + 24, "$$XNOM  ", 8);
    return out;
}

FixedText<32> jexnum(std::string_view collection, Int number) {
    Registers& r = jvs().reg;
    r.reqnum = number;
    fblank(r.reqname);
    FixedText<32> out(FixedText<24>(collection).view());
    std::memcpy(out.data() + 24, "$$XNUM  ", 8);
    return out;
}

FixedText<32> jexatr(std::string_view collection, std::string_view attribute) {
    JvStore& s = jvs();
    Registers& r = s.reg;
    const std::string_view at = trim_right(attribute);
    if (at != "LONCUM" && at != "LONMAX" && at != "LONUTI") utmess("F", "JEVEUX1_28", {.valk = {attribute}});
    const FixedText<32> nom(FixedText<24>(collection).view());
    Int result = 0;
    jjvern(nom, 0, result);
    if (result != 2) utmess("F", "JEVEUX1_29", {.valk = {nom.sub(1, 24)}});
    Int descpos = 0;
    jjallc(r.coclass, r.coid, 'L', descpos);
    Int id = 0;
    if (at == "LONCUM") {
        if (desc_word(descpos, 3) != 0) utmess("F", "JEVEUX1_30", {.valk = {nom.sub(1, 24)}});
        id = desc_word(descpos, 9);
    } else if (at == "LONMAX") {
        id = desc_word(descpos, 8);
    } else {
        id = desc_word(descpos, 10);
    }
    if (id == 0) utmess("F", "JEVEUX1_63", {.valk = {at}});
    r.atrid = id;
    FixedText<32> out(nom.sub(1, 24));
    std::memcpy(out.data() + 24, "$$XATR  ", 8);
    return out;
}

namespace {

// Loads the repertory object (current simple object) for reading if needed.
bool load_repertory_for_read() {
    Registers& r = jvs().reg;
    JvClass& c = cl(r.osclass);
    if (c.IADM1(r.osid) != 0) return false;
    Int index = 0;
    jxveuo('L', refkind_of(c.TYPE(r.osid), c.LTYP(r.osid)), 1, index);
    return true;
}

}  // namespace

void jenonu(std::string_view name32, Int& number) {
    JvStore& s = jvs();
    Registers& r = s.reg;
    if (name32.size() != 32) utmess("F", "JEVEUX_24", {.valk = {name32}});
    const FixedText<32> nom(name32);
    number = 0;
    const Int ipgc0 = s.mk.ipgc;
    s.mk.ipgc = -2;
    Int result = 0;
    jjvern(nom, 0, result);
    if (result == 0) utmess("F", "JEVEUX_23", {.valk = {nom.view()}});
    if (result == 1) {
        const bool loaded = load_repertory_for_read();
        jjcroc("        ", 0);
        if (loaded) jjlide("JENONU", nom, 1);
    } else {
        Int descpos = 0;
        jjallc(r.coclass, r.coid, 'L', descpos);
        jjcroc(nom.sub(25, 32), 0);
        jjlide("JENONU", FixedText<32>(nom.sub(1, 24)), 2);
    }
    number = r.ocnum;
    s.mk.ipgc = ipgc0;
}

void jenuno(std::string_view name32, TextOut name) {
    JvStore& s = jvs();
    Registers& r = s.reg;
    const FixedText<32> nom(name32);
    const Int ipgc0 = s.mk.ipgc;
    s.mk.ipgc = -2;
    Int result = 0;
    jjvern(nom, 0, result);
    if (result == 0) utmess("F", "JEVEUX_25", {.valk = {nom.sub(1, 24)}});
    Int ic = 0, j = 0;
    bool release_obj = false;
    if (result == 1) {
        ic = r.osclass;
        j = r.osid;
        if (cl(ic).GENR(j) != 'N') utmess("F", "JEVEUX1_12", {.valk = {nom.sub(1, 24)}});
        if (r.reqnum < 1 || r.reqnum > cl(ic).LUTI(j))
            utmess("F", "JEVEUX1_13", {.valk = {nom.sub(1, 24)}, .vali = {cl(ic).LUTI(j), r.reqnum}});
        release_obj = load_repertory_for_read();
    } else {
        ic = r.coclass;
        Int descpos = 0;
        jjallc(ic, r.coid, 'L', descpos);
        j = desc_word(descpos, 6);
        if (j == 0) utmess("F", "JEVEUX1_14", {.valk = {nom.sub(1, 24)}});
        if (r.reqnum < 1 || r.reqnum > cl(ic).LUTI(j))
            utmess("F", "JEVEUX1_13", {.valk = {nom.sub(1, 24)}, .vali = {cl(ic).LUTI(j), r.reqnum}});
    }
    const Int* header = reinterpret_cast<const Int*>(seg_values(cl(ic).IADM1(j)));
    const Int namelen = header[2];
    const char* p = reinterpret_cast<const char*>(header) + header[1] + (r.reqnum - 1) * namelen;
    fblank(name);
    std::memcpy(name.data(), p, std::min<std::size_t>(name.size(), static_cast<std::size_t>(namelen)));
    if (result == 1) {
        if (release_obj) jjlide("JENUNO", nom, 1);
    } else {
        jjlide("JENUNO", FixedText<32>(nom.sub(1, 24)), 2);
    }
    s.mk.ipgc = ipgc0;
}

void jeexin(std::string_view name, Int& iret) {
    Registers& r = jvs().reg;
    const FixedText<32> nom(name);
    Int result = 0;
    jjvern(nom, 0, result);
    iret = 0;
    const std::string_view suffix = nom.sub(25, 32);
    const bool hassuf = lxlgut_len(suffix) != 0;
    if (result == 1) {
        if (!hassuf) {
            iret = r.osid;
        } else {
            load_repertory_for_read();
            jjcroc("        ", 0);
            iret = r.ocnum;
        }
    } else if (result == 2) {
        if (!hassuf) {
            iret = r.coid;
        } else {
            const Int ic = r.coclass;
            Int descpos = 0;
            jjallc(ic, r.coid, 'L', descpos);
            jjcroc(suffix, 0);
            iret = r.ocnum;
            if (iret > 0) {
                const Int ixlong = desc_word(descpos, 8);
                if (ixlong != 0) {
                    if (obj_ints(ic, ixlong)[iret - 1] < 1) iret = 0;
                } else {
                    const Int ixnum = desc_word(descpos, 11);
                    const Int used = ixnum != 0 ? obj_ints(ic, ixnum)[1] : cl(ic).LUTI(desc_word(descpos, 6));
                    if (iret > used) iret = 0;
                }
            }
        }
    }
}

void jelstc(std::string_view base, std::string_view part, Int pos, Int maxcount, TextTable list, Int& count) {
    const Int l = static_cast<Int>(part.size());
    if (pos < 0 || l == 0 || l + pos > 25) utmess("F", "JEVEUX1_11", {.valk = {FixedText<32>(part).view()}});
    count = 0;
    for (Int ic : classes_of(base)) {
        JvClass& c = cl(ic);
        for (Int i = 1; i <= c.nobjmax; ++i) {
            const std::string_view nm = c.RNOM(i);
            if (nm[0] == '?' || lxlgut_len(nm.substr(24, 8)) != 0) continue;
            if (pos > 0 && nm.substr(pos - 1, l) != part) continue;
            ++count;
            if (count <= maxcount) fassign(list(count), nm.substr(0, std::min<std::size_t>(24, list.width)));
        }
    }
    if (count > maxcount) count = -count;
}

void jelst3(std::string_view base, TextTable list, Int maxcount, Int& count) {
    jemarq();
    jelstc(base, " ", 0, maxcount, list, count);
    if (count < 0) count = -count;
    jedema();
}
