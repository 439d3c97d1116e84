// Meshes and checks shared by the tests of the group utilities, the inverse
// connectivity, the summary print and the geometric characteristics.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../helpers/fatal_capture.h"
#include "jeveux/jeveux.h"
#include "mesh_fixture.h"
#include "message_history.h"
#include "modelisa/mesh.h"

namespace mgtest {

// Every volume, face and edge cell type of the fixture file plus a POI1, one
// cell each; cell k has its own block of nodes, listed in decreasing order
// (so that selections must sort), and a last node belongs to no cell.
// Cell groups "VOLUMES" (the ten volume cells), "FACES", "EDGES"; node group
// "FIRST" (the nodes of cell 1).
meshfix::MeshArrays every_cell_type();
// First node of the block of cell k (1-based) in every_cell_type().
Int block_start(Int cell);

// Integer values of a store object or member (LONMAX of them, or LONUTI when
// asked).
std::vector<Int> ints_of(std::string_view name, bool used_only = false);
bool exists(std::string_view name);
// An integer attribute (LONMAX, LONUTI, NMAXOC, NOMMAX, LONT ...).
Int attr(std::string_view name, std::string_view attribute);
// Names of the repertory, in number order.
std::vector<std::string> names_of(std::string_view rep);

// Messages that the message log received since mark (the count of messages
// before the call): kind and key.
inline std::size_t log_mark() { return logged_messages().size(); }
std::vector<std::string> keys_since(std::size_t mark);

// Mesh tests: a store mark around each test, the meshes made by the test
// destroyed after it.
class MeshTest : public ::testing::Test {
protected:
    void SetUp() override {
        use_exception_mode();
        meshfix::ensure_catalogue();
        jemarq();
    }
    void TearDown() override {
        jedema();
        for (const auto& m : made_) meshfix::destroy_mesh(m);
    }
    void make(const std::string& name, const meshfix::MeshArrays& arrays) {
        meshfix::make_mesh(name, arrays);
        made_.push_back(name);
    }

private:
    std::vector<std::string> made_;
};

}  // namespace mgtest
