// Material-property names of MFront behaviours, read from the metadata of a
// library built by the tests: elastic names added by symmetry, hypothesis and
// needed tensors, then the law's own names in the kernel's naming.
#include <dlfcn.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "main/material_property_names.h"
#include "pyserv_support.h"

namespace {

using Names = std::vector<std::string>;

// Answer of the exported function, released as its caller must.
Names exported(const char* hypothesis, const char* library, const char* function) {
    unsigned int count = 99;
    char** names = getMaterialPropertiesNames(hypothesis, library, function, &count);
    Names out;
    for (unsigned int i = 0; i < count; ++i) {
        out.emplace_back(names[i]);
        std::free(names[i]);
    }
    std::free(names);
    return out;
}

}  // namespace

TEST(MaterialPropertyNames, ElasticNamesThenTheLawsOwn) {
    const Names plane = {"YoungModulus1",  "YoungModulus2",  "YoungModulus3", "PoissonRatio12",
                         "PoissonRatio23", "PoissonRatio13", "ShearModulus12", "K"};
    const Names axigen = {"YoungModulus1",  "YoungModulus2",  "YoungModulus3",
                          "PoissonRatio12", "PoissonRatio23", "PoissonRatio13", "K"};
    const Names tridim = {"YoungModulus1",     "YoungModulus2",     "YoungModulus3",    "PoissonRatio12",
                          "PoissonRatio23",    "PoissonRatio13",    "ShearModulus12",   "ShearModulus23",
                          "ShearModulus13",    "ThermalExpansion1", "ThermalExpansion2", "ThermalExpansion3",
                          "K"};
    const struct Case {
        const char* hypothesis;
        const char* function;
        Names expected;
    } cases[] = {
        {"Tridimensional", "isoboth", {"YoungModulus", "PoissonRatio", "ThermalExpansion", "A_0", "A_1"}},
        {"PlaneStrain", "ortho", plane},
        {"AxisymmetricalGeneralisedPlaneStrain", "ortho", axigen},
        {"Tridimensional", "ortho", tridim},
        {"PlaneStress", "neither", {"Y_12", "B"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(exported(c.hypothesis, VB_TEST_MFRONT, c.function), c.expected)
            << c.function << " " << c.hypothesis;
}

TEST(MaterialPropertyNames, UnsupportedCasesLeaveTheLawsOwnNames) {
    MFrontBehaviour hyp("Unsupported", VB_TEST_MFRONT, "ortho");
    EXPECT_THROW(hyp.fillMaterialPropertiesNames(), std::runtime_error);
    MFrontBehaviour sym("Tridimensional", VB_TEST_MFRONT, "weird");
    EXPECT_THROW(sym.fillMaterialPropertiesNames(), std::runtime_error);
    // Not filled: the next question asks again (and fails again).
    EXPECT_THROW(sym.getMaterialPropertiesNames(), std::runtime_error);
    // The exported function cannot pass the exception on: no names.
    testing::internal::CaptureStderr();
    unsigned int count = 99;
    EXPECT_EQ(getMaterialPropertiesNames("Tridimensional", VB_TEST_MFRONT, "weird", &count), nullptr);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(getMaterialPropertiesNames("Tridimensional", "/nonexistent/lib.so", "x", &count), nullptr);
    testing::internal::GetCapturedStderr();
}

TEST(MaterialPropertyNames, ParameterNaming) {
    EXPECT_EQ(toVimboParameter("A[0]"), "A_0");
    EXPECT_EQ(toVimboParameter("T[1][2]x"), "T_1_2x");
    EXPECT_EQ(toVimboParameter("plain"), "plain");
    EXPECT_EQ(toVimboParameterVect({"a[1]", "b"}), (Names{"a_1", "b"}));
}

TEST(MaterialPropertyNames, TridimensionalLawOfTheDeliveredLibrary) {
    // The delivered library is found by its file name once loaded.
    ASSERT_NE(dlopen(VB_TEST_MFRONT_OFFICIAL, RTLD_NOW), nullptr);
    unsigned int count = 0;
    char** names = getTridimMaterialPropertiesNames("Iwan", &count);
    ASSERT_NE(names, nullptr);
    Names out(names, names + count);
    for (unsigned int i = 0; i < count; ++i) std::free(names[i]);
    std::free(names);
    EXPECT_EQ(out, (Names{"YoungModulus_0", "Alpha"}));
}
