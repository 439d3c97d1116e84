// lrmybo: a native-format mesh file read in two passes. The first pass checks
// the syntax and counts, so that every object is created once with its exact
// size; the second pass, after a rewind, stores nodes, cells, groups and
// title under their names; names are then turned into node and cell numbers
// through the hashed look-up of the name repertories.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "jeveux/jeveux.h"
#include "modelisa/mesh.h"
#include "modelisa/native_mesh_reader.h"
#include "supervis/logical_units.h"
#include "jeveux/store_services.h"
#include "supervis/utmess.h"
#include "utilitai/lexical_scanner.h"
#include "utilitai/listing_lines.h"

namespace {

constexpr Int kMaxCellTypes = 100;
constexpr Int kMaxDump = 100;
constexpr std::string_view kNomNoe = "&&LRMYBO.NOMNOE";
constexpr std::string_view kNomMai = "&&LRMYBO.NOMMAI";

// Section results: not this section, FIN met, section done or abandoned.
constexpr Int kNotMine = 0;
constexpr Int kEnd = 1;
constexpr Int kDone = 2;

std::string real_text(double r) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.16E", r);
    return buf;
}

// What both passes share: the units, the catalogue's cell types, the work
// object names and the counts of the first pass.
struct Reading {
    Int ifm = 6;
    Int ifl = 0;
    K8 mesh;
    std::vector<K8> type_names;
    std::vector<Int> type_nodes;
    K24 conxv, ptrnomnov, groupnov, ptrnommav, groupmav;

    // First pass.
    Int ier = 0;
    Int dbg = -1;
    std::array<Int, 3> nodes_by_dim{};
    std::array<Int, 3> coords_by_dim{};
    Int coor_dim = 0;
    std::vector<Int> cells_by_type, refs_by_type;
    std::array<Int, 2> groups{};
    std::array<Int, 2> slots{};
    Int title_lines = 0;
    std::vector<K24> dump;

    K24 line;
    NativeItem it;

    void trace(const NativeItem& item, bool name24 = false) const {
        if (dbg < 1) return;
        FreeLine l;
        l.text("       LIRITM : ICL = ").integer(item.icl).text(" IV = ").integer(item.iv);
        l.text(" RV = ").text(real_text(item.rv));
        if (name24)
            l.text(" CV(1:24) = ").text(item.cv.sub(1, 24));
        else
            l.text(" CV(1:8) = ").text(item.cv.sub(1, 8));
        l.text(" DEBLIG =").integer(item.deblig);
        ListingUnit(ifm).line(l);
    }
    void banner(std::string_view text) const {
        if (dbg >= 1) ListingUnit(ifm).line(text);
    }
    void next(Int pass, bool name24 = false) {
        it.deblig = 0;
        liritm(ifl, it, line, pass);
        if (pass == 1) trace(it, name24);
    }
};

// ------------------------------------------------------------ first pass

Int lecdbg(Reading& r) {
    const bool dump = tesmcl(r.it.icl, r.it.iv, r.it.cv, "DUMP") == 0;
    const bool debug = tesmcl(r.it.icl, r.it.iv, r.it.cv, "DEBUG") == 0;
    if (!dump && !debug) return kNotMine;
    ListingUnit out(r.ifm);
    out.line(" ----- LECDBG");
    for (;;) {
        r.it.deblig = 0;
        liritm(r.ifl, r.it, r.line, 1);
        FreeLine l;
        l.text("       LIRITM : ICL = ").integer(r.it.icl).text(" IV = ").integer(r.it.iv);
        l.text(" RV = ").text(real_text(r.it.rv)).text(" CV(1:8) = ").text(r.it.cv.sub(1, 8));
        l.text(" DEBLIG =").integer(r.it.deblig);
        out.line(l);
        if (r.it.deblig == 1) {
            if (const Int f = tesfin(r.it.icl, r.it.iv, r.it.cv); f != 0) return f;
        }
        if (dump) {
            if (r.it.icl != LX_IDENT && r.it.icl != LX_STRING) utmess("F", "MODELISA4_78", {.sk = "DUMP"});
            if (r.it.iv > 24) utmess("F", "MODELISA4_79", {.sk = "DUMP"});
            if (static_cast<Int>(r.dump.size()) < kMaxDump) r.dump.emplace_back(r.it.cv.sub(1, 24));
        } else {
            Int level = 0;
            if (r.it.icl == LX_INTEGER)
                level = r.it.iv;
            else if (r.it.icl == LX_REAL)
                level = static_cast<Int>(std::lround(r.it.rv));
            else
                utmess("F", "MODELISA4_78", {.sk = "DEBUG"});
            r.dbg = std::min<Int>(level, 1);
            out.line(FreeLine().text(" ------------ DEBUG NIVEAU ").integer(r.dbg).text(" --------------"));
        }
    }
}

// First item of a record (the whole record scanned from its first column).
Int record_end_test(std::string_view record, Int& icl) {
    Int col = 1, iv = 0;
    double rv = 0.0;
    K80 cv;
    lxscan(record, col, icl, iv, rv, cv);
    return tesfin(icl, iv, cv);
}

Int lectit(Reading& r) {
    if (tesmcl(r.it.icl, r.it.iv, r.it.cv, "TITRE") != 0) return kNotMine;
    r.banner(" ----- LECTIT");
    K80 record;
    for (;;) {
        lirlig(r.ifl, r.line, record, 1);
        if (r.dbg >= 1) ListingUnit(r.ifm).line(FreeLine().text("       LIRLIG :").text(r.line).text(record));
        Int icl = 0;
        const Int f = record_end_test(record, icl);
        if (r.dbg >= 1) {
            Int col = 1, iv = 0;
            double rv = 0.0;
            K80 cv;
            lxscan(record, col, icl, iv, rv, cv);
            FreeLine l;
            l.text("       LXSCAN : ICL = ").integer(icl).text(" IV = ").integer(iv);
            l.text(" RV = ").text(real_text(rv)).text(" CV(1:8) = ").text(cv.sub(1, 8));
            l.text(" IDEB = ").integer(col);
            ListingUnit(r.ifm).line(l);
        }
        if (f != 0) return f;
        ++r.title_lines;
    }
}

// Abandons the section when a check failed (the error is counted).
#define CHECK_OR_ABANDON(call)        \
    do {                              \
        Int irteti_ = 0;              \
        call;                         \
        if (irteti_ != 0) return kDone; \
    } while (0)

// Entries of a coordinate or cell section after its header: a name that
// begins a record, then nitems numbers (coordinates) or names (nodes of a
// cell); entries counts the complete entries.
Int count_entries(Reading& r, Int nitems, bool numbers, Int& entries) {
    K24 name;
    lirtet(r.ifl, 1, 0, r.line, name, r.it);
    r.trace(r.it);
    for (;;) {
        CHECK_OR_ABANDON(verdbl(r.it.deblig, r.line, r.ier, irteti_));
        if (const Int f = tesfin(r.it.icl, r.it.iv, r.it.cv); f != 0) return f;
        CHECK_OR_ABANDON(vermot(r.it.icl, r.it.iv, r.it.cv, r.line, r.ier, irteti_));
        for (Int i = 1; i <= nitems; ++i) {
            r.next(1);
            if (numbers)
                CHECK_OR_ABANDON(vernmb(r.it.icl, r.line, r.ier, irteti_));
            else
                CHECK_OR_ABANDON(vermot(r.it.icl, r.it.iv, r.it.cv, r.line, r.ier, irteti_));
        }
        ++entries;
        r.next(1);
    }
}

Int leccoo(Reading& r) {
    Int d = 0;
    std::string_view keyword;
    static constexpr std::array<std::string_view, 3> kCoor = {"COOR_1D", "COOR_2D", "COOR_3D"};
    for (Int i = 1; i <= 3; ++i) {
        if (tesmcl(r.it.icl, r.it.iv, r.it.cv, kCoor[static_cast<std::size_t>(i - 1)]) == 0) {
            d = i;
            keyword = kCoor[static_cast<std::size_t>(i - 1)];
        }
    }
    if (d == 0) return kNotMine;
    if (r.coor_dim != 0 && r.coor_dim != d) {
        utmess("E", "MODELISA4_77",
               {.valk = {r.line.view(), K24(keyword).view(), K24(kCoor[static_cast<std::size_t>(r.coor_dim - 1)]).view()}});
        r.ier = 1;
        return kDone;
    }
    r.coor_dim = d;
    r.banner(" ----- LECCOO");
    Int entries = 0;
    const Int res = count_entries(r, d, true, entries);
    r.nodes_by_dim[static_cast<std::size_t>(d - 1)] += entries;
    r.coords_by_dim[static_cast<std::size_t>(d - 1)] += d * entries;
    return res;
}

// Number (1-based) of the cell type whose name the item is; 0 when none.
Int cell_section_type(const Reading& r) {
    for (std::size_t t = 0; t < r.type_names.size(); ++t)
        if (tesmcl(r.it.icl, r.it.iv, r.it.cv, r.type_names[t]) == 0) return static_cast<Int>(t) + 1;
    return 0;
}

Int lecmai(Reading& r) {
    const Int t = cell_section_type(r);
    if (t == 0) return kNotMine;
    const Int nbno = r.type_nodes[static_cast<std::size_t>(t - 1)];
    r.banner(" ----- LECMAI");
    Int entries = 0;
    const Int res = count_entries(r, nbno, false, entries);
    r.cells_by_type[static_cast<std::size_t>(t - 1)] += entries;
    r.refs_by_type[static_cast<std::size_t>(t - 1)] += nbno * entries;
    return res;
}

// Group kind of the item: 1 node groups, 2 cell groups, 0 neither.
Int group_kind(const NativeItem& it) {
    if (tesmcl(it.icl, it.iv, it.cv, "GROUP_NO") == 0) return 1;
    if (tesmcl(it.icl, it.iv, it.cv, "GROUP_MA") == 0) return 2;
    return 0;
}

Int lecgrp(Reading& r) {
    const Int kind = group_kind(r.it);
    if (kind == 0) return kNotMine;
    K24 gname;
    lirtet(r.ifl, 1, 1, r.line, gname, r.it);
    r.trace(r.it, true);
    const bool named = !(gname == "INDEFINI");
    Int members = 0;
    Int f = 0;
    if (!named) {
        CHECK_OR_ABANDON(verdbl(r.it.deblig, r.line, r.ier, irteti_));
        f = tesfin(r.it.icl, r.it.iv, r.it.cv);
        if (f == 0) {
            CHECK_OR_ABANDON(vermot(r.it.icl, r.it.iv, r.it.cv, r.line, r.ier, irteti_));
            gname = r.it.cv.sub(1, 24);
            r.next(1, true);
        }
    } else {
        f = tesfin(r.it.icl, r.it.iv, r.it.cv);
    }
    while (f == 0) {
        if (r.it.deblig == 1) {
            f = tesfin(r.it.icl, r.it.iv, r.it.cv);
            if (f != 0) break;
        }
        CHECK_OR_ABANDON(vermot(r.it.icl, r.it.iv, r.it.cv, r.line, r.ier, irteti_));
        ++members;
        r.next(1, true);
    }
    const std::size_t k = static_cast<std::size_t>(kind - 1);
    ++r.groups[k];
    if (members == 0) {
        utmess("A", "MODELISA4_80", {.valk = {r.line.view(), gname.view()}});
        r.slots[k] += 1;
    } else {
        r.slots[k] += members;
    }
    return f;
}

#undef CHECK_OR_ABANDON

void first_pass(Reading& r) {
    for (;;) {
        r.it.deblig = -1;
        liritm(r.ifl, r.it, r.line, 1);
        const Int f = tesfin(r.it.icl, r.it.iv, r.it.cv);
        if (f == 1) return;
        if (f == 2) continue;
        Int res = lecdbg(r);
        if (res == kNotMine) res = lectit(r);
        if (res == kNotMine) res = lecgrp(r);
        if (res == kNotMine) res = leccoo(r);
        if (res == kNotMine) res = lecmai(r);
        if (res == kNotMine) utmess("F", "MODELISA_1");
        if (res == kEnd) return;
    }
}

void print_counts(const Reading& r, Int nbcoor, Int nbmail, Int nbnoeu, Int nbnoma) {
    ListingUnit out(r.ifm);
    auto one = [&](std::string_view label, Int v) { out.line(FreeLine().text(label).integer(v)); };
    one("NBCOOR = ", nbcoor);
    one("NBMAIL = ", nbmail);
    one("NBNOEU = ", nbnoeu);
    one("NBGRNO = ", r.groups[0]);
    one("NBGRMA = ", r.groups[1]);
    one("NBLTIT = ", r.title_lines);
    one("NBNOMA = ", nbnoma);
    one("NBNOGN = ", r.slots[0]);
    one("NBMAGM = ", r.slots[1]);
    out.empty();
    auto indexed = [&](std::string_view label, Int i, Int v) {
        out.line(FreeLine().text(label).integer(i).text(" = ").integer(v));
    };
    for (Int i = 1; i <= 3; ++i) indexed("DIMCOO ", i, r.nodes_by_dim[static_cast<std::size_t>(i - 1)]);
    for (std::size_t t = 0; t < r.cells_by_type.size(); ++t)
        indexed("DIMMAI ", static_cast<Int>(t) + 1, r.cells_by_type[t]);
    for (Int k = 1; k <= 2; ++k) indexed("DIMGRP ", k, r.groups[static_cast<std::size_t>(k - 1)]);
    indexed("DIMTIT ", 1, r.title_lines);
    out.line("-------- FIN DEBUG -------------------");
}

// ------------------------------------------------------------ second pass

struct Storing {
    K24 titr, typmai, cooval;
    JvSpan<K80> title;
    Int title_pos = 0;
    JvSpan<Int> types;
    JvSpan<double> coords;
    Int node_count = 0;
    Int cell_count = 0;
    Int conxv_address = 0;  // contiguous storage of M.CONXV
    Int conxv_pos = 1;
    std::array<Int, 2> group_address{};
    std::array<Int, 2> group_pos{1, 1};
    std::array<K24, 2> group_coll;
};

Int stktit(Reading& r, Storing& s) {
    if (tesmcl(r.it.icl, r.it.iv, r.it.cv, "TITRE") != 0) return kNotMine;
    K80 record;
    for (;;) {
        lirlig(r.ifl, r.line, record, 2);
        Int icl = 0;
        if (const Int f = record_end_test(record, icl); f != 0) return f;
        s.title(++s.title_pos) = record;
    }
}

Int stkcoo(Reading& r, Storing& s) {
    Int d = 0;
    if (tesmcl(r.it.icl, r.it.iv, r.it.cv, "COOR_1D") == 0) d = 1;
    if (tesmcl(r.it.icl, r.it.iv, r.it.cv, "COOR_2D") == 0) d = 2;
    if (tesmcl(r.it.icl, r.it.iv, r.it.cv, "COOR_3D") == 0) d = 3;
    if (d == 0) return kNotMine;
    K24 name;
    lirtet(r.ifl, 2, 0, r.line, name, r.it);
    for (;;) {
        if (const Int f = tesfin(r.it.icl, r.it.iv, r.it.cv); f != 0) return f;
        const K8 node(r.it.cv.sub(1, 8));
        Int num = 0;
        jenonu(jexnom(kNomNoe, node), num);
        if (num != 0) utmess("F", "MODELISA7_10", {.sk = node.view()});
        jecroc(jexnom(kNomNoe, node));
        const Int n = ++s.node_count;
        for (Int i = 1; i <= 3; ++i) s.coords(3 * (n - 1) + i) = 0.0;
        for (Int i = 1; i <= d; ++i) {
            r.next(2);
            s.coords(3 * (n - 1) + i) = r.it.icl == LX_INTEGER ? static_cast<double>(r.it.iv) : r.it.rv;
        }
        r.next(2);
    }
}

Int stkmai(Reading& r, Storing& s) {
    const Int t = cell_section_type(r);
    if (t == 0) return kNotMine;
    const Int nbno = r.type_nodes[static_cast<std::size_t>(t - 1)];
    K24 name;
    lirtet(r.ifl, 2, 0, r.line, name, r.it);
    for (;;) {
        if (const Int f = tesfin(r.it.icl, r.it.iv, r.it.cv); f != 0) return f;
        const K8 cell(r.it.cv.sub(1, 8));
        Int num = 0;
        jenonu(jexnom(kNomMai, cell), num);
        if (num != 0) utmess("F", "MODELISA7_10", {.sk = cell.view()});
        jecroc(jexnom(kNomMai, cell));
        jecroc(jexnom(r.conxv, cell));
        // The member just created is the next by number: no second look-up.
        jeecra(jexnum(r.conxv, ++s.cell_count), "LONMAX", nbno);
        s.types(s.cell_count) = t;
        for (Int i = 1; i <= nbno; ++i) {
            r.next(2);
            zk8(s.conxv_address + s.conxv_pos - 1) = r.it.cv.sub(1, 8);
            ++s.conxv_pos;
        }
        r.next(2);
    }
}

Int stkgrp(Reading& r, Storing& s) {
    const Int kind = group_kind(r.it);
    if (kind == 0) return kNotMine;
    const std::size_t k = static_cast<std::size_t>(kind - 1);
    K24 gname;
    lirtet(r.ifl, 2, 1, r.line, gname, r.it);
    Int f = tesfin(r.it.icl, r.it.iv, r.it.cv);
    if (gname == "INDEFINI") {
        // A nameless group whose body is empty: counted by the first pass,
        // never stored; its slot stays unused at the end of the storage.
        if (f != 0) return f;
        gname = r.it.cv.sub(1, 24);
        r.next(2);
        f = 0;
    }
    Int n = 0;
    while (f == 0) {
        if (r.it.deblig == 1) {
            f = tesfin(r.it.icl, r.it.iv, r.it.cv);
            if (f != 0) break;
        }
        zk8(s.group_address[k] + s.group_pos[k] + n - 1) = r.it.cv.sub(1, 8);
        ++n;
        r.next(2);
    }
    const K24& coll = s.group_coll[k];
    const K24 ptr = kind == 1 ? r.ptrnomnov : r.ptrnommav;
    Int num = 0;
    jenonu(jexnom(ptr, gname), num);
    if (num != 0) utmess("F", "MODELISA7_11", {.sk = gname.view()});
    jecroc(jexnom(coll, gname));
    jeecra(jexnom(coll, gname), "LONMAX", std::max<Int>(n, 1));
    jeecra(jexnom(coll, gname), "LONUTI", n);
    s.group_pos[k] += std::max<Int>(n, 1);
    return f;
}

void second_pass(Reading& r, Storing& s) {
    for (;;) {
        r.it.deblig = -1;
        liritm(r.ifl, r.it, r.line, 2);
        const Int f = tesfin(r.it.icl, r.it.iv, r.it.cv);
        if (f == 1) return;
        if (f == 2) continue;
        Int res = stktit(r, s);
        if (res == kNotMine) res = stkcoo(r, s);
        if (res == kNotMine) res = stkgrp(r, s);
        if (res == kNotMine) res = stkmai(r, s);
        if (res == kEnd) return;
    }
}

// ------------------------------------------------------------ conversion

// Work groups of one kind turned into the mesh's groups of numbers: repeated
// members dropped with an alarm, unknown names fatal.
void convert_groups(const Reading& r, Int kind, Int nbent) {
    const K24 ptrv = kind == 1 ? r.ptrnomnov : r.ptrnommav;
    const K24 collv = kind == 1 ? r.groupnov : r.groupmav;
    Int iret = 0;
    jeexin(collv, iret);
    if (iret == 0) return;
    Int ngr = 0;
    jelira(collv, "NUTIOC", ngr);
    Int kept = 0;
    for (Int g = 1; g <= ngr; ++g) {
        Int lu = 0;
        jelira(jexnum(collv, g), "LONUTI", lu);
        if (lu > 0) ++kept;
    }
    if (kept == 0) return;
    const K24 ptr = mesh_object(r.mesh, kind == 1 ? MESH_PTRNOMNOE : MESH_PTRNOMMAI);
    const K24 coll = mesh_object(r.mesh, kind == 1 ? MESH_GROUPENO : MESH_GROUPEMA);
    jecreo(ptr, "G N K24");
    jeecra(ptr, "NOMMAX", kept);
    jecrec(coll, "G V I", "NO " + std::string(ptr.view()), "DISPERSE", "VARIABLE", kept);

    const std::string_view names = kind == 1 ? kNomNoe : kNomMai;
    const std::string_view distinct_name = kind == 1 ? "&&OP0001.NOEUD" : "&&OP0001.MAILLE";
    const std::string_view count_name = kind == 1 ? "&&OP0001.NOEUD2" : "&&OP0001.MAILLE2";
    JvSpan<Int> distinct, count;
    wkvect(distinct_name, "V V I", std::max<Int>(nbent, 1), distinct);
    wkvect(count_name, "V V I", std::max<Int>(nbent, 1), count);
    const std::string_view unknown_key = kind == 1 ? "MODELISA5_5" : "MODELISA5_7";
    const std::string_view repeat_key = kind == 1 ? "MODELISA5_6" : "MODELISA5_8";
    for (Int g = 1; g <= ngr; ++g) {
        Int lu = 0;
        jelira(jexnum(collv, g), "LONUTI", lu);
        if (lu == 0) continue;
        K24 gname;
        jenuno(jexnum(ptrv, g), gname);
        JvSpan<K8> members;
        jeveuo(jexnum(collv, g), "L", members);
        Int nd = 0;
        for (Int i = 1; i <= lu; ++i) {
            Int num = 0;
            jenonu(jexnom(names, members(i)), num);
            if (num == 0) utmess("F", unknown_key, {.valk = {members(i).view(), gname.view()}});
            if (++count(num) == 1)
                distinct(++nd) = num;
            else
                utmess("A", repeat_key, {.valk = {members(i).view(), gname.view()}});
        }
        jecroc(jexnom(coll, gname));
        jeecra(jexnom(coll, gname), "LONMAX", nd);
        jeecra(jexnom(coll, gname), "LONUTI", nd);
        JvSpan<Int> v;
        jeveuo(jexnom(coll, gname), "E", v);
        // Only the counts this group touched go back to zero: the conversion
        // stays linear in the number of members, whatever the number of groups.
        for (Int i = 1; i <= nd; ++i) {
            v(i) = distinct(i);
            count(distinct(i)) = 0;
        }
    }
    jedetr(distinct_name);
    jedetr(count_name);
}

void convert_connectivity(const Reading& r, Int nbmail, Int nbnoma) {
    const K24 connex = mesh_object(r.mesh, MESH_CONNEX);
    jecrec(connex, "G V I", "NU", "CONTIG", "VARIABLE", nbmail);
    jeecra(connex, "LONT", nbnoma);
    jeecra(connex, "NUTIOC", nbmail);
    // Members are created in cell order first, then filled through the
    // contiguous storage and its cumulated lengths.
    std::vector<Int> number(static_cast<std::size_t>(nbmail) + 1, 0);
    JvSpan<Int> lv;
    jeveuo(jexatr(r.conxv, "LONCUM"), "L", lv);
    for (Int c = 1; c <= nbmail; ++c) {
        K8 cell;
        jenuno(jexnum(r.conxv, c), cell);
        Int num = 0;
        jenonu(jexnom(kNomMai, cell), num);
        number[static_cast<std::size_t>(c)] = num;
        const Int n = lv(c + 1) - lv(c);
        jeecra(jexnum(connex, num), "LONMAX", n);
        jeecra(jexnum(connex, num), "LONUTI", n);
    }
    Int a = 0, av = 0;
    jeveuo(connex, "E", a);
    jeveuo(r.conxv, "L", av);
    JvSpan<Int> lc;
    jeveuo(jexatr(connex, "LONCUM"), "L", lc);
    jeveuo(jexatr(r.conxv, "LONCUM"), "L", lv);
    for (Int c = 1; c <= nbmail; ++c) {
        const Int num = number[static_cast<std::size_t>(c)];
        const Int n = lv(c + 1) - lv(c);
        for (Int i = 0; i < n; ++i) {
            const K8& node = zk8(av + lv(c) - 1 + i);
            Int nn = 0;
            jenonu(jexnom(kNomNoe, node), nn);
            if (nn == 0) {
                K8 cell;
                jenuno(jexnum(r.conxv, c), cell);
                utmess("F", "MODELISA5_4", {.valk = {node.view(), cell.view()}});
            }
            zi(a + lc(num) - 1 + i) = nn;
        }
    }
}

void create_group_work(Reading& r, Storing& s, Int kind) {
    const std::size_t k = static_cast<std::size_t>(kind - 1);
    if (r.groups[k] == 0) return;
    const K24 ptr = kind == 1 ? r.ptrnomnov : r.ptrnommav;
    const K24 coll = kind == 1 ? r.groupnov : r.groupmav;
    jecreo(ptr, "V N K24");
    jeecra(ptr, "NOMMAX", r.groups[k]);
    jecrec(coll, "V V K8", "NO " + std::string(ptr.view()), "CONTIG", "VARIABLE", r.groups[k]);
    jeecra(coll, "LONT", r.slots[k]);
    jeveuo(coll, "E", s.group_address[k]);
    s.group_coll[k] = coll;
}

void destroy_work(const Reading& r) {
    for (std::string_view w : {r.conxv.view(), r.groupnov.view(), r.groupmav.view(), r.ptrnomnov.view(),
                               r.ptrnommav.view(), kNomNoe, kNomMai}) {
        Int iret = 0;
        jeexin(w, iret);
        if (iret != 0) jedetr(w);
    }
}

}  // namespace

void lrmybo(std::string_view mesh, Int ifm, Int ifl, Int& nbnoeu, Int& nbmail, Int& nbcoor) {
    K16 unit_name;
    if (ulisop(ifl, unit_name) == 0) ulopen(ifl, " ", " ", "OLD", "O");
    jemarq();
    Reading r;
    r.ifm = ifm;
    r.ifl = ifl;
    r.mesh = K8(mesh);
    K24 cooval, coodsc, grpnoe, gpptnn, grpmai, gpptnm, connex, titre, typmai, adapma;
    sdmail(mesh, cooval, coodsc, grpnoe, gpptnn, grpmai, gpptnm, connex, titre, typmai, adapma);
    r.conxv = mesh_object(mesh, ".CONXV");
    r.ptrnomnov = mesh_object(mesh, ".PTRNOMNOV");
    r.groupnov = mesh_object(mesh, ".GROUPNOV");
    r.ptrnommav = mesh_object(mesh, ".PTRNOMMAV");
    r.groupmav = mesh_object(mesh, ".GROUPMAV");
    // Work objects that a reading stopped by a fatal error left behind.
    destroy_work(r);

    Int ntypes = 0;
    jelira("&CATA.TM.NOMTM", "NOMMAX", ntypes);
    if (ntypes > kMaxCellTypes) utmess("F", "MODELISA5_1");
    for (Int t = 1; t <= ntypes; ++t) {
        r.type_names.push_back(cell_type_name(t));
        r.type_nodes.push_back(cell_type_nb_nodes(t));
    }
    r.cells_by_type.assign(static_cast<std::size_t>(ntypes), 0);
    r.refs_by_type.assign(static_cast<std::size_t>(ntypes), 0);

    native_reader_start();
    std::rewind(ulfile(ifl));
    first_pass(r);

    nbcoor = 0;
    for (Int d = 1; d <= 3; ++d)
        if (r.nodes_by_dim[static_cast<std::size_t>(d - 1)] > 0) nbcoor = d;
    nbnoeu = nbcoor > 0 ? r.nodes_by_dim[static_cast<std::size_t>(nbcoor - 1)] : 0;
    nbmail = 0;
    Int nbnoma = 0;
    for (Int t = 0; t < ntypes; ++t) {
        nbmail += r.cells_by_type[static_cast<std::size_t>(t)];
        nbnoma += r.refs_by_type[static_cast<std::size_t>(t)];
    }
    if (r.dbg >= 0) print_counts(r, nbcoor, nbmail, nbnoeu, nbnoma);
    if (nbnoeu == 0) utmess("F", "MODELISA5_2");
    if (nbmail == 0) utmess("F", "MODELISA5_3");
    if (r.ier != 0) utmess("F", "MODELISA4_94");

    // Objects created once, with the sizes the first pass counted. The name
    // repertories are work objects of the volatile base: a reading stopped by
    // a fatal error leaves nothing of its own in the global base.
    jecreo(kNomNoe, "V N K8");
    jeecra(kNomNoe, "NOMMAX", nbnoeu);
    jecreo(kNomMai, "V N K8");
    jeecra(kNomMai, "NOMMAX", nbmail);
    Storing s;
    wkvect(titre, "G V K80", std::max<Int>(r.title_lines, 1), s.title);
    if (r.title_lines == 0) {
        K24 date;
        enlird(date);
        s.title(1) = date.view();
    }
    wkvect(typmai, "G V I", nbmail, s.types);
    wkvect(cooval, "G V R", 3 * nbnoeu, s.coords);
    char docu[8];
    std::snprintf(docu, sizeof docu, "%-4lld", static_cast<long long>(nbcoor));
    jeecra(cooval, "DOCU", std::string_view(docu, 4));
    JvSpan<Int> desc;
    wkvect(coodsc, "G V I", 3, desc);
    jeecra(coodsc, "DOCU", "CHGO");
    Int geom = 0;
    jenonu(jexnom("&CATA.GD.NOMGD", "GEOM_R"), geom);
    desc(1) = geom;
    desc(2) = -3;
    desc(3) = COORDO_CODED_XYZ;
    create_group_work(r, s, 1);
    create_group_work(r, s, 2);
    jecrec(r.conxv, "V V K8", "NO", "CONTIG", "VARIABLE", nbmail);
    jeecra(r.conxv, "LONT", nbnoma);
    jeveuo(r.conxv, "E", s.conxv_address);
    JvSpan<Int> adapt;
    wkvect(adapma, "G V I", 1, adapt);
    adapt(1) = 0;

    std::rewind(ulfile(ifl));
    second_pass(r, s);

    convert_connectivity(r, nbmail, nbnoma);
    convert_groups(r, 1, nbnoeu);
    convert_groups(r, 2, nbmail);

    for (const K24& name : r.dump) {
        Int iret = 0;
        jeexin(name, iret);
        if (iret != 0) jeimpo(ifm, name, "DUMP DE " + std::string(name.view()));
    }

    destroy_work(r);
    ulopen(-ifl, " ", " ", " ", " ");
    jedema();
}
