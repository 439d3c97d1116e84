// Test support for every folder that works on meshes: the generated element
// catalogue loaded into the store (cell types, quantities), a complete mesh
// made from plain arrays with the layout of the mesh data structure, and the
// paths of the native-format mesh files of tests/data/mesh.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "vb/text.h"
#include "vb/types.h"

namespace meshfix {

// Loads the generated element catalogue into the global base through ibcatc,
// unless &CATA.TM.NOMTM already exists. Needs a started store (see
// TestRunEnvironment of test_run.h).
void ensure_catalogue();

struct Group {
    std::string name;         // up to 24 characters, not blank
    std::vector<Int> members;  // node or cell numbers, 1-based, non-empty
};

struct MeshArrays {
    Int dim = 3;                          // space dimension, 1 to 3 (DIME(6), DOCU of .COORDO .VALE)
    std::vector<double> coords;           // x y z of each node (3 per node, whatever dim)
    std::vector<std::string> cell_types;  // catalogue name of each cell ("HEXA8" ...)
    std::vector<std::vector<Int>> connectivity;  // nodes of each cell, 1-based
    std::vector<Group> node_groups;
    std::vector<Group> cell_groups;
    std::vector<std::string> title = {"MESH MADE BY THE TEST FIXTURE"};
};

// Creates mesh "name" (8 characters) on the global base: .DIME, .COORDO
// .VALE/.DESC, .TITR, .TYPMAIL, .CONNEX, the group repertories and
// collections when there are groups, .ADAPTATION; no name repertories (nodes
// and cells named by their numbers). Loads the catalogue first when needed.
// An existing mesh of that name is destroyed first.
void make_mesh(std::string_view name, const MeshArrays& arrays);

// Destroys every object of the mesh (global base, names starting with the
// 8-character mesh name followed by '.').
void destroy_mesh(std::string_view name);

// Departures of mesh "name" from the layout of the mesh data structure
// (object genres, types, lengths, DIME against the other objects, node and
// cell numbers in range, groups non-empty and without repeats, DOCU
// attributes); empty when the mesh is sound.
std::vector<std::string> layout_problems(std::string_view name);

// A unit cube HEXA8 cut into its six faces QUAD4 and one edge SEG2; node
// group "BOTTOM" (nodes 1-4), cell groups "VOLUME" (1) and "FACES" (2-7).
MeshArrays unit_cube();

// Path of a file of tests/data/mesh (source tree).
std::string data_file(std::string_view file_name);

// The native-format fixture "all_cells_3d.mail": every volume cell type
// (HEXA8/20/27, PENTA6/15/18, PYRAM5/13, TETRA4/10), faces QUAD4/8/9,
// TRIA3/6/7, edges SEG2/SEG3, and groups. What a reader must find in it:
inline constexpr Int ALL_CELLS_NB_NODES = 127;
inline constexpr Int ALL_CELLS_NB_CELLS = 18;
// Cell types in cell order (cells M1 ... M18 of the file).
inline const std::vector<std::string_view>& all_cells_types() {
    static const std::vector<std::string_view> types = {
        "HEXA8", "HEXA20", "HEXA27", "PENTA6", "PENTA15", "PENTA18", "PYRAM5", "PYRAM13", "TETRA4",
        "TETRA10", "QUAD4", "QUAD8", "QUAD9", "TRIA3", "TRIA6", "TRIA7", "SEG2", "SEG3"};
    return types;
}

}  // namespace meshfix
