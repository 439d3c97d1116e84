// Local modes of option parameters, the parameter carrying a quantity and
// the node counts of modes, on the element catalogue.
#include <gtest/gtest.h>

#include <string>

#include "../helpers/fatal_capture.h"
#include "calcul/calcul_state.h"
#include "calculel/option_modes.h"
#include "jeveux/jeveux.h"
#include "utilitai/ds_reading.h"

using dsread::numero;

namespace {

Int opt(const char* name) { return numero("&CATA.OP.NOMOPT", K16(name)); }
Int te(const char* name) { return numero("&CATA.TE.NOMTE", K16(name)); }
// Number of the local mode named mode of element type t.
Int mode(const char* t, const char* mode) {
    return numero("&CATA.TE.NOMMOLOC", std::string(K16(t).view()) + mode);
}

}  // namespace

TEST(OptionModes, ModeOfAParameter) {
    use_exception_mode();
    // The driver's copies of the catalogue, as at the start of a computation.
    CalculState& s = calcul_state();
    jeveuo("&CATA.TE.OPTTE", "L", s.ca_iaoptt);
    s.ca_lgco = dsread::int_item("&CATA.TE.NBLIGCOL", 1);
    jeveuo("&CATA.TE.OPTMOD", "L", s.ca_iaopmo);
    jeveuo(jexatr("&CATA.TE.OPTMOD", "LONCUM"), "L", s.ca_ilopmo);
    struct Case {
        const char *option, *te, *statut;
        Int ipar;  // rank among the element type's parameters (0: not one)
        const char* param;
        Int expected;
    };
    const Case cases[] = {
        {"RIGI_MECA", "MECA_HEXA8", "IN ", 1, "PGEOMER", mode("MECA_HEXA8", "GEOM")},
        {"RIGI_MECA", "MECA_TETRA4", "IN ", 2, "PMATERC", mode("MECA_TETRA4", "MATER")},
        {"RIGI_MECA", "MECA_HEXA8", "OUT", 1, "PMATUUR", mode("MECA_HEXA8", "MATR")},
        {"RIGI_MECA", "MECA_HEXA8", "OUT", 0, "PMATUNS", 0},  // declared, no mode
        {"CHAR_MECA_PRES_R", "MECA_FACE4", "OUT", 1, "PVECTUR", mode("MECA_FACE4", "VECT")},
        {"TOU_INI_ELGA", "MECA_PENTA6", "OUT", 3, "PVARI_R", mode("MECA_PENTA6", "VARI_GA")},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.option) + " " + c.te + " " + c.param;
        if (c.ipar > 0) EXPECT_EQ(modatt(opt(c.option), te(c.te), c.statut, c.ipar), c.expected) << what;
        EXPECT_EQ(modat2(opt(c.option), te(c.te), c.param), c.expected) << what;
    }
    // Not computed by the element type, or not a parameter of the option.
    EXPECT_EQ(modat2(opt("CHAR_MECA_PRES_R"), te("MECA_HEXA8"), "PGEOMER"), 0);
    EXPECT_EQ(modat2(opt("RIGI_MECA"), te("MECA_HEXA8"), "PPRESSR"), 0);
    EXPECT_KERNEL_ASSERT(modatt(opt("CHAR_MECA_PRES_R"), te("MECA_HEXA8"), "IN ", 1), "optmod .gt. 0");
    EXPECT_KERNEL_ASSERT(modatt(opt("RIGI_MECA"), te("MECA_HEXA8"), "INOUT", 1), "'OUT'");
}

TEST(OptionModes, ParameterOfAQuantity) {
    struct Case {
        const char *option, *gd, *statut;
        const char* param;  // nullptr: none, the fatal "CALCULEL3_84"
    };
    const Case cases[] = {
        {"CHAR_MECA_PRES_R", "VDEP_R", "OUT", "PVECTUR"},
        {"CHAR_MECA_PRES_R", " ", "OUT", "PVECTUR"},  // the only output
        {"CHAR_MECA_PRES_R", "PRES_R", "IN", "PPRESSR"},
        {"CHAR_MECA_PRES_R", "GEOM_R", "INOUT", "PGEOMER"},  // no output: inputs
        {"TOU_INI_ELNO", "SIEF_R", "INOUT", "PSIEF_R"},
        {"RIGI_MECA", "MDNS_R", "OUT", "PMATUNS"},
        {"CHAR_MECA_PRES_R", "PRES_R", "OUT", nullptr},
        {"RIGI_MECA", "DEPL_R", "INOUT", nullptr},
        {"TOU_INI_ELNO", "GEOM_R", "IN", nullptr},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.option) + " " + c.gd + " " + c.statut;
        K8 param("UNCHANGED");
        Int iret = -1;
        nopar2(c.option, c.gd, c.statut, param, {.istop = 0, .iret = &iret});
        EXPECT_EQ(iret, c.param ? 0 : 1) << what;
        EXPECT_EQ(param, K8(c.param ? c.param : "UNCHANGED")) << what;
        K8 again;
        const FatalSeen seen = run_expecting_fatal([&] { nopar2(c.option, c.gd, c.statut, again); });
        EXPECT_EQ(seen.key, c.param ? "" : "CALCULEL3_84") << what;
        if (c.param) EXPECT_EQ(again, K8(c.param)) << what;
        if (!c.param)
            for (const char* arg : {c.statut, c.gd, c.option})
                EXPECT_NE(seen.printed.find(arg), std::string::npos) << arg << " in " << seen.printed;
    }
    K8 param;
    EXPECT_KERNEL_ASSERT(nopar2("RIGI_MECA", " ", "OUT", param), "nbout .eq. 1");
    EXPECT_KERNEL_ASSERT(nopar2("RIGI_MECA", "MDEP_R", "BOTH", param), "'INOUT'");
    EXPECT_KERNEL_ASSERT(nopar2("RIGI_MECA", "MDEP_R", "OUT", param, {.istop = 0}), "present(iret)");
}

TEST(OptionModes, NodesOfAMode) {
    struct Case {
        const char *te, *mode;
        Int nodes;
    };
    const Case cases[] = {
        {"MECA_HEXA8", "GEOM", 8},      {"MECA_HEXA20", "DDL_MECA", 20}, {"MECA_HEXA8", "MATR", 8},
        {"MECA_PYRAM13", "MATR", 13},   {"MECA_FACE4", "VECT", 4},       {"MECA_FACE7", "PRES", 7},
    };
    for (const auto& c : cases) EXPECT_EQ(nbno(mode(c.te, c.mode)), c.nodes) << c.te << " " << c.mode;
    // A by-node mode whose nodes carry components of their own stores its
    // node count above 10000.
    JvSpan<Int> geom;
    jeveuo(jexnum("&CATA.TE.MODELOC", mode("MECA_HEXA8", "GEOM")), "E", geom);
    geom(4) += 10000;
    EXPECT_EQ(nbno(mode("MECA_HEXA8", "GEOM")), 8);
    EXPECT_EQ(nbno(mode("MECA_HEXA8", "MATR")), 8);
    geom(4) -= 10000;
    for (const char* m : {"MATER", "SIEF_GA", "GEOM_EL"})
        EXPECT_FATAL_KEY(nbno(mode("MECA_HEXA8", m)), "CALCULEL3_81");
}
