// Object names of a mesh, the accessors over .DIME and the cell-type
// catalogue, and the test fixture's mesh checked against the layout.
#include <gtest/gtest.h>

#include <array>

#include "jeveux/jeveux.h"
#include "mesh_fixture.h"
#include "modelisa/mesh.h"

TEST(MeshObjects, SdmailNamesTheTenObjectsInOrder) {
    std::array<K24, 10> n;
    sdmail("MA", n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7], n[8], n[9]);
    const std::array<std::string_view, 10> expected = {
        "MA      .COORDO    .VALE", "MA      .COORDO    .DESC", "MA      .GROUPENO",
        "MA      .PTRNOMNOE",       "MA      .GROUPEMA",       "MA      .PTRNOMMAI",
        "MA      .CONNEX",          "MA                 .TITR", "MA      .TYPMAIL",
        "MA      .ADAPTATION"};
    for (std::size_t i = 0; i < n.size(); ++i) EXPECT_EQ(n[i].view(), K24(expected[i]).view()) << i;
    // A name longer than 8 characters is cut; nothing is created.
    EXPECT_EQ(mesh_object("MESHNAME9", MESH_DIME).view(), K24("MESHNAME.DIME").view());
    Int iret = 1;
    jeexin(n[0], iret);
    EXPECT_EQ(iret, 0);
}

TEST(MeshObjects, CellTypesOfTheCatalogue) {
    meshfix::ensure_catalogue();
    struct Case {
        std::string_view name;
        Int nodes;
    };
    for (const Case c : {Case{"POI1", 1}, {"SEG3", 3}, {"TRIA7", 7}, {"QUAD9", 9}, {"TETRA10", 10},
                         {"PENTA18", 18}, {"PYRAM13", 13}, {"HEXA27", 27}}) {
        const Int t = cell_type_number(c.name);
        ASSERT_GT(t, 0) << c.name;
        EXPECT_EQ(cell_type_name(t), c.name);
        EXPECT_EQ(cell_type_nb_nodes(t), c.nodes) << c.name;
    }
    EXPECT_EQ(cell_type_number("POI1"), 1);
    EXPECT_EQ(cell_type_number("HEXA8"), 25);
    EXPECT_EQ(cell_type_number("HEXA7"), 0);
}

TEST(MeshObjects, FixtureMeshHasTheLayout) {
    meshfix::make_mesh("CUBE", meshfix::unit_cube());
    EXPECT_EQ(meshfix::layout_problems("CUBE"), std::vector<std::string>{});
    EXPECT_EQ(mesh_nb_nodes("CUBE"), 8);
    EXPECT_EQ(mesh_nb_cells("CUBE"), 8);
    EXPECT_EQ(mesh_space_dim("CUBE"), 3);
    Int n = 0;
    jenonu(jexnom(mesh_object("CUBE", MESH_PTRNOMMAI), K24("FACES")), n);
    EXPECT_EQ(n, 2);
    JvSpan<Int> faces;
    jeveuo(jexnom(mesh_object("CUBE", MESH_GROUPEMA), K24("FACES")), "L", faces);
    ASSERT_EQ(faces.size(), 6);
    EXPECT_EQ(faces(6), 7);

    // The checker sees a damaged mesh: a node number out of range, a group repeat.
    JvSpan<Int> c;
    jeveuo(jexnum(mesh_object("CUBE", MESH_CONNEX), 8), "E", c);
    c(2) = 9;
    JvSpan<Int> g;
    jeveuo(jexnom(mesh_object("CUBE", MESH_GROUPENO), K24("BOTTOM")), "E", g);
    g(4) = 1;
    const auto problems = meshfix::layout_problems("CUBE");
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("cell 8"), std::string::npos);
    EXPECT_NE(problems[1].find("repeat in BOTTOM"), std::string::npos);

    // A mesh without groups has none of the group objects; destroy_mesh
    // leaves nothing of the mesh.
    meshfix::MeshArrays plain = meshfix::unit_cube();
    plain.node_groups.clear();
    plain.cell_groups.clear();
    plain.dim = 2;
    meshfix::make_mesh("CUBE", plain);
    EXPECT_EQ(meshfix::layout_problems("CUBE"), std::vector<std::string>{});
    Int iret = 1;
    jeexin(mesh_object("CUBE", MESH_GROUPENO), iret);
    EXPECT_EQ(iret, 0);
    meshfix::destroy_mesh("CUBE");
    jeexin(mesh_object("CUBE", MESH_DIME), iret);
    EXPECT_EQ(iret, 0);
}
