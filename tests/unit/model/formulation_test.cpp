// Catalogue modelling of an AFFE occurrence: the modelling with the suffix of
// its FORMULATION, looked up in the phenomenon's modellings.
#include "../sys/sys_support.h"
// (Python.h first)
#include <string>

#include "../helpers/fatal_capture.h"
#include "mesh_fixture.h"
#include "modelisa/model.h"

using vbtest::CurrentCommand;
using vbtest::py_exec;

TEST(ModelGetFEType, JoinsModellingAndFormulation) {
    meshfix::ensure_catalogue();
    py_exec("from code_vimbo.testing import make_command\n");
    struct Case {
        const char* modelling;
        const char* formulation;  // nullptr: none given
        const char* name;          // catalogue name looked up
        bool known;                // in the catalogue ("3D" only)
    };
    const Case cases[] = {
        {"3D", nullptr, "3D", true},
        {"3D", "LINEAIRE", "3D#1", false},
        {"ABCDEFGHIJKLMNOP", "QUADRATIQUE", "ABCDEFGHIJKLMN#2", false},
        {"3D_INCO", "U_P", "3D_INCO#2", false},
        {"3D", "U_PSI", "3D#3", false},
        {"3D", "CUBIQUE", "3D#3", false},
        {"AXIS", "LINEAIRE_MIXTE", "AXIS$1", false},
        {"3D_DIL_INCOMPRE", "DIL_INCO", "3D_DIL_INCOMPRE#", false},
        {"3D_DIL", "DIL", "3D_DIL#1", false},
    };
    int k = 0;
    for (const Case& c : cases) {
        const std::string var = "F" + std::to_string(++k);
        std::string occ = "{'PHENOMENE': 'MECANIQUE', 'MODELISATION': '" + std::string(c.modelling) + "'";
        if (c.formulation) occ += ", 'FORMULATION': '" + std::string(c.formulation) + "'";
        py_exec(var + " = make_command('AFFE_MODELE', {'AFFE': [{'TOUT': 'OUI'}, " + occ + "}]})\n");
        CurrentCommand cmd(var);
        Int idx = -1;
        K16 name;
        if (c.known) {
            modelGetFEType(2, "MECANIQUE", c.modelling, idx, name);
            EXPECT_EQ(idx, 1) << c.modelling;
        } else {
            const FatalSeen seen = run_expecting_fatal([&] { modelGetFEType(2, "MECANIQUE", c.modelling, idx, name); });
            EXPECT_EQ(seen.key, "MODELE1_12") << c.modelling;
            EXPECT_NE(seen.printed.find(c.formulation ? c.formulation : ""), std::string::npos) << seen.printed;
            EXPECT_EQ(idx, 0);
        }
        EXPECT_EQ(name.trimmed(), c.name) << c.modelling << " " << (c.formulation ? c.formulation : "");
    }
}
