// The generated catalogue loaded through lccata into the global base, and the
// queries that later computations make on it.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "calculel/coded_components.h"
#include "cataelem/catalogue_loader.h"
#include "jeveux/jeveux.h"
#include "catalogue_fixture.h"
#include "vb/text.h"

namespace {

}  // namespace

TEST(CatalogueInStore, ObjectsPrintedAndCreatedAsLaidOut) {
    const std::string& out = catalogue_load_output();
    // One line per object read, then the count.
    std::istringstream lines(out);
    std::string line;
    Int nobj = 0, count = -1;
    while (std::getline(lines, line)) {
        if (line.rfind(" OBJET LU :", 0) == 0) {
            EXPECT_EQ(line.size(), 11u + 24u) << line;
            Int iret = 0;
            jeexin(line.substr(11), iret);
            if (line.substr(11, 14) != "&CATA.TE.OPTT2") EXPECT_GT(iret, 0) << line;
            ++nobj;
        } else if (line.rfind(" NB_OBJETS LUS :", 0) == 0) {
            count = std::stoll(line.substr(16));
        }
    }
    EXPECT_EQ(count, nobj);
    EXPECT_GT(nobj, 25);

    Int iret = 1;
    jeexin("&CATA.TE.OPTT2", iret);
    EXPECT_EQ(iret, 0);
    for (const char* derived : {"&CATA.TE.OPTTE", "&CATA.TE.NBLIGCOL", "&CATA.TE.TAILLMAX", "&CATA.TE.DIM_GEOM"}) {
        jeexin(derived, iret);
        EXPECT_GT(iret, 0) << derived;
    }
    K8 base;
    jeveba("&CATA.TE.OPTTE", base);
    EXPECT_EQ(base.str(), "G");

    // Repertories, a named collection, a contiguous constant collection.
    Int n = 0;
    jelira("&CATA.TM.NOMTM", "NOMMAX", n);
    EXPECT_EQ(n, 81);
    jelira("&CATA.GD.DESCRIGD", "LONT", n);
    Int nbgd = 0;
    jelira("&CATA.GD.NOMGD", "NOMMAX", nbgd);
    EXPECT_EQ(n, 7 * nbgd);
    // A member of length 0: created, with no values.
    jelira(jexnom("&CATA.GD.NOMCMP", "VDEP_R"), "LONMAX", n);
    EXPECT_EQ(n, 0);
    jelira(jexnom("&CATA.GD.NOMCMP", "DEPL_R"), "LONMAX", n);
    Int nc = 0;
    jelira(jexnom("&CATA.GD.NOMCMP", "DEPL_C"), "LONMAX", nc);
    EXPECT_EQ(n, nc);
    const auto nbl = view<Int>("&CATA.TE.NBLIGCOL");
    Int nbopt = 0, nbte = 0;
    jelira("&CATA.OP.NOMOPT", "NOMMAX", nbopt);
    jelira("&CATA.TE.NOMTE", "NOMMAX", nbte);
    EXPECT_EQ(nbl(1), nbopt);
    EXPECT_EQ(nbl(2), nbte);
    EXPECT_EQ(nbl(4), nbgd);
}

TEST(CatalogueInStore, QueriesOfLaterComputations) {
    catalogue_load_output();
    // Cell types by name and number, nodes and dimension.
    EXPECT_EQ(num("&CATA.TM.NOMTM", "HEXA8"), 25);
    EXPECT_EQ(num("&CATA.TM.NOMTM", "PENTA7"), 71);
    EXPECT_EQ(num("&CATA.TM.NOMTM", "HEXA64"), 0);
    K8 cell;
    jenuno(jexnum("&CATA.TM.NOMTM", 18), cell);
    EXPECT_EQ(cell.str(), "TETRA4");
    EXPECT_EQ(view<Int>(jexnom("&CATA.TM.NBNO", "HEXA20"))(1), 20);
    EXPECT_EQ(view<Int>(jexnum("&CATA.TM.NBNO", 24))(1), 13);  // PYRAM13
    EXPECT_EQ(view<Int>(jexnum("&CATA.TM.TMDIM", 7))(1), 2);
    // Gauss families and their point counts.
    const Int fpg = num("&CATA.TM.NOFPG", "PY5     FPG5NOS");
    ASSERT_GT(fpg, 0);
    EXPECT_EQ(view<Int>("&CATA.TM.TMFPG")(fpg), 10);
    // Components and coded descriptor of a quantity.
    const Int gdgeom = num("&CATA.GD.NOMGD", "GEOM_R");
    EXPECT_EQ(view<Int>(jexnum("&CATA.GD.DESCRIGD", gdgeom))(3), 1);
    EXPECT_EQ(view<K8>(jexnom("&CATA.GD.NOMCMP", "GEOM_R"))(3).str(), "Z");
    EXPECT_EQ(view<K8>("&CATA.GD.TYPEGD")(num("&CATA.GD.NOMGD", "DEPL_F")).str(), "K8");
    // Local modes through the whole contiguous collection and its LONCUM.
    Int imodeloc = 0, ilcum = 0;
    jeveuo("&CATA.TE.MODELOC", "L", imodeloc);
    jeveuo(jexatr("&CATA.TE.MODELOC", "LONCUM"), "L", ilcum);
    const Int geom = num("&CATA.TE.NOMMOLOC", "MECA_TETRA10    GEOM");
    ASSERT_GT(geom, 0);
    const Int* modeloc = &zi(imodeloc);
    const Int* loncum = &zi(ilcum);
    EXPECT_EQ(modeloc[loncum[geom - 1] - 1], 2);
    EXPECT_EQ(modeloc[loncum[geom - 1] + 2], 10);  // ten nodes
    const Int dg = entcod(modeloc, loncum, 1, geom, 1, 1);
    EXPECT_TRUE(exisdg(&dg, 1) && exisdg(&dg, 2) && exisdg(&dg, 3));
    const Int ddl = num("&CATA.TE.NOMMOLOC", "D_DEPL_R_DRY    DDL");
    EXPECT_TRUE(exisdg(std::array<Int, 1>{entcod(modeloc, loncum, 1, ddl, 1, 1)}.data(), 5));
    EXPECT_TRUE(exisdg(std::array<Int, 1>{entcod(modeloc, loncum, 1, ddl, 3, 1)}.data(), 7));
    const Int matr = num("&CATA.TE.NOMMOLOC", "D_DEPL_R_DRY    MATR");
    EXPECT_EQ(entcod(modeloc, loncum, 1, matr, 2, 1), entcod(modeloc, loncum, 1, ddl, 2, 1));
    // Parameters and localisations of an option.
    const Int pres = num("&CATA.OP.NOMOPT", "CHAR_MECA_PRES_R");
    const auto desc = view<Int>(jexnum("&CATA.OP.DESCOPT", pres));
    const auto para = view<K8>(jexnum("&CATA.OP.OPTPARA", pres));
    const auto loca = view<K24>(jexnum("&CATA.OP.LOCALIS", pres));
    EXPECT_EQ(desc(2), 3);
    EXPECT_EQ(desc(3), 1);
    EXPECT_EQ(desc(4), 0);
    EXPECT_EQ(para(2).str(), "PPRESSR");
    EXPECT_EQ(desc(4 + 2), num("&CATA.GD.NOMGD", "PRES_R"));
    EXPECT_EQ(para(desc(2) + desc(3) + 1).str(), "RESL");
    EXPECT_EQ(loca.size(), 9);
    // Element routine of (option, element type) pairs.
    Int nbopt = 0;
    jelira("&CATA.OP.NOMOPT", "NOMMAX", nbopt);
    const auto optte = view<Int>("&CATA.TE.OPTTE");
    auto routine = [&](std::string_view opt, std::string_view te) -> Int {
        const Int pair = optte(num("&CATA.OP.NOMOPT", opt) + nbopt * (num("&CATA.TE.NOMTE", te) - 1));
        return pair == 0 ? 0 : view<Int>(jexnum("&CATA.TE.OPTMOD", pair))(1);
    };
    for (const char* te : {"MECA_HEXA8", "MECA_TETRA4", "MECA_PENTA6", "MECA_PYRAM5", "MECA_HEXA27",
                           "MECA_TETRA10", "MECA_PENTA15", "MECA_PYRAM13"})
        EXPECT_EQ(routine("RIGI_MECA", te), 11) << te;
    EXPECT_EQ(routine("CHAR_MECA_PRES_R", "MECA_FACE3"), 18);
    EXPECT_EQ(routine("CHAR_MECA_PRES_R", "MECA_FACE4"), 18);
    EXPECT_EQ(routine("MECA_DDLM_R", "D_DEPL_R_DX"), 2);
    EXPECT_EQ(routine("MECA_DDLI_R", "D_DEPL_RSDZ"), 330);
    EXPECT_EQ(routine("RIGI_MECA", "MECA_FACE3"), 0);
    // Element type: cell type, main reference element, geometric dimension, largest matrix.
    const Int hexa = num("&CATA.TE.NOMTE", "MECA_HEXA8");
    EXPECT_EQ(view<K8>("&CATA.TE.TYPEMA")(hexa).str(), "HEXA8");
    const auto nbelrefe = view<Int>("&CATA.TE.NBELREFE");
    EXPECT_EQ(nbelrefe(2 * hexa - 1), 1);
    EXPECT_EQ(view<K8>("&CATA.TE.NOELREFE")(nbelrefe(2 * hexa)).str(), "HE8");
    EXPECT_EQ(view<Int>("&CATA.TE.DIM_GEOM")(hexa), 3);
    EXPECT_EQ(view<Int>("&CATA.TE.TAILLMAX")(hexa), 24 * 25 / 2);
    // Modelisation 3D of the phenomenon MECANIQUE.
    const Int modl = num("&CATA.MECANIQUE    .MODL", "3D");
    ASSERT_GT(modl, 0);
    const auto phen = view<Int>(jexnum("&CATA.MECANIQUE       ", modl));
    EXPECT_EQ(phen(num("&CATA.TM.NOMTM", "TETRA4")), num("&CATA.TE.NOMTE", "MECA_TETRA4"));
    EXPECT_EQ(phen(num("&CATA.TM.NOMTM", "QUAD4")), num("&CATA.TE.NOMTE", "MECA_FACE4"));
    EXPECT_EQ(phen(num("&CATA.TM.NOMTM", "SEG2")), num("&CATA.TE.NOMTE", "MECA_ARETE2"));
    EXPECT_EQ(phen(num("&CATA.TM.NOMTM", "TRIA7")), num("&CATA.TE.NOMTE", "MECA_FACE7"));
    EXPECT_EQ(phen(num("&CATA.TM.NOMTM", "POI1")), 0);
    EXPECT_EQ(phen(82), 3);
    EXPECT_EQ(phen(83), 3);
}
