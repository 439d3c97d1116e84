#include <gtest/gtest.h>

#include <vector>

#include "elements/reference_elements.h"

namespace {
struct Edges { Int n = 0; Int ar[36]; Int e(int i, int c) const { return ar[12 * c + i - 1]; } };
Edges edges(const char* t) { Edges r; conare(t, r.ar, r.n); return r; }
struct Faces {
    Int nbft = 0, nbf = 0, fa[36], f[48];
    Int tri(int i, int c) const { return fa[12 * c + i - 1]; }
    Int face(int i, int c) const { return f[6 * c + i - 1]; }
};
}  // namespace

TEST(Conare, EdgesOfCellTypes) {
    Edges h = edges("HEXA8");
    EXPECT_EQ(h.n, 12);
    EXPECT_EQ(h.e(12, 0), 4);
    EXPECT_EQ(h.e(12, 1), 8);
    EXPECT_EQ(h.e(12, 2), 0);
    Edges h27 = edges("HEXA27"), h20 = edges("HEXA20");
    EXPECT_EQ(std::vector<Int>(h27.ar, h27.ar + 36), std::vector<Int>(h20.ar, h20.ar + 36));
    EXPECT_EQ(h20.e(5, 2), 17);
    Edges t = edges("TETRA10");
    EXPECT_EQ(t.n, 6);
    EXPECT_EQ(t.e(2, 0), 1);
    EXPECT_EQ(t.e(2, 1), 3);
    EXPECT_EQ(t.e(2, 2), 7);
    EXPECT_EQ(t.e(7, 0), 0);
    Edges p = edges("PYRAM5");
    EXPECT_EQ(p.e(4, 0), 1);
    EXPECT_EQ(p.e(4, 1), 4);
    EXPECT_EQ(edges("PENTA18").e(7, 2), 10);
    EXPECT_EQ(edges("SEG3").e(1, 2), 3);
    EXPECT_EQ(edges("POI1").n, 0);
    EXPECT_EQ(edges("TRIA7").e(3, 2), 6);
    Int ar[36], n;
    for (const char* bad : {"SEG4", "TETRA15", "PENTA7", "PYRAM19", "HEXA9"})
        EXPECT_ANY_THROW(conare(bad, ar, n)) << bad;
}

TEST(Confac, FacesAndTriangulations) {
    Faces f;
    confac("TETRA10", f.fa, f.nbft, f.f, f.nbf);
    EXPECT_EQ(f.nbft, 4);
    EXPECT_EQ(f.nbf, 4);
    EXPECT_EQ(f.face(1, 0), 1);
    EXPECT_EQ(f.face(1, 1), 3);
    EXPECT_EQ(f.face(1, 2), 2);
    for (int c = 3; c < 8; ++c) EXPECT_EQ(f.face(1, c), 0);
    confac("TETRA10", f.fa, f.nbft, f.f, f.nbf, {.quad = "OUI"});
    EXPECT_EQ(f.face(1, 3), 7);
    EXPECT_EQ(f.face(1, 5), 5);
    EXPECT_EQ(f.face(1, 6), 0);
    confac("HEXA27", f.fa, f.nbft, f.f, f.nbf, {.quad = "OUI"});
    EXPECT_EQ(f.nbft, 12);
    EXPECT_EQ(f.nbf, 6);
    EXPECT_EQ(f.face(6, 7), 14);
    EXPECT_EQ(f.tri(12, 0), 7);
    confac("PYRAM5", f.fa, f.nbft, f.f, f.nbf);
    EXPECT_EQ(f.nbft, 6);
    EXPECT_EQ(f.tri(6, 0), 1);
    EXPECT_EQ(f.tri(6, 1), 3);
    EXPECT_EQ(f.tri(6, 2), 4);
    EXPECT_EQ(f.face(5, 3), 4);
    EXPECT_EQ(f.face(1, 3), 0);
    confac("PENTA21", f.fa, f.nbft, f.f, f.nbf, {.quad = "OUI"});
    EXPECT_EQ(f.nbf, 5);
    EXPECT_EQ(f.face(2, 5), 15);
    confac("QUAD9", f.fa, f.nbft, f.f, f.nbf);
    EXPECT_EQ(f.nbft, 2);
    EXPECT_EQ(f.nbf, 1);
    EXPECT_ANY_THROW(confac("SEG2", f.fa, f.nbft, f.f, f.nbf));
    EXPECT_ANY_THROW(confac("POI1", f.fa, f.nbft, f.f, f.nbf));
    EXPECT_ANY_THROW(confac("HEXA8", f.fa, f.nbft, f.f, f.nbf, {.quad = "NON"}));
}

TEST(Dimmai, FromTheStartOfTheName) {
    struct C { const char* n; Int d; };
    for (C c : {C{"PYRAM5", 0}, C{"PENTA6", 3}, C{"HEXA27", 3}, C{"HE", 3}, C{"TETRA4", 3},
                C{"QUAD8", 2}, C{"TRIA3", 2}, C{"SEG2", 1}, C{"POI1", 0}}) {
        Int d = -1;
        dimmai(c.n, d);
        EXPECT_EQ(d, c.d) << c.n;
    }
}
