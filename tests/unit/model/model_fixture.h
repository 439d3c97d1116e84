// Support of the model tests: a mesh with one cell of each 3D type (and a
// point cell), AFFE_MODELE run through the dispatch, the messages logged.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "mesh_fixture.h"
#include "message_history.h"
#include "vb/types.h"

namespace modelfix {

// Cell types of the mesh, in cell order: the ten volumes, the six faces, the
// two edges, then POI1 (cell 19).
const std::vector<std::string>& all_cell_types();
// Mesh "name" with one cell of each type of all_cell_types(), each with nodes
// of its own (nodes in z from 0 to 2), cell groups "VOLUMES" (1-10), "FACES"
// (11-16), "POINT" (19), and its table of extents; answers its node count.
Int make_all_cells_mesh(const std::string& name);
// A mesh of the mesh fixture with the table of the extents of its
// coordinates (CARA_GEOM), as a mesh has once read.
void make_mesh_with_extents(const std::string& name, const meshfix::MeshArrays& arrays);
// Runs AFFE_MODELE with keywords (a Python dict text) into the model name.
void affe_modele(const std::string& model, const std::string& keywords);
// Runs MODI_MODELE on the model with the method.
void modi_modele(const std::string& model, const std::string& method);
// "{'MAILLAGE': mesh, 'AFFE': [{<cells>, 'PHENOMENE': 'MECANIQUE', 'MODELISATION': '3D'}]}".
std::string affe_3d(const std::string& mesh, const std::string& cells);
// The logged messages of a key; clear_log empties the log.
std::vector<LoggedMessage> messages(std::string_view key);
void clear_log();
bool exists(const std::string& name);
// The groups of a LIGREL (each: its elements, then its element type) and the
// values of an integer vector.
std::vector<std::vector<Int>> groups_of(const std::string& ligrel);
std::vector<Int> ints(const std::string& name);
Int te_number(std::string_view te);

}  // namespace modelfix
