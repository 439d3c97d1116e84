// Summary print of a mesh: counts, cells by type, groups, and at level 2 the
// lists of nodes, cells and groups, in the fixed columns of the listing.
#include "mesh_groups_support.h"
#include "modelisa/mesh_summary.h"
#include "supervis/logging.h"

using namespace mgtest;

namespace {

std::vector<std::string> printed(std::string_view mesh, std::optional<Int> level) {
    testing::internal::CaptureStdout();
    infoma(mesh, {.level = level});
    std::fflush(stdout);
    const std::string out = testing::internal::GetCapturedStdout();
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t nl; (nl = out.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(out.substr(start, nl - start));
    return lines;
}

// The figure of a count line: its 32-column label, then 12 columns.
Int count_of(const std::vector<std::string>& lines, std::string_view label) {
    for (const auto& l : lines) {
        if (l.size() == 44 && l.substr(0, label.size()) == label && l.substr(label.size(), 32 - label.size()).find_first_not_of(' ') == std::string::npos)
            return std::stoll(l.substr(32, 12));
    }
    return -1;
}

// Cell-type lines: 30 blanks, the type (8), 5 blanks, the count (12).
std::vector<std::pair<std::string, Int>> type_counts(const std::vector<std::string>& lines) {
    std::vector<std::pair<std::string, Int>> out;
    for (const auto& l : lines) {
        if (l.size() == 55 && l.substr(0, 30) == std::string(30, ' ') && l.substr(38, 5) == "     ")
            out.emplace_back(trim_right(l.substr(30, 8)), std::stoll(l.substr(43, 12)));
    }
    return out;
}

// Numbers of a record made of 2 blanks and 8 columns each, from column from.
std::vector<Int> numbers_from(const std::string& l, std::size_t from) {
    std::vector<Int> v;
    for (std::size_t p = from; p + 10 <= l.size(); p += 10) {
        EXPECT_EQ(l.substr(p, 2), "  ") << l;
        v.push_back(std::stoll(l.substr(p + 2, 8)));
    }
    return v;
}

std::size_t index_of(const std::vector<std::string>& lines, std::string_view heading) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(heading) != std::string::npos) return i;
    return lines.size();
}

const std::string kClosing(80, '-');

class MeshSummary : public MeshTest {};

TEST_F(MeshSummary, CountsAtLevelOne) {
    make("MCUBE", meshfix::unit_cube());
    const auto lines = printed("MCUBE", 1);
    ASSERT_GE(lines.size(), 5U);
    EXPECT_EQ(lines[1], "------------ MAILLAGE MCUBE    - IMPRESSIONS NIVEAU  1 ------------");
    EXPECT_EQ(lines[3], std::string("MESH MADE BY THE TEST FIXTURE") + std::string(51, ' '));
    EXPECT_EQ(count_of(lines, "NOMBRE DE NOEUDS"), 8);
    EXPECT_EQ(count_of(lines, "NOMBRE DE MAILLES"), 8);
    // In the catalogue's order of types.
    EXPECT_EQ(type_counts(lines), (std::vector<std::pair<std::string, Int>>{{"SEG2", 1}, {"QUAD4", 6}, {"HEXA8", 1}}));
    EXPECT_EQ(count_of(lines, "NOMBRE DE GROUPES DE NOEUDS"), 1);
    EXPECT_EQ(count_of(lines, "NOMBRE DE GROUPES DE MAILLES"), 2);
    EXPECT_EQ(index_of(lines, "LISTE DES"), lines.size());
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()), (std::vector<std::string>{"", kClosing, ""}));
}

TEST_F(MeshSummary, DistributedMeshCountsWhatThisProcessOwns) {
    make("MCUBE", meshfix::unit_cube());
    // Nodes 1-3 and cells 1 (HEXA8) and 3, 4 (QUAD4) owned here (rank 0).
    for (const auto& [suffix, owners] :
         {std::pair{".NOEX", std::vector<Int>{0, 0, 0, 1, 1, 1, 1, 1}}, std::pair{".MAEX", std::vector<Int>{0, 1, 0, 0, 1, 1, 1, 1}}}) {
        JvSpan<Int> v;
        wkvect(mesh_object("MCUBE", suffix), "G V I", 8, v);
        for (Int i = 1; i <= 8; ++i) v(i) = owners[static_cast<std::size_t>(i - 1)];
    }
    const auto lines = printed("MCUBE", 1);
    EXPECT_EQ(count_of(lines, "NOMBRE DE NOEUDS"), 3);
    EXPECT_EQ(count_of(lines, "NOMBRE DE MAILLES"), 3);
    EXPECT_EQ(type_counts(lines), (std::vector<std::pair<std::string, Int>>{{"QUAD4", 2}, {"HEXA8", 1}}));
}

TEST_F(MeshSummary, LevelZeroPrintsTheClosingLineAlone) {
    make("MCUBE", meshfix::unit_cube());
    EXPECT_EQ(printed("MCUBE", 0), (std::vector<std::string>{"", kClosing, ""}));
}

TEST_F(MeshSummary, ListsAtLevelTwo) {
    // One HEXA20 (20 nodes), node groups "ENDS" and cell group "ALL".
    meshfix::MeshArrays s;
    for (int k = 1; k <= 20; ++k) s.coords.insert(s.coords.end(), {0.1 * k, -2.25 * k, 1000.0});
    s.cell_types = {"HEXA20"};
    std::vector<Int> conn;
    for (Int n = 20; n >= 1; --n) conn.push_back(n);
    s.connectivity = {conn};
    s.node_groups = {{"ENDS", {1, 20, 2, 19, 3, 18, 4}}};
    s.cell_groups = {{"ALL", {1}}};
    make("MH20", s);
    const auto lines = printed("MH20", 2);
    EXPECT_EQ(type_counts(lines), (std::vector<std::pair<std::string, Int>>{{"HEXA20", 1}}));

    // Group counts with the groups' names and lengths.
    const std::size_t ng = index_of(lines, "NOMBRE DE GROUPES DE NOEUDS");
    ASSERT_LT(ng + 1, lines.size());
    EXPECT_EQ(lines[ng + 1], std::string(30, ' ') + "ENDS" + std::string(20, ' ') + "  " + "           7");

    // Nodes: number, name, 10 blanks, three coordinates in 14 columns and 2 blanks.
    const std::size_t nodes = index_of(lines, "LISTE DES NOEUDS");
    ASSERT_LT(nodes + 22, lines.size());
    EXPECT_EQ(lines[nodes], std::string(15, ' ') + "------  LISTE DES NOEUDS" + std::string(16, ' ') + "  ------");
    EXPECT_EQ(lines[nodes + 3], "         2  2" + std::string(23, ' ') + std::string(10, ' ') +
                                    "   0.20000D+00    -0.45000D+01     0.10000D+04  ");

    // The cell: five nodes on its record, then records of 30 blanks and five nodes.
    const std::size_t cells = index_of(lines, "LISTE DES MAILLES");
    ASSERT_LT(cells + 5, lines.size());
    const std::string& first = lines[cells + 2];
    EXPECT_EQ(first.substr(0, 46), "         1  1" + std::string(23, ' ') + "  HEXA20  ");
    std::vector<Int> seen = numbers_from(first, 46);
    for (std::size_t k = 3; k <= 5; ++k) {
        const std::string& l = lines[cells + k];
        EXPECT_EQ(l.substr(0, 30), std::string(30, ' '));
        const auto more = numbers_from(l, 30);
        EXPECT_EQ(more.size(), 5U);
        seen.insert(seen.end(), more.begin(), more.end());
    }
    EXPECT_EQ(seen, conn);

    // Groups: number, name, length, then the members five by five.
    const std::size_t groups = index_of(lines, "LISTE DES GROUPES DE NOEUDS");
    ASSERT_LT(groups + 3, lines.size());
    EXPECT_EQ(lines[groups + 2].substr(0, 46), "         1  ENDS" + std::string(20, ' ') + "         7");
    EXPECT_EQ(numbers_from(lines[groups + 2], 46), (std::vector<Int>{1, 20, 2, 19, 3}));
    EXPECT_EQ(numbers_from(lines[groups + 3], 30), (std::vector<Int>{18, 4}));
    EXPECT_LT(index_of(lines, "LISTE DES GROUPES DE MAILLES"), lines.size());
}

TEST_F(MeshSummary, WithoutGroupsNoGroupCountsNorLists) {
    auto s = meshfix::unit_cube();
    s.node_groups.clear();
    s.cell_groups.clear();
    make("MBARE", s);
    const auto lines = printed("MBARE", 2);
    EXPECT_EQ(index_of(lines, "GROUPES"), lines.size());
    const std::size_t nodes = index_of(lines, "LISTE DES NOEUDS"), cells = index_of(lines, "LISTE DES MAILLES");
    EXPECT_EQ(cells - nodes, 8U + 3U);
    // The HEXA8 takes two records.
    EXPECT_EQ(lines.size() - cells, 2U + 9U + 3U);
}

TEST_F(MeshSummary, LevelOfTheCurrentCommandWithoutALevel) {
    make("MCUBE", meshfix::unit_cube());
    infmaj_ext(2);
    const auto lines = printed("MCUBE", std::nullopt);
    infmaj_ext(1);
    Int unit = 0, level = 0;
    infniv(unit, level);
    ASSERT_EQ(unit, 6);
    EXPECT_EQ(lines[1], "------------ MAILLAGE MCUBE    - IMPRESSIONS NIVEAU  2 ------------");
    EXPECT_LT(index_of(lines, "LISTE DES MAILLES"), lines.size());
}

}  // namespace
