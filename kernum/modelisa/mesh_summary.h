// Summary of a mesh printed on a listing: title, numbers of nodes and cells,
// cells by type, groups, and at the detailed level every node, cell and group.
#pragma once
#include <optional>
#include <string_view>

#include "vb/types.h"

// Without a level, the summary goes to the message unit at the information
// level of the current command; with one, to unit 6 at that level. On a
// distributed mesh the counts of nodes and cells are summed over the
// processes (every process calls it).
struct InfomaOpt {
    std::optional<Int> level;
};
void infoma(std::string_view mesh, const InfomaOpt& opt = {});
