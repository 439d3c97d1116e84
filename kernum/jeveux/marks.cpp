// Mark levels: opening and closing of levels, the list of objects put in use
// under each level, the release engine shared by every operation that lets go
// of objects, release by name and of the objects kept for the whole run.
#include <cstring>
#include <vector>

#include "jeveux/jeveux_private.h"
#include "jeveux/store_bases.h"
#include "supervis/utmess.h"

namespace jv {
namespace {

Int* objlist() { return reinterpret_cast<Int*>(spos_ptr(jvs().mk.objlistpos)); }
Int* leveltab() { return reinterpret_cast<Int*>(spos_ptr(jvs().mk.levelpos)); }

// Doubles a work table of integers (object list or level table).
void grow_table(Int& pos, Int& handle, Int& cap, Int used) {
    Int npos = 0, nhandle = 0;
    Int* nv = alloc_work_ints(2 * cap, npos, nhandle);
    std::memcpy(nv, spos_ptr(pos), static_cast<std::size_t>(used * lint));
    jjlidy(handle, pos);
    pos = npos;
    handle = nhandle;
    cap *= 2;
}

// One entry of the release engine: where its pairs and attributes are.
struct ReleaseEntry {
    Int ic;
    Int* mem;     // memory pair
    Int* disk;    // disk pair
    Int number;   // object or member number
    Int coll;     // collection number (members), else 0
    Int* date;
    Int* lono;
    Int* ltyp;
    Int* mark;    // mark pair
    bool writable;
    bool trailing;
};

void unmark(const ReleaseEntry& e) {
    e.mark[0] = 0;
    if (e.mark[1] != 0) {
        objlist()[e.mark[1] - 1] = 0;
        e.mark[1] = 0;
    }
}

void release(const ReleaseEntry& e) {
    const Int pos = e.mem[0];
    seg_head(pos) = istat_x;
    jvs().mem.inuse -= double(seg_size(pos));
}

void write(const ReleaseEntry& e) {
    if (!e.writable) return;
    jxecro(e.ic, e.mem[0], e.disk, (*e.lono) * (*e.ltyp), e.coll, e.number);
}

void dated(const ReleaseEntry& e) { *e.date = jvs().datei; }

void free_seg(const ReleaseEntry& e) {
    jjlidy(e.mem[1], e.mem[0]);
    e.mem[0] = 0;
    e.mem[1] = 0;
}

ReleaseEntry object_entry(Int ic, Int id, bool writable, bool trailing) {
    JvClass& c = cl(ic);
    return ReleaseEntry{ic, c.iadm_pair(id), c.iadd_pair(id), id, 0, &c.DATE(id), &c.LONO(id), &c.LTYP(id),
                 c.marq_pair(id), writable, trailing};
}

ReleaseEntry member_entry(Int ic, Int coll, Int descpos, Int k) {
    JvClass& c = cl(ic);
    const Int ideso = desc_word(descpos, 2);
    const Int ixlono = desc_word(descpos, 9);
    Int* lono = ixlono != 0 ? obj_ints(ic, ixlono) + (k - 1) : &c.LONO(ideso);
    return ReleaseEntry{ic,
                 obj_ints(ic, desc_word(descpos, 4)) + 2 * k - 2,
                 obj_ints(ic, desc_word(descpos, 3)) + 2 * k - 2,
                 k,
                 coll,
                 &c.DATE(ideso),
                 lono,
                 &c.LTYP(ideso),
                 obj_ints(ic, desc_word(descpos, 5)) + 2 * k - 2,
                 true,
                 false};
}

// Unmarks and releases an entry in use; modified values are written and dated.
void release_written(const ReleaseEntry& e, Int t) {
    unmark(e);
    release(e);
    if (t == istat_d) {
        seg_trail(e.mem[0]) = istat_a;
        write(e);
        dated(e);
    }
}

bool released_unchanged(Int pos) { return seg_head(pos) == istat_x && seg_trail(pos) == istat_a; }

// The descriptor of collection coid or one of its attribute objects is in
// use under the mark level lc.
bool collection_marked(Int ic, Int coid, Int descpos, Int lc) {
    JvClass& c = cl(ic);
    if (seg_head(descpos) == istat_u && c.MARQ1(coid) == lc) return true;
    for (Int w = 2; w <= 11; ++w) {
        const Int j = desc_word(descpos, w);
        if (j > 0 && c.IADM1(j) != 0 && seg_head(c.IADM1(j)) == istat_u && c.MARQ1(j) == lc) return true;
    }
    return false;
}

}  // namespace

void marklist_forget_class(Int ic) {
    MarkStack& mk = jvs().mk;
    if (mk.objlistpos == 0) return;
    for (Int k = 1; k <= mk.objlistused; ++k) {
        const Int pos = objlist()[k - 1];
        if (pos != 0 && seg_class(pos) == ic) objlist()[k - 1] = 0;
    }
}

Int marklist_append(Int pos) {
    MarkStack& mk = jvs().mk;
    if (mk.objlistused == mk.objlistcap) grow_table(mk.objlistpos, mk.objlisthandle, mk.objlistcap, mk.objlistused);
    objlist()[mk.objlistused] = pos;
    mk.objlistused += 1;
    return mk.objlistused;
}

void jjlide(std::string_view action, std::string_view name32, Int kind) {
    JvStore& s = jvs();
    enum Mode { LIBE, DEBG, TASS, LIBF, LIBS } mode;
    Int lc = 0;
    const std::string_view act = action.substr(0, 6);
    if (act == "JELIBE") {
        mode = s.dbgswitch == 1 ? DEBG : LIBE;
        lc = s.mk.ipgc;
    } else if (act == "JELIBZ") {
        mode = LIBE;
        lc = -1;
    } else if (act == "JEIMPO" || act == "JEIMPA" || act == "JENUNO" || act == "JENONU") {
        mode = LIBE;
        lc = -2;
    } else if (act == "JETASS") {
        ASSERT_T(kind == 1, "itype .eq. 1");
        mode = TASS;
    } else if (act == "JELIBF") {
        mode = LIBF;
    } else if (act == "SYSTEM") {
        mode = LIBS;
    } else {
        return;
    }

    std::vector<ReleaseEntry> entries;
    entries.reserve(16);
    Registers& r = s.reg;
    if (kind == 1) {
        const Int ic = r.osclass, id = r.osid;
        const Int pos = cl(ic).IADM1(id);
        if (pos == 0 || released_unchanged(pos)) return;
        entries.push_back(object_entry(ic, id, true, false));
    } else {
        const Int ic = r.coclass, coid = r.coid;
        JvClass& c = cl(ic);
        const std::string_view suffix = name32.size() >= 32 ? name32.substr(24, 8) : std::string_view("        ");
        if (lxlgut_len(suffix) != 0) {
            const Int descpos = c.IADM1(coid);
            if (descpos == 0) return;
            jjcroc(suffix, 0);
            ASSERT_T(desc_word(descpos, 3) != 0, "ixiadd .ne. 0");
            const Int k = r.ocnum;
            if (k <= 0) return;
            ReleaseEntry e = member_entry(ic, coid, descpos, k);
            if (e.mem[0] == 0 || released_unchanged(e.mem[0])) return;
            entries.push_back(e);
        } else {
            const Int descpos = c.IADM1(coid);
            if (descpos == 0 || released_unchanged(descpos)) return;
            // A store routine's own level (JENONU, JENUNO, a reading of an
            // attribute): when neither the descriptor nor its attribute
            // objects carry it, they were in use before the call and the call
            // put nothing of the collection in use; the release has nothing
            // to do, and is not worth a pass over every member (a look-up by
            // name in a collection of a million members).
            if (mode == LIBE && lc < 0 && !collection_marked(ic, coid, descpos, lc)) return;
            const Int m = desc_word(descpos, 1);
            const Int ixiadm = desc_word(descpos, 4);
            bool members = false;
            if (desc_word(descpos, 3) != 0 && ixiadm != 0 && c.IADM1(ixiadm) != 0) {
                const Int* viadm = obj_ints(ic, ixiadm);
                for (Int k = 1; k <= m; ++k)
                    if (viadm[2 * k - 2] != 0) {
                        entries.push_back(member_entry(ic, coid, descpos, k));
                        members = true;
                    }
            }
            for (Int w = 2; w <= 11; ++w) {
                const Int j = desc_word(descpos, w);
                if (j <= 0 || c.IADM1(j) == 0) continue;
                if (c.RNOM(j).substr(24, 2) != "$$" && lc != -2) continue;
                entries.push_back(object_entry(ic, j, w != 4 && w != 5, members));
            }
            entries.push_back(object_entry(ic, coid, true, members));
        }
    }

    bool allgone = true;
    for (const ReleaseEntry& e : entries) {
        const Int pos = e.mem[0];
        if (pos == 0) continue;
        const Int h = seg_head(pos);
        const Int t = seg_trail(pos);
        if (h == istat_x && t == istat_x) continue;
        const Int m = e.mark[0];
        switch (mode) {
            case LIBE:
                if (h == istat_u && m == lc) {
                    unmark(e);
                    if (!e.trailing) {
                        release(e);
                        if (t == istat_d) dated(e);
                        allgone = false;
                    } else if (allgone && t == istat_a) {
                        release(e);
                    }
                } else if (h == istat_u) {
                    allgone = false;
                } else if (!e.trailing) {
                    allgone = false;
                }
                break;
            case DEBG:
                if (h == istat_u && m == lc) {
                    if (!e.trailing || (allgone && t == istat_a)) {
                        release_written(e, t);
                        free_seg(e);
                    } else {
                        unmark(e);
                    }
                } else if (h == istat_u) {
                    allgone = false;
                } else if (t == istat_d) {
                    if (!e.trailing || allgone) {
                        write(e);
                        dated(e);
                        free_seg(e);
                    }
                } else if (!e.trailing) {
                    allgone = false;
                }
                break;
            case TASS:
                write(e);
                dated(e);
                break;
            case LIBF:
            case LIBS:
                if (h == istat_u) {
                    release_written(e, t);
                    if (mode == LIBF) free_seg(e);
                } else if (t == istat_d) {
                    write(e);
                    if (mode == LIBF) free_seg(e);
                } else if (mode == LIBF) {
                    free_seg(e);
                }
                break;
        }
    }
}

void jjlbsg(Int ic, Int objnum, Int member, Int descpos, Int segpos, Int handle, Int& ltot) {
    JvClass& c = cl(ic);
    const Int nr = c.nrecread, nw = c.nrecwritten;
    ReleaseEntry e{};
    if (member == 0) {
        if (handle == 0 || seg_head(segpos) != istat_x) return;
        e = object_entry(ic, objnum, true, false);
    } else {
        if (desc_word(descpos, 4) == 0) return;
        e = member_entry(ic, objnum, descpos, member);
        if (handle == 0 || seg_head(segpos) != istat_x) return;
    }
    if (seg_trail(segpos) == istat_d) jxecro(ic, segpos, e.disk, (*e.lono) * (*e.ltyp), e.coll, e.number);
    DynMemory& m = jvs().mem;
    const Int size = seg_size(segpos);
    ltot += seg_nvals(segpos);
    m.curdyn -= double(size);
    m.freeddyn += double(size);
    name_index_drop(seg_values(segpos));
    std::free(reinterpret_cast<void*>(static_cast<std::intptr_t>(handle)));
    m.nfree += 1;
    e.mem[0] = 0;
    e.mem[1] = 0;
    const double rec = double(c.reclen * 1024 * lint);
    m.unloadread += double(c.nrecread - nr) * rec;
    m.unloadwritten += double(c.nrecwritten - nw) * rec;
    m.unloadmb += double((ltot * lint) / (1024 * 1024));
}

// Slots named by a class letter, or every usable slot for a blank letter.
std::vector<Int> classes_of(std::string_view letter) {
    std::vector<Int> out;
    const JvStore& s = jvs();
    const char l = letter.empty() ? ' ' : letter[0];
    if (l != ' ') {
        const Int ic = class_slot(l);
        if (ic != 0) out.push_back(ic);
        return out;
    }
    for (Int ic = 1; ic <= nslots; ++ic) {
        if (s.classe[ic - 1] == '$') break;
        out.push_back(ic);
    }
    return out;
}

}  // namespace jv

using namespace jv;

void jemarq() {
    MarkStack& mk = jvs().mk;
    // Inside a store call (level -1 or -2) the level table has no entry to
    // write: a mark there would write below it.
    ASSERT_T(mk.ipgc >= 0, "ipgc .ge. 0");
    if (mk.objlistpos == 0) {
        Int cap = 0;
        for (Int ic = 1; ic <= nslots; ++ic) cap += jvs().cls[ic].nobjmax;
        if (cap < 1) cap = 1;
        mk.objlistcap = cap;
        alloc_work_ints(cap, mk.objlistpos, mk.objlisthandle);
        mk.objlistused = 0;
        mk.levelcap = 50;
        alloc_work_ints(50, mk.levelpos, mk.levelhandle);
        mk.levelused = 1;
    } else {
        if (mk.levelused == mk.levelcap) grow_table(mk.levelpos, mk.levelhandle, mk.levelcap, mk.levelused);
        mk.levelused += 1;
    }
    leveltab()[mk.ipgc] = mk.objlistused;
    mk.ipgc += 1;
    ASSERT_T(mk.ipgc < 200, "ipgc .lt. 200");
}

void jedema() {
    JvStore& s = jvs();
    MarkStack& mk = s.mk;
    // A store routine interrupted by a fatal message (levels -1 and -2 are
    // the store's own, set for the time of one call): its call is abandoned
    // and the user levels are closed from the last one.
    if (mk.ipgc < 0) mk.ipgc = mk.levelused;
    if (mk.ipgc <= 0) utmess("F", "JEVEUX_06");
    const Int f = leveltab()[mk.ipgc - 1];
    const Int l = mk.objlistused;
    // First pass: collections (members or descriptors) go through the engine.
    for (Int k = f + 1; k <= l; ++k) {
        const Int pos = objlist()[k - 1];
        if (pos == 0) continue;
        const Int colnum = seg_colnum(pos);
        const Int ic = seg_class(pos);
        const Int obj = seg_objnum(pos);
        Int coll = 0;
        if (colnum > 0)
            coll = colnum;
        else if (obj > 0 && cl(ic).GENR(obj) == 'X')
            coll = obj;
        if (coll == 0) continue;
        s.reg.coclass = ic;
        s.reg.coid = coll;
        std::memset(s.reg.coname.data(), '$', 24);
        const FixedText<32> name(cl(ic).RNOM(coll));
        jjlide("JELIBE", name, 2);
    }
    // Second pass: simple objects, released in place.
    for (Int k = f + 1; k <= l; ++k) {
        const Int pos = objlist()[k - 1];
        if (pos == 0) continue;
        if (seg_colnum(pos) > 0) continue;
        const Int obj = seg_objnum(pos);
        if (obj <= 0) continue;
        const Int ic = seg_class(pos);
        JvClass& c = cl(ic);
        const std::string_view nm = c.RNOM(obj);
        if (nm.substr(24, 2) == "$$" && nm.substr(26, 4) != "DESO") continue;
        if (nm.substr(24, 2) == "&&") continue;
        if (c.GENR(obj) == 'X') continue;
        if (s.dbgswitch == 1) {
            s.reg.osclass = ic;
            s.reg.osid = obj;
            std::memset(s.reg.osname.data(), '$', 24);
            std::memset(s.reg.osname.data() + 24, ' ', 8);
            const FixedText<32> name(nm);
            jjlide("JELIBE", name, 1);
        } else {
            c.MARQ1(obj) = 0;
            c.MARQ2(obj) = 0;
            seg_head(pos) = istat_x;
            objlist()[k - 1] = 0;
            s.mem.inuse -= double(seg_size(pos));
        }
    }
    mk.objlistused = f;
    mk.levelused -= 1;
    leveltab()[mk.ipgc - 1] = 0;
    mk.ipgc -= 1;
}

// The levels -1 and -2 are seen only inside the store's own calls; a call
// interrupted by a fatal message leaves the user level in levelused.
void jevema(Int& level) {
    const MarkStack& mk = jvs().mk;
    level = mk.ipgc >= 0 ? mk.ipgc : mk.levelused;
}

bool jelevel_held() { return jvs().mk.ipgc < 0; }

void jelevel_abandon() {
    MarkStack& mk = jvs().mk;
    if (mk.ipgc < 0) mk.ipgc = mk.levelused;
}

void jelibe(std::string_view name) {
    if (lxlgut_len(name) == 0) utmess("F", "JEVEUX1_08", {.valk = {name}});
    const FixedText<32> n32(name);
    const Int result = find_existing(n32);
    jjlide("JELIBE", n32, result);
}

void jelibz(std::string_view clas) {
    JvStore& s = jvs();
    Registers& r = s.reg;
    const Int curclass0 = r.curclass;
    for (Int ic : classes_of(clas)) {
        JvClass& c = cl(ic);
        for (Int i = 1; i <= c.nobjmax; ++i) {
            const std::string_view nm = c.RNOM(i);
            if (nm[0] == '?' || nm.substr(24, 2) == "$$") continue;
            if (c.GENR(i) == 'X') {
                const Int descpos = c.IADM1(i);
                if (descpos == 0) continue;
                bool found = false;
                const Int m = desc_word(descpos, 1);
                const Int ixmarq = desc_word(descpos, 5);
                if (desc_word(descpos, 3) != 0 && ixmarq != 0 && c.IADM1(ixmarq) != 0) {
                    const Int* vm = obj_ints(ic, ixmarq);
                    for (Int k = 1; k <= m && !found; ++k) found = vm[2 * k - 2] == -1;
                }
                for (Int w = 11; w >= 2 && !found; --w) {
                    const Int j = desc_word(descpos, w);
                    found = j > 0 && c.MARQ1(j) == -1;
                }
                if (!found) continue;
                r.curclass = ic;
                r.coclass = ic;
                r.coid = i;
                r.coname = nm.substr(0, 24);
                std::memset(r.ocname.data(), '$', 32);
                if (ic != curclass0) std::memset(r.osname.data(), '$', 24);
                jjlide("JELIBZ", FixedText<32>(nm), 2);
            } else if (c.MARQ1(i) == -1) {
                r.curclass = ic;
                r.osclass = ic;
                r.osid = i;
                r.osname = nm;
                if (ic != curclass0) {
                    std::memset(r.coname.data(), '$', 24);
                    std::memset(r.ocname.data(), '$', 32);
                }
                jjlide("JELIBZ", FixedText<32>(nm), 1);
            }
        }
    }
}

void jedbg2(Int& previous, Int newvalue) {
    JvStore& s = jvs();
    previous = s.dbgswitch;
    if (newvalue == -1) return;
    ASSERT_T(newvalue == 0 || newvalue == 1, ".false.");
    s.dbgswitch = newvalue;
}

void jvinfo(Int level) {
    if (level >= 0) jvs().jvnivo = level;
}

void jerecu(std::string_view clas) {
    for (Int ic : classes_of(clas)) {
        JvClass& c = cl(ic);
        if (c.nfreedsmall < c.freelimit) continue;
        const Int words = c.reclen * 1024;
        const Int lgbl = words * lint;
        Int pos = 0, handle = 0;
        const Int* buf = alloc_work_ints(words, pos, handle);
        if (c.wrrec > 0) {
            jxecrb(ic, c.wrrec, seg_bytepos(c.IADM1(so_tecr)), lgbl, 0, 0);
            c.wrrec = 0;
        }
        if (c.rddirty) {
            jxecrb(ic, c.rdrec, seg_bytepos(c.IADM1(so_tlec)), lgbl, 0, 0);
            c.rddirty = false;
            c.rdrec = 0;
        }
        for (Int k = 2; k <= c.nblused; ++k) {
            if (c.USADI(3 * k - 2) != 0 || c.USADI(3 * k - 1) != 0 || c.USADI(3 * k) <= 0) continue;
            jxlirb(ic, k, seg_bytepos(pos), lgbl);
            bool keep = false;
            for (Int w = 0; w + 2 < words;) {
                const Int coll = buf[w], obj = buf[w + 1], len = buf[w + 2];
                if (coll == 0 && obj == 0) break;
                if (coll >= 0 && obj >= 0) {
                    keep = true;
                    break;
                }
                w += 3 + len;
            }
            if (!keep) {
                c.USADI(3 * k - 2) = -1;
                c.USADI(3 * k - 1) = -1;
                c.USADI(3 * k) = 0;
            }
        }
        jjlidy(handle, pos);
        c.nfreedsmall = 0;
    }
}
