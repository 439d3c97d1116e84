#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "../helpers/fatal_capture.h"
#include "element_context_fake.h"
#include "element_families.h"
#include "function_builders.h"
#include "elements/reference_elements.h"
#include "comport_prep/behaviour_strain.h"
#include "elements/solid_strains.h"
#include "jeveux/jeveux.h"

namespace {

// Distorted cell (reference nodes moved at random) and the displacements of
// the linear field u = u0 + G x at its nodes.
void cell_and_field(const std::string& el, const double g[3][3], std::vector<double>& x, std::vector<double>& u) {
    Int nno = 0, ndim = 0;
    double ref[81];
    elrfno(el, {.nno = &nno, .ndim = &ndim, .nodeCoor = ref});
    std::mt19937 gen(3);
    std::uniform_real_distribution<double> r(-0.08, 0.08);
    const double u0[3] = {0.3, -0.2, 0.7};
    x.clear();
    u.clear();
    for (Int n = 0; n < nno; ++n)
        for (Int i = 0; i < ndim; ++i) x.push_back(1.5 * ref[3 * n + i] + 2.0 + r(gen));
    for (Int n = 0; n < nno; ++n)
        for (Int a = 0; a < ndim; ++a) {
            double v = u0[a];
            for (Int b = 0; b < ndim; ++b) v += g[a][b] * x[ndim * n + b];
            u.push_back(v);
        }
}

TEST(SolidStrains, LinearDisplacementFieldsGiveExactStrains) {
    struct Case {
        const char* el;
        const char* fam;
        std::map<std::string, std::string> attributes;
    };
    const Case cases[] = {
        {"HE8", "FPG8", {{"DIM_TOPO_MAILLE", "3"}}}, {"H20", "FPG27", {{"DIM_TOPO_MAILLE", "3"}}},
        {"TE4", "FPG4", {{"DIM_TOPO_MAILLE", "3"}}}, {"T10", "FPG5", {{"DIM_TOPO_MAILLE", "3"}}},
        {"P15", "FPG21", {{"DIM_TOPO_MAILLE", "3"}}}, {"QU8", "FPG9", {{"D_PLAN", "OUI"}}},
        {"TR6", "FPG6", {{"C_PLAN", "OUI"}}},
    };
    const double grads[][3][3] = {{{0.01, 0.02, -0.03}, {0.005, -0.02, 0.04}, {0.0, 0.03, 0.015}},
                                  {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}},  // rigid translation
                                  {{0.2, 0, 0}, {0, 0, 0}, {0, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.el);
        set_element_attributes(c.attributes);
        const Family f = family(c.el, c.fam);
        const Int nbsig = f.ndim == 3 ? 6 : 4;
        for (const auto& g : grads) {
            std::vector<double> x, u;
            cell_and_field(c.el, g, x, u);
            std::vector<double> e1(nbsig * f.npg, NAN), e2(nbsig * f.npg, NAN);
            eps1mc(f.nno, f.ndim, nbsig, f.npg, f.ipoids, f.ivf, f.idfde, {x.data(), Int(x.size())},
                   {u.data(), Int(u.size())}, 0.0, {e1.data(), Int(e1.size())});
            eps2mc(f.nno, f.ndim, nbsig, f.npg, f.ipoids, f.ivf, f.idfde, {x.data(), Int(x.size())},
                   {u.data(), Int(u.size())}, {e2.data(), Int(e2.size())});
            const Int p[6] = {0, 1, 2, 0, 0, 1}, q[6] = {0, 1, 2, 1, 2, 2};
            for (Int pt = 0; pt < f.npg; ++pt)
                for (Int k = 0; k < nbsig; ++k) {
                    const bool zz2d = f.ndim == 2 && k == 2;
                    const double small = zz2d ? 0.0 : 0.5 * (g[p[k]][q[k]] + g[q[k]][p[k]]);
                    double green = 0;
                    for (Int a = 0; a < f.ndim && !zz2d; ++a) green += 0.5 * g[a][p[k]] * g[a][q[k]];
                    EXPECT_NEAR(e1[nbsig * pt + k], small, 1e-12) << pt << " " << k;
                    EXPECT_NEAR(e2[nbsig * pt + k], green, 1e-12) << pt << " " << k;
                }
        }
    }
}

// Axisymmetric ring: u_r = a r gives the hoop strain a and its square half.
TEST(SolidStrains, AxisymmetricHoopStrain) {
    set_element_attributes({{"AXIS", "OUI"}});
    const Family f = family("QU4", "FPG4");
    const double a = 0.03;
    const double x[8] = {1, 0, 2, 0, 2, 1, 1, 1};
    double u[8];
    for (int n = 0; n < 4; ++n) {
        u[2 * n] = a * x[2 * n];
        u[2 * n + 1] = 0;
    }
    double e1[16], e2[16];
    eps1mc(4, 2, 4, f.npg, f.ipoids, f.ivf, f.idfde, {x, 8}, {u, 8}, 0.0, {e1, 16});
    eps2mc(4, 2, 4, f.npg, f.ipoids, f.ivf, f.idfde, {x, 8}, {u, 8}, {e2, 16});
    for (Int pt = 0; pt < 4; ++pt) {
        EXPECT_NEAR(e1[4 * pt], a, 1e-14);
        EXPECT_NEAR(e1[4 * pt + 2], a, 1e-14);
        EXPECT_NEAR(e2[4 * pt + 2], 0.5 * a * a, 1e-14);
        EXPECT_NEAR(e1[4 * pt + 1], 0.0, 1e-14);
    }
}

TEST(SolidStrains, ComponentCountsNormAndRefusals) {
    struct Case {
        std::map<std::string, std::string> attributes;
        Int nbsig;  // 0: fatal ELEMENTS_90, -1: assertion
    };
    for (const Case& c : {Case{{{"NBSIGM", "6"}}, 6}, Case{{{"NBSIGM", "4"}}, 4}, Case{{}, 0},
                          Case{{{"NBSIGM", "5"}}, -1}}) {
        set_element_attributes(c.attributes);
        if (c.nbsig > 0) EXPECT_EQ(nbsigm(), c.nbsig);
        else if (c.nbsig == 0) EXPECT_FATAL_KEY(nbsigm(), "ELEMENTS_90");
        else EXPECT_KERNEL_ASSERT(nbsigm(), ".false.");
    }
    const double s[6] = {1, 1, 1, 1, 2, 3};
    EXPECT_DOUBLE_EQ(norsig({s, 6}, 4), std::sqrt(5.0));
    EXPECT_DOUBLE_EQ(norsig({s, 6}, 6), std::sqrt(3.0 + 2 * (1 + 4 + 9)));

    // A plane element of no strain modelling has no quadratic strain.
    set_element_attributes({});
    const Family f = family("QU4", "FPG4");
    const double x[8] = {0, 0, 1, 0, 1, 1, 0, 1}, u[8] = {};
    double e[16];
    EXPECT_FATAL_KEY(eps2mc(4, 2, 4, f.npg, f.ipoids, f.ivf, f.idfde, {x, 8}, {u, 8}, {e, 16}), "ELEMENTS_11");
    EXPECT_KERNEL_ASSERT(eps1mc(4, 2, 7, f.npg, f.ipoids, f.ivf, f.idfde, {x, 8}, {u, 8}, 0.0, {e, 16}),
                         "nbsig .le. 6");
}

}  // namespace

namespace {

// u = (R S - I) x: a stretch S = diag(s) followed by a rotation R about Z.
// The logarithmic strain is ln S whatever R; R alone gives zero.
TEST(SolidStrains, LogarithmicStrainOfRotatedStretches) {
    struct Case {
        const char* el;
        const char* fam;
        std::map<std::string, std::string> attributes;
        double s[3];
        double angle;
    };
    const Case cases[] = {
        {"HE8", "FPG8", {{"DIM_TOPO_MAILLE", "3"}}, {1.2, 0.9, 1.1}, 0.7},
        {"T10", "FPG5", {{"DIM_TOPO_MAILLE", "3"}}, {1, 1, 1}, 1.1},
        {"H20", "FPG27", {{"DIM_TOPO_MAILLE", "3"}}, {1.3, 1, 1}, 0},
        {"QU8", "FPG9", {{"D_PLAN", "OUI"}}, {0.8, 1.25, 1}, -0.4},
        {"QU4", "FPG4", {{"AXIS", "OUI"}}, {1.1, 1.1, 1.1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.el);
        set_element_attributes(c.attributes);
        const Family f = family(c.el, c.fam);
        const Int nbsig = f.ndim == 3 ? 6 : 4;
        const double co = std::cos(c.angle), si = std::sin(c.angle);
        const double rs[3][3] = {{co * c.s[0], -si * c.s[1], 0}, {si * c.s[0], co * c.s[1], 0}, {0, 0, c.s[2]}};
        double g[3][3];
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b) g[a][b] = rs[a][b] - (a == b ? 1.0 : 0.0);
        std::vector<double> x, u;
        cell_and_field(c.el, g, x, u);
        std::vector<double> e(nbsig * f.npg, NAN);
        epslmc(f.nno, f.ndim, nbsig, f.npg, f.ipoids, f.ivf, f.idfde, {x.data(), Int(x.size())},
               {u.data(), Int(u.size())}, {e.data(), Int(e.size())});
        // The fixed part u0 of cell_and_field is a translation: in axisymmetry
        // the hoop strain needs u_r proportional to r, so that case has none.
        const bool axis = c.attributes.count("AXIS") != 0;
        const double zz = f.ndim == 3 ? std::log(c.s[2]) : 0.0;
        for (Int pt = 0; pt < f.npg; ++pt) {
            EXPECT_NEAR(e[nbsig * pt], std::log(c.s[0]), 1e-12);
            EXPECT_NEAR(e[nbsig * pt + 1], std::log(c.s[1]), 1e-12);
            if (!axis) EXPECT_NEAR(e[nbsig * pt + 2], zz, 1e-12);
            for (Int k = 3; k < nbsig; ++k) EXPECT_NEAR(e[nbsig * pt + k], 0.0, 1e-12);
        }
    }
}

TEST(SolidStrains, LogarithmicHoopStrain) {
    set_element_attributes({{"AXIS", "OUI"}});
    const Family f = family("QU4", "FPG4");
    const double a = 0.25;
    const double x[8] = {1, 0, 2, 0, 2, 1, 1, 1};
    const double u[8] = {a * 1, 0, a * 2, 0, a * 2, 0, a * 1, 0};
    double e[16];
    epslmc(4, 2, 4, f.npg, f.ipoids, f.ivf, f.idfde, {x, 8}, {u, 8}, {e, 16});
    for (Int pt = 0; pt < 4; ++pt) {
        EXPECT_NEAR(e[4 * pt], std::log(1 + a), 1e-13);
        EXPECT_NEAR(e[4 * pt + 1], 0.0, 1e-13);
        EXPECT_NEAR(e[4 * pt + 2], std::log(1 + a), 1e-13);
    }
}

}  // namespace

namespace {

TEST(SolidStrains, InitialStrainsFromRealValues) {
    struct Case {
        Int ndim, nbsig, npg;
        std::vector<double> values;    // nbsig per point
        std::vector<double> expected;  // engineering strains
    };
    const Case cases[] = {
        // Pure shear given as the tensor component gamma / 2: gamma.
        {2, 4, 2, {0, 0, 0, 0.015, 1, 2, 3, 4}, {0, 0, 0, 0.03, 1, 2, 3, 8}},
        {3, 6, 1, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 8, 10, 12}},
    };
    for (const Case& c : cases) {
        JvSpan<double> v;
        wkvect("&&EPSIMC.EPSINR", "V V R", Int(c.values.size()), v);
        for (Int k = 1; k <= v.size(); ++k) v(k) = c.values[k - 1];
        Int adr = 0;
        jeveuo("&&EPSIMC.EPSINR", "L", adr);
        set_element_parameters({{"PEPSINR", adr}});
        std::vector<double> out(c.nbsig * c.npg, NAN);
        const double xyz[24] = {}, ni[54] = {};
        epsimc("CHAR_MECA_EPSI_R", {xyz, 24}, 8, c.npg, c.ndim, c.nbsig, {ni, 54}, {out.data(), Int(out.size())});
        for (std::size_t k = 0; k < out.size(); ++k) EXPECT_EQ(out[k], c.expected[k]) << c.ndim << " " << k;
        jedetr("&&EPSIMC.EPSINR");
    }
}

// Functions of X, Y, Z and INST at the points of a hexahedron.
TEST(SolidStrains, InitialStrainsFromFunctions) {
    vbtest::make_function("EPSI_X", {0, 10}, {0, 10}, "LIN LIN", "EE", "X");
    vbtest::make_function("EPSI_Y", {0, 10}, {0, 20}, "LIN LIN", "EE", "Y");
    vbtest::make_function("EPSI_Z", {0, 10}, {0, -10}, "LIN LIN", "EE", "Z");
    vbtest::make_function("EPSI_T", {0, 10}, {1, 11}, "LIN LIN", "EE", "INST");
    JvSpan<K8> names;
    wkvect("&&EPSIMC.EPSINF", "V V K8", 6, names);
    const char* fn[6] = {"EPSI_X", "EPSI_Y", "EPSI_Z", "EPSI_T", "EPSI_X", "EPSI_Z"};
    for (Int k = 1; k <= 6; ++k) names(k) = std::string_view(fn[k - 1]);
    JvSpan<double> t;
    wkvect("&&EPSIMC.INST", "V V R", 1, t);
    t(1) = 2.5;
    Int af = 0, at = 0;
    jeveuo("&&EPSIMC.EPSINF", "L", af);
    jeveuo("&&EPSIMC.INST", "L", at);
    set_element_parameters({{"PEPSINF", af}, {"PINSTR", at}});

    const Family f = family("HE8", "FPG8");
    std::vector<double> x, u;
    const double g[3][3] = {};
    cell_and_field("HE8", g, x, u);
    std::vector<double> out(6 * f.npg, NAN);
    epsimc("CHAR_MECA_EPSI_F", {x.data(), 24}, 8, f.npg, 3, 6, {&zr(f.ivf), 8 * f.npg},
           {out.data(), Int(out.size())});
    for (Int pt = 0; pt < f.npg; ++pt) {
        double p[3] = {};
        for (Int n = 0; n < 8; ++n)
            for (Int i = 0; i < 3; ++i) p[i] += zr(f.ivf + 8 * pt + n) * x[3 * n + i];
        const double expected[6] = {p[0], 2 * p[1], -p[2], 2 * 3.5, 2 * p[0], -2 * p[2]};
        for (Int k = 0; k < 6; ++k) EXPECT_NEAR(out[6 * pt + k], expected[k], 1e-12) << pt << " " << k;
    }
    jedetr("&&EPSIMC.EPSINF");
    jedetr("&&EPSIMC.INST");
}

}  // namespace

namespace {

TEST(SolidStrains, StrainTypeOfOptions) {
    struct Case {
        const char* option;
        Int kind;
        bool meca;
    };
    for (const Case& c : {Case{"EPSI_ELGA", 1, false}, Case{"EPME_ELGA", 1, true}, Case{"EPSG_ELGA", 2, false},
                          Case{"EPSL_ELGA", 3, false}, Case{"EPMG_ELGA", 2, true}, Case{"SIEF_ELGA", 0, false}}) {
        Int kind = -1;
        bool meca = !c.meca;
        getstraintype(c.option, kind, meca);
        EXPECT_EQ(kind, c.kind) << c.option;
        EXPECT_EQ(meca, c.meca) << c.option;
    }
}

}  // namespace
