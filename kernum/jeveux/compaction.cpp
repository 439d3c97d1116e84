// Compaction and copy of a base: writing of the objects never written
// (jesvos), moving of the used records of a class down over the released
// ones (jetass), and copy of the used records of a saved base into new files
// that take the place of the old ones (jxcopy). The end of a run calls them
// when the compaction of the global base is asked for.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "jeveux/jeveux_private.h"
#include "jeveux/store_bases.h"
#include "process_services.h"
#include "record_files.h"
#include "supervis/utmess.h"

namespace jv {
namespace {

Int record_bytes(Int ic) { return cl(ic).reclen * 1024 * lint; }

// Writes the class's write buffer and changed read buffer to their records
// and forgets what they held.
void flush_buffers(Int ic) {
    JvClass& c = cl(ic);
    const Int lgbl = record_bytes(ic);
    if (c.wrrec > 0) jxecrb(ic, c.wrrec, seg_bytepos(c.IADM1(so_tecr)), lgbl, 0, 0);
    c.wrrec = 0;
    c.wrfill = 0;
    if (c.rddirty) jxecrb(ic, c.rdrec, seg_bytepos(c.IADM1(so_tlec)), lgbl, 0, 0);
    c.rdrec = 0;
    c.rddirty = false;
}

// Rewrites, in place, the object j of class ic (in memory).
void rewrite(Int ic, Int j) {
    Registers& r = jvs().reg;
    r.osclass = ic;
    r.osid = j;
    jjlide("JETASS", FixedText<32>(cl(ic).RNOM(j)), 1);
}

// Position of the collection coll of class ic's descriptor, loaded for writing.
Int load_collection(Int ic, Int coll) {
    Int descpos = 0;
    jjallc(ic, coll, 'E', descpos);
    return descpos;
}

// Releases again a collection loaded by load_collection.
void release_collection(Int ic, Int coll) {
    Registers& r = jvs().reg;
    r.coclass = ic;
    r.coid = coll;
    jjlide("JEIMPO", FixedText<32>(cl(ic).RNOM(coll).substr(0, 24)), 2);
}

// A live entry of a shared record: collection (0 for a simple object),
// object or member number, byte offset of its values in the record.
struct LiveEntry {
    Int coll, num, offset;
};

// Moves the used records of class ic down over the released ones.
void compact_class(Int ic) {
    JvClass& c = cl(ic);
    const Int words = c.reclen * 1024;
    const Int lgbl = record_bytes(ic);
    Int wpos = 0, whandle = 0;
    Int* work = alloc_work_ints(words, wpos, whandle);
    const Int wbytepos = seg_bytepos(wpos);
    auto pair = [&](Int r) { return std::pair<Int, Int>{c.USADI(3 * r - 2), c.USADI(3 * r - 1)}; };
    auto set_pair = [&](Int r, Int a, Int b) {
        c.USADI(3 * r - 2) = a;
        c.USADI(3 * r - 1) = b;
    };
    Int hole = 0;
    std::pair<Int, Int> lastmoved{-1, -1};
    for (Int k = 2; k <= c.nblused; ++k) {
        flush_buffers(ic);
        const auto [a, b] = pair(k);
        if (a < -1 || b < -1) {
            if (hole == 0) {
                hole = k;
                set_pair(k, 0, 0);
            }
            continue;
        }
        if (hole == 0) continue;
        bool moved = false;
        if (a > 0 || b > 0) {
            // A record of a large object: moved whole.
            jxlirb(ic, k, wbytepos, lgbl);
            jxecrb(ic, hole, wbytepos, lgbl, a, b);
            if (std::pair<Int, Int>{a, b} != lastmoved) {
                if (a == 0) {
                    c.IADD1(b) = hole;
                } else {
                    const Int descpos = load_collection(ic, a);
                    const Int ixiadd = desc_word(descpos, 3);
                    obj_ints(ic, ixiadd)[2 * b - 2] = hole;
                    rewrite(ic, ixiadd);
                    release_collection(ic, a);
                }
            }
            set_pair(k, -a, -b);
            c.nfreed += 1;
            lastmoved = {a, b};
            moved = true;
        } else if (a == 0 && b == 0) {
            // A shared record: the live entries keep their offsets.
            jxlirb(ic, k, wbytepos, lgbl);
            std::vector<LiveEntry> live;
            for (Int w = 0; w + 2 < words;) {
                const Int ec = work[w], en = work[w + 1], len = work[w + 2];
                if (ec == 0 && en == 0) break;
                if (ec >= 0 && en > 0) live.push_back({ec, en, (w + 3) * lint});
                w += 3 + len;
            }
            if (!live.empty()) {
                // Every collection is loaded before any address changes, so
                // that its tables are read from where they still are.
                std::vector<Int> colls;
                for (const LiveEntry& e : live)
                    if (e.coll > 0 && std::find(colls.begin(), colls.end(), e.coll) == colls.end())
                        colls.push_back(e.coll);
                std::vector<Int> descs;
                for (const Int coll : colls) descs.push_back(load_collection(ic, coll));
                std::vector<Int> rewritten;
                for (const LiveEntry& e : live) {
                    if (e.coll == 0) {
                        c.IADD1(e.num) = hole;
                        continue;
                    }
                    const Int descpos = descs[std::find(colls.begin(), colls.end(), e.coll) - colls.begin()];
                    const Int ixiadd = desc_word(descpos, 3);
                    obj_ints(ic, ixiadd)[2 * e.num - 2] = hole;
                    // The member's address table shares this record: the copy
                    // about to be written moves with it.
                    const bool here = std::any_of(live.begin(), live.end(), [&](const LiveEntry& x) {
                        return x.coll == 0 && x.num == ixiadd;
                    });
                    if (here) {
                        const Int off = c.IADD2(ixiadd);
                        std::memcpy(reinterpret_cast<char*>(work) + off + (2 * e.num - 2) * lint, &hole, sizeof hole);
                    } else if (std::find(rewritten.begin(), rewritten.end(), ixiadd) == rewritten.end()) {
                        rewritten.push_back(ixiadd);
                    }
                }
                for (const Int ixiadd : rewritten) rewrite(ic, ixiadd);
                for (const Int coll : colls) release_collection(ic, coll);
                c.USADI(3 * k) += 1;
                c.nfreedsmall += 1;
                c.nfreed += 1;
                flush_buffers(ic);
                jxecrb(ic, hole, wbytepos, lgbl, 0, 0);
                c.USADI(3 * hole) = c.USADI(3 * k);
                moved = true;
            }
        }
        if (moved) {
            hole = std::min(hole + 1, k);
            set_pair(hole, 0, 0);
        }
    }
    flush_buffers(ic);
    if (hole > 0) {
        for (Int r = hole; r <= c.nblused; ++r) {
            set_pair(r, -1, -1);
            c.USADI(3 * r) = 0;
        }
        c.nblused = hole - 1;
    }
    jjlidy(whandle, wpos);
}

// Name of file n of the files of the class named name (8 characters).
FixedText<512> base_file(std::string_view name, Int n) {
    std::string stem(trim_right(name).substr(0, 4));
    for (char& ch : stem)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    FixedText<512> f;
    get_jvbasename(stem, n, f);
    return f;
}

// Frees the tables of class ic whose files are closed and leaves its slot free.
void drop_class(Int ic) {
    JvStore& s = jvs();
    JvClass& c = cl(ic);
    marklist_forget_class(ic);
    for (Int k = 1; k <= nsysobj; ++k) {
        if (k == so_iadm || c.IADM1(k) == 0) continue;
        jjlidy(c.IADM2(k), c.IADM1(k));
    }
    jjlidy(c.IADM2(so_iadm), c.iadmpos);
    forget_working_copy(ic);
    const Int filemax = c.filemax;
    c = JvClass{};
    c.recperfile = 1;
    c.filemax = filemax;
    s.classe[ic - 1] = ' ';
}

}  // namespace

}  // namespace jv

using namespace jv;

void jesvos(std::string_view letter) {
    Registers& r = jvs().reg;
    for (const Int ic : classes_of(letter)) {
        if (jvs().classe[ic - 1] == ' ') continue;
        JvClass& c = cl(ic);
        for (Int k = 1; k <= c.nobjused; ++k) {
            if (c.RNOM(k)[0] == '?' || c.IADD1(k) != 0) continue;
            // The tables kept only in memory (marks, indirection, buffers,
            // memory addresses) are not part of the base.
            if (k >= so_marq && k <= so_iadm) continue;
            r.osclass = ic;
            r.osid = k;
            jjlide("JETASS", FixedText<32>(c.RNOM(k)), 1);
        }
    }
}

void jetass(std::string_view letter) {
    JvStore& s = jvs();
    jesvos(letter);
    const Int ipgc = s.mk.ipgc;
    s.mk.ipgc = -2;
    for (const Int ic : classes_of(letter)) {
        if (s.classe[ic - 1] == ' ') continue;
        compact_class(ic);
    }
    s.mk.ipgc = ipgc;
}

void jxcopy(std::string_view inclass, std::string_view inname, std::string_view outclass,
            std::string_view outname, Int& nfilesout) {
    nfilesout = 0;
    jeinif("POURSUITE", "DETRUIT", inname, inclass, 1, 1, 1);
    const Int ici = class_slot(inclass.empty() ? ' ' : inclass[0]);
    ASSERT_T(ici != 0, "ici .ne. 0");
    Int ierr = 0;
    rmfile(base_file(outname, -1).view(), 1, ierr);
    const JvClass& in = cl(ici);
    const Int nblused = in.nblused, recperfile = in.recperfile, reclen = in.reclen;
    jeinif("DEBUT", "SAUVE", outname, outclass, in.nobjmax, recperfile, reclen);
    const Int ico = class_slot(outclass.empty() ? ' ' : outclass[0]);
    ASSERT_T(ico != 0, "ico .ne. 0");
    const Int lgbl = reclen * 1024 * lint;
    Int wpos = 0, whandle = 0;
    Int* work = alloc_work_ints(reclen * 1024, wpos, whandle);
    const Int lastfile = nblused > 0 ? (nblused - 1) / recperfile + 1 : 1;
    for (Int n = 2; n <= lastfile; ++n) {
        jxouvr(ico, n, 2);
        cl(ico).nfiles = n;
    }
    nfilesout = 1;
    for (Int r = 1; r <= nblused; ++r) {
        const Int f = (r - 1) / recperfile + 1;
        const Int j = r - (f - 1) * recperfile;
        readdr(FixedText<512>(class_file_name(ici, f)).view(), work, lgbl, j, ierr);
        if (ierr != 0) utmess("F", "JEVEUX_47");
        writdr(FixedText<512>(class_file_name(ico, f)).view(), work, lgbl, j, ierr);
        if (ierr != 0) utmess("F", "JEVEUX_48");
        nfilesout = f;
    }
    // The copy's files (working names of the output class) and the saved
    // files of the input they take the place of.
    std::vector<std::string> copies, saved;
    for (Int f = 1; f <= nfilesout; ++f) {
        copies.push_back(class_file_name(ico, f));
        saved.push_back(saved_class_file_name(ici, f));
    }
    jxferm(ici);
    jxferm(ico);
    jjlidy(whandle, wpos);
    drop_class(ici);
    drop_class(ico);
    // The copy holds only the used records: the records that the copy's own
    // tables took beyond them are cut off.
    for (Int f = 1; f <= nfilesout; ++f) {
        const Int nrec = f < nfilesout ? recperfile : nblused - (nfilesout - 1) * recperfile;
        std::error_code ec;
        const std::string& path = copies[static_cast<std::size_t>(f - 1)];
        if (std::filesystem::file_size(path, ec) > static_cast<std::uintmax_t>(8 + nrec * lgbl))
            std::filesystem::resize_file(path, static_cast<std::uintmax_t>(8 + nrec * lgbl), ec);
    }
    // The copy replaces the saved base as a whole (the input's files beyond
    // the copy's go with it); until then the saved base stays whole.
    replace_pending_save(copies, saved);
}
