#include "modelisa/group_utilities.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "elements/reference_elements.h"
#include "jeveux/jeveux.h"
#include "modelisa/mesh.h"
#include "supervis/utmess.h"
#include "supervis/keyword_readers.h"
#include "utilitai/data_structures.h"
#include "utilitai/ds_reading.h"
#include "utilitai/mesh_group_helpers.h"
#include "utilitai/text_coding.h"

using dsread::exists;
using dsread::ilira;
using dsread::nm;
using dsread::nom;

namespace {

// Node ranges of a cell type in its connectivity: vertices 1..vertices,
// mid-side nodes vertices+1..midside, centre nodes midside+1..centre.
struct NodeRanges {
    std::string_view type;
    Int vertices, midside, centre;
};
constexpr std::array<NodeRanges, 19> kRanges{{
    {"POI1", 1, 1, 1},       {"SEG2", 2, 2, 2},       {"SEG3", 2, 3, 3},       {"TRIA3", 3, 3, 3},
    {"TRIA6", 3, 6, 6},      {"TRIA7", 3, 6, 7},      {"QUAD4", 4, 4, 4},      {"QUAD8", 4, 8, 8},
    {"QUAD9", 4, 8, 9},      {"TETRA4", 4, 4, 4},     {"TETRA10", 4, 10, 10},  {"PENTA6", 6, 6, 6},
    {"PENTA15", 6, 15, 15},  {"PENTA18", 6, 15, 18}, {"PYRAM5", 5, 5, 5},     {"PYRAM13", 5, 13, 13},
    {"HEXA8", 8, 8, 8},      {"HEXA20", 8, 20, 20},   {"HEXA27", 8, 20, 27},
}};

const NodeRanges* node_ranges(std::string_view type) {
    for (const auto& r : kRanges)
        if (feq(r.type, type)) return &r;
    return nullptr;
}

std::string group_repertory(std::string_view mesh, std::string_view kind) {
    return std::string(mesh_object(mesh, feq(kind, "GROUPEMA") ? MESH_PTRNOMMAI : MESH_PTRNOMNOE).view());
}

}  // namespace

void create_group_objects(std::string_view coll, std::string_view rep, std::string_view base, Int cap) {
    const std::string b(base.substr(0, 1));
    jecreo(rep, b + " N K24");
    jeecra(rep, "NOMMAX", cap);
    jecrec(coll, b + " V I", "NO " + std::string(rep), "DISPERSE", "VARIABLE", cap);
}

void add_group_member(std::string_view coll, std::string_view name, JvSpan<const Int> values, Int n) {
    const auto member = jexnom(coll, K24(name));
    jecroc(member);
    jeecra(member, "LONMAX", std::max<Int>(n, 1));
    jeecra(member, "LONUTI", n);
    JvSpan<Int> to;
    jeveuo(member, "E", to);
    for (Int i = 1; i <= n; ++i) to(i) = values(i);
}

void copy_group_members(std::string_view from, std::string_view from_rep, std::string_view to, bool skip_blank) {
    const Int n = ilira(from_rep, "NOMUTI");
    for (Int k = 1; k <= n; ++k) {
        const K24 name(nom(from_rep, k).view());
        if (skip_blank && trim_right(name.view()).empty()) continue;
        const auto member = jexnom(from, name);
        JvSpan<Int> values;
        jeveuo(member, "L", values);
        add_group_member(to, name, values, ilira(member, "LONUTI"));
    }
}

void gmgnre(std::string_view mesh, Int nnoe, JvSpan<Int> work, JvSpan<const Int> cells, Int nbma,
            JvSpan<Int> nodes, Int& found, std::string_view selection) {
    jemarq();
    const std::string ma = nm(mesh, 8);
    for (Int n = 1; n <= nnoe; ++n) work(n) = 0;
    const bool all = !(feq(selection, "SOMMET") || feq(selection, "MILIEU") || feq(selection, "CENTRE"));
    JvSpan<Int> typmail;
    if (nbma > 0) jeveuo(mesh_object(ma, MESH_TYPMAIL), "L", typmail);
    for (Int k = 1; k <= nbma; ++k) {
        const Int cell = cells(k);
        JvSpan<Int> conn;
        jeveuo(jexnum(mesh_object(ma, MESH_CONNEX), cell), "L", conn);
        Int first = 1, last = conn.size();
        if (!all) {
            const K8 type = cell_type_name(typmail(cell));
            const NodeRanges* r = node_ranges(type);
            if (r == nullptr) utmess("F", "MODELISA4_68", {.sk = type});
            if (feq(selection, "SOMMET")) {
                last = r->vertices;
            } else if (feq(selection, "MILIEU")) {
                first = r->vertices + 1;
                last = r->midside;
            } else {
                first = r->midside + 1;
                last = r->centre;
            }
        }
        for (Int p = first; p <= last; ++p) work(conn(p)) += 1;
    }
    found = 0;
    for (Int n = 1; n <= nnoe; ++n)
        if (work(n) > 0) nodes(++found) = n;
    jedema();
}

void ssgngm(std::string_view mesh, Int iocc, Int& created) {
    jemarq();
    created = 0;
    const std::string ma = nm(mesh, 8);
    const std::string_view motfac = "CREA_GROUP_NO";
    K16 crit("TOUS");
    Int nnoe = 0;
    dismoi("NB_NO_MAILLA", ma, "MAILLAGE", {.repi = &nnoe});
    if (nnoe == 0) {
        jedema();
        return;
    }
    std::vector<K24> cellGroups, nodeGroups;
    Int n = 0;
    getvtx(motfac, "TOUT_GROUP_MA", {.iocc = iocc, .nbval = 0, .nbret = &n});
    if (n != 0) {
        const std::string rep = group_repertory(ma, "GROUPEMA");
        Int nbgr = exists(mesh_object(ma, MESH_GROUPEMA)) ? ilira(rep, "NOMUTI") : 0;
        for (Int i = 1; i <= nbgr; ++i) cellGroups.emplace_back(nom(rep, i).view());
        bool unchanged = true;
        cleanListOfGrpMa(ma, TextTable::of(cellGroups.data(), cellGroups.size()), nbgr, true, unchanged);
        cellGroups.resize(static_cast<std::size_t>(nbgr));
        nodeGroups = cellGroups;
    } else {
        getvtx(motfac, "CRIT_NOEUD", {.iocc = iocc, .scal = crit, .nbret = &n});
        Int nbgr = 0, nbnom = 0;
        getvtx(motfac, "GROUP_MA", {.iocc = iocc, .nbval = 0, .nbret = &nbgr});
        getvtx(motfac, "NOM", {.iocc = iocc, .nbval = 0, .nbret = &nbnom});
        nbgr = -nbgr;
        nbnom = -nbnom;
        cellGroups.resize(static_cast<std::size_t>(nbgr));
        Int read = 0;
        getvem(ma, "GROUP_MA", motfac, "GROUP_MA",
               {.iocc = iocc, .nbval = nbgr, .vect = TextTable::of(cellGroups.data(), cellGroups.size()),
                .nbret = &read});
        if (nbnom > 0) {
            if (nbnom != nbgr && nbnom != 1) utmess("F", "MODELISA7_8");
            nodeGroups.resize(static_cast<std::size_t>(nbnom));
            getvtx(motfac, "NOM", {.iocc = iocc, .nbval = nbnom,
                                   .vect = TextTable::of(nodeGroups.data(), nodeGroups.size()), .nbret = &n});
            if (read < nbgr) {
                // Only on a distributed mesh: the groups present on this
                // process are kept, each with the name of its position.
                ASSERT(dsread::parallel_mesh(ma));
                std::vector<K24> given(static_cast<std::size_t>(nbgr));
                getvtx(motfac, "GROUP_MA", {.iocc = iocc, .nbval = nbgr,
                                            .vect = TextTable::of(given.data(), given.size()), .nbret = &n});
                std::vector<K24> keptCells, keptNodes;
                for (Int i = 1; i <= nbgr; ++i) {
                    bool local = false, global = false;
                    existGrpMa(ma, given[static_cast<std::size_t>(i - 1)], local, global);
                    if (!local) continue;
                    keptCells.push_back(given[static_cast<std::size_t>(i - 1)]);
                    keptNodes.push_back(nodeGroups[static_cast<std::size_t>(nbnom == 1 ? 0 : i - 1)]);
                }
                cellGroups = keptCells;
                if (nbnom != 1) nodeGroups = keptNodes;
                nbgr = static_cast<Int>(cellGroups.size());
                if (nbnom != 1) nbnom = nbgr;
            }
        } else {
            cellGroups.resize(static_cast<std::size_t>(std::min(read, nbgr)));
            nodeGroups = cellGroups;
        }
        checkListOfGrpMa(ma, TextTable::of(cellGroups.data(), cellGroups.size()), static_cast<Int>(cellGroups.size()),
                         false);
        Int missing = 0;
        for (const K24& g : cellGroups) {
            bool local = false, global = false;
            existGrpMa(ma, g, local, global);
            if (!global) {
                utmess("E", "ELEMENTS_62", {.sk = g});
                ++missing;
            }
        }
        ASSERT(missing == 0);
    }

    const bool oneName = nodeGroups.size() == 1 && cellGroups.size() > 1;
    std::vector<Int> work(static_cast<std::size_t>(nnoe)), nodes(static_cast<std::size_t>(nnoe));
    std::vector<Int> unionNodes;
    std::vector<char> inUnion(oneName ? static_cast<std::size_t>(nnoe) + 1 : 0, 0);
    for (std::size_t i = 0; i < cellGroups.size(); ++i) {
        bool local = false, global = false;
        existGrpMa(ma, cellGroups[i], local, global);
        if (!local) continue;
        const auto member = jexnom(mesh_object(ma, MESH_GROUPEMA), cellGroups[i]);
        JvSpan<Int> cells;
        jeveuo(member, "L", cells);
        Int found = 0;
        gmgnre(ma, nnoe, {work.data(), nnoe}, cells, ilira(member, "LONUTI"), {nodes.data(), nnoe}, found, crit);
        if (oneName) {
            for (Int k = 0; k < found; ++k) {
                const Int node = nodes[static_cast<std::size_t>(k)];
                if (inUnion[static_cast<std::size_t>(node)] != 0) continue;
                inUnion[static_cast<std::size_t>(node)] = 1;
                unionNodes.push_back(node);
            }
        } else {
            bool added = false;
            addGrpNo(ma, nodeGroups[i], {nodes.data(), found}, found, {.added = &added});
            if (added) ++created;
        }
    }
    if (oneName) {
        bool added = false;
        addGrpNo(ma, nodeGroups[0], {unionNodes.data(), static_cast<Int>(unionNodes.size())},
                 static_cast<Int>(unionNodes.size()), {.added = &added});
        if (added) ++created;
    }
    jedema();
}

void cpclma(std::string_view source, std::string_view target, std::string_view kind, std::string_view base) {
    ASSERT(feq(kind, "GROUPEMA") || feq(kind, "GROUPENO"));
    jemarq();
    const std::string sfx = "." + std::string(trim_right(kind));
    const std::string scoll = nm(source, 8, sfx), tcoll = nm(target, 8, sfx);
    const std::string srep = group_repertory(source, kind), trep = group_repertory(target, kind);
    jedetr(tcoll);
    jedetr(trep);
    if (exists(scoll)) {
        const Int n = ilira(srep, "NOMUTI");
        const std::string b(base.substr(0, 1));
        if (n > 0) {
            create_group_objects(tcoll, trep, base, n);
        } else {
            jecreo(trep, b + " N K24");
            jeecra(trep, "NOMMAX", 1);
        }
        copy_group_members(scoll, srep, tcoll, false);
    }
    jedema();
}

void mavegr(std::string_view mesh) {
    jemarq();
    const std::string ma = nm(mesh, 8);
    for (const std::string_view kind : {"GROUPEMA", "GROUPENO"}) {
        const std::string coll = ma + "." + std::string(kind), rep = group_repertory(ma, kind);
        if (!exists(coll)) continue;
        const Int capacity = ilira(coll, "NMAXOC");
        const Int used = ilira(rep, "NOMUTI");
        Int kept = capacity;
        for (Int i = 1; i <= used; ++i) {
            if (trim_right(nom(rep, i).view().substr(0, 24)).empty()) {
                --kept;
                utmess("A", kind == "GROUPEMA" ? "MODELISA5_36" : "MODELISA5_37");
            }
        }
        if (kept == capacity) continue;
        if (kept == 0) {
            jedetr(coll);
            jedetr(rep);
            continue;
        }
        // The groups go through a work copy while the objects are rebuilt.
        const std::string work = nm("&&MAVEGR", 8, "." + std::string(kind)), wrep = group_repertory("&&MAVEGR", kind);
        cpclma(ma, "&&MAVEGR", kind, "V");
        jedetr(coll);
        jedetr(rep);
        create_group_objects(coll, rep, "G", kept);
        copy_group_members(work, wrep, coll, true);
        jedetr(work);
        jedetr(wrep);
    }
    jedema();
}

void ingrma(std::string_view mesh, std::string_view cell, JvSpan<Int> list, Int& count, Int& ier) {
    jemarq();
    ier = 0;
    count = 0;
    const K24 coll = mesh_object(mesh, MESH_GROUPEMA);
    ASSERT(exists(coll));
    const Int number = char8_to_int(K8(cell));
    ASSERT(number != 0);
    const Int nbgr = ilira(group_repertory(mesh, "GROUPEMA"), "NOMUTI");
    for (Int i = 1; i <= nbgr; ++i) {
        JvSpan<Int> cells;
        jeveuo(jexnum(coll, i), "L", cells);
        const Int n = ilira(jexnum(coll, i), "LONUTI");
        for (Int k = 1; k <= n; ++k)
            if (cells(k) == number) list(++count) = i;
    }
    jedema();
}

void elelin(Int level, std::string_view elref, TextOut linear, Int& nno, Int& nnos) {
    struct Linear {
        std::string_view given, linear;
        Int nno, nnos;
    };
    static constexpr std::array<Linear, 7> kLinear{{{"QU8", "QU4", 8, 4},
                                                    {"TR6", "TR3", 6, 3},
                                                    {"SE3", "SE2", 3, 2},
                                                    {"H20", "HE8", 20, 8},
                                                    {"P15", "PE6", 15, 6},
                                                    {"P13", "PY5", 13, 5},
                                                    {"T10", "TE4", 10, 4}}};
    if (level >= 2) {
        for (const auto& l : kLinear) {
            if (feq(l.given, elref)) {
                fassign(linear, l.linear);
                nno = l.nno;
                nnos = l.nnos;
                return;
            }
        }
    }
    const K8 self(elref);
    fassign(linear, self);
    elrfno(self, {.nno = &nno, .nnos = &nnos});
}
