#include "mesh_groups_support.h"

#include <numeric>

namespace mgtest {

namespace {
const std::vector<std::string>& types() {
    static const std::vector<std::string> t = [] {
        std::vector<std::string> v;
        for (auto s : meshfix::all_cells_types()) v.emplace_back(s);
        v.emplace_back("POI1");
        return v;
    }();
    return t;
}
}  // namespace

Int block_start(Int cell) {
    Int start = 1;
    for (Int c = 1; c < cell; ++c) start += cell_type_nb_nodes(cell_type_number(types()[static_cast<std::size_t>(c - 1)]));
    return start;
}

meshfix::MeshArrays every_cell_type() {
    meshfix::ensure_catalogue();
    meshfix::MeshArrays s;
    Int next = 1;
    for (std::size_t c = 0; c < types().size(); ++c) {
        s.cell_types.push_back(types()[c]);
        const Int n = cell_type_nb_nodes(cell_type_number(types()[c]));
        std::vector<Int> conn(static_cast<std::size_t>(n));
        for (Int i = 0; i < n; ++i) conn[static_cast<std::size_t>(i)] = next + n - 1 - i;
        s.connectivity.push_back(conn);
        next += n;
    }
    for (Int k = 1; k <= next; ++k) {
        s.coords.push_back(0.5 * static_cast<double>(k));
        s.coords.push_back(static_cast<double>(k));
        s.coords.push_back(-static_cast<double>(k));
    }
    s.cell_groups = {{"VOLUMES", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
                     {"FACES", {11, 12, 13, 14, 15, 16}},
                     {"EDGES", {17, 18}}};
    s.node_groups = {{"FIRST", s.connectivity[0]}};
    return s;
}

std::vector<Int> ints_of(std::string_view name, bool used_only) {
    JvSpan<Int> v;
    jeveuo(name, "L", v);
    Int n = v.size();
    if (used_only) jelira(name, "LONUTI", n);
    return {v.begin(), v.begin() + n};
}

bool exists(std::string_view name) {
    Int iret = 0;
    jeexin(name, iret);
    return iret != 0;
}

Int attr(std::string_view name, std::string_view attribute) {
    Int v = 0;
    jelira(name, attribute, v);
    return v;
}

std::vector<std::string> names_of(std::string_view rep) {
    Int n = 0;
    jelira(rep, "NOMUTI", n);
    std::vector<std::string> out;
    for (Int k = 1; k <= n; ++k) {
        K24 name;
        jenuno(jexnum(rep, k), name);
        out.emplace_back(name.trimmed());
    }
    return out;
}

std::vector<std::string> keys_since(std::size_t mark) {
    const auto all = logged_messages();
    std::vector<std::string> out;
    for (std::size_t i = mark; i < all.size(); ++i) out.push_back(all[i].kind + " " + all[i].key);
    return out;
}

}  // namespace mgtest
