// Support of the cell field tests: a mesh of mixed cell types, LIGRELs made
// on it by hand (element groups of the catalogue's element types, a group
// without layout, a late element), and readers of simple and cell fields.
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../helpers/fatal_capture.h"
#include "vb/text.h"
#include "vb/types.h"

namespace cellfix {

// Mesh "MCF": cells 1 HEXA8, 2 TETRA4, 3 PENTA6, 4 HEXA20, 5 QUAD4,
// 6 TETRA4, 7 HEXA8.
inline constexpr const char* kMesh = "MCF";
inline constexpr Int kNbCells = 7;
// LIGREL "MCFMOD.MODELE": groups MECA_HEXA8 (cells 1, 7), MECA_TETRA4 (2),
// MECA_PENTA6 (3), MECA_HEXA20 (4), MECA_FACE4 (5, no cell-field layout);
// cell 6 has no element.
inline constexpr const char* kLigrel = "MCFMOD.MODELE";
// LIGREL "MCFLAT.MODELE": one MECA_HEXA8 group of cell 1 and late cell -1.
inline constexpr const char* kLateLigrel = "MCFLAT.MODELE";
// Builds the mesh and both LIGRELs once.
void make_once();

// Number of integration points of family "RIGI" of each cell type above.
Int gauss_points(Int ima);
Int node_count(Int ima);

// A simple cell field opened for reading and writing.
struct Ces {
    std::string name;
    Int jcesd = 0, jcesl = 0, jcesv = 0;
    std::vector<std::string> cmps;
    Int count(Int ima, Int k) const;  // k: 1 points, 2 sub-points, 3 components
    Int slot(Int ima, Int ipt, Int isp, Int icmp) const;  // cesexi "C"
    void set(Int ima, Int ipt, Int isp, Int icmp, double v) const;
    Int nb_slots() const;
};
Ces open_ces(const std::string& name);

// Every value slot of a simple field: flag and value (NaN-safe compare).
struct Slot {
    Int ima, ipt, isp, icmp;
    bool flag;
    double value;
};
std::vector<Slot> slots(const Ces& c);

// .CELD and the real values of a cell field.
std::vector<Int> celd(const std::string& cel);
std::vector<double> celv(const std::string& cel);
bool exists(const std::string& obj);
void destroy(const std::vector<std::string>& names);
// Empties the message log of the stand-in package.
void clear_message_log();

// Fixture: the mesh and LIGRELs made once, each test under a mark of the
// store, the fields of the names used by the tests destroyed after it.
class CellFieldTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace cellfix
