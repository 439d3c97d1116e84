// The mesh data structure (concept type MAILLAGE): the store objects that
// share the mesh's 8-character name and differ by their suffix, and small
// accessors over them.
//
// Objects of mesh M (global base, 24-character names, blank-padded):
//   M.DIME               V I   6: nodes, extra nodes of super-cells, cells,
//                               super-cells, super-cells (copy), space dimension
//   M.COORDO    .VALE    V R   3 N: x y z of node 1, node 2, ...; DOCU = the
//                               space dimension, left-justified in 4 characters
//   M.COORDO    .DESC    V I   3: number of GEOM_R, -3, 14; DOCU "CHGO"
//   M           .TITR    V K80 title lines (at least 1)
//   M.TYPMAIL            V I   C: cell type number (&CATA.TM.NOMTM) of each cell
//   M.CONNEX             numbered contiguous collection of I, C members: nodes
//                               of each cell in the node order of its type
//   M.PTRNOMNOE          repertory K24 of node group names   (only with groups)
//   M.GROUPENO           named dispersed collection of I: nodes of each group
//   M.PTRNOMMAI          repertory K24 of cell group names   (only with groups)
//   M.GROUPEMA           named dispersed collection of I: cells of each group
//   M.ADAPTATION         V I   1: 0 at creation
//   M.NOMNOE, M.NOMMAI   optional K8 repertories of node and cell names; when
//                               absent, node or cell k is named by k written in
//                               decimal, left-justified in 8 characters
// Group members are read by their used length (LONUTI).
#pragma once
#include <string>
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"

// Suffixes, appended to the 8-character mesh name.
inline constexpr std::string_view MESH_DIME = ".DIME";
inline constexpr std::string_view MESH_COORDO = ".COORDO";  // field name: 19 characters
inline constexpr std::string_view MESH_COORDO_VALE = ".COORDO    .VALE";
inline constexpr std::string_view MESH_COORDO_DESC = ".COORDO    .DESC";
inline constexpr std::string_view MESH_TITR = "           .TITR";
inline constexpr std::string_view MESH_TYPMAIL = ".TYPMAIL";
inline constexpr std::string_view MESH_CONNEX = ".CONNEX";
inline constexpr std::string_view MESH_PTRNOMNOE = ".PTRNOMNOE";
inline constexpr std::string_view MESH_GROUPENO = ".GROUPENO";
inline constexpr std::string_view MESH_PTRNOMMAI = ".PTRNOMMAI";
inline constexpr std::string_view MESH_GROUPEMA = ".GROUPEMA";
inline constexpr std::string_view MESH_ADAPTATION = ".ADAPTATION";
inline constexpr std::string_view MESH_NOMNOE = ".NOMNOE";
inline constexpr std::string_view MESH_NOMMAI = ".NOMMAI";
inline constexpr std::string_view MESH_TCO = "           ._TCO";
inline constexpr std::string_view MESH_LTNT = "           .LTNT";

// Positions of M.DIME.
inline constexpr Int DIME_NB_NODES = 1;
inline constexpr Int DIME_NB_EXTRA_NODES = 2;
inline constexpr Int DIME_NB_CELLS = 3;
inline constexpr Int DIME_NB_SUPER_CELLS = 4;
inline constexpr Int DIME_NB_SUPER_CELLS_COPY = 5;
inline constexpr Int DIME_SPACE_DIM = 6;

// Coded components of the coordinates field: bits 1, 2, 3 (X, Y, Z).
inline constexpr Int COORDO_CODED_XYZ = 14;

// Name of object "suffix" of mesh: the mesh name cut or padded to 8, then the
// suffix; 24 characters.
K24 mesh_object(std::string_view mesh, std::string_view suffix);

// The ten object names that writers of meshes use, in this order: coordinates
// values, coordinates descriptor, node groups, node group names, cell groups,
// cell group names, connectivity, title, cell types, adaptation. Builds names
// only: neither tests nor creates any object.
void sdmail(std::string_view mesh, TextOut cooval, TextOut coodsc, TextOut grpnoe, TextOut gpptnn,
            TextOut grpmai, TextOut gpptnm, TextOut connex, TextOut titre, TextOut typmai, TextOut adapma);

// Positions of M.DIME read directly.
Int mesh_nb_nodes(std::string_view mesh);
Int mesh_nb_cells(std::string_view mesh);
Int mesh_space_dim(std::string_view mesh);

// Cell types of the catalogue (&CATA.TM.NOMTM, &CATA.TM.NBNO): number of a
// type name (0 when unknown), its name, its number of nodes.
Int cell_type_number(std::string_view name);
K8 cell_type_name(Int type);
Int cell_type_nb_nodes(Int type);
