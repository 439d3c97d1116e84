#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../helpers/fatal_capture.h"
#include "elements/reference_elements.h"
#include "jeveux/jeveux.h"
#include "machine_constants.h"

namespace {

const char* kAll[] = {"PO1", "SE2", "SE3", "SE4", "TR3", "TR6", "TR7", "QU4", "QU8",
                      "QU9", "TE4", "T10", "T15", "PE6", "P15", "P18", "P21", "PE7",
                      "PY5", "P13", "P19", "HE8", "H20", "H27", "HE9"};

struct Objects {
    JvSpan<Int> i;
    JvSpan<double> r;
    Int lonr = 0;
};

Objects build(const std::string& el) {
    K24 names[3];
    Int nbobj = 0;
    jni002(el, 3, TextTable::of(names, 3), nbobj);
    EXPECT_EQ(nbobj, 2);
    EXPECT_EQ(names[0].trimmed(), "&INEL." + std::string(K8(el).view()) + ".ELRA_I");
    Objects o;
    jeveuo(names[0].view(), "L", o.i);
    jeveuo(names[1].view(), "E", o.r);
    jelira(names[1].view(), "LONMAX", o.lonr);
    return o;
}

// The Gauss-to-node matrix of family f, read with the block rule.
std::vector<double> gauss_to_node(const Objects& o, Int f, Int& npg) {
    const Int ndim = o.i(1), nno = o.i(3);
    Int start = 0;
    for (Int g = 1; g < f; ++g) start += o.i(4 + g) * (ndim + nno * (ndim * ndim + ndim + 2) + 1) + 2;
    npg = o.i(4 + f);
    const Int head = start + npg * (ndim + nno * (ndim * ndim + ndim + 1) + 1);
    EXPECT_EQ(o.r(head + 1), double(nno));
    EXPECT_EQ(o.r(head + 2), double(npg));
    return std::vector<double>(&o.r(head + 3), &o.r(head + 3) + nno * npg);
}

TEST(ElementReferenceObjects, SegmentLayout) {
    const Objects o = build("SE2");
    const Int expected_i[] = {1, 17, 2, 2, 2, 2, 1, 2, 3, 4, 5, 6, 7, 8, 3, 5, 4, 5, 10, 4, 5};
    for (Int k = 1; k <= 21; ++k) EXPECT_EQ(o.i(k), expected_i[k - 1]) << k;
    EXPECT_EQ(o.lonr, 794);
    const double noeu[] = {1, 1, -1, 1, 1, 0, 0, 1, -0.5, 0.5, -0.5, 0.5, 0, 0, 0, 0, 2, 2, 1, 0, 0, 1};
    for (Int k = 1; k <= 22; ++k) EXPECT_EQ(o.r(k), noeu[k - 1]) << k;
    Int npg = 0;
    const std::vector<double> m = gauss_to_node(o, 4, npg);  // FPG2
    ASSERT_EQ(npg, 2);
    const double a = (1 - std::sqrt(3.0)) / 2, b = (1 + std::sqrt(3.0)) / 2;
    const double expected[] = {a, b, b, a};
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(m[k], expected[k], 1e-14);
}

// For every element and family: a field of degree one known at the points
// comes back exactly at the vertices and at the nodes placed at centroids
// (the extra node of HE9 and PE7 gets 0); one-point families copy the value.
TEST(ElementReferenceObjects, GaussToNodeReproducesLinearFields) {
    for (const std::string el : kAll) {
        SCOPED_TRACE(el);
        const Objects o = build(el);
        const Int ndim = o.i(1), nbfpg = o.i(2), nno = o.i(3), nnos = o.i(4);
        double node[81];
        elrfno(el, {.nodeCoor = node});
        auto field = [](const double* x, Int ndim) {
            const double c[3] = {0.7, -1.3, 2.1};
            double v = 0.4;
            for (Int i = 0; i < ndim; ++i) v += c[i] * x[i];
            return v;
        };
        K8 fapg[kMaxFamilies];
        elraca(el, {.fapg = fapg});
        for (Int f = 1; f <= nbfpg; ++f) {
            const std::string fam(fapg[f - 1].trimmed());
            SCOPED_TRACE(fam);
            Int npg = 0;
            const std::vector<double> m = gauss_to_node(o, f, npg);
            std::vector<double> x(3 * kMaxGaussPoints), w(kMaxGaussPoints);
            Int nd = 0;
            elraga(el, fam, nd, npg, x.data(), w.data());
            const bool lob = fam == "LOB5" || fam == "LOB7" || fam == "FIS2";
            for (Int n = 1; n <= nno; ++n) {
                double v = 0;
                for (Int p = 1; p <= npg; ++p)
                    v += m[(n - 1) * npg + p - 1] * (npg == 1 ? 1.0 : field(&x[ndim * (p - 1)], ndim));
                if (npg == 1) EXPECT_NEAR(v, 1.0, 1e-15) << n;
                else if ((el == "HE9" || el == "PE7") && n > nnos && fam != "NOEU") EXPECT_EQ(v, 0.0) << n;
                else if (!lob) {
                    double xn[3];
                    for (Int i = 0; i < 3; ++i) xn[i] = node[3 * (n - 1) + i];
                    EXPECT_NEAR(v, field(xn, ndim), 1e-10) << n;
                }
            }
        }
    }
}

TEST(ElementReferenceObjects, ThicknessAndCrackFamilies) {
    struct Case {
        const char* el;
        Int family;  // position of the family
        std::vector<Int> point_of_node;  // 0: no value
    };
    const Case cases[] = {{"HE9", 5, {1, 1, 1, 1, 7, 7, 7, 7, 0}},
                          {"PE7", 4, {1, 1, 1, 5, 5, 5, 0}},
                          {"QU4", 11, {1, 2, 2, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.el);
        const Objects o = build(c.el);
        Int npg = 0;
        const std::vector<double> m = gauss_to_node(o, c.family, npg);
        for (std::size_t n = 0; n < c.point_of_node.size(); ++n)
            for (Int p = 1; p <= npg; ++p) EXPECT_EQ(m[n * npg + p - 1], p == c.point_of_node[n] ? 1.0 : 0.0);
    }
    // Trilinear extrapolation from the 8 Gauss points.
    const Objects o = build("HE9");
    Int npg = 0;
    const std::vector<double> m = gauss_to_node(o, 6, npg);
    ASSERT_EQ(npg, 8);
    double largest = 0;
    for (Int k = 0; k < 64; ++k) largest = std::max(largest, m[k]);
    EXPECT_NEAR(largest, std::pow(1 + std::sqrt(3.0), 3) / 8, 1e-12);
    for (Int p = 0; p < 8; ++p) EXPECT_EQ(m[64 + p], 0.0);
}

TEST(ElementReferenceObjects, SecondDerivativesAndRebuild) {
    // QU8 family NOEU: the second derivatives at node 1 as elrfd2 gives them.
    const Objects q = build("QU8");
    const Int npg = q.i(5), nno = 8, ndim = 2;
    const Int d2 = npg * (1 + ndim + nno + ndim * nno);
    double x[2] = {-1, -1}, ref[243];
    elrfd2("QU8", {x, 2}, 243, {ref, 243});
    for (Int n = 0; n < nno; ++n)
        for (Int i = 0; i < 2; ++i)
            for (Int j = 0; j < 2; ++j) EXPECT_EQ(q.r(d2 + 4 * n + 2 * i + j + 1), ref[9 * n + 3 * j + i]);

    const Objects h = build("HE8");
    const Int hd2 = 8 * (1 + 3 + 8 + 3 * 8);
    for (Int k = 1; k <= 8 * 8 * 9; ++k) ASSERT_EQ(h.r(hd2 + k), r8vide()) << k;

    // A second call returns the names and leaves the objects as they are.
    h.r(1) = -42.0;
    const Objects again = build("HE8");
    EXPECT_EQ(again.r(1), -42.0);

    K24 names[2];
    Int nbobj = 0;
    EXPECT_KERNEL_ASSERT(jni002("HE8", 2, TextTable::of(names, 2), nbobj), "nmaxob .gt. nbobj");
}

}  // namespace
