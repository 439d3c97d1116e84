// Attributes of catalogue element types, asked for the element the driver is
// computing (its copy of the pairs) or for a type named by the caller.
#include <gtest/gtest.h>

#include <string>

#include "../helpers/fatal_capture.h"
#include "calcul/calcul_state.h"
#include "calcul/element_parameters.h"
#include "jeveux/jeveux.h"
#include "utilitai/ds_reading.h"

namespace {

// The driver inside an element routine of type te, with its copy of the
// type's attribute pairs.
void compute_element_of(const char* te) {
    use_exception_mode();
    CalculState& s = calcul_state();
    s.ca_iactif = 3;
    s.ca_nomte = K16(te);
    s.ca_nute = dsread::numero("&CATA.TE.NOMTE", K16(te));
    ASSERT_GT(s.ca_nute, 0) << te;
    const FixedText<32> mem = jexnum("&CATA.TE.CTE_ATTR", s.ca_nute);
    jeveuo(mem.view(), "L", s.ca_jcteat);
    s.ca_lcteat = dsread::ilira(mem.view(), "LONMAX");
}

struct Leave {
    ~Leave() { calcul_state().ca_iactif = 0; }
};

}  // namespace

TEST(ElementAttributes, ValuesOfTheCurrentOrANamedType) {
    struct Case {
        const char *current, *typel, *noattr;  // typel "": the current type
        const char* value;
        Int iret;
    };
    const Case cases[] = {
        {"MECA_HEXA20", "", "ALIAS8", "MECA_H20", 0},
        {"MECA_HEXA20", "", "NBSIGM", "6", 0},
        {"MECA_HEXA20", "", "MODELI", "3D", 0},
        {"MECA_HEXA20", "", "LUMPE", "NON_DEFINI", 1},
        {"MECA_HEXA20", "MECA_TETRA4", "ALIAS8", "MECA_TE4", 0},
        {"MECA_HEXA20", "MECA_TETRA4", "AXIS", "NON_DEFINI", 1},
        {"MECA_TETRA4", "MECA_HEXA20", "ALIAS8", "MECA_H20", 0},
        {"MECA_TETRA4", "D_DEPL_RS" "DX", "DIM_TOPO_MAILLE", "1", 0},
        {"MECA_TETRA4", "D_DEPL_RS" "DX", "MODELI", "NON_DEFINI", 1},
    };
    const Leave leave;
    for (const Case& c : cases) {
        compute_element_of(c.current);
        K16 value("junk");
        Int iret = -1;
        const ElementTypeOpt opt = *c.typel ? ElementTypeOpt{c.typel} : ElementTypeOpt{};
        teattr("C", c.noattr, value, iret, opt);
        EXPECT_EQ(value.view(), K16(c.value).view()) << c.current << " " << c.typel << " " << c.noattr;
        EXPECT_EQ(iret, c.iret) << c.current << " " << c.typel << " " << c.noattr;
    }
}

TEST(ElementAttributes, ValueIsCutToTheCallersWidth) {
    const Leave leave;
    compute_element_of("MECA_PENTA15");
    FixedText<6> value;
    Int iret = -1;
    teattr("S", "ALIAS8", value, iret);
    EXPECT_EQ(value.view(), "MECA_P");
    EXPECT_EQ(iret, 0);
}

TEST(ElementAttributes, LteattComparesTheWholeValue) {
    struct Case {
        const char *noattr, *value;
        bool expected;
    };
    const Case cases[] = {
        {"MODELI", "3D", true},        {"MODELI", "3D      ", true}, {"MODELI", "3", false},
        {"MODELI", "3D_SI", false},    {"TYPMOD", "3D", true},       {"LUMPE", "OUI", false},
        {"LUMPE", "NON_DEFINI", false}, {"LUMPE", "", false},
    };
    const Leave leave;
    compute_element_of("MECA_PYRAM5");
    for (const Case& c : cases) EXPECT_EQ(lteatt(c.noattr, c.value), c.expected) << c.noattr << " " << c.value;
    EXPECT_TRUE(lteatt("ALIAS8", "MECA_HE8", {"MECA_HEXA8"}));
    EXPECT_FALSE(lteatt("ALIAS8", "MECA_PY5", {"MECA_HEXA8"}));
}

TEST(ElementAttributes, AbsentAttributeAndMisuse) {
    const Leave leave;
    compute_element_of("MECA_HEXA8");
    K16 value;
    Int iret = 0;
    const FatalSeen seen = run_expecting_fatal([&] { teattr("S", "LUMPE", value, iret); });
    EXPECT_EQ(seen.key, "CALCUL_28");
    EXPECT_NE(seen.printed.find("LUMPE"), std::string::npos) << seen.printed;
    EXPECT_NE(seen.printed.find("MECA_HEXA8"), std::string::npos) << seen.printed;
    EXPECT_EQ(value.view(), K16("NON_DEFINI").view());

    EXPECT_KERNEL_ASSERT(teattr("X", "LUMPE", value, iret), "kstop");
    EXPECT_KERNEL_ASSERT(teattr("C", "MODELI", value, iret, {"  "}), "typel");
    calcul_state().ca_iactif = 1;
    EXPECT_KERNEL_ASSERT(teattr("C", "MODELI", value, iret), "calcul_status");
    // A named type needs no element routine running.
    teattr("C", "MODELI", value, iret, {"MECA_HEXA8"});
    EXPECT_EQ(value.view(), K16("3D").view());
    EXPECT_EQ(iret, 0);
}

TEST(ElementAttributes, CellFamilyOfAnElementType) {
    struct Case {
        const char *te, *family;
    };
    const Case cases[] = {
        {"MECA_FACE3", "TR"},  {"MECA_FACE7", "TR"},  {"MECA_FACE9", "QU"},    {"MECA_HEXA8", "HE"},
        {"MECA_HEXA27", "HE"}, {"MECA_PENTA6", "PE"}, {"MECA_PENTA18", "PE"},  {"MECA_TETRA4", "TE"},
        {"MECA_TETRA10", "TE"}, {"MECA_PYRAM5", "PY"}, {"MECA_PYRAM13", "PY"},
    };
    use_exception_mode();
    for (const Case& c : cases) {
        K8 family("junk");
        uttgel(c.te, family);
        EXPECT_EQ(family.view(), K8(c.family).view()) << c.te;
    }
    K8 family;
    EXPECT_KERNEL_ASSERT(uttgel("MECA_ARETE2", family), "cell family");
    // A type without an alias ends the computation.
    EXPECT_FATAL_KEY(uttgel("D_DEPL_RSDX", family), "CALCUL_28");
}
