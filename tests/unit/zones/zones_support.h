// Shared pieces of the zone and selection tests: a small mesh and readers of
// store objects.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "jeveux/jeveux.h"
#include "mesh_fixture.h"

namespace zonetest {

// Four SEG2 cells in a row on nodes 1 .. 5 (cell k on nodes k, k + 1); cell
// groups LEFT (1 2) and RIGHT (3 4), node group ENDS (1 5).
inline meshfix::MeshArrays row() {
    meshfix::MeshArrays s;
    for (int i = 0; i < 5; ++i) s.coords.insert(s.coords.end(), {double(i), 0.0, 0.0});
    s.cell_types = {"SEG2", "SEG2", "SEG2", "SEG2"};
    s.connectivity = {{1, 2}, {2, 3}, {3, 4}, {4, 5}};
    s.cell_groups = {{"LEFT", {1, 2}}, {"RIGHT", {3, 4}}};
    s.node_groups = {{"ENDS", {1, 5}}};
    return s;
}

inline std::vector<Int> ints(std::string_view name) {
    JvSpan<Int> v;
    jeveuo(name, "L", v);
    return {v.begin(), v.end()};
}

inline bool exists(const std::string& name) {
    Int e = 0;
    jeexin(name, e);
    return e != 0;
}

}  // namespace zonetest
