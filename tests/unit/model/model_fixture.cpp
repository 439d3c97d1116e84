#include "model_fixture.h"

#include <pybind11/eval.h>
#include <pybind11/pybind11.h>

#include <algorithm>
#include <map>

#include "PythonBindings/FortranInterface.h"
#include "jeveux/jeveux.h"
#include "mesh_fixture.h"
#include "utilitai/tables.h"

namespace py = pybind11;

namespace modelfix {

const std::vector<std::string>& all_cell_types() {
    static const std::vector<std::string> types = {
        "HEXA8", "HEXA20", "HEXA27", "PENTA6", "PENTA15", "PENTA18", "PYRAM5", "PYRAM13", "TETRA4", "TETRA10",
        "QUAD4", "QUAD8",  "QUAD9",  "TRIA3",  "TRIA6",   "TRIA7",   "SEG2",   "SEG3",    "POI1"};
    return types;
}

void add_extents(const std::string& name) {
    std::string m = name;
    m.resize(8, ' ');
    JvSpan<double> xyz;
    jeveuo(m + ".COORDO    .VALE", "L", xyz);
    double ext[6] = {xyz(1), xyz(1), xyz(2), xyz(2), xyz(3), xyz(3)};
    for (Int i = 1; i <= xyz.size(); ++i) {
        const Int d = (i - 1) % 3;
        ext[2 * d] = std::min(ext[2 * d], xyz(i));
        ext[2 * d + 1] = std::max(ext[2 * d + 1], xyz(i));
    }
    ltcrsd(m, "G");
    K19 t;
    ltnotb(m, "CARA_GEOM", t);
    tbcrsd(t, "G");
    K16 paras[6] = {"X_MIN", "X_MAX", "Y_MIN", "Y_MAX", "Z_MIN", "Z_MAX"};
    K16 types[6] = {"R", "R", "R", "R", "R", "R"};
    tbajpa(t, 6, TextTable::of(paras, 6), TextTable::of(types, 6));
    tbajli(t, 6, TextTable::of(paras, 6), {}, {ext, 6}, {}, TextTable{}, 0);
}

void make_mesh_with_extents(const std::string& name, const meshfix::MeshArrays& arrays) {
    meshfix::make_mesh(name, arrays);
    add_extents(name);
}

Int make_all_cells_mesh(const std::string& name) {
    static const std::map<std::string, Int> nodes_of = {
        {"HEXA8", 8},    {"HEXA20", 20}, {"HEXA27", 27},  {"PENTA6", 6}, {"PENTA15", 15}, {"PENTA18", 18}, {"PYRAM5", 5},
        {"PYRAM13", 13}, {"TETRA4", 4},  {"TETRA10", 10}, {"QUAD4", 4},  {"QUAD8", 8},    {"QUAD9", 9},     {"TRIA3", 3},
        {"TRIA6", 6},    {"TRIA7", 7},   {"SEG2", 2},     {"SEG3", 3},   {"POI1", 1}};
    meshfix::MeshArrays s;
    Int node = 0;
    for (const auto& t : all_cell_types()) {
        std::vector<Int> conn;
        for (Int k = 0; k < nodes_of.at(t); ++k) {
            ++node;
            conn.push_back(node);
            s.coords.insert(s.coords.end(), {double(node), double(k), double(node % 3)});
        }
        s.cell_types.push_back(t);
        s.connectivity.push_back(conn);
    }
    s.cell_groups = {{"VOLUMES", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, {"FACES", {11, 12, 13, 14, 15, 16}}, {"POINT", {19}}};
    make_mesh_with_extents(name, s);
    return node;
}

namespace {
void run(const std::string& command, const std::string& model, const std::string& keywords) {
    py::dict ns;
    py::exec("from code_vimbo.testing import make_command\n"
             "cmd = make_command('" + command + "', " + keywords + ", result=('" + model + "', 'MODELE'))\n",
             ns);
    py::object cmd = ns["cmd"];
    call_oper(cmd.ptr(), 0);
}
}  // namespace

void affe_modele(const std::string& model, const std::string& keywords) { run("AFFE_MODELE", model, keywords); }

void modi_modele(const std::string& model, const std::string& method) {
    run("MODI_MODELE", model, "{'MODELE': '" + model + "', 'DISTRIBUTION': [{'METHODE': '" + method + "'}]}");
}

std::string affe_3d(const std::string& mesh, const std::string& cells) {
    return "{'MAILLAGE': '" + mesh + "', 'AFFE': [{" + cells + ", 'PHENOMENE': 'MECANIQUE', 'MODELISATION': '3D'}]}";
}

std::vector<LoggedMessage> messages(std::string_view key) {
    std::vector<LoggedMessage> out;
    for (const auto& m : logged_messages())
        if (m.key == key) out.push_back(m);
    return out;
}

void clear_log() { registered_message_log().attr("clear")(); }

bool exists(const std::string& name) {
    Int iret = 0;
    jeexin(name, iret);
    return iret != 0;
}

std::vector<std::vector<Int>> groups_of(const std::string& ligrel) {
    std::vector<std::vector<Int>> out;
    Int n = 0;
    jelira(ligrel + ".LIEL", "NUTIOC", n);
    for (Int g = 1; g <= n; ++g) {
        JvSpan<Int> m;
        jeveuo(jexnum(ligrel + ".LIEL", g), "L", m);
        out.emplace_back(m.begin(), m.end());
    }
    return out;
}

std::vector<Int> ints(const std::string& name) {
    JvSpan<Int> v;
    jeveuo(name, "L", v);
    return {v.begin(), v.end()};
}

Int te_number(std::string_view te) {
    Int n = 0;
    jenonu(jexnom("&CATA.TE.NOMTE", te), n);
    return n;
}

}  // namespace modelfix
