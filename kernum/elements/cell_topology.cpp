// Local edges and faces of mesh cell types, and their topological dimension.
#include <algorithm>
#include <array>
#include <initializer_list>

#include "elements/reference_elements.h"
#include "supervis/utmess.h"

namespace {

using Edge = std::array<Int, 3>;

struct EdgeTable {
    std::initializer_list<const char*> names;
    std::initializer_list<Edge> edges;
};

const EdgeTable kEdges[] = {
    {{"HEXA8"},
     {{1, 2, 0}, {2, 3, 0}, {3, 4, 0}, {4, 1, 0}, {5, 6, 0}, {6, 7, 0}, {7, 8, 0}, {8, 5, 0},
      {1, 5, 0}, {2, 6, 0}, {3, 7, 0}, {4, 8, 0}}},
    {{"HEXA20", "HEXA27"},
     {{1, 2, 9}, {2, 3, 10}, {3, 4, 11}, {4, 1, 12}, {5, 6, 17}, {6, 7, 18}, {7, 8, 19},
      {8, 5, 20}, {1, 5, 13}, {2, 6, 14}, {3, 7, 15}, {4, 8, 16}}},
    {{"PENTA6"},
     {{1, 2, 0}, {2, 3, 0}, {3, 1, 0}, {4, 5, 0}, {5, 6, 0}, {6, 4, 0}, {1, 4, 0}, {2, 5, 0},
      {3, 6, 0}}},
    {{"PENTA15", "PENTA18"},
     {{1, 2, 7}, {2, 3, 8}, {3, 1, 9}, {4, 5, 13}, {5, 6, 14}, {6, 4, 15}, {1, 4, 10},
      {2, 5, 11}, {3, 6, 12}}},
    {{"PYRAM5"},
     {{1, 2, 0}, {2, 3, 0}, {3, 4, 0}, {1, 4, 0}, {1, 5, 0}, {2, 5, 0}, {3, 5, 0}, {4, 5, 0}}},
    {{"PYRAM13"},
     {{1, 2, 6}, {2, 3, 7}, {3, 4, 8}, {1, 4, 9}, {1, 5, 10}, {2, 5, 11}, {3, 5, 12},
      {4, 5, 13}}},
    {{"TETRA4"}, {{1, 2, 0}, {1, 3, 0}, {1, 4, 0}, {2, 3, 0}, {2, 4, 0}, {3, 4, 0}}},
    {{"TETRA10"}, {{1, 2, 5}, {1, 3, 7}, {1, 4, 8}, {2, 3, 6}, {2, 4, 9}, {3, 4, 10}}},
    {{"QUAD4"}, {{1, 2, 0}, {2, 3, 0}, {3, 4, 0}, {4, 1, 0}}},
    {{"QUAD8", "QUAD9"}, {{1, 2, 5}, {2, 3, 6}, {3, 4, 7}, {4, 1, 8}}},
    {{"TRIA3"}, {{1, 2, 0}, {2, 3, 0}, {3, 1, 0}}},
    {{"TRIA6", "TRIA7"}, {{1, 2, 4}, {2, 3, 5}, {3, 1, 6}}},
    {{"SEG2"}, {{1, 2, 0}}},
    {{"SEG3"}, {{1, 2, 3}}},
    {{"POI1"}, {}},
};

using Tri = std::array<Int, 3>;
using Face = std::array<Int, 8>;  // vertices, then middle nodes (the second half)

struct FaceTable {
    const char* prefix;
    std::initializer_list<Tri> triangles;
    // Each face: vertex count, then vertices and middle nodes.
    std::initializer_list<std::array<Int, 9>> faces;
};

const FaceTable kFaces[] = {
    {"HEXA",
     {{1, 2, 3}, {3, 4, 1}, {1, 2, 6}, {6, 5, 1}, {3, 4, 8}, {8, 7, 3}, {5, 6, 7}, {7, 8, 5},
      {1, 4, 8}, {8, 5, 1}, {2, 3, 7}, {7, 6, 2}},
     {{4, 1, 2, 3, 4, 9, 10, 11, 12}, {4, 1, 2, 6, 5, 9, 14, 17, 13},
      {4, 3, 4, 8, 7, 11, 16, 19, 15}, {4, 5, 6, 7, 8, 17, 18, 19, 20},
      {4, 1, 4, 8, 5, 12, 16, 20, 13}, {4, 2, 3, 7, 6, 10, 15, 18, 14}}},
    {"PENT",
     {{1, 2, 3}, {4, 5, 6}, {1, 3, 6}, {6, 4, 1}, {2, 3, 6}, {6, 5, 2}, {1, 2, 5}, {5, 4, 1}},
     {{3, 1, 2, 3, 7, 8, 9}, {3, 4, 5, 6, 13, 14, 15}, {4, 1, 3, 6, 4, 9, 12, 15, 10},
      {4, 2, 3, 6, 5, 8, 12, 14, 11}, {4, 1, 2, 5, 4, 7, 11, 13, 10}}},
    {"PYRA",
     {{1, 2, 5}, {2, 3, 5}, {3, 4, 5}, {4, 1, 5}, {1, 2, 3}, {1, 3, 4}},
     {{3, 1, 2, 5, 6, 11, 10}, {3, 2, 3, 5, 7, 12, 11}, {3, 3, 4, 5, 8, 13, 12},
      {3, 4, 1, 5, 9, 10, 13}, {4, 1, 2, 3, 4, 6, 7, 8, 9}}},
    {"TETR",
     {{1, 3, 2}, {2, 3, 4}, {1, 4, 3}, {1, 2, 4}},
     {{3, 1, 3, 2, 7, 6, 5}, {3, 2, 3, 4, 6, 10, 9}, {3, 1, 4, 3, 8, 10, 7},
      {3, 1, 2, 4, 5, 9, 8}}},
    {"QUAD", {{1, 2, 3}, {3, 4, 1}}, {{4, 1, 2, 3, 4, 5, 6, 7, 8}}},
    {"TRIA", {{1, 2, 3}}, {{3, 1, 2, 3, 4, 5, 6}}},
};

}  // namespace

void conare(std::string_view typma, Int* ar, Int& nbar) {
    std::fill_n(ar, 36, Int{0});
    nbar = 0;
    for (const EdgeTable& t : kEdges) {
        for (const char* name : t.names) {
            if (!feq(typma, name)) continue;
            Int i = 0;
            for (const Edge& e : t.edges) {
                for (Int c = 0; c < 3; ++c) ar[12 * c + i] = e[c];
                ++i;
            }
            nbar = i;
            return;
        }
    }
    utmess("F", "ALGORITH2_23", {.sk = trim_right(typma)});
}

void confac(std::string_view typma, Int* fa, Int& nbft, Int* nsomf, Int& nbf,
            const ConfacOpt& opt) {
    std::fill_n(fa, 36, Int{0});
    std::fill_n(nsomf, 48, Int{0});
    nbft = 0;
    nbf = 0;
    bool quadratic = false;
    if (opt.present()) {
        ASSERT(feq(opt.quad, "OUI"));
        quadratic = true;
    }
    const std::string_view family = typma.substr(0, std::min<std::size_t>(4, typma.size()));
    for (const FaceTable& t : kFaces) {
        if (family != t.prefix) continue;
        Int i = 0;
        for (const Tri& tri : t.triangles) {
            for (Int c = 0; c < 3; ++c) fa[12 * c + i] = tri[c];
            ++i;
        }
        nbft = i;
        i = 0;
        for (const auto& f : t.faces) {
            const Int nv = f[0];
            const Int nval = quadratic ? 2 * nv : nv;
            for (Int c = 0; c < nval; ++c) nsomf[6 * c + i] = f[1 + c];
            ++i;
        }
        nbf = i;
        return;
    }
    utmess("F", "ALGORITH2_24", {.sk = trim_right(typma)});
}

void dimmai(std::string_view typma, Int& ndim) {
    if (typma.starts_with("TE") || typma.starts_with("PE") || typma.starts_with("HE"))
        ndim = 3;
    else if (typma.starts_with("QUA") || typma.starts_with("TRI"))
        ndim = 2;
    else if (typma.starts_with("SEG"))
        ndim = 1;
    else
        ndim = 0;
}
