// Node tables and Gauss-family lists of the 25 reference elements.
#include <algorithm>
#include <array>
#include <initializer_list>

#include "elements/reference_elements.h"
#include "supervis/utmess.h"

namespace {

struct Node {
    double x, y, z;
};

struct RefElement {
    const char* name;
    Int ndim;
    Int nnos;
    double measure;
    std::initializer_list<Node> nodes;
};

constexpr double t3 = 1.0 / 3.0;

// Node lists in node order. Shared prefixes are repeated so that each entry
// reads as the full node order of its element.
#define SEG_2 {-1, 0, 0}, {1, 0, 0}
#define TRI_3 {0, 0, 0}, {1, 0, 0}, {0, 1, 0}
#define TRI_6 TRI_3, {0.5, 0, 0}, {0.5, 0.5, 0}, {0, 0.5, 0}
#define QUA_4 {-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}
#define QUA_8 QUA_4, {0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}
#define TET_4 {0, 1, 0}, {0, 0, 1}, {0, 0, 0}, {1, 0, 0}
#define TET_10 TET_4, {0, 0.5, 0.5}, {0, 0, 0.5}, {0, 0.5, 0}, {0.5, 0.5, 0}, {0.5, 0, 0.5}, {0.5, 0, 0}
#define PEN_6 {-1, 1, 0}, {-1, 0, 1}, {-1, 0, 0}, {1, 1, 0}, {1, 0, 1}, {1, 0, 0}
#define PEN_15 PEN_6, {-1, 0.5, 0.5}, {-1, 0, 0.5}, {-1, 0.5, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}, \
    {1, 0.5, 0.5}, {1, 0, 0.5}, {1, 0.5, 0}
#define PEN_18 PEN_15, {0, 0.5, 0.5}, {0, 0, 0.5}, {0, 0.5, 0}
#define PYR_5 {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 0, 1}
#define PYR_13 PYR_5, {0.5, 0.5, 0}, {-0.5, 0.5, 0}, {-0.5, -0.5, 0}, {0.5, -0.5, 0}, {0.5, 0, 0.5}, \
    {0, 0.5, 0.5}, {-0.5, 0, 0.5}, {0, -0.5, 0.5}
#define HEX_8 {-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, \
    {-1, 1, 1}
#define HEX_20 HEX_8, {0, -1, -1}, {1, 0, -1}, {0, 1, -1}, {-1, 0, -1}, {-1, -1, 0}, {1, -1, 0}, \
    {1, 1, 0}, {-1, 1, 0}, {0, -1, 1}, {1, 0, 1}, {0, 1, 1}, {-1, 0, 1}

const RefElement kElements[] = {
    {"PO1", 0, 1, 1.0, {{0, 0, 0}}},
    {"SE2", 1, 2, 2.0, {SEG_2}},
    {"SE3", 1, 2, 2.0, {SEG_2, {0, 0, 0}}},
    {"SE4", 1, 2, 2.0, {SEG_2, {-t3, 0, 0}, {t3, 0, 0}}},
    {"TR3", 2, 3, 0.5, {TRI_3}},
    {"TR6", 2, 3, 0.5, {TRI_6}},
    {"TR7", 2, 3, 0.5, {TRI_6, {t3, t3, 0}}},
    {"QU4", 2, 4, 4.0, {QUA_4}},
    {"QU8", 2, 4, 4.0, {QUA_8}},
    {"QU9", 2, 4, 4.0, {QUA_8, {0, 0, 0}}},
    {"TE4", 3, 4, 1.0 / 6.0, {TET_4}},
    {"T10", 3, 4, 1.0 / 6.0, {TET_10}},
    {"T15", 3, 4, 1.0 / 6.0,
     {TET_10, {0, t3, t3}, {t3, t3, t3}, {t3, t3, 0}, {t3, 0, t3}, {0.25, 0.25, 0.25}}},
    {"PE6", 3, 6, 1.0, {PEN_6}},
    {"P15", 3, 6, 1.0, {PEN_15}},
    {"P18", 3, 6, 1.0, {PEN_18}},
    {"P21", 3, 6, 1.0, {PEN_18, {-1, t3, t3}, {1, t3, t3}, {0, t3, t3}}},
    {"PE7", 3, 6, 1.0,
     {{0, 0, -1}, {1, 0, -1}, {0, 1, -1}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {t3, t3, 0}}},
    {"PY5", 3, 5, 2.0 / 3.0, {PYR_5}},
    {"P13", 3, 5, 2.0 / 3.0, {PYR_13}},
    {"P19", 3, 5, 2.0 / 3.0,
     {PYR_13, {0, 0, 0}, {t3, t3, t3}, {-t3, t3, t3}, {-t3, -t3, t3}, {t3, -t3, t3}, {0, 0, 0.2}}},
    {"HE8", 3, 8, 8.0, {HEX_8}},
    {"H20", 3, 8, 8.0, {HEX_20}},
    {"H27", 3, 8, 8.0,
     {HEX_20, {0, 0, -1}, {0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, 0}}},
    {"HE9", 3, 8, 8.0, {HEX_8, {0, 0, 0}}},
};

const RefElement& find_element(std::string_view elrefz) {
    const K8 name(elrefz);
    for (const auto& e : kElements)
        if (name == std::string_view(e.name)) return e;
    ASSERT_T(false, "VIMBO_FALSE");
    return kElements[0];  // not reached
}

struct Family {
    const char* name;
    Int npg;  // 0: number of nodes or of vertices, or base family plus vertices
};

struct FamilyList {
    const char* elrefe;
    std::initializer_list<Family> families;
};

// "NOEU" and "NOEU_S" counts come from the node table; a family named ...NOS
// has the points of its base family followed by the vertices.
#define COMMON {"NOEU", 0}, {"NOEU_S", 0}, {"FPG1", 1}
#define TE4_FAMILIES COMMON, {"FPG4", 4}, {"FPG5", 5}, {"FPG11", 11}, {"FPG15", 15}, {"FPG24", 24}, \
    {"FPG4NOS", 0}, {"FPG35", 35}, {"FPG46", 46}, {"FPG59", 59}, {"FPG74", 74}, {"FPG94", 94}, \
    {"FPG117", 117}, {"FPG144", 144}, {"FPG204", 204}
#define P15_TAIL {"FPG1", 1}, {"FPG6", 6}, {"FPG6B", 6}, {"FPG8", 8}, {"FPG21", 21}, {"FPG6NOS", 0}, \
    {"FPG29", 29}
#define PE6_TAIL P15_TAIL, {"FPG52", 52}, {"FPG95", 95}, {"FPG168", 168}
#define PY5_TAIL {"FPG1", 1}, {"FPG1B", 1}, {"FPG5", 5}, {"FPG6", 6}, {"FPG10", 10}, \
    {"FPG5NOS", 0}, {"FPG15", 15}, {"FPG24", 24}, {"FPG31", 31}, {"FPG47", 47}, {"FPG62", 62}, \
    {"FPG83", 83}

const FamilyList kFamilies[] = {
    {"PO1", {COMMON}},
    {"SE2", {COMMON, {"FPG2", 2}, {"FPG3", 3}, {"FPG4", 4}, {"FPG5", 5}, {"FPG6", 6}, {"FPG7", 7},
             {"FPG8", 8}, {"SIMP", 3}, {"SIMP1", 5}, {"COTES", 4}, {"COTES1", 5}, {"COTES2", 10},
             {"FPG2NOS", 0}, {"FPG3NOS", 0}}},
    {"SE3", {COMMON, {"FPG2", 2}, {"FPG3", 3}, {"FPG4", 4}, {"SIMP", 3}, {"COTES", 4},
             {"FPG2NOS", 0}, {"FPG3NOS", 0}, {"FPG5", 5}, {"FPG6", 6}, {"FPG7", 7}, {"FPG8", 8}}},
    {"SE4", {COMMON, {"FPG2", 2}, {"FPG3", 3}, {"FPG4", 4}, {"SIMP", 3}, {"COTES", 4}}},
    {"TR3", {COMMON, {"FPG3", 3}, {"FPG4", 4}, {"FPG6", 6}, {"FPG7", 7}, {"FPG12", 12},
             {"COT3", 3}, {"FPG3NOS", 0}, {"FPG13", 13}, {"FPG16", 16}, {"SIMP", 6},
             {"FPG19", 19}, {"FPG25", 25}, {"FPG28", 28}, {"FPG33", 33}, {"FPG37", 37},
             {"FPG42", 42}}},
    {"TR6", {COMMON, {"FPG3", 3}, {"FPG4", 4}, {"FPG6", 6}, {"FPG7", 7}, {"FPG12", 12},
             {"FPG3NOS", 0}, {"FPG13", 13}, {"FPG16", 16}}},
    {"TR7", {COMMON, {"FPG3", 3}, {"FPG4", 4}, {"FPG6", 6}, {"FPG7", 7}, {"FPG12", 12},
             {"FPG13", 13}, {"FPG16", 16}, {"FPG19", 19}, {"FPG25", 25}, {"FPG28", 28},
             {"FPG33", 33}, {"FPG37", 37}, {"FPG42", 42}}},
    {"QU4", {COMMON, {"FPG4", 4}, {"FPG9", 9}, {"FPG16", 16}, {"FPG25", 25}, {"FPG36", 36},
             {"FPG49", 49}, {"FPG64", 64}, {"FIS2", 2}, {"FPG4NOS", 0}}},
    {"QU8", {COMMON, {"FPG4", 4}, {"FPG9", 9}, {"FPG9COQ", 9}, {"FPG4NOS", 0}}},
    {"QU9", {COMMON, {"FPG4", 4}, {"FPG9", 9}, {"FPG9COQ", 9}, {"FPG16", 16}, {"FPG25", 25},
             {"FPG36", 36}, {"FPG49", 49}, {"FPG64", 64}}},
    {"TE4", {TE4_FAMILIES}},
    {"T10", {COMMON, {"FPG4", 4}, {"FPG5", 5}, {"FPG15", 15}, {"FPG4NOS", 0}}},
    {"T15", {TE4_FAMILIES}},
    {"PE6", {{"NOEU", 0}, {"NOEU_S", 0}, PE6_TAIL}},
    {"P15", {{"NOEU", 0}, {"NOEU_S", 0}, P15_TAIL}},
    {"P18", {{"NOEU", 0}, {"NOEU_S", 0}, P15_TAIL}},
    {"P21", {{"NOEU", 0}, {"NOEU_S", 0}, PE6_TAIL}},
    {"PE7", {COMMON, {"LOB5", 5}, {"LOB7", 7}}},
    {"PY5", {{"NOEU", 0}, {"NOEU_S", 0}, PY5_TAIL}},
    {"P13", {{"NOEU", 0}, {"NOEU_S", 0}, {"FPG1", 1}, {"FPG1B", 1}, {"FPG5", 5}, {"FPG6", 6},
             {"FPG10", 10}, {"FPG5NOS", 0}, {"FPG15", 15}, {"FPG24", 24}, {"FPG31", 31}}},
    {"P19", {{"NOEU", 0}, {"NOEU_S", 0}, PY5_TAIL}},
    {"HE8", {COMMON, {"FPG8", 8}, {"FPG27", 27}, {"FPG8NOS", 0}, {"FPG64", 64}, {"FPG125", 125},
             {"FPG216", 216}, {"FPG343", 343}, {"FPG512", 512}}},
    {"H20", {COMMON, {"FPG8", 8}, {"FPG27", 27}, {"FPG8NOS", 0}, {"FPG64", 64}}},
    {"H27", {COMMON, {"FPG8", 8}, {"FPG27", 27}, {"FPG64", 64}, {"FPG125", 125}, {"FPG216", 216},
             {"FPG343", 343}, {"FPG512", 512}}},
    {"HE9", {COMMON, {"LOB5", 5}, {"LOB7", 7}, {"FPG8", 8}}},
};

}  // namespace

void elrfno(std::string_view elrefz, const ElrfnoOut& out) {
    const RefElement& e = find_element(elrefz);
    const Int nno = static_cast<Int>(e.nodes.size());
    if (out.nno) *out.nno = nno;
    if (out.nnos) *out.nnos = e.nnos;
    if (out.ndim) *out.ndim = e.ndim;
    if (out.refeVolu) *out.refeVolu = e.measure;
    if (out.nodeCoor) {
        std::fill_n(out.nodeCoor, 81, 0.0);
        Int ino = 0;
        for (const Node& n : e.nodes) {
            const double c[3] = {n.x, n.y, n.z};
            for (Int d = 0; d < e.ndim; ++d) out.nodeCoor[3 * ino + d] = c[d];
            ++ino;
        }
    }
}

void elraca(std::string_view elrefz, const ElracaOut& out) {
    const K8 elrefe(elrefz);
    std::array<K8, kMaxFamilies> fapg;
    std::array<Int, kMaxFamilies> nbpg{};
    Int nno = 0, nnos = 0, ndim = 0;
    double coor[81];
    double vol = 0.0;
    elrfno(elrefe, {.nno = &nno, .nnos = &nnos, .ndim = &ndim, .nodeCoor = coor, .refeVolu = &vol});

    const FamilyList* list = nullptr;
    for (const auto& l : kFamilies)
        if (elrefe == std::string_view(l.elrefe)) list = &l;
    ASSERT(list != nullptr);

    Int nbfpg = 0;
    for (const Family& f : list->families) {
        const std::string_view fname(f.name);
        Int npg = f.npg;
        if (fname == "NOEU") {
            npg = nno;
        } else if (fname == "NOEU_S") {
            npg = nnos;
        } else if (fname.ends_with("NOS")) {
            // Points of the base family, then the vertices.
            const std::string_view base = fname.substr(0, fname.size() - 3);
            for (Int i = 0; i < nbfpg; ++i)
                if (fapg[i] == base) npg = nbpg[i] + nnos;
            ASSERT(npg > 0);
        }
        fapg[nbfpg] = fname;
        nbpg[nbfpg] = npg;
        ++nbfpg;
    }
    ASSERT(nbfpg <= kMaxFamilies);

    if (out.nbfpg) *out.nbfpg = nbfpg;
    if (out.fapg) std::copy(fapg.begin(), fapg.end(), out.fapg);
    if (out.nbpg) std::copy(nbpg.begin(), nbpg.end(), out.nbpg);
    if (out.ndim) *out.ndim = ndim;
    if (out.nno) *out.nno = nno;
    if (out.nnos) *out.nnos = nnos;
    if (out.nodeCoor)
        for (Int ino = 0; ino < nno; ++ino)
            for (Int d = 0; d < ndim; ++d) out.nodeCoor[ndim * ino + d] = coor[3 * ino + d];
    if (out.refeVolu) *out.refeVolu = vol;
}
