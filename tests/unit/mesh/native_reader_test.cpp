// The native-format reader: a file with every volume cell type read into a
// mesh with the data structure's layout, the format's edge cases, and a table
// of faulty files, each stopped with its message key.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../helpers/fatal_capture.h"
#include "jeveux/jeveux.h"
#include "message_history.h"
#include "mesh_fixture.h"
#include "modelisa/mesh.h"
#include "modelisa/native_mesh_reader.h"
#include "supervis/logical_units.h"
#include "utilitai/listing_lines.h"

namespace {

constexpr Int kUnit = 31;
constexpr std::string_view kMesh = "MR";

struct Read {
    Int nno = 0, nma = 0, dim = 0;
};

void write_unit_file(const std::string& text) {
    K16 name;
    if (ulisop(kUnit, name) != 0) ulopen(-kUnit, " ", " ", " ", " ");
    std::ofstream("fort.31") << text;
}

// Reads text as the operator does: the reader, then .DIME.
Read read_text(const std::string& text) {
    meshfix::ensure_catalogue();
    meshfix::destroy_mesh(kMesh);
    write_unit_file(text);
    Read r;
    lrmybo(kMesh, 6, kUnit, r.nno, r.nma, r.dim);
    JvSpan<Int> dime;
    wkvect(mesh_object(kMesh, MESH_DIME), "G V I", 6, dime);
    dime(DIME_NB_NODES) = r.nno;
    dime(DIME_NB_CELLS) = r.nma;
    dime(DIME_SPACE_DIM) = r.dim;
    return r;
}

std::string file_text(const std::string& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

bool exists(std::string_view name) {
    Int iret = 0;
    jeexin(name, iret);
    return iret != 0;
}

std::vector<Int> ints(std::string_view name) {
    JvSpan<Int> v;
    jeveuo(name, "L", v);
    Int lu = v.size();
    if (name.size() == 32) jelira(name, "LONUTI", lu);
    return std::vector<Int>(v.data(), v.data() + lu);
}

std::vector<Int> group(std::string_view suffix, std::string_view name) {
    return ints(jexnom(mesh_object(kMesh, suffix), K24(name)));
}

std::vector<std::string> group_names(std::string_view ptr_suffix) {
    std::vector<std::string> out;
    const K24 ptr = mesh_object(kMesh, ptr_suffix);
    if (!exists(ptr)) return out;
    Int n = 0;
    jelira(ptr, "NOMUTI", n);
    for (Int i = 1; i <= n; ++i) {
        K24 g;
        jenuno(jexnum(ptr, i), g);
        out.push_back(g.str());
    }
    return out;
}

std::vector<double> coords(Int node) {
    JvSpan<double> x;
    jeveuo(mesh_object(kMesh, MESH_COORDO_VALE), "L", x);
    return {x(3 * node - 2), x(3 * node - 1), x(3 * node)};
}

// Keys of the messages of kind "kind" logged since the log was cleared.
std::vector<std::string> keys_of(std::string_view kind) {
    std::vector<std::string> out;
    for (const auto& m : logged_messages())
        if (m.kind == kind) out.push_back(m.key);
    return out;
}

void clear_log() { registered_message_log().attr("clear")(); }

// A small valid body: three nodes, one triangle.
const std::string kNodes = "COOR_3D\nA 0. 0. 0.\nB 1.0 0 0\nC 0 1 0\nFINSF\n";
const std::string kTria = "TRIA3\nT1 A B C\nFINSF\n";

}  // namespace

TEST(NativeReader, EveryVolumeCellTypeWithFacesAndGroups) {
    const Read r = read_text(file_text(meshfix::data_file("all_cells_3d.mail")));
    EXPECT_EQ(r.nno, meshfix::ALL_CELLS_NB_NODES);
    EXPECT_EQ(r.nma, meshfix::ALL_CELLS_NB_CELLS);
    EXPECT_EQ(r.dim, 3);
    EXPECT_EQ(meshfix::layout_problems(kMesh), std::vector<std::string>{});

    const auto types = ints(mesh_object(kMesh, MESH_TYPMAIL));
    ASSERT_EQ(types.size(), meshfix::all_cells_types().size());
    for (std::size_t c = 0; c < types.size(); ++c)
        EXPECT_EQ(cell_type_name(types[c]), meshfix::all_cells_types()[c]) << "cell " << c + 1;

    // Nodes numbered in file order, cells in the order of the cell sections;
    // the cells came before the nodes in the file.
    const K24 connex = mesh_object(kMesh, MESH_CONNEX);
    std::vector<Int> hexa20(20);
    for (Int i = 0; i < 20; ++i) hexa20[static_cast<std::size_t>(i)] = 9 + i;
    EXPECT_EQ(ints(jexnum(connex, 2)), hexa20);
    EXPECT_EQ(ints(jexnum(connex, 16)), (std::vector<Int>{117, 119, 120, 123, 126, 124, 127}));
    EXPECT_EQ(ints(jexnum(connex, 18)), (std::vector<Int>{9, 10, 17}));
    EXPECT_EQ(coords(2), (std::vector<double>{1.0, -1.0, -1.0}));
    const auto c127 = coords(127);
    EXPECT_NEAR(c127[0], 36.0 + 1.0 / 3.0, 1e-9);

    EXPECT_EQ(group_names(MESH_PTRNOMMAI), (std::vector<std::string>{"VOLUMES", "FACES", "EDGES"}));
    EXPECT_EQ(group_names(MESH_PTRNOMNOE), (std::vector<std::string>{"HEXA8_BOTTOM", "TETRA10_NODES"}));
    EXPECT_EQ(group(MESH_GROUPEMA, "VOLUMES"), (std::vector<Int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(group(MESH_GROUPEMA, "EDGES"), (std::vector<Int>{17, 18}));
    EXPECT_EQ(group(MESH_GROUPENO, "HEXA8_BOTTOM"), (std::vector<Int>{1, 2, 3, 4}));
    EXPECT_EQ(group(MESH_GROUPENO, "TETRA10_NODES").size(), 10u);

    // Title lines verbatim, a comment record included.
    JvSpan<K80> t;
    jeveuo(mesh_object(kMesh, MESH_TITR), "L", t);
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t(1).str(), "Every volume cell type with faces, edges and groups");
    EXPECT_EQ(t(2).str(), "% this comment line is a title line too");

    // No work object is left; the unit is closed.
    for (std::string_view w : {"&&LRMYBO.NOMNOE", "&&LRMYBO.NOMMAI"}) EXPECT_FALSE(exists(w)) << w;
    for (std::string_view w : {".CONXV", ".GROUPNOV", ".GROUPMAV", ".PTRNOMNOV", ".PTRNOMMAV"})
        EXPECT_FALSE(exists(mesh_object(kMesh, w))) << w;
    K16 name;
    EXPECT_EQ(ulisop(kUnit, name), 0);
}

TEST(NativeReader, PlaneMeshAndDefaultTitle) {
    const Read r = read_text("COOR_2D\nA 0 0\nB 2.5 0\nC 0 1\nFINSF\n" + kTria + "FIN\n");
    EXPECT_EQ(r.dim, 2);
    EXPECT_EQ(meshfix::layout_problems(kMesh), std::vector<std::string>{});
    EXPECT_EQ(coords(2), (std::vector<double>{2.5, 0.0, 0.0}));
    K8 docu;
    jelira(mesh_object(kMesh, MESH_COORDO_VALE), "DOCU", docu);
    EXPECT_EQ(docu.sub(1, 4), "2   ");
    // No TITRE: one line holding the date of the reading.
    JvSpan<K80> t;
    jeveuo(mesh_object(kMesh, MESH_TITR), "L", t);
    ASSERT_EQ(t.size(), 1);
    EXPECT_FALSE(t(1).trimmed().empty());
    EXPECT_FALSE(exists(mesh_object(kMesh, MESH_GROUPENO)));
    EXPECT_FALSE(exists(mesh_object(kMesh, MESH_GROUPEMA)));
}

// Files that read, each with what the reading must show.
TEST(NativeReader, EdgeCasesOfTheFormat) {
    struct Case {
        const char* what;
        std::string text;
        void (*check)();
        std::vector<std::string> alarms;
        std::vector<std::string> printed = {};  // lines printed on the message unit, in part
        std::vector<std::string> not_printed = {"NBNOEU ="};
    };
    const std::vector<Case> cases = {
        {"repeated group member dropped", kNodes + kTria + "GROUP_NO\nG1 A B A\nFINSF\nFIN\n",
         [] { EXPECT_EQ(group(MESH_GROUPENO, "G1"), (std::vector<Int>{1, 2})); },
         {"MODELISA5_6"}},
        {"empty groups left out", kNodes + kTria + "GROUP_MA\nG1\nFINSF\nGROUP_MA NOM G2\nFINSF\nGROUP_NO\nFINSF\nFIN\n",
         [] { EXPECT_FALSE(exists(mesh_object(kMesh, MESH_PTRNOMMAI))); },
         {"MODELISA4_80", "MODELISA4_80", "MODELISA4_80"}},
        {"empty group among others keeps their order",
         kNodes + kTria + "GROUP_NO\nG1 A\nFINSF\nGROUP_NO\nG2\nFINSF\nGROUP_NO NOM G3\nC B\nFIN\n",
         [] {
             EXPECT_EQ(group_names(MESH_PTRNOMNOE), (std::vector<std::string>{"G1", "G3"}));
             EXPECT_EQ(group(MESH_GROUPENO, "G3"), (std::vector<Int>{3, 2}));
         },
         {"MODELISA4_80"}},
        {"NBLIGE skips header records", "COOR_2D NBLIGE 3\nfree text 1\nfree text 2\nA 0 0\nB 1 0\nC 0 1\nFINSF\n" + kTria + "FIN\n",
         [] { EXPECT_EQ(mesh_nb_nodes(kMesh), 3); },
         {}},
        {"NOM and NBLIGE in a group header", kNodes + kTria + "GROUP_NO NOM G1 NBLIGE 2 ignored\nskipped\nC A\nFIN\n",
         [] { EXPECT_EQ(group(MESH_GROUPENO, "G1"), (std::vector<Int>{3, 1})); },
         {}},
        {"characters past column 80 are not read",
         "COOR_1D\nA 0\nB 1" + std::string(78, ' ') + "C 2\nFINSF\nSEG2\nS A B\nFIN\n",
         [] { EXPECT_EQ(mesh_nb_nodes(kMesh), 2); },
         {}},
        {"coordinates over two records, comments, reals with exponents",
         "COOR_3D % nodes\nA 1.E5 -2.5d-1\n  3\nB 0 0 0\n\n% blank and comment records\nC 0 1 12.\nFINSF\n" + kTria + "FIN\n",
         [] { EXPECT_EQ(coords(1), (std::vector<double>{1.0e5, -0.25, 3.0})); },
         {}},
        {"names cut to 8 characters", "COOR_1D\nNODEA_001 0\nNODEB_002 1\nFINSF\nSEG2\nSEGMENT_01 NODEA_00XYZ NODEB_00\nFINSF\nGROUP_MA\nLONG_GROUP_NAME_OF_24_CH SEGMENT_0\nFIN\n",
         [] {
             EXPECT_EQ(ints(jexnum(mesh_object(kMesh, MESH_CONNEX), 1)), (std::vector<Int>{1, 2}));
             EXPECT_EQ(group(MESH_GROUPEMA, "LONG_GROUP_NAME_OF_24_CH"), (std::vector<Int>{1}));
         },
         {}},
        {"long NOM name cut to 24", kNodes + kTria + "GROUP_MA NOM A_GROUP_NAME_LONGER_THAN_24\nT1\nFIN\n",
         [] { EXPECT_EQ(group_names(MESH_PTRNOMMAI), (std::vector<std::string>{"A_GROUP_NAME_LONGER_THAN"})); },
         {"MODELISA4_97"}},
        {"DEBUG and DUMP sections", kNodes + "DEBUG 2\nFINSF\nDUMP 'MR      .TYPMAIL' NOT_AN_OBJECT\nFINSF\n" + kTria + "FIN\n",
         [] { EXPECT_EQ(mesh_nb_cells(kMesh), 1); },
         {},
         {FreeLine().text(" ------------ DEBUG NIVEAU ").integer(1).text(" --------------").str(), "NBNOEU =",
          FreeLine().text("DIMMAI ").integer(7).text(" = ").integer(1).str(),
          "DUMP DE MR      .TYPMAIL", "LIRITM : ICL =", " ----- LECMAI"},
         {"DUMP DE NOT_AN_OBJECT"}},
        {"DEBUG 0: the counts without item traces", kNodes + kTria + "DEBUG\n0.4\nFIN\n",
         [] { EXPECT_EQ(mesh_nb_nodes(kMesh), 3); },
         {},
         {FreeLine().text("NBNOEU = ").integer(3).str(), FreeLine().text("NBMAIL = ").integer(1).str(),
          "-------- FIN DEBUG"},
         {" ----- LECMAI", " ----- LECCOO"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear_log();
        testing::internal::CaptureStdout();
        read_text(c.text);
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(meshfix::layout_problems(kMesh), std::vector<std::string>{});
        c.check();
        EXPECT_EQ(keys_of("A"), c.alarms);
        EXPECT_EQ(keys_of("E"), std::vector<std::string>{});
        for (const std::string& p : c.printed) EXPECT_NE(printed.find(p), std::string::npos) << p << "\nprinted:\n" << printed;
        for (const std::string& p : c.not_printed) {
            if (std::find(c.printed.begin(), c.printed.end(), p) == c.printed.end())
                EXPECT_EQ(printed.find(p), std::string::npos) << p;
        }
    }
}

// Faulty files: each stops with its key (errors of the first pass are
// reported first, letter E), and leaves no work object behind for the next
// reading.
TEST(NativeReader, FaultyFilesStopWithTheirKey) {
    struct Case {
        const char* what;
        std::string text;
        const char* fatal;
        std::vector<std::string> errors;
    };
    const std::vector<Case> cases = {
        {"empty file", "", "MODELISA4_94", {}},
        {"truncated: no FIN", kNodes + "TRIA3\nT1 A B C\n", "MODELISA4_93", {}},
        {"unknown cell type", kNodes + "TRIA4\nT1 A B C\nFINSF\nFIN\n", "MODELISA_1", {}},
        {"a node item that is not a name", kNodes + kTria + "TRIA3\nT2 A B 12\nFINSF\nFIN\n", "MODELISA4_94",
         {"MODELISA7_81"}},
        {"node not defined", kNodes + "TRIA3\nT1 A B D\nFINSF\nFIN\n", "MODELISA5_4", {}},
        {"group names a missing cell", kNodes + kTria + "GROUP_MA\nG T1 T2\nFIN\n", "MODELISA5_7", {}},
        {"group names a missing node", kNodes + kTria + "GROUP_NO\nG D\nFIN\n", "MODELISA5_5", {}},
        {"node defined twice", kNodes + "COOR_3D\nA 1 1 1\nFINSF\n" + kTria + "FIN\n", "MODELISA7_10", {}},
        {"names equal on 8 characters", "COOR_1D\nABCDEFGH1 0\nABCDEFGH2 1\nFINSF\nSEG2\nS ABCDEFGH ABCDEFGH\nFIN\n",
         "MODELISA7_10", {}},
        {"group defined twice", kNodes + kTria + "GROUP_NO\nG A\nFINSF\nGROUP_NO\nG B\nFIN\n", "MODELISA7_11", {}},
        {"a coordinate that is not a number", "COOR_2D\nA 0 1E5\nB 1 0\nFINSF\nFIN\n", "MODELISA_1",
         {"MODELISA7_85"}},
        {"two coordinate dimensions", kNodes + "COOR_2D\nFINSF\n" + kTria + "FIN\n", "MODELISA4_94",
         {"MODELISA4_77"}},
        {"node name not at the start of a record", "COOR_1D\nA 0 B 1\nFINSF\nSEG2\nS A A\nFIN\n", "MODELISA4_94",
         {"MODELISA7_66"}},
        {"FINSF inside a group", kNodes + kTria + "GROUP_NO\nG A FINSF\nFIN\n", "MODELISA4_94", {"MODELISA7_84"}},
        {"FIN where a node name stands", kNodes + kTria + "TRIA3\nT2 A B FIN\nFINSF\nFIN\n", "MODELISA4_94",
         {"MODELISA7_83"}},
        {"a name of more than 24 characters", kNodes + "GROUP_NO\nG123456789012345678901234 A\nFINSF\n" + kTria + "FIN\n",
         "MODELISA4_94", {"MODELISA7_82"}},
        {"NOM followed by a separator", kNodes + kTria + "GROUP_NO NOM = G1\nA\nFIN\n", "MODELISA4_98", {}},
        {"NBLIGE without an integer", "COOR_1D NBLIGE X\nA 0\nFIN\n", "MODELISA4_95", {}},
        {"NBLIGE 0: the integer is a body item", "COOR_1D NBLIGE 0\nA 0\nFINSF\nFIN\n", "MODELISA_1",
         {"MODELISA7_66"}},
        {"no node", kTria + "FIN\n", "MODELISA5_2", {}},
        {"no cell", kNodes + "FIN\n", "MODELISA5_3", {}},
        {"DUMP item of the wrong kind", kNodes + kTria + "DUMP 12\nFIN\n", "MODELISA4_78", {}},
        {"DEBUG item of the wrong kind", kNodes + kTria + "DEBUG ABC\nFIN\n", "MODELISA4_78", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear_log();
        meshfix::ensure_catalogue();
        meshfix::destroy_mesh(kMesh);
        write_unit_file(c.text);
        Int nno = 0, nma = 0, dim = 0;
        EXPECT_FATAL_KEY(lrmybo(kMesh, 6, kUnit, nno, nma, dim), c.fatal);
        EXPECT_EQ(keys_of("E"), c.errors);
    }
    // The work objects left by the stopped readings do not hinder the next one.
    EXPECT_EQ(read_text(kNodes + kTria + "FIN\n").nma, 1);
    EXPECT_FALSE(exists("&&LRMYBO.NOMNOE"));
}

// The item services on their own: classes, the new-record flag, line
// designations and the section-header reader.
TEST(NativeReader, ItemsAndHeaders) {
    write_unit_file("KEY 12 -3.5 'it''s' =\n\n% comment\n  NEXT 1E5 FINSF\nGROUP_NO NOM G1 NBLIGE 2 X\nskipped\nBODY\n");
    ulopen(kUnit, " ", " ", "OLD", "O");
    native_reader_start();
    K24 line;
    NativeItem it;
    struct Expect {
        Int icl;
        Int deblig;
        std::string_view cv;
    };
    it.deblig = -1;
    std::vector<Expect> seen;
    for (int i = 0; i < 8; ++i) {
        liritm(kUnit, it, line, 1);
        seen.push_back({it.icl, it.deblig, {}});
        if (i == 1) EXPECT_EQ(it.iv, 12);
        if (i == 2) EXPECT_EQ(it.rv, -3.5);
        if (i == 3) EXPECT_EQ(it.cv.str(), "it's");
        if (i == 5) EXPECT_EQ(line.str(), "(LIGNE      4)");
        if (i == 7) EXPECT_EQ(tesfin(it.icl, it.iv, it.cv), 2);
        it.deblig = 0;
    }
    const std::vector<std::pair<Int, Int>> expected = {{3, 1}, {1, 0}, {2, 0}, {4, 0}, {5, 0}, {3, 1}, {0, 0}, {3, 0}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(seen[i].icl, expected[i].first) << i;
        EXPECT_EQ(seen[i].deblig, expected[i].second) << i;
    }
    it.deblig = -1;
    liritm(kUnit, it, line, 1);
    EXPECT_EQ(tesmcl(it.icl, it.iv, it.cv, "GROUP_NO"), 0);
    EXPECT_EQ(tesmcl(it.icl, it.iv, it.cv, "GROUP_MA"), 1);
    K24 name;
    lirtet(kUnit, 1, 1, line, name, it);
    EXPECT_EQ(name.str(), "G1");
    EXPECT_EQ(it.cv.str(), "BODY");
    EXPECT_EQ(it.deblig, 1);
    EXPECT_EQ(line.str(), "(LIGNE      7)");
    ulopen(-kUnit, " ", " ", " ", " ");
}
