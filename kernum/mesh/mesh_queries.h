// Small questions put to a mesh or to the keywords of the current command:
// cells of a dimension, of a group, groups of a cell, mesh dimension, edge
// lengths, skins and their normals, classes of cell types, naming of new
// nodes and cells, and the check of the fixed cell-type numbers.
#pragma once
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "vb/text.h"
#include "vb/types.h"
#include "vb/views.h"

namespace mesh_module {

// Fixed numbers of the cell types in the catalogue.
inline constexpr Int MT_POI1 = 1, MT_SEG2 = 2, MT_SEG3 = 4, MT_SEG4 = 6, MT_TRIA3 = 7, MT_TRIA6 = 9, MT_TRIA7 = 11,
                     MT_QUAD4 = 12, MT_QUAD8 = 14, MT_QUAD9 = 16, MT_TETRA4 = 18, MT_TETRA10 = 19, MT_TETRA15 = 28,
                     MT_PENTA6 = 20, MT_PENTA15 = 21, MT_PENTA18 = 22, MT_PENTA21 = 29, MT_PYRAM5 = 23,
                     MT_PYRAM13 = 24, MT_PYRAM19 = 30, MT_HEXA8 = 25, MT_HEXA20 = 26, MT_HEXA27 = 27, MT_HEXA9 = 70,
                     MT_PENTA7 = 71;
inline constexpr Int MT_NPHMAX = 25;

// The cells of the list whose type has the topological dimension wanted;
// count and list are written only when at least one is kept.
void getskincell(std::string_view mesh, Int cellSkinDime, Int nbCell, JvSpan<const Int> listCell, Int& nbCellSkin,
                 std::vector<Int>& listCellSkin);
// The cells of a cell group, read-only on the group's own values (valid
// while the group is in memory under the caller's mark).
void getcellsfromgroup(std::string_view mesh, std::string_view groupName, Int& nbCell, JvSpan<const Int>& listCell);
// The GROUP_MA names of one occurrence of the keyword factor, each checked
// against the mesh; the list stays empty when there is none.
void getlistofcellgroup(std::string_view mesh, std::string_view keywFact, Int iocc, Int& nbGroup,
                        std::vector<K24>& listGroup);
// The node of a group of one node: its name and number (number 0 and an
// alarm when the group holds several).
void getfirstnodefromnodegroup(std::string_view mesh, std::string_view groupName, TextOut nodeName, Int& nodeNume);
// The first four cell groups, by group number, that hold the cell.
void getgroupsfromcell(std::string_view mesh, Int cellNume, std::array<K24, 4>& groupName, Int& nbGroup);
// 2 when all the nodes have the same z, else 3.
void getmeshdimension(std::string_view mesh, Int& dimeMesh);

struct CompMinMaxEdgesOpt {
    std::optional<Int> nbCell;    // with listCell: only these cells
    JvSpan<const Int> listCell;
};
// Smallest (strictly positive) and largest length of the straight edges
// between vertex nodes; collective on a distributed mesh.
void compminmaxedges(std::string_view mesh, double& minEdge, double& maxEdge, const CompMinMaxEdgesOpt& opt = {});
// Type name of each cell into cellTypeName; fatal messages when a cell is
// neither a segment nor a surface, when segments and surfaces mix, or when
// surfaces are forbidden.
void checkcellsareskin(std::string_view mesh, Int nbCell, JvSpan<const Int> listCell, bool lCell2dForbidden,
                       JvSpan<K8> cellTypeName, bool& lCell1d, bool& lCell2d);
// True when the normal of some skin cell points into its support cell.
void checknormalonskincell(std::string_view mesh, Int modelDime, Int nbSkin, JvSpan<const Int> listSkin,
                           JvSpan<const Int> skinNbNode, JvSpan<const Int> skinNodeIndx,
                           JvSpan<const Int> cellSupp, bool& lMisoriented);
// Node count and connectivity position of each cell; whether surfaces and
// lines occur among them.
void getpropertiesoflistofcells(std::string_view mesh, Int nbCell, JvSpan<const Int> listCell,
                                JvSpan<Int> cellNbNode, JvSpan<Int> cellNodeIndx, bool& lCell2d, bool& lCell1d);

struct CellPropertiesOut {
    FixedText<4>* cellClass = nullptr;  // "PONC", "LINE", "SURF", "VOLU"
    Int* cellOrder = nullptr;
};
void getpropertiesofcell(std::string_view cellTypeName, const CellPropertiesOut& out = {});

// TOUT = "OUI" given in the occurrence (blank factor: TOUT given at all).
bool allcellsdefinedfromcmd(std::string_view keywFact, Int iocc);
// GROUP_MA given in the occurrence.
bool hascellsdefinedfromcmd(std::string_view keywFact, Int iocc);

// Defaults for naming new nodes and cells: naming inactive, blank prefix,
// counter -1.
void getnodeoptionforname(bool& prefNodeName, K8& prefNode, Int& prefNodeNume);
void getcelloptionforname(bool& prefCellName, bool& prefCellNume, K8& prefCell, Int& prefCellCounter);
// Name of a new node or cell: the prefix followed by the counter, which
// then goes up by one; fatal when longer than 8 characters.
void createnameofnode(TextOut nodeName, bool prefNodeName, std::string_view prefNode, Int& prefNodeNume);
void createnameofcell(TextOut cellName, std::string_view prefCell, Int& prefCellNume);

// Asserts that the catalogue numbers the cell types as the MT_ constants do.
void checkinclude();

}  // namespace mesh_module
