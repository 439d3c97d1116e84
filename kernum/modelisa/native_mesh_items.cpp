// Item services of the native mesh reader: records of at most 80 characters
// read from a logical unit, items scanned from them, section headers, and the
// checks that every section applies to its items.
#include <sys/types.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "modelisa/native_mesh_reader.h"
#include "supervis/logical_units.h"
#include "supervis/utmess.h"
#include "utilitai/lexical_scanner.h"

namespace {

// Scan state of the reading in progress: the record being scanned, the next
// column, and the line counters of the two passes.
struct ScanState {
    K80 record;
    Int column = 1;
    Int lines[2] = {0, 0};
    // Line buffer of getline, kept from one record to the next.
    char* buffer = nullptr;
    std::size_t capacity = 0;
};
ScanState scan;

// "(LIGNE" + the count right-justified in 7 characters + ")", written by
// hand: it is built for every record of the file.
void line_designation(Int count, TextOut line) {
    char buf[14] = {'(', 'L', 'I', 'G', 'N', 'E', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ')'};
    Int v = count;
    int pos = 12;
    do {
        buf[pos--] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0 && pos >= 6);
    if (v > 0)
        for (int i = 6; i <= 12; ++i) buf[i] = '*';
    fassign(line, std::string_view(buf, 14));
}

void clear(NativeItem& item) {
    item.icl = 0;
    item.iv = 0;
    item.rv = 0.0;
    fblank(item.cv);
}

}  // namespace

void native_reader_start() {
    scan.record = K80();
    scan.column = 1;
    scan.lines[0] = scan.lines[1] = 0;
}

void lirlig(Int unit, TextOut line, TextOut record, Int pass) {
    std::FILE* f = ulfile(unit);
    const ssize_t got = ::getline(&scan.buffer, &scan.capacity, f);
    if (got < 0) {
        if (scan.lines[0] > 0)
            utmess("F", "MODELISA4_93", {.si = scan.lines[0]});
        else
            utmess("F", "MODELISA4_94");
    }
    std::size_t len = static_cast<std::size_t>(got);
    if (len > 0 && scan.buffer[len - 1] == '\n') --len;
    if (len > 0 && scan.buffer[len - 1] == '\r') --len;
    // Only the first 80 characters of a record are read.
    fassign(record, std::string_view(scan.buffer, std::min<std::size_t>(len, 80)));
    Int& count = scan.lines[pass == 1 ? 0 : 1];
    ++count;
    line_designation(count, line);
}

void liritm(Int unit, NativeItem& item, TextOut line, Int pass) {
    if (item.deblig == -1) {
        lirlig(unit, line, scan.record, pass);
        scan.column = 1;
        item.deblig = 1;
    } else {
        item.deblig = 0;
    }
    for (;;) {
        // The scanner writes only the characters of the item.
        fblank(item.cv);
        lxscan(scan.record, scan.column, item.icl, item.iv, item.rv, item.cv);
        const bool comment = item.icl == LX_DELIM && item.cv[0] == '%';
        if (item.icl != LX_END && !comment) return;
        lirlig(unit, line, scan.record, pass);
        scan.column = 1;
        item.deblig = 1;
    }
}

Int tesfin(Int icl, Int iv, std::string_view cv) {
    if (icl != LX_IDENT || iv > 8) return 0;
    const std::string_view t = trim_right(cv.substr(0, 8));
    if (t == "FIN") return 1;
    if (t == "FINSF") return 2;
    return 0;
}

Int tesmcl(Int icl, Int iv, std::string_view cv, std::string_view keyword) {
    if (icl != LX_IDENT || iv < 1 || iv > 8) return 1;
    return feq(cv.substr(0, 8), keyword.substr(0, std::min<std::size_t>(8, keyword.size()))) ? 0 : 1;
}

void verdbl(Int deblig, std::string_view line, Int& ier, Int& irteti) {
    irteti = 0;
    if (deblig == 1) return;
    utmess("E", "MODELISA7_66", {.sk = line});
    ier = 1;
    irteti = 1;
}

void vermot(Int icl, Int iv, std::string_view cv, std::string_view line, Int& ier, Int& irteti) {
    irteti = 0;
    if (icl != LX_IDENT) {
        utmess("E", "MODELISA7_81", {.valk = {line, cv.substr(0, 16)}});
    } else if (iv > 24) {
        utmess("E", "MODELISA7_82", {.sk = line});
    } else if (const Int f = tesfin(icl, iv, cv); f == 1) {
        utmess("E", "MODELISA7_83", {.sk = line});
    } else if (f == 2) {
        utmess("E", "MODELISA7_84", {.sk = line});
    } else {
        return;
    }
    ier = 1;
    irteti = 1;
}

void vernmb(Int icl, std::string_view line, Int& ier, Int& irteti) {
    irteti = 0;
    if (icl == LX_INTEGER || icl == LX_REAL) return;
    utmess("E", "MODELISA7_85", {.sk = line});
    ier = 1;
    irteti = 1;
}

void lirtet(Int unit, Int pass, Int names, TextOut line, TextOut name, NativeItem& item) {
    fassign(name, "INDEFINI");
    bool seen_nom = false, seen_nbl = false;
    Int nbl = 0;
    bool skip = false;
    for (;;) {
        clear(item);
        item.deblig = 0;
        liritm(unit, item, line, pass);
        if (item.deblig == 1) {
            if (!seen_nbl) return;
            // With NBLIGE pending, the record reached is a header record too.
            nbl -= 1;
            skip = true;
            break;
        }
        if (names == 1 && item.icl == LX_IDENT && item.cv.sub(1, 3) == std::string_view("NOM")) {
            liritm(unit, item, line, pass);
            if (item.icl != LX_IDENT) utmess("F", "MODELISA4_98");
            // Both passes read the header: the alarm is given once.
            if (item.iv > 24 && pass == 1) utmess("A", "MODELISA4_97", {.sk = item.cv.trimmed()});
            fassign(name, item.cv.sub(1, 24));
            seen_nom = true;
            if (seen_nbl) {
                skip = true;
                break;
            }
        } else if (item.icl == LX_IDENT && item.iv >= 6 && item.cv.sub(1, 6) == std::string_view("NBLIGE")) {
            liritm(unit, item, line, pass);
            if (item.icl != LX_INTEGER) utmess("F", "MODELISA4_95", {.sk = std::string_view(line.data(), line.size())});
            nbl = item.iv;
            seen_nbl = true;
            if (seen_nom || names != 1) {
                skip = true;
                break;
            }
        }
    }
    if (!skip || nbl <= 0) return;
    K80 record;
    for (Int i = 1; i <= nbl - 1; ++i) lirlig(unit, line, record, pass);
    clear(item);
    item.deblig = -1;
    liritm(unit, item, line, pass);
}
