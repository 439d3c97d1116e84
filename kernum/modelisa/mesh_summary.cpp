#include "modelisa/mesh_summary.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "jeveux/jeveux.h"
#include "modelisa/mesh.h"
#include "mpi/vbmpi.h"
#include "supervis/logging.h"
#include "supervis/utmess.h"
#include "utilitai/data_structures.h"
#include "utilitai/ds_reading.h"
#include "utilitai/edit_descriptors.h"
#include "utilitai/listing_lines.h"
#include "utilitai/text_coding.h"

using dsread::exists;
using dsread::ilira;
using dsread::nm;
using dsread::nom;

namespace {

constexpr Int kTypeSlots = 100;

std::string blanks(std::size_t n) { return std::string(n, ' '); }
// A text cut or blank-padded to w columns.
std::string field(std::string_view text, std::size_t w) {
    std::string s(text.substr(0, std::min(text.size(), w)));
    s.resize(w, ' ');
    return s;
}
std::string label(std::string_view text) { return field(text, 32); }

// The name of entity k when the mesh keeps none: k left-justified, then blanks.
std::string number_name(Int k) { return field(int_to_char8(k).view(), 24); }

// Heading of a list: / 15 blanks "------  " label "  ------" /.
void list_heading(const ListingUnit& out, std::string_view text) {
    out.empty();
    out.line(blanks(15) + "------  " + label(text) + "  ------");
    out.empty();
}

// A head and the values, five per record, continued on records of 30 blanks.
void numbers_in_fives(const ListingUnit& out, std::string head, const Int* values, Int n) {
    std::string line = std::move(head);
    for (Int k = 0; k < n; ++k) {
        if (k > 0 && k % 5 == 0) {
            out.line(line);
            line = blanks(30);
        }
        line += "  " + edit_i(values[k], 8);
    }
    out.line(line);
}

struct Groups {
    std::string coll, rep;
    Int count = 0;  // capacity of the collection, 0 without one
    Int used = 0;   // groups present
};

Groups groups_of(const std::string& ma, std::string_view kind, std::string_view rep) {
    Groups g{ma + std::string(kind), ma + std::string(rep)};
    if (exists(g.coll)) {
        g.count = ilira(g.coll, "NMAXOC");
        g.used = std::min(g.count, ilira(g.rep, "NOMUTI"));
    }
    return g;
}

void group_count(const ListingUnit& out, const Groups& g, std::string_view text) {
    if (g.count == 0) return;
    out.empty();
    out.line(label(text) + edit_i(g.count, 12));
}

void group_lengths(const ListingUnit& out, const Groups& g) {
    for (Int i = 1; i <= g.used; ++i)
        out.line(blanks(30) + field(nom(g.rep, i).view(), 24) + "  " + edit_i(ilira(jexnum(g.coll, i), "LONUTI"), 12));
}

void group_members(const ListingUnit& out, const Groups& g, std::string_view text) {
    if (g.count == 0) return;
    list_heading(out, text);
    for (Int i = 1; i <= g.used; ++i) {
        const Int n = ilira(jexnum(g.coll, i), "LONUTI");
        JvSpan<Int> v;
        jeveuo(jexnum(g.coll, i), "L", v);
        numbers_in_fives(out, "  " + edit_i(i, 8) + "  " + field(nom(g.rep, i).view(), 24) + "  " + edit_i(n, 8),
                         v.data(), n);
    }
}

}  // namespace

void infoma(std::string_view mesh, const InfomaOpt& opt) {
    jemarq();
    const std::string ma = nm(mesh, 8);
    Int unit = 6, level = 0;
    if (opt.level) {
        level = *opt.level;
    } else {
        infniv(unit, level);
    }
    const ListingUnit out(unit);
    const bool distributed = exists(ma + ".NOEX") && exists(ma + ".MAEX");
    Int rank = 0;
    if (distributed) vbmpi_info({.rank = &rank});

    Int nbno = 0, nbma = 0;
    dismoi("NB_NO_MAILLA", ma, "MAILLAGE", {.repi = &nbno});
    dismoi("NB_MA_MAILLA", ma, "MAILLAGE", {.repi = &nbma});
    const Int nbnoLocal = nbno, nbmaLocal = nbma;
    JvSpan<Int> typmail, dime;
    jeveuo(mesh_object(ma, MESH_DIME), "L", dime);
    if (nbmaLocal > 0) jeveuo(mesh_object(ma, MESH_TYPMAIL), "L", typmail);

    std::array<Int, kTypeSlots> byType{};
    if (distributed) {
        JvSpan<Int> noex, maex;
        jeveuo(ma + ".NOEX", "L", noex);
        jeveuo(ma + ".MAEX", "L", maex);
        nbno = 0;
        for (Int n = 1; n <= nbnoLocal; ++n)
            if (noex(n) == rank) ++nbno;
        vbmpi_comm_vect("MPI_SUM", "I", {.sci = &nbno});
        nbma = 0;
        for (Int c = 1; c <= nbmaLocal; ++c) {
            const Int t = typmail(c);
            ASSERT(t > 0 && t < kTypeSlots);
            if (maex(c) == rank) {
                ++byType[static_cast<std::size_t>(t)];
                ++nbma;
            }
        }
        vbmpi_comm_vect("MPI_SUM", "I", {.nbval = kTypeSlots, .vi = byType.data()});
        vbmpi_comm_vect("MPI_SUM", "I", {.sci = &nbma});
    } else {
        for (Int c = 1; c <= nbmaLocal; ++c) {
            const Int t = typmail(c);
            ASSERT(t > 0 && t < kTypeSlots);
            ++byType[static_cast<std::size_t>(t)];
        }
    }
    const Groups nodeGroups = groups_of(ma, MESH_GROUPENO, MESH_PTRNOMNOE);
    const Groups cellGroups = groups_of(ma, MESH_GROUPEMA, MESH_PTRNOMMAI);
    const K24 titr = mesh_object(ma, MESH_TITR);
    const Int nbTitle = exists(titr) ? ilira(titr, "LONMAX") : 0;

    if (level >= 1) {
        out.empty();
        out.line("------------ MAILLAGE " + field(ma, 8) + " - IMPRESSIONS NIVEAU " + edit_i(level, 2) +
                 " ------------");
        out.empty();
        if (nbTitle > 0) {
            JvSpan<K80> title;
            jeveuo(titr, "L", title);
            for (Int k = 1; k <= nbTitle; ++k) out.line(title(k).view());
        }
        out.empty();
        out.line(label("NOMBRE DE NOEUDS") + edit_i(nbno, 12));
        out.empty();
        out.line(label("NOMBRE DE MAILLES") + edit_i(nbma, 12));
        for (Int t = 1; t < kTypeSlots; ++t) {
            const Int count = byType[static_cast<std::size_t>(t)];
            if (count == 0) continue;
            const K8 type = cell_type_name(t);
            out.line(blanks(30) + field(type.view(), 8) + blanks(5) + edit_i(count, 12));
        }
    }
    if (level == 1) {
        group_count(out, nodeGroups, "NOMBRE DE GROUPES DE NOEUDS");
        group_count(out, cellGroups, "NOMBRE DE GROUPES DE MAILLES");
    }
    if (level >= 2) {
        group_count(out, nodeGroups, "NOMBRE DE GROUPES DE NOEUDS");
        if (nodeGroups.count > 0) group_lengths(out, nodeGroups);
        group_count(out, cellGroups, "NOMBRE DE GROUPES DE MAILLES");
        if (cellGroups.count > 0) group_lengths(out, cellGroups);

        list_heading(out, "LISTE DES NOEUDS");
        const Int dim = dime(DIME_SPACE_DIM);
        JvSpan<double> coor;
        if (nbnoLocal > 0) jeveuo(mesh_object(ma, MESH_COORDO_VALE), "L", coor);
        for (Int n = 1; n <= nbnoLocal; ++n) {
            std::string line = "  " + edit_i(n, 8) + "  " + number_name(n) + blanks(10);
            for (Int i = 1; i <= dim; ++i) line += edit_e0(coor(3 * (n - 1) + i), 14, 5, 'D') + "  ";
            out.line(line);
        }

        list_heading(out, "LISTE DES MAILLES");
        for (Int c = 1; c <= nbmaLocal; ++c) {
            const K8 type = cell_type_name(typmail(c));
            JvSpan<Int> conn;
            jeveuo(jexnum(mesh_object(ma, MESH_CONNEX), c), "L", conn);
            numbers_in_fives(out, "  " + edit_i(c, 8) + "  " + number_name(c) + "  " + field(type.view(), 8),
                             conn.data(), conn.size());
        }
        group_members(out, nodeGroups, "LISTE DES GROUPES DE NOEUDS");
        group_members(out, cellGroups, "LISTE DES GROUPES DE MAILLES");
    }
    out.empty();
    out.line(std::string(80, '-'));
    out.empty();
    jedema();
}
