// Support of the nodal field tests: meshes of mixed cell types, simple nodal
// fields filled from a table of (node, component) values of any scalar type,
// and readers of what the routines wrote.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../helpers/fatal_capture.h"
#include "jeveux/jeveux.h"
#include "message_history.h"
#include "vb/text.h"
#include "vb/types.h"

namespace fld {

// Mesh "MNOD": HEXA8 (nodes 1-8), TRIA3 (5 6 9), SEG2 (9 10), node 11 in no
// cell. Mesh "MTRI": one TRIA3 (3 nodes). Made once.
void ensure_meshes();

// Slot values keyed by (node, component rank); a seed s is written as s
// (real), (s, -s) (complex), int(s) (integer), "V<int(s)>" (text).
using Slots = std::map<std::pair<Int, Int>, double>;

// Simple nodal field cns on base V for mesh, quantity and components, with the
// given slots set (flag true) and the others fresh.
void make_cns(const std::string& cns, const std::string& mesh, const std::string& gd,
              const std::vector<std::string>& comps, const Slots& slots);

// The value at address addr of the value area of type tsca, as text.
std::string value_text(std::string_view tsca, Int addr);
// Every slot of cns: "node/component=value", or "node/component=-" without value.
std::vector<std::string> cns_slots(const std::string& cns);
std::vector<std::string> cns_components(const std::string& cns);
// The values of .VALE of the nodal field cno as text, equation by equation.
std::vector<std::string> cno_values(const std::string& cno);
// .DEEQ of the numbering of cno as (node, component) pairs.
std::vector<std::pair<Int, Int>> cno_deeq(const std::string& cno);
K24 refe2(const std::string& cno);
bool exists(const std::string& object);

void clear_log();
// The last logged message of that key (empty key when none).
LoggedMessage last_logged(const std::string& key);

}  // namespace fld
