// Designation of mesh entities on the fixture's cube: keywords of one
// occurrence turned into one ordered list, names checked against the mesh,
// and the restriction to what a LIGREL carries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../helpers/fatal_capture.h"
#include "../sys/sys_support.h"
#include "jeveux/jeveux.h"
#include "mesh_fixture.h"
#include "modelisa/mesh.h"
#include "modelisa/mesh_designation.h"
#include "modelisa/model.h"
#include "utilitai/data_structures.h"

using vbtest::CurrentCommand;
using vbtest::py_exec;

namespace {

constexpr std::string_view kOut = "&&TEST.RELIEM";

class Designation : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        meshfix::make_mesh("CUBE", meshfix::unit_cube());
        meshfix::MeshArrays plain = meshfix::unit_cube();
        plain.node_groups.clear();
        plain.cell_groups.clear();
        meshfix::make_mesh("PLAIN", plain);
        py_exec("from code_vimbo.testing import make_command\n");
    }
};

// The five designation keywords under the factor AFFE.
struct Keywords {
    std::vector<K16> names{"TOUT", "GROUP_MA", "MAILLE", "GROUP_NO", "NOEUD"};
    std::vector<K16> kinds{"TOUT", "GROUP_MA", "MAILLE", "GROUP_NO", "NOEUD"};
    Int count(std::string_view typem) const { return typem.find("MAILLE") != std::string_view::npos ? 3 : 5; }
};

struct Found {
    Int n = -1;
    std::vector<std::string> items;  // numbers or names, as texts
    bool exists = false;
};

// Runs reliem1 for the keywords of one AFFE occurrence (a Python dict).
Found designate(std::string_view mesh, std::string_view typem, const std::string& occurrence,
                std::string_view ligrel = "", ReliemOpt opt = {}) {
    py_exec("CMD = make_command('AFFE_TEST', {'AFFE': [" + occurrence + "]})\n");
    CurrentCommand cmd("CMD");
    Keywords k;
    Found f;
    reliem1(ligrel, mesh, typem, "AFFE", 1, k.count(typem), TextTable::of(k.names.data(), k.names.size()),
            TextTable::of(k.kinds.data(), k.kinds.size()), kOut, f.n, opt);
    Int iret = 0;
    jeexin(kOut, iret);
    f.exists = iret != 0;
    if (!f.exists) return f;
    if (typem.substr(0, 2) == "NU") {
        JvSpan<Int> v;
        jeveuo(kOut, "L", v);
        for (Int i = 1; i <= v.size(); ++i) f.items.push_back(std::to_string(v(i)));
    } else {
        JvSpan<K8> v;
        jeveuo(kOut, "L", v);
        for (Int i = 1; i <= v.size(); ++i) f.items.push_back(v(i).str());
    }
    return f;
}

using Items = std::vector<std::string>;

}  // namespace

TEST_F(Designation, KeywordsGiveOneOrderedList) {
    struct Case {
        const char* what;
        std::string_view typem;
        std::string occurrence;
        Items expected;
    };
    const std::vector<Case> cases = {
        {"group and names overlapping, out of order", "NU_MAILLE", "{'MAILLE': ('7', 'M3', '3'), 'GROUP_MA': 'FACES'}",
         {"2", "3", "4", "5", "6", "7"}},
        {"TOUT with any value", "NU_MAILLE", "{'TOUT': 'NON'}", {"1", "2", "3", "4", "5", "6", "7", "8"}},
        {"cell group to its nodes", "NU_NOEUD", "{'MAILLE': '8'}", {"1", "2"}},
        {"node group and a node", "NU_NOEUD", "{'NOEUD': 'N7', 'GROUP_NO': 'BOTTOM'}", {"1", "2", "3", "4", "7"}},
        {"names without repertory are numbers", "NO_NOEUD", "{'GROUP_MA': 'VOLUME'}",
         {"1", "2", "3", "4", "5", "6", "7", "8"}},
        {"cell names", "NO_MAILLE", "{'MAILLE': 'M2'}", {"2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Found f = designate("CUBE", c.typem, c.occurrence);
        EXPECT_EQ(f.n, static_cast<Int>(c.expected.size()));
        EXPECT_EQ(f.items, c.expected);
    }
    // Nothing designated: no output, even one left by an earlier call.
    const Found none = designate("CUBE", "NU_MAILLE", "{'GROUP_NO': 'BOTTOM'}");
    EXPECT_EQ(none.n, 0);
    EXPECT_FALSE(none.exists);
    // The all-entities flag takes TOUT as given.
    EXPECT_EQ(designate("CUBE", "NU_NOEUD", "{}", "", {.l_allz = true}).n, 8);
}

TEST_F(Designation, UnknownNamesEndTheCommand) {
    struct Case {
        std::string_view mesh;
        std::string occurrence;
        const char* key;
    };
    for (const Case& c : {Case{"CUBE", "{'GROUP_MA': ('FACES', 'SIDES')}", "MODELISA7_77"},
                          Case{"CUBE", "{'NOEUD': 'N9'}", "MODELISA7_76"},
                          Case{"CUBE", "{'MAILLE': 'M0'}", "MODELISA6_10"},
                          Case{"PLAIN", "{'GROUP_NO': 'BOTTOM'}", "MODELISA7_12"}}) {
        SCOPED_TRACE(c.occurrence);
        EXPECT_FATAL_KEY(designate(c.mesh, "NU_NOEUD", c.occurrence), c.key);
    }
    Int n = 1;
    K24 names[1] = {K24("BOTTOM")};
    EXPECT_FATAL_KEY(verima("CUBE", TextTable::of(names, 1), n, "GROUPE"), "MODELISA7_79");
}

TEST_F(Designation, RestrictedToWhatALigrelCarries) {
    // A LIGREL whose only element is on cell 1 and whose only nodes with
    // degrees of freedom are 1 to 4.
    jedetc("G", "LIG", 1);
    JvSpan<Int> tyfe;
    wkvect("LIG                .TYFE", "G V I", 8, tyfe);
    tyfe(1) = 5;
    JvSpan<K8> lgrf;
    wkvect("LIG                .LGRF", "G V K8", 4, lgrf);
    lgrf(1) = std::string_view("CUBE");
    jeecra("LIG                .LGRF", "DOCU", "MECA");
    JvSpan<Int> nbno;
    wkvect("LIG                .NBNO", "G V I", 1, nbno);
    Int nbec = 0;
    dismoi("NB_EC", "DEPL_R", "GRANDEUR", {.repi = &nbec});
    ASSERT_GT(nbec, 0);
    JvSpan<Int> prnm;
    wkvect("LIG                .PRNM", "G V I", 8 * nbec, prnm);
    for (Int n = 1; n <= 4; ++n) prnm(nbec * (n - 1) + 1) = 6;

    EXPECT_EQ(designate("CUBE", "NU_MAILLE", "{'TOUT': 'OUI'}", "LIG").items, Items{"1"});
    EXPECT_EQ(designate("CUBE", "NU_NOEUD", "{'GROUP_NO': 'BOTTOM'}", "LIG").n, 4);

    FatalSeen seen = run_expecting_fatal([] { designate("CUBE", "NU_MAILLE", "{'GROUP_MA': 'FACES', 'MAILLE': 'M1'}", "LIG"); });
    EXPECT_EQ(seen.key, "MODELISA6_96");
    EXPECT_NE(seen.printed.find("  MAILLE : 7"), std::string::npos) << seen.printed;
    EXPECT_EQ(seen.printed.find("  MAILLE : 1 "), std::string::npos);

    seen = run_expecting_fatal([] { designate("CUBE", "NU_NOEUD", "{'TOUT': 'OUI'}", "LIG"); });
    EXPECT_EQ(seen.key, "MODELISA6_13");
    EXPECT_NE(seen.printed.find("  NOEUD : 8"), std::string::npos) << seen.printed;
}
