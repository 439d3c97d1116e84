// Base files of the store: placement of objects in fixed-length records
// (small objects packed in shared records through one write buffer per class,
// large objects over consecutive records of their own), record I/O with its
// counters, release of disk space, growth of the record tables, the first
// record of an existing base, and the opening and closing of a class's files.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "jeveux/jeveux_private.h"
#include "jeveux/store_bases.h"
#include "record_files.h"
#include "supervis/utmess.h"

namespace jv {

namespace {

// Bytes of one record of class ic.
Int record_bytes(Int ic) { return cl(ic).reclen * 1024 * lint; }

// Name of file n of class ic, as the record layer receives it (512 characters).
FixedText<512> class_file(Int ic, Int n) { return FixedText<512>(class_file_name(ic, n)); }

// Fatal report of a failed write on file fname: lack of space says so.
void write_failure(const FixedText<512>& fname, Int r, Int ierr, int err) {
    if (err == ENOSPC || err == EDQUOT) utmess("F", "JEVEUX1_94", {.sk = fname.trimmed()});
    utmess("F", "JEVEUX_40", {.valk = {fname.trimmed()}, .vali = {r, ierr}});
}

// Transfers one record r of class ic (lgbl bytes) to or from buf.
void transfer_record(Int ic, Int r, char* buf, bool write) {
    JvClass& c = cl(ic);
    const Int lgbl = record_bytes(ic);
    const Int rf = (r - 1) % c.recperfile + 1;
    const FixedText<512> fname = class_file(ic, (r - 1) / c.recperfile + 1);
    Int ierr = 0;
    errno = 0;
    if (write) writdr(fname.view(), buf, lgbl, rf, ierr);
    else readdr(fname.view(), buf, lgbl, rf, ierr);
    if (ierr != 0 && write) write_failure(fname, r, ierr, errno);
    if (ierr != 0) utmess("F", "JEVEUX_41", {.valk = {fname.trimmed()}, .vali = {r, ierr}});
    (write ? c.nrecwritten : c.nrecread) += 1;
}

// Writes one record r of class ic from src and marks its usage.
void write_record(Int ic, Int r, const char* src, Int colnum, Int objnum) {
    transfer_record(ic, r, const_cast<char*>(src), true);
    JvClass& c = cl(ic);
    c.USADI(3 * r - 2) = colnum;
    c.USADI(3 * r - 1) = objnum;
}

// Reads one record r of class ic into dst.
void read_record(Int ic, Int r, char* dst) { transfer_record(ic, r, dst, false); }

// Records written from a block of memory (see jxecrb).
void write_records(Int ic, Int firstrec, const char* src, Int nbytes, Int colnum, Int objnum) {
    JvClass& c = cl(ic);
    const Int lgbl = record_bytes(ic);
    const Int n = nbytes / lgbl;
    const Int rem = nbytes % lgbl;
    for (Int k = 1; k <= n; ++k) write_record(ic, firstrec + k - 1, src + (k - 1) * lgbl, colnum, objnum);
    c.ACCE(firstrec) += 1;
    if (rem != 0) {
        const Int r = firstrec + n;
        if (nbytes >= lgbl) {
            // The last record holds the last lgbl bytes of the values.
            write_record(ic, r, src + nbytes - lgbl, colnum, objnum);
        } else {
            // Only nbytes belong to the object: the record is completed with
            // zeros rather than with whatever lies after the values.
            std::vector<char> last(static_cast<std::size_t>(lgbl), '\0');
            std::memcpy(last.data(), src, static_cast<std::size_t>(nbytes));
            write_record(ic, r, last.data(), colnum, objnum);
        }
    }
}

void read_records(Int ic, Int firstrec, char* dst, Int nbytes) {
    JvClass& c = cl(ic);
    const Int lgbl = record_bytes(ic);
    const Int n = nbytes / lgbl;
    const Int rem = nbytes % lgbl;
    for (Int k = 1; k <= n; ++k) read_record(ic, firstrec + k - 1, dst + (k - 1) * lgbl);
    c.ACCE(firstrec) += 1;
    if (rem != 0) {
        const Int r = firstrec + n;
        if (nbytes >= lgbl) {
            read_record(ic, r, dst + nbytes - lgbl);
        } else {
            // Reading a whole record into a shorter place would overwrite what
            // follows the values (the segment's trailer): go through a copy.
            std::vector<char> last(static_cast<std::size_t>(lgbl));
            read_record(ic, r, last.data());
            std::memcpy(dst, last.data(), static_cast<std::size_t>(nbytes));
        }
    }
}

char* rdbuf_ptr(Int ic) { return reinterpret_cast<char*>(cl(ic).tlec); }
char* wrbuf_ptr(Int ic) { return reinterpret_cast<char*>(cl(ic).tecr); }

// Writes the read buffer back to its record when it was changed.
void flush_read_buffer(Int ic) {
    JvClass& c = cl(ic);
    if (c.rddirty && c.rdrec > 0) write_records(ic, c.rdrec, rdbuf_ptr(ic), record_bytes(ic), 0, 0);
    c.rddirty = false;
}

// Brings shared record r into the read buffer (writing back a changed one).
void load_read_buffer(Int ic, Int r) {
    JvClass& c = cl(ic);
    if (c.rdrec == r) return;
    flush_read_buffer(ic);
    read_records(ic, r, rdbuf_ptr(ic), record_bytes(ic));
    c.rdrec = r;
    c.rddirty = false;
}

// Takes records up to last in use and opens the files they need. File
// numbers have two digits: a class whose records would need a 100th file is
// full.
void open_needed_files(Int ic, Int last) {
    constexpr Int kMaxFiles = 99;
    JvClass& c = cl(ic);
    if ((last - 1) / c.recperfile >= kMaxFiles)
        utmess("F", "JEVEUX_42", {.valk = {c.basename.view()}, .si = kMaxFiles * c.recperfile});
    c.nblused = std::max(c.nblused, last);
    while (c.nfiles <= (c.nblused - 1) / c.recperfile) {
        jxouvr(ic, c.nfiles + 1, 2);
        c.nfiles += 1;
    }
}

bool record_free(JvClass& c, Int r) { return c.USADI(3 * r - 2) + c.USADI(3 * r - 1) < 0; }

// Takes a new shared record for the write buffer.
void take_shared_record(Int ic) {
    JvClass& c = cl(ic);
    Int r = 0;
    for (Int k = 1; k <= c.nblmax; ++k) {
        if (record_free(c, k)) {
            r = k;
            break;
        }
    }
    if (r == 0) utmess("F", "JEVEUX_42", {.valk = {c.basename.view()}, .si = c.nblmax});
    open_needed_files(ic, r);
    c.USADI(3 * r - 2) = 0;
    c.USADI(3 * r - 1) = 0;
    c.USADI(3 * r) = 0;
    c.wrrec = r;
    c.wrfill = 0;
}

// First record of a run of n free records starting at 1 to nblmax - n; 0
// when there is none.
Int free_run(JvClass& c, Int n) {
    for (Int s = 1; s <= c.nblmax - n; ++s) {
        Int k = 0;
        while (k < n && record_free(c, s + k)) ++k;
        if (k == n) return s;
        s += k;  // the run starting at s + k is busy: resume after it
    }
    return 0;
}

// Puts the three header words (a, b, n) at byte offset off of a buffer.
void put_header(char* buf, Int off, Int a, Int b, Int n) {
    const Int h[3] = {a, b, n};
    std::memcpy(buf + off, h, sizeof h);
}

// Doubles the record tables of the global and volatile classes when the
// class has more than half of its records in use.
void maybe_grow(Int ic) {
    JvStore& s = jvs();
    JvClass& c = cl(ic);
    if (c.nblmax <= 0 || c.nblused * 100 / c.nblmax <= 50) return;
    if (s.idagod[0] != 0 || s.idagod[1] != 0) return;
    for (const char letter : {'G', 'V'}) {
        const Int slot = class_slot(letter);
        if (slot != 0) jjagod(slot, 2 * cl(slot).nblmax);
    }
}

Int round_words(Int nbytes) { return (nbytes + lint - 1) / lint * lint; }

}  // namespace

Int seg_bytepos(Int segpos) { return segpos * lint + seg_shift(segpos) + 1; }

void jxecrb(Int ic, Int firstrec, Int bytepos, Int nbytes, Int colnum, Int objnum) {
    write_records(ic, firstrec, kzone(bytepos), nbytes, colnum, objnum);
}

void jxlirb(Int ic, Int firstrec, Int bytepos, Int nbytes) { read_records(ic, firstrec, kzone(bytepos), nbytes); }

void jxecro(Int ic, Int segpos, Int* daddr, Int nbytes, Int colnum, Int objnum) {
    JvClass& c = cl(ic);
    const char* values = reinterpret_cast<const char*>(seg_values(segpos));
    const Int lso = round_words(nbytes);
    const Int lgbl = record_bytes(ic);
    const bool large = lso >= lgbl - 6 * lint;
    const Int r = daddr[0];
    if (r != 0) {
        if (large) {
            write_records(ic, r, values, lso, colnum, objnum);
        } else if (r == c.rdrec) {
            std::memcpy(rdbuf_ptr(ic) + daddr[1], values, static_cast<std::size_t>(lso));
            c.rddirty = true;
        } else if (r == c.wrrec) {
            std::memcpy(wrbuf_ptr(ic) + daddr[1], values, static_cast<std::size_t>(lso));
        } else {
            load_read_buffer(ic, r);
            std::memcpy(rdbuf_ptr(ic) + daddr[1], values, static_cast<std::size_t>(lso));
            c.rddirty = true;
        }
        return;
    }
    maybe_grow(ic);
    if (!large) {
        if (c.wrrec == 0 || c.wrfill + lso + 6 * lint > lgbl) {
            if (c.wrrec > 0) {
                put_header(wrbuf_ptr(ic), c.wrfill, 0, 0, (lgbl - c.wrfill) / lint - 3);
                write_records(ic, c.wrrec, wrbuf_ptr(ic), lgbl, 0, 0);
            }
            take_shared_record(ic);
        }
        char* buf = wrbuf_ptr(ic);
        put_header(buf, c.wrfill, colnum, objnum, lso / lint);
        std::memcpy(buf + c.wrfill + 3 * lint, values, static_cast<std::size_t>(lso));
        put_header(buf, c.wrfill + 3 * lint + lso, 0, 0, 0);
        daddr[0] = c.wrrec;
        daddr[1] = c.wrfill + 3 * lint;
        c.wrfill += lso + 3 * lint;
        return;
    }
    const Int n = (lso + lgbl - 1) / lgbl;
    Int start = free_run(c, n);
    // In the classes that grow (global and volatile), an object longer than
    // any free run makes the tables grow to hold it (never while a growth or
    // an unloading is under way): a base opened small still takes it.
    const bool grows = ic == class_slot('G') || ic == class_slot('V');
    if (start == 0 && grows && jvs().idagod[0] == 0 && jvs().idagod[1] == 0) {
        jjagod(ic, std::max(2 * c.nblmax, c.nblused + n + 1));
        start = free_run(c, n);
    }
    if (start == 0) utmess("F", "JEVEUX_42", {.valk = {c.basename.view()}, .si = c.nblmax});
    open_needed_files(ic, start + n - 1);
    daddr[0] = start;
    daddr[1] = 0;
    write_records(ic, start, values, lso, colnum, objnum);
}

void jxliro(Int ic, Int segpos, Int* daddr, Int nbytes) {
    JvClass& c = cl(ic);
    const Int r = daddr[0];
    if (r == 0) utmess("F", "JEVEUX1_59");
    char* values = reinterpret_cast<char*>(seg_values(segpos));
    const Int lso = round_words(nbytes);
    const Int lgbl = record_bytes(ic);
    if (lso >= lgbl - 6 * lint) {
        read_records(ic, r, values, lso);
        return;
    }
    const char* src = nullptr;
    if (r == c.rdrec) {
        src = rdbuf_ptr(ic);
    } else if (r == c.wrrec) {
        src = wrbuf_ptr(ic);
    } else {
        if (c.rddirty && c.rdrec > 0) {
            write_records(ic, c.rdrec, rdbuf_ptr(ic), lgbl, 0, 0);
            c.rddirty = false;
        }
        read_records(ic, r, rdbuf_ptr(ic), lgbl);
        c.rdrec = r;
        c.rddirty = false;
        src = rdbuf_ptr(ic);
    }
    // The entry's header must describe an object of this length inside the
    // record: anything else is a damaged base, not a value to hand out.
    Int words = -1;
    if (daddr[1] >= 3 * lint && daddr[1] + lso <= lgbl) std::memcpy(&words, src + daddr[1] - lint, sizeof words);
    if (words != lso / lint) {
        utmess("F", "JEVEUX_41", {.valk = {class_file(ic, (r - 1) / c.recperfile + 1).trimmed()}, .vali = {r, -5}});
    }
    std::memcpy(values, src + daddr[1], static_cast<std::size_t>(lso));
}

void jxlibd(Int colnum, Int objnum, Int ic, Int* daddr, Int nbytes) {
    JvClass& c = cl(ic);
    const Int r = daddr[0];
    if (r == 0) return;
    if (c.USADI(3 * r - 2) == 0 && c.USADI(3 * r - 1) == 0) {
        char* buf = nullptr;
        if (r == c.rdrec) {
            buf = rdbuf_ptr(ic);
            c.rddirty = true;
        } else if (r == c.wrrec) {
            buf = wrbuf_ptr(ic);
        } else {
            load_read_buffer(ic, r);
            buf = rdbuf_ptr(ic);
            c.rddirty = true;
        }
        Int* h = reinterpret_cast<Int*>(buf + daddr[1] - 3 * lint);
        h[0] = -h[0];
        h[1] = -h[1];
        c.USADI(3 * r) += 1;
        c.nfreedsmall += 1;
    } else {
        const Int lgbl = record_bytes(ic);
        const Int n = (nbytes + lgbl - 1) / lgbl;
        for (Int k = 0; k < std::max<Int>(n, 1); ++k) {
            c.USADI(3 * (r + k) - 2) = -colnum;
            c.USADI(3 * (r + k) - 1) = -objnum;
        }
    }
    c.nfreed += 1;
}

void jjagod(Int ic, Int nblnew) {
    JvStore& s = jvs();
    JvClass& c = cl(ic);
    ASSERT_T(nblnew > c.nblmax, "nblnew .gt. nblmax(ic)");
    const Int ipgc = s.mk.ipgc;
    s.mk.ipgc = -2;
    s.idagod[0] = 1;
    const Int nblold = c.nblmax;
    // Replaces system object k by a segment of `words` words whose first
    // `keep` words are the old ones, the rest set by fill(new values).
    auto replace = [&](Int k, Int words, Int keep, auto fill) {
        Int index = 0, pos = 0, handle = 0;
        jjalls(words * lint, ic, 'V', 'I', lint, "INIT", rk_i, index, pos, handle);
        Int* nv = reinterpret_cast<Int*>(seg_values(pos));
        fill(nv);
        const Int oldpos = c.IADM1(k), oldhandle = c.IADM2(k);
        // The old disk copy is released first: for $$USADI the release
        // changes the table being copied.
        if (c.IADD1(k) != 0) {
            jxlibd(0, k, ic, c.iadd_pair(k), keep * lint);
            c.IADD1(k) = 0;
            c.IADD2(k) = 0;
        }
        std::memcpy(nv, seg_values(oldpos), static_cast<std::size_t>(keep * lint));
        c.LONG(k) = words;
        c.LONO(k) = words;
        // The system objects stay in use (and modified) for the life of the class.
        Int* mp = c.marq_pair(k);
        jjecrs(pos, ic, k, 0, 'E', mp);
        c.IADM1(k) = pos;
        c.IADM2(k) = handle;
        jjlidy(oldhandle, oldpos);
        set_origins(ic);
    };
    replace(so_usadi, 3 * nblnew, 3 * nblold, [&](Int* v) {
        for (Int r = 0; r < nblnew; ++r) {
            v[3 * r] = -1;
            v[3 * r + 1] = -1;
            v[3 * r + 2] = 0;
        }
    });
    replace(so_acce, nblnew, nblold, [](Int*) {});
    c.nblmax = nblnew;
    s.mk.ipgc = ipgc;
    s.idagod[0] = 0;
}

void jxlir1(Int ic, Int* cara13) {
    JvClass& c = cl(ic);
    const FixedText<512> fname = class_file(ic, 1);
    if (access(std::string(fname.trimmed()).c_str(), F_OK) != 0)
        utmess("F", "JEVEUX_12", {.valk = {c.basename.view(), saved_class_file_name(ic, 1)}});
    Int mode = 1;
    if (c.endmode == K8("LIBERE") && c.startmode == K8("POURSUIT")) mode = 0;
    else if (c.startmode == K8("DEBUT")) mode = 2;
    Int ierr = 0;
    opendr(fname.view(), mode, ierr);
    if (ierr != 0) utmess("F", "JEVEUX_43", {.valk = {fname.view().substr(0, 24)}, .si = ierr});
    Int words[16] = {};
    readdr(fname.view(), words, 16 * lint, 1, ierr);
    if (ierr == 0) {
        // Record 1 starts with $$CARA: header (0, 1, 13); its parameters must
        // describe a base whose records have the length of the file's header.
        Int reclen_bytes = -1;
        std::FILE* f = std::fopen(std::string(fname.trimmed()).c_str(), "rb");
        if (f != nullptr) {
            if (std::fread(&reclen_bytes, sizeof reclen_bytes, 1, f) != 1) reclen_bytes = -1;
            std::fclose(f);
        }
        const Int* k = words + 3;
        const bool sound = words[0] == 0 && words[1] == 1 && words[2] == 13 && k[0] > nsysobj &&
                           k[1] >= nsysobj && k[1] <= k[0] && k[2] > 0 && k[3] > 0 && k[4] >= 0 && k[4] <= k[3] &&
                           k[5] > 0 && reclen_bytes == k[5] * 1024 * lint && k[12] >= 0;
        if (!sound) ierr = -5;
    }
    if (ierr != 0) utmess("F", "JEVEUX_13", {.valk = {c.basename.view()}});
    closdr(fname.view(), ierr);
    if (ierr != 0) utmess("F", "JEVEUX_14", {.valk = {c.basename.view()}});
    std::memcpy(cara13, words + 3, 13 * sizeof(Int));
}

void jxouvr(Int ic, Int n, std::optional<Int> mode) {
    JvClass& c = cl(ic);
    Int m = 1;
    if (mode) m = *mode;
    else if (c.endmode == K8("LIBERE") && c.startmode == K8("POURSUIT")) m = 0;
    else if (c.startmode == K8("DEBUT")) m = 2;
    const FixedText<512> fname = class_file(ic, n);
    Int ierr = 0;
    opendr(fname.view(), m, ierr);
    if (ierr != 0) utmess("F", "JEVEUX_43", {.valk = {fname.view().substr(0, 24)}, .si = ierr});
}

void jxferm(Int ic) {
    JvClass& c = cl(ic);
    for (Int k = 1; k <= c.nfiles; ++k) {
        Int ierr = 0;
        errno = 0;
        const FixedText<512> fname = class_file(ic, k);
        closdr(fname.view(), ierr);
        // Closing writes what the file layer still held: lack of space shows here too.
        if (ierr != 0 && (errno == ENOSPC || errno == EDQUOT)) utmess("F", "JEVEUX1_94", {.sk = fname.trimmed()});
        if (ierr != 0) utmess("F", "JEVEUX_11", {.valk = {c.basename.view()}});
    }
}

}  // namespace jv
