// Mesh checks: each fault on a small mesh made for it, reported by its
// message keys and arguments; a sound mesh of every volume cell type passes
// with the information message alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../helpers/fatal_capture.h"
#include "elements/reference_elements.h"
#include "jeveux/jeveux.h"
#include "mesh_fixture.h"
#include "mesh_geometry_support.h"
#include "modelisa/mesh.h"
#include "modelisa/mesh_checks.h"

namespace {

using meshfix::MeshArrays;

struct Msg {
    std::string kind, key;
    std::vector<std::string> texts;
    std::vector<double> reals;
    std::vector<Int> ints;
};

// Messages of one chckma run; fatal is the key of the fatal end, if any.
std::vector<Msg> run_checks(const MeshArrays& arrays, double tol, std::string& fatal) {
    meshfix::make_mesh("CHK", arrays);
    clear_log();
    fatal = run_expecting_fatal([&] { chckma("CHK", tol); }).key;
    if (fatal.empty())
        for (const char* work : {"&&CHCKMA.CONNECINVERSE", "&&CHCKMA.NSOLO", "&&CHCKMA.MDOUBLE"}) {
            Int iret = 0;
            jeexin(work, iret);
            EXPECT_EQ(iret, 0) << work << " left behind";
        }
    // What the end of a command does after a fatal message: its work objects go.
    jedetc("V", "&&CHCKMA", 1);
    std::vector<Msg> out;
    for (const LoggedMessage& m : logged()) out.push_back({m.kind, m.key, m.texts, m.reals, m.ints});
    meshfix::destroy_mesh("CHK");
    return out;
}

// A line of n SEG2 cells along x from node first: nodes first .. first + n.
void add_line(MeshArrays& s, Int first, Int n) {
    for (Int k = 0; k < n; ++k) {
        s.cell_types.push_back("SEG2");
        s.connectivity.push_back({first + k, first + k + 1});
    }
}

MeshArrays points_on_x(Int n) {
    MeshArrays s;
    for (Int k = 0; k < n; ++k) s.coords.insert(s.coords.end(), {static_cast<double>(k), 0.0, 0.0});
    return s;
}

// Every volume cell type on its own reference nodes, side by side, with a
// face and an edge on the hexahedron, a triangle on the tetrahedron and a
// point cell on a node of its own.
MeshArrays every_volume_type() {
    struct Type {
        const char *name, *elref;
    };
    const std::vector<Type> types = {
        {"HEXA8", "HE8"},   {"HEXA20", "H20"}, {"HEXA27", "H27"},   {"HEXA9", "HE9"},   {"PENTA6", "PE6"},
        {"PENTA15", "P15"}, {"PENTA18", "P18"}, {"PENTA21", "P21"}, {"PENTA7", "PE7"},  {"PYRAM5", "PY5"},
        {"PYRAM13", "P13"}, {"PYRAM19", "P19"}, {"TETRA4", "TE4"},  {"TETRA10", "T10"}, {"TETRA15", "T15"}};
    MeshArrays s;
    Int hexa = 0, tetra = 0;
    for (std::size_t t = 0; t < types.size(); ++t) {
        Int nno = 0;
        double ref[81];
        elrfno(types[t].elref, {.nno = &nno, .nodeCoor = ref});
        const Int first = static_cast<Int>(s.coords.size() / 3) + 1;
        for (Int k = 0; k < nno; ++k)
            s.coords.insert(s.coords.end(), {ref[3 * k] + 4.0 * static_cast<double>(t), ref[3 * k + 1], ref[3 * k + 2]});
        std::vector<Int> nodes;
        for (Int k = 0; k < nno; ++k) nodes.push_back(first + k);
        s.cell_types.push_back(types[t].name);
        s.connectivity.push_back(nodes);
        if (t == 0) hexa = first;
        if (std::string(types[t].name) == "TETRA4") tetra = first;
    }
    s.cell_types.insert(s.cell_types.end(), {"QUAD4", "SEG2", "TRIA3", "POI1"});
    s.connectivity.push_back({hexa, hexa + 1, hexa + 2, hexa + 3});
    s.connectivity.push_back({hexa, hexa + 1});
    s.connectivity.push_back({tetra, tetra + 1, tetra + 2});
    s.coords.insert(s.coords.end(), {-5.0, 0.0, 0.0});
    s.connectivity.push_back({static_cast<Int>(s.coords.size() / 3)});
    return s;
}

// Two HEXA20 on their reference nodes, the second above the first and
// sharing its top face; with bentEdge the second has a node of its own in
// the middle of the first edge of that face.
MeshArrays two_hexa20(bool bentEdge) {
    double ref[81];
    elrfno("H20", {.nodeCoor = ref});
    MeshArrays s;
    for (double dz : {0.0, 2.0})
        for (Int k = 0; k < 20; ++k) s.coords.insert(s.coords.end(), {ref[3 * k], ref[3 * k + 1], ref[3 * k + 2] + dz});
    std::vector<Int> lower, upper;
    for (Int k = 1; k <= 20; ++k) lower.push_back(k), upper.push_back(20 + k);
    // Bottom vertices and middle nodes of the upper cell: top ones of the lower.
    for (Int k = 0; k < 4; ++k) upper[k] = 5 + k, upper[8 + k] = 17 + k;
    if (bentEdge) upper[8] = 29;  // unused otherwise: the upper cell's own copy of node 29
    s.cell_types = {"HEXA20", "HEXA20"};
    s.connectivity = {lower, upper};
    if (!bentEdge) {  // drop the 8 upper copies that the shared face replaces (renumber)
        std::vector<Int> map(41, 0);
        std::vector<double> coords;
        Int next = 0;
        for (Int n = 1; n <= 40; ++n) {
            const bool used = n <= 20 || std::find(upper.begin(), upper.end(), n) != upper.end();
            if (!used) continue;
            map[n] = ++next;
            coords.insert(coords.end(), s.coords.begin() + 3 * (n - 1), s.coords.begin() + 3 * n);
        }
        for (auto& cell : s.connectivity)
            for (Int& n : cell) n = map[n];
        s.coords = coords;
    }
    return s;
}

TEST(MeshChecks, SoundMeshOfEveryVolumeType) {
    std::string fatal;
    const auto msgs = run_checks(every_volume_type(), 1e-3, fatal);
    EXPECT_EQ(fatal, "");
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].kind + " " + msgs[0].key, "I MODELISA8_9");
}

TEST(MeshChecks, EachFaultWithItsMessages) {
    struct Case {
        const char* what;
        MeshArrays mesh;
        double tol;
        std::vector<Msg> expected;  // after the information message
        const char* fatal;
    };
    std::vector<Case> cases;
    {  // node 5 in no cell
        MeshArrays s = points_on_x(5);
        s.coords[13] = 1.0;
        add_line(s, 1, 3);
        cases.push_back({"orphan node", s, 1e-3, {{"A", "MODELISA8_11", {"5"}}, {"A", "MODELISA4_6"}}, ""});
    }
    {  // TRIA3 cells 4 (1, 2, 3) and 9 (3, 1, 2) among segments on other nodes
        MeshArrays s = points_on_x(8);
        s.coords[7] = 1.0;  // node 3 off the axis
        add_line(s, 4, 3);
        s.cell_types.push_back("TRIA3");
        s.connectivity.push_back({1, 2, 3});
        add_line(s, 4, 4);
        s.cell_types.push_back("TRIA3");
        s.connectivity.push_back({3, 1, 2});
        // Segments 1-3 and 5-8 cover nodes 4..8; segments 5-7 double segments 1-3.
        cases.push_back({"doubled cells",
                         s,
                         1e-3,
                         {{"A", "MODELISA8_13", {"5", "1", "SEG2"}},
                          {"A", "MODELISA8_13", {"6", "2", "SEG2"}},
                          {"A", "MODELISA8_13", {"7", "3", "SEG2"}},
                          {"A", "MODELISA8_13", {"9", "4", "TRIA3"}},
                          {"A", "MODELISA4_8"}},
                         ""});
    }
    {  // a QUAD4 and a TRIA3 on three common nodes: different node counts
        MeshArrays s;
        s.coords = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
        s.cell_types = {"QUAD4", "TRIA3"};
        s.connectivity = {{1, 2, 3, 4}, {1, 2, 3}};
        cases.push_back({"quadrangle and triangle on common nodes", s, 1e-3, {}, ""});
    }
    {  // POI1 on the first node of a SEG2
        MeshArrays s = points_on_x(2);
        s.cell_types = {"SEG2", "POI1"};
        s.connectivity = {{1, 2}, {1}};
        cases.push_back({"point cell on a segment", s, 1e-3, {{"A", "MODELISA8_14", {"2"}}}, ""});
    }
    {  // TRIA3 (5, 7, 5): repeated first node, flat as well, then the fatal end
        MeshArrays s = points_on_x(7);
        s.coords[19] = 1.0;
        add_line(s, 1, 4);
        s.cell_types.push_back("TRIA3");
        s.connectivity.push_back({5, 7, 5});
        s.cell_types.push_back("SEG2");
        s.connectivity.push_back({6, 7});
        cases.push_back({"repeated first node",
                         s,
                         1e-3,
                         {{"A", "MODELISA8_12", {"5", "TRIA3"}},
                          {"A", "MODELISA8_15", {"5", "TRIA3"}, {0.0}},
                          {"A", "MODELISA4_9", {}, {1e-3}},
                          {"F", "MODELISA4_10"}},
                         "MODELISA4_10"});
    }
    {  // QUAD4 with two nodes 1e-6 apart, longest node distance 1
        MeshArrays s;
        s.coords = {0, 0, 0, 1e-6, 0, 0, 0.6, 0.8, 0, 0, 0.5, 0};
        s.cell_types = {"QUAD4"};
        s.connectivity = {{1, 2, 3, 4}};
        cases.push_back({"flat quadrangle",
                         s,
                         1e-3,
                         {{"A", "MODELISA8_15", {"1", "QUAD4"}, {1e-6}}, {"A", "MODELISA4_9", {}, {1e-3}}},
                         ""});
        cases.push_back({"flat quadrangle, looser tolerance", s, 1e-7, {}, ""});
    }
    {  // TRIA6 cells 1 (1 2 3 / 4 5 6) and 2 (2 1 7 / 8 9 10) on edge 1-2 with middle nodes 4 and 8
        MeshArrays s;
        s.coords = {0, 0, 0, 2, 0, 0, 0, 2, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0,
                    2, -2, 0, 1, 0.1, 0, 1.5, -1, 0, 2, -1, 0};
        s.cell_types = {"TRIA6", "TRIA6"};
        s.connectivity = {{1, 2, 3, 4, 5, 6}, {2, 1, 7, 8, 9, 10}};
        cases.push_back({"two middle nodes on one edge",
                         s,
                         1e-3,
                         {{"E", "MODELISA4_11", {"SEG3"}, {}, {1, 2, 1, 1}}, {"F", "MODELISA4_10"}},
                         "MODELISA4_10"});
    }
    cases.push_back({"two HEXA20 on one face", two_hexa20(false), 1e-3, {}, ""});
    {  // the upper HEXA20 has its own middle node on edge 5-6 of the lower one
        MeshArrays s = two_hexa20(true);
        cases.push_back({"two HEXA20, a middle node apart",
                         s,
                         1e-3,
                         {{"A", "MODELISA8_11", {"21"}},
                          {"A", "MODELISA8_11", {"22"}},
                          {"A", "MODELISA8_11", {"23"}},
                          {"A", "MODELISA8_11", {"24"}},
                          {"A", "MODELISA8_11", {"30"}},
                          {"A", "MODELISA8_11", {"31"}},
                          {"A", "MODELISA8_11", {"32"}},
                          {"A", "MODELISA4_6"},
                          {"E", "MODELISA4_11", {"SEG3"}, {}, {1, 2, 5, 1}},
                          {"E", "MODELISA4_12", {"QUAD8"}, {}, {1, 2, 4, 1}},
                          {"F", "MODELISA4_10"}},
                         "MODELISA4_10"});
    }
    {  // node 1 in 201 segments
        MeshArrays s = points_on_x(202);
        for (Int k = 2; k <= 202; ++k) {
            s.coords[3 * (k - 1) + 1] = static_cast<double>(k);  // spread the ends
            s.cell_types.push_back("SEG2");
            s.connectivity.push_back({1, k});
        }
        cases.push_back({"crowded node", s, 1e-3, {{"A", "MODELISA8_10", {"1"}}, {"A", "MODELISA4_7"}}, ""});
    }

    for (const Case& c : cases) {
        std::string fatal;
        const auto msgs = run_checks(c.mesh, c.tol, fatal);
        EXPECT_EQ(fatal, c.fatal) << c.what;
        ASSERT_EQ(msgs.size(), c.expected.size() + 1) << c.what;
        EXPECT_EQ(msgs[0].key, "MODELISA8_9") << c.what;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            const Msg& got = msgs[i + 1];
            const Msg& want = c.expected[i];
            EXPECT_EQ(got.kind + " " + got.key, want.kind + " " + want.key) << c.what << " message " << i;
            // A message without texts or reals still carries one blank text and one zero real.
            EXPECT_EQ(got.texts, want.texts.empty() ? std::vector<std::string>{""} : want.texts)
                << c.what << " " << want.key;
            if (want.reals.empty()) EXPECT_EQ(got.reals, std::vector<double>{0.0}) << c.what << " " << want.key;
            if (!want.ints.empty()) EXPECT_EQ(got.ints, want.ints) << c.what << " " << want.key;
            ASSERT_GE(got.reals.size(), want.reals.size()) << c.what << " " << want.key;
            for (std::size_t r = 0; r < want.reals.size(); ++r)
                EXPECT_NEAR(got.reals[r], want.reals[r], 1e-12) << c.what << " " << want.key;
        }
    }
}

}  // namespace
