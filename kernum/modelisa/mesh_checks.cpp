// Consistency checks of a mesh, reported by messages.
#include "modelisa/mesh_checks.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "elements/reference_elements.h"
#include "jeveux/jeveux.h"
#include "machine_constants.h"
#include "modelisa/mesh.h"
#include "prepost/inverse_connectivity.h"
#include "supervis/utmess.h"
#include "utilitai/data_structures.h"
#include "utilitai/text_coding.h"

namespace {

// Quadratic kinds that call for the search of degenerated edges and faces.
constexpr std::string_view kQuadratic[] = {"SEG3",    "SEG4",    "TRIA6",   "TRIA7",  "QUAD8",
                                           "QUAD9",   "TETRA10", "PENTA15", "PENTA18", "PYRAM13",
                                           "HEXA20",  "HEXA27",  "TETRA15", "PENTA21", "PYRAM19"};
// Those of them whose local edges and faces the cell topology knows.
constexpr std::string_view kSearched[] = {"SEG3",    "TRIA6",   "TRIA7",   "QUAD8",  "QUAD9", "TETRA10",
                                          "PENTA15", "PENTA18", "PYRAM13", "HEXA20", "HEXA27"};

bool among(std::string_view name, std::span<const std::string_view> list) {
    return std::any_of(list.begin(), list.end(), [&](std::string_view k) { return feq(name, k); });
}

// One side of a degenerated pair: the cell and the local number of its edge
// or face.
struct Where {
    Int cell, local;
};

// Edges or faces met so far, by their sorted vertices: the distinct sets of
// other nodes found with these vertices, each with where it was first met.
class EntityIndex {
public:
    // Records the entity; when its vertices are known with other nodes, the
    // pair (the last such entity, this one) is returned.
    std::optional<std::pair<Where, Where>> add(std::vector<Int> vertices, std::vector<Int> others, Where at) {
        std::sort(vertices.begin(), vertices.end());
        std::sort(others.begin(), others.end());
        auto& known = index_[vertices];
        for (const auto& k : known)
            if (k.first == others) return std::nullopt;
        std::optional<std::pair<Where, Where>> pair;
        if (!known.empty()) pair = std::make_pair(known.back().second, at);
        known.emplace_back(std::move(others), at);
        return pair;
    }

private:
    std::map<std::vector<Int>, std::vector<std::pair<std::vector<Int>, Where>>> index_;
};

// Quadratic cells sharing the ends of an edge (the vertices of a face) but
// not its middle nodes: errors MODELISA4_11 (edges) and MODELISA4_12 (faces)
// with the two cells and the local numbers of the entity in each. Returns
// the number of pairs found.
Int degenerated_entities(Int nbCells, const std::function<Int(Int)>& nbNodesOf,
                         const std::function<Int(Int, Int)>& nodeOf, const std::function<K8(Int)>& typeName) {
    EntityIndex edges, faces;
    Int found = 0;
    auto report = [&](std::string_view key, std::string_view kind, const std::pair<Where, Where>& p) {
        utmess("E", key, {.valk = {kind}, .vali = {p.first.cell, p.second.cell, p.first.local, p.second.local}});
        ++found;
    };
    for (Int c = 1; c <= nbCells; ++c) {
        const K8 type = typeName(c);
        if (!among(type, kSearched)) continue;
        Int ar[36], nbar = 0;
        conare(type, ar, nbar);
        for (Int e = 1; e <= nbar; ++e) {
            const Int middle = ar[24 + e - 1];
            if (middle == 0) continue;
            const auto pair = edges.add({nodeOf(c, ar[e - 1]), nodeOf(c, ar[12 + e - 1])}, {nodeOf(c, middle)}, {c, e});
            if (pair) report("MODELISA4_11", "SEG3", *pair);
        }
        if (type.view().starts_with("SEG")) continue;
        Int fa[36], nbft = 0, nsomf[48], nbf = 0;
        confac(type, fa, nbft, nsomf, nbf, {.quad = "OUI"});
        for (Int f = 1; f <= nbf; ++f) {
            // In this table a triangle has six nodes, a quadrangle eight.
            const Int nv = nsomf[6 * 6 + f - 1] == 0 ? 3 : 4;
            std::vector<Int> vertices, others;
            for (Int k = 0; k < 2 * nv; ++k) {
                const Int local = nsomf[6 * k + f - 1];
                if (local == 0 || local > nbNodesOf(c)) continue;
                (k < nv ? vertices : others).push_back(nodeOf(c, local));
            }
            const auto pair = faces.add(vertices, others, {c, f});
            if (pair) report("MODELISA4_12", nv == 3 ? "TRIA6" : "QUAD8", *pair);
        }
    }
    return found;
}

// Beyond this many cells on one node the node is reported, and a cell's
// neighbours through its first node are not searched for doubles.
constexpr Int kManyCells = 200;

}  // namespace

void chckma(std::string_view mesh, double tolerance) {
    jemarq();
    const K8 ma(mesh);
    Int nbNodes = 0, nbCells = 0;
    dismoi("NB_NO_MAILLA", ma, "MAILLAGE", {.repi = &nbNodes});
    dismoi("NB_MA_MAILLA", ma, "MAILLAGE", {.repi = &nbCells});
    if (nbNodes == 0) {
        jedema();
        return;
    }
    const std::string inverse = "&&CHCKMA.CONNECINVERSE";
    const std::string solo = "&&CHCKMA.NSOLO";
    const std::string doubled = "&&CHCKMA.MDOUBLE";

    cncinv(ma, {}, 0, "V", inverse);
    utmess("I", "MODELISA8_9");

    JvSpan<Int> invLoncum, invValues;
    jeveuo(jexatr(inverse, "LONCUM"), "L", invLoncum);
    jeveuo(inverse, "L", invValues);
    // Cells of node n, in inverse-connectivity order.
    auto cellsOf = [&](Int n) {
        return JvSpan<const Int>{invValues.data() + invLoncum(n) - 1, invLoncum(n + 1) - invLoncum(n)};
    };

    JvSpan<Int> solos;
    wkvect(solo, "V V I", std::max<Int>(nbNodes, 1), solos);
    Int nbSolo = 0;
    bool crowded = false;
    for (Int n = 1; n <= nbNodes; ++n) {
        const JvSpan<const Int> cells = cellsOf(n);
        if (cells.size() > kManyCells) {
            utmess("A", "MODELISA8_10", {.sk = int_to_char8(n)});
            crowded = true;
        }
        for (Int k = 1; k <= cells.size(); ++k) {
            if (cells(k) != 0) continue;
            solos(++nbSolo) = n;
            utmess("A", "MODELISA8_11", {.sk = int_to_char8(n)});
        }
    }
    if (nbSolo > 0) utmess("A", "MODELISA4_6");
    if (crowded) utmess("A", "MODELISA4_7");

    const std::string connexName = std::string(ma.view()) + ".CONNEX";
    JvSpan<Int> loncum, connex, types;
    JvSpan<double> coor;
    bool repeatedFirst = false;
    if (nbCells >= 1) {
        jeveuo(jexatr(connexName, "LONCUM"), "L", loncum);
        jeveuo(connexName, "L", connex);
        jeveuo(std::string(ma.view()) + ".TYPMAIL", "L", types);
        auto nbNodesOf = [&](Int c) { return loncum(c + 1) - loncum(c); };
        auto nodeOf = [&](Int c, Int k) { return connex(loncum(c) + k - 1); };
        auto typeName = [&](Int c) { return cell_type_name(types(c)); };

        JvSpan<Int> doubles;
        Int room = std::max<Int>(nbCells, 1), nbDouble = 0;
        wkvect(doubled, "V V I", room, doubles);
        std::vector<Int> others;
        for (Int i = 1; i <= nbCells; ++i) {
            const Int k = nbNodesOf(i);
            const JvSpan<const Int> cellsOfFirst = cellsOf(nodeOf(i, 1));
            others.clear();
            Int self = 0;
            for (const Int c : cellsOfFirst) {
                if (c == i)
                    ++self;
                else
                    others.push_back(c);
            }
            if (static_cast<Int>(others.size()) >= kManyCells - 1) continue;
            if (self != 1) {
                utmess("A", "MODELISA8_12", {.valk = {int_to_char8(i), typeName(i)}});
                repeatedFirst = true;
            }
            if (k == 1 && !others.empty()) utmess("A", "MODELISA8_14", {.sk = int_to_char8(i)});
            if (k < 2) continue;
            Int previous = 0;
            for (const Int j : others) {
                // A cell that holds the first node twice comes twice in a row.
                if (j >= i || j == previous || nbNodesOf(j) != k) continue;
                previous = j;
                bool all = true;
                for (Int a = 1; a <= k && all; ++a) {
                    bool in = false;
                    for (Int b = 1; b <= k && !in; ++b) in = nodeOf(j, a) == nodeOf(i, b);
                    all = in;
                }
                if (!all) continue;
                if (nbDouble == room) {
                    room *= 2;
                    juveca(doubled, room);
                    jeveuo(doubled, "E", doubles);
                }
                doubles(++nbDouble) = j;
                utmess("A", "MODELISA8_13", {.valk = {int_to_char8(i), int_to_char8(j), typeName(i)}});
            }
        }
        if (nbDouble > 0) utmess("A", "MODELISA4_8");

        jeveuo(std::string(ma.view()) + ".COORDO    .VALE", "L", coor);
        bool flat = false;
        for (Int i = 1; i <= nbCells; ++i) {
            const Int k = nbNodesOf(i);
            if (k < 2) continue;
            double dmin = r8maem(), dmax = r8miem();
            for (Int a = 1; a <= k; ++a)
                for (Int b = a + 1; b <= k; ++b) {
                    double d2 = 0.0;
                    for (Int x = 1; x <= 3; ++x) {
                        const double d = coor(3 * (nodeOf(i, a) - 1) + x) - coor(3 * (nodeOf(i, b) - 1) + x);
                        d2 += d * d;
                    }
                    dmin = std::min(dmin, d2);
                    dmax = std::max(dmax, d2);
                }
            if (dmax <= 0.0) continue;
            const double ratio = std::sqrt(dmin / dmax);
            if (ratio < tolerance) {
                utmess("A", "MODELISA8_15", {.valk = {int_to_char8(i), typeName(i)}, .sr = ratio});
                flat = true;
            }
        }
        if (flat) utmess("A", "MODELISA4_9", {.sr = tolerance});
    }
    if (repeatedFirst) utmess("F", "MODELISA4_10");

    if (nbCells >= 1) {
        auto nbNodesOf = [&](Int c) { return loncum(c + 1) - loncum(c); };
        auto nodeOf = [&](Int c, Int k) { return connex(loncum(c) + k - 1); };
        auto typeName = [&](Int c) { return cell_type_name(types(c)); };
        bool quadratic = false;
        for (Int c = 1; c <= nbCells && !quadratic; ++c) quadratic = among(typeName(c), kQuadratic);
        if (quadratic && degenerated_entities(nbCells, nbNodesOf, nodeOf, typeName) > 0)
            utmess("F", "MODELISA4_10");
    }

    jedetr(inverse);
    jedetr(solo);
    jedetr(doubled);
    jedema();
}
