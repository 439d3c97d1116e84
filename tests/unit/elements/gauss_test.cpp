#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../helpers/fatal_capture.h"
#include "elements/reference_elements.h"

namespace {

const char* kAll[] = {"PO1", "SE2", "SE3", "SE4", "TR3", "TR6", "TR7", "QU4", "QU8",
                      "QU9", "TE4", "T10", "T15", "PE6", "P15", "P18", "P21", "PE7",
                      "PY5", "P13", "P19", "HE8", "H20", "H27", "HE9"};

struct Rule {
    Int ndim = 0, npg = 0;
    std::vector<double> x, w;
};

Rule rule(const std::string& el, const std::string& fam) {
    Rule r;
    r.x.resize(3 * kMaxGaussPoints);
    r.w.resize(kMaxGaussPoints);
    elraga(el, fam, r.ndim, r.npg, r.x.data(), r.w.data());
    return r;
}

double fact(int n) { return n <= 1 ? 1.0 : n * fact(n - 1); }

// Exact integral of x^a y^b z^c over each reference domain.
double exact(const std::string& shape, int a, int b, int c) {
    auto seg = [](int p) { return p % 2 ? 0.0 : 2.0 / (p + 1); };
    if (shape == "SE") return seg(a);
    if (shape == "QU") return seg(a) * seg(b);
    if (shape == "HE") return seg(a) * seg(b) * seg(c);
    if (shape == "TR") return fact(a) * fact(b) / fact(a + b + 2);
    if (shape == "TE") return fact(a) * fact(b) * fact(c) / fact(a + b + c + 3);
    if (shape == "PE") return seg(a) * fact(b) * fact(c) / fact(b + c + 2);
    if (shape == "PY") {
        // |x| + |y| <= 1 - z: u = x + y, v = x - y on [-s, s]^2 with Jacobian 1/2,
        // integrated with the 8-point product of the segment family.
        Rule g = rule("SE2", "FPG8");
        double sum = 0;
        for (Int k = 0; k < g.npg; ++k) {
            const double z = 0.5 * (g.x[k] + 1), wz = 0.5 * g.w[k], s = 1 - z;
            for (Int i = 0; i < g.npg; ++i)
                for (Int j = 0; j < g.npg; ++j) {
                    const double u = s * g.x[i], v = s * g.x[j];
                    const double x = 0.5 * (u + v), y = 0.5 * (u - v);
                    sum += wz * s * s * g.w[i] * g.w[j] * 0.5 * std::pow(x, a) * std::pow(y, b) *
                           std::pow(z, c);
                }
        }
        return sum;
    }
    return NAN;
}

std::string shape_of(const std::string& el) {
    if (el == "T10" || el == "T15") return "TE";
    if (el[0] == 'P' && el != "PO1") return (el == "PY5" || el == "P13" || el == "P19") ? "PY" : "PE";
    if (el[0] == 'H') return "HE";
    return el.substr(0, 2);
}

}  // namespace

TEST(Elraca, TableCountsAndNosFamilies) {
    struct Case { const char* el; Int ndim, nno, nnos, nbfpg; double vol; };
    const Case cases[] = {{"PO1", 0, 1, 1, 3, 1}, {"SE2", 1, 2, 2, 17, 2}, {"TR3", 2, 3, 3, 19, 0.5},
                          {"T15", 3, 15, 4, 17, 1.0 / 6}, {"P21", 3, 21, 6, 12, 1},
                          {"PE7", 3, 7, 6, 5, 1}, {"P13", 3, 13, 5, 11, 2.0 / 3},
                          {"HE9", 3, 9, 8, 6, 8}, {"H27", 3, 27, 8, 10, 8}};
    for (const Case& c : cases) {
        Int nbfpg = -1, ndim = -1, nno = -1, nnos = -1, nbpg[kMaxFamilies];
        K8 fapg[kMaxFamilies];
        double vol = 0;
        elraca(c.el, {.nbfpg = &nbfpg, .fapg = fapg, .nbpg = nbpg, .ndim = &ndim, .nno = &nno,
                      .nnos = &nnos, .refeVolu = &vol});
        EXPECT_EQ(ndim, c.ndim) << c.el;
        EXPECT_EQ(nno, c.nno) << c.el;
        EXPECT_EQ(nnos, c.nnos) << c.el;
        EXPECT_EQ(nbfpg, c.nbfpg) << c.el;
        EXPECT_DOUBLE_EQ(vol, c.vol) << c.el;
        EXPECT_EQ(fapg[0].str(), "NOEU");
        EXPECT_EQ(nbpg[0], c.nno);
        EXPECT_EQ(fapg[1].str(), "NOEU_S");
        EXPECT_EQ(fapg[2].str(), "FPG1");
        EXPECT_EQ(fapg[kMaxFamilies - 1].str(), "");
        EXPECT_EQ(nbpg[kMaxFamilies - 1], 0);
    }
    auto count = [](const char* el, const char* fam) {
        Int nbfpg = 0, nbpg[kMaxFamilies];
        K8 fapg[kMaxFamilies];
        elraca(el, {.nbfpg = &nbfpg, .fapg = fapg, .nbpg = nbpg});
        for (Int i = 0; i < nbfpg; ++i)
            if (feq(fapg[i], fam)) return nbpg[i];
        return Int{-1};
    };
    EXPECT_EQ(count("SE2", "FPG2NOS"), 4);
    EXPECT_EQ(count("SE3", "FPG3NOS"), 5);
    for (const char* el : {"QU4", "QU8", "TE4", "T10", "T15"}) EXPECT_EQ(count(el, "FPG4NOS"), 8) << el;
    EXPECT_EQ(count("HE8", "FPG8NOS"), 16);
    EXPECT_EQ(count("H20", "FPG8NOS"), 16);
    EXPECT_EQ(count("PE6", "FPG6NOS"), 12);
    EXPECT_EQ(count("PY5", "FPG5NOS"), 10);
    EXPECT_EQ(count("H20", "FPG125"), -1);
    EXPECT_EQ(count("H27", "FPG8NOS"), -1);
    EXPECT_EQ(count("T10", "FPG11"), -1);
    EXPECT_EQ(count("SE4", "FPG5"), -1);
}

TEST(Elraca, OnlySuppliedOutputsAndNodeCoordinates) {
    Int nno = -1, ndim = -7;
    elraca("TE4", {.nno = &nno});
    EXPECT_EQ(nno, 4);
    EXPECT_EQ(ndim, -7);
    double x[3 * 27];
    elraca("P19", {.nodeCoor = x});
    EXPECT_DOUBLE_EQ(x[3 * 18 + 2], 0.2);  // interior node at z = 1/5
    elraca("PE7", {.nodeCoor = x});
    EXPECT_DOUBLE_EQ(x[3 * 6 + 0], 1.0 / 3);
    EXPECT_DOUBLE_EQ(x[3 * 1 + 2], -1.0);
    elraca("QU9", {.nodeCoor = x});  // 2 coordinates per node
    EXPECT_DOUBLE_EQ(x[2 * 5 + 0], 1.0);
    EXPECT_DOUBLE_EQ(x[2 * 5 + 1], 0.0);
    EXPECT_ANY_THROW(elraca("XX9", {.nno = &nno}));
}

// Every family that is held: the weights add up to the measure (twice for
// ...NOS), points lie in the closed domain, and polynomials of the family's
// degree are integrated exactly.
// A family that the reference element does not list stops on the assertion:
// an unknown name, and names listed for other shapes only.
TEST(Elraga, UnknownFamilyAsserts) {
    const char* cases[][2] = {{"TE4", "FPG999"}, {"PY5", "FPG204"}, {"TR3", "FPG74"}, {"HE8", "FPG83"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c[0]) + " " + c[1]);
        Int nd = 0, np = 0;
        std::vector<double> x(3 * 512), w(512);
        EXPECT_KERNEL_ASSERT(elraga(c[0], c[1], nd, np, x.data(), w.data()), "ifam > 0");
    }
}

TEST(Elraga, EveryFamilyWeightsAndDomain) {
    for (const char* el : kAll) {
        Int nbfpg = 0, nbpg[kMaxFamilies];
        K8 fapg[kMaxFamilies];
        double vol = 0;
        elraca(el, {.nbfpg = &nbfpg, .fapg = fapg, .nbpg = nbpg, .refeVolu = &vol});
        for (Int f = 0; f < nbfpg; ++f) {
            const std::string fam = fapg[f].str();
            Rule r = rule(el, fam);
            EXPECT_EQ(r.npg, nbpg[f]) << el << " " << fam;
            double sum = 0;
            for (Int i = 0; i < r.npg; ++i) sum += r.w[i];
            const double expect = fam.ends_with("NOS") ? 2 * vol : vol;
            EXPECT_NEAR(sum, expect, 2e-12) << el << " " << fam;
            const std::string sh = shape_of(el);
            for (Int i = 0; i < r.npg; ++i) {
                const double* p = &r.x[r.ndim * i];
                const double eps = 1e-12;
                double x = r.ndim > 0 ? p[0] : 0, y = r.ndim > 1 ? p[1] : 0, z = r.ndim > 2 ? p[2] : 0;
                bool in = true;
                if (sh == "SE" || sh == "QU" || sh == "HE")
                    in = std::abs(x) <= 1 + eps && std::abs(y) <= 1 + eps && std::abs(z) <= 1 + eps;
                else if (sh == "TR") in = x >= -eps && y >= -eps && x + y <= 1 + eps;
                else if (sh == "TE") in = x >= -eps && y >= -eps && z >= -eps && x + y + z <= 1 + eps;
                else if (sh == "PE" && std::string(el) != "PE7")
                    in = std::abs(x) <= 1 + eps && y >= -eps && z >= -eps && y + z <= 1 + eps;
                else if (sh == "PY") in = z >= -eps && std::abs(x) + std::abs(y) <= 1 - z + eps;
                EXPECT_TRUE(in) << el << " " << fam << " point " << i + 1;
            }
        }
    }
}

TEST(Elraga, ExactIntegrationToDegree) {
    struct Case { const char* el; const char* fam; int degree; bool perCoordinate; };
    const Case cases[] = {
        {"SE2", "FPG2", 3, false}, {"SE2", "FPG3", 5, false}, {"SE2", "FPG4", 7, false},
        {"SE2", "FPG5", 9, false}, {"SE2", "FPG6", 11, false}, {"SE2", "FPG7", 13, false},
        {"SE2", "FPG8", 15, false}, {"SE2", "SIMP", 3, false}, {"SE2", "COTES", 3, false},
        {"SE2", "COTES1", 5, false}, {"SE2", "SIMP1", 3, false}, {"SE2", "COTES2", 3, false},
        {"QU4", "FPG4", 3, true}, {"QU4", "FPG9", 5, true}, {"QU8", "FPG9COQ", 5, true},
        {"QU4", "FPG16", 7, true}, {"QU4", "FPG64", 15, true}, {"QU4", "FIS2", 1, false},
        {"HE8", "FPG8", 3, true}, {"HE8", "FPG27", 5, true}, {"HE8", "FPG512", 15, true},
        {"TR3", "FPG3", 2, false}, {"TR3", "COT3", 2, false}, {"TR3", "SIMP", 1, false},
        {"TR3", "FPG4", 3, false}, {"TR3", "FPG6", 4, false}, {"TR6", "FPG7", 5, false},
        {"TR3", "FPG12", 6, false}, {"TR3", "FPG13", 7, false}, {"TR3", "FPG16", 8, false},
        {"TR7", "FPG19", 9, false}, {"TE4", "FPG4", 2, false}, {"TE4", "FPG5", 3, false},
        {"TE4", "FPG11", 4, false}, {"T10", "FPG15", 5, false}, {"PE6", "FPG6", 2, false},
        {"PE6", "FPG6B", 2, false}, {"PE6", "FPG8", 3, false}, {"P15", "FPG21", 5, false},
        {"PE6", "FPG29", 6, false}, {"P21", "FPG52", 7, false}, {"PE6", "FPG95", 9, false}, {"P21", "FPG168", 11, false},
        {"PY5", "FPG1B", 1, false}, {"PY5", "FPG5", 2, false}, {"P13", "FPG6", 3, false},
        {"PY5", "FPG10", 4, false}, {"P19", "FPG15", 5, false},
    };
    for (const Case& c : cases) {
        Rule r = rule(c.el, c.fam);
        const std::string sh = shape_of(c.el);
        const int nd = static_cast<int>(r.ndim);
        for (int a = 0; a <= c.degree; ++a)
            for (int b = 0; b <= (nd > 1 ? c.degree : 0); ++b)
                for (int cc = 0; cc <= (nd > 2 ? c.degree : 0); ++cc) {
                    if (!c.perCoordinate && a + b + cc > c.degree) continue;
                    double q = 0;
                    for (Int i = 0; i < r.npg; ++i) {
                        const double* p = &r.x[nd * i];
                        q += r.w[i] * std::pow(p[0], a) * (nd > 1 ? std::pow(p[1], b) : 1) *
                             (nd > 2 ? std::pow(p[2], cc) : 1);
                    }
                    // Constants stored with 13 digits limit the accuracy of some rules.
                    EXPECT_NEAR(q, exact(sh, a, b, cc), 5e-12) << c.el << " " << c.fam << " " << a << b << cc;
                }
    }
}

TEST(Elraga, OrdersAndSpecialPoints) {
    Rule r = rule("PO1", "FPG1");
    EXPECT_EQ(r.ndim, 0);
    EXPECT_EQ(r.npg, 1);
    EXPECT_DOUBLE_EQ(r.w[0], 1.0);
    r = rule("PY5", "FPG1");
    EXPECT_DOUBLE_EQ(r.x[2], 0.2);
    EXPECT_DOUBLE_EQ(r.w[0], 2.0 / 3);
    EXPECT_DOUBLE_EQ(rule("PY5", "FPG1B").x[2], 0.25);
    EXPECT_NEAR(rule("P13", "FPG1").x[2], 3.0 / 13, 1e-15);
    EXPECT_NEAR(rule("P19", "FPG1").x[2], 68.0 / 285, 1e-15);
    const double g = 1 / std::sqrt(3.0);
    EXPECT_DOUBLE_EQ(rule("SE2", "FPG2").x[0], g);
    r = rule("HE8", "FPG8");
    EXPECT_DOUBLE_EQ(r.x[0], -g);
    EXPECT_DOUBLE_EQ(r.x[2], -g);
    EXPECT_DOUBLE_EQ(r.x[3 + 2], g);
    EXPECT_DOUBLE_EQ(r.x[3 + 0], -g);
    r = rule("QU4", "FPG4NOS");
    ASSERT_EQ(r.npg, 8);
    EXPECT_DOUBLE_EQ(r.x[2 * 4], -1.0);  // first vertex after the Gauss points
    EXPECT_DOUBLE_EQ(r.w[4], 1.0);
    r = rule("SE2", "FPG6");
    EXPECT_DOUBLE_EQ(r.x[0], 0.6612093864662645);
    r = rule("PE7", "LOB7");
    EXPECT_DOUBLE_EQ(r.w[0], 1.0 / 42);
    EXPECT_NEAR(r.w[3], 128.0 / 525, 1e-15);
    double s = 0;
    for (Int i = 0; i < r.npg; ++i) s += r.w[i];
    EXPECT_NEAR(s, 1.0, 1e-15);
    r = rule("HE9", "LOB5");
    EXPECT_DOUBLE_EQ(r.w[0], 0.4);
    r = rule("TR3", "FPG13");
    s = 0;
    for (Int i = 0; i < r.npg; ++i) s += r.w[i];
    EXPECT_NEAR(s, 0.5, 1e-13);
    r = rule("TE4", "FPG11");
    s = 0;
    for (Int i = 0; i < r.npg; ++i) s += r.w[i];
    EXPECT_NEAR(s, 1.0 / 6, 1e-15);
    // Negative weights where the families have them.
    EXPECT_LT(rule("TR3", "FPG4").w[3], 0);
    EXPECT_LT(rule("TE4", "FPG5").w[0], 0);
    EXPECT_LT(rule("PE6", "FPG8").w[0], 0);
}

TEST(Elraga, RefusedFamilies) {
    Int nd, np;
    std::vector<double> x(3 * 512), w(512);
    EXPECT_ANY_THROW(elraga("H20", "FPG125", nd, np, x.data(), w.data()));
    EXPECT_ANY_THROW(elraga("QU4", "FPG8", nd, np, x.data(), w.data()));
    EXPECT_ANY_THROW(elraga("TR3", "LOB5", nd, np, x.data(), w.data()));
}

namespace {

// Orbit of a point under the symmetries of its reference domain: the sorted
// barycentric coordinates (simplices) or z and the sorted |x|, |y| (pyramid),
// with the number of distinct points such an orbit has.
struct OrbitKey {
    std::vector<double> key;
    int size = 0;
    std::string kind;
};

OrbitKey orbit_key(const std::string& sh, const double* p) {
    OrbitKey k;
    if (sh == "PY") {
        double a = std::abs(p[0]), b = std::abs(p[1]);
        if (a > b) std::swap(a, b);
        k.key = {p[2], a, b};
        const bool zero = a < 1e-12, equal = b - a < 1e-12;
        if (zero && b < 1e-12) k.size = 1, k.kind = "axis";
        else if (zero) k.size = 4, k.kind = "axes";
        else if (equal) k.size = 4, k.kind = "diagonals";
        else k.size = 8, k.kind = "eight";
        return k;
    }
    const int nd = sh == "TR" ? 2 : 3;
    double rest = 1;
    for (int d = 0; d < nd; ++d) {
        k.key.push_back(p[d]);
        rest -= p[d];
    }
    k.key.push_back(rest);
    std::sort(k.key.begin(), k.key.end());
    std::vector<double> perm = k.key;
    for (double& v : perm) v = std::round(v * 1e10);  // equal coordinates of one orbit
    do ++k.size;
    while (std::next_permutation(perm.begin(), perm.end()));
    k.kind = std::to_string(k.size);
    return k;
}

}  // namespace

// The high-degree families with a prescribed orbit structure: point count and
// orbits, points strictly inside, positive weights adding up to the measure and
// every monomial of the family's degree integrated to rounding.
TEST(Elraga, HighDegreeSymmetricFamilies) {
    struct Case {
        const char* el;
        const char* fam;
        int degree;
        std::map<std::string, int> orbits;  // orbit kind -> number of such orbits
    };
    const Case cases[] = {
        {"TR3", "FPG25", 10, {{"1", 1}, {"3", 4}, {"6", 2}}},
        {"TR7", "FPG28", 11, {{"1", 1}, {"3", 5}, {"6", 2}}},
        {"TR7", "FPG33", 12, {{"3", 5}, {"6", 3}}},
        {"TR3", "FPG37", 13, {{"1", 1}, {"3", 6}, {"6", 3}}},
        {"TR7", "FPG42", 14, {{"3", 6}, {"6", 4}}},
        {"TE4", "FPG24", 6, {{"4", 3}, {"12", 1}}},
        {"T15", "FPG35", 7, {{"1", 1}, {"4", 1}, {"6", 1}, {"12", 2}}},
        {"T15", "FPG46", 8, {{"4", 4}, {"6", 1}, {"12", 2}}},
        {"TE4", "FPG59", 9, {{"1", 1}, {"4", 4}, {"6", 1}, {"12", 3}}},
        {"T15", "FPG204", 14, {{"4", 6}, {"6", 4}, {"12", 5}, {"24", 4}}},
        {"PY5", "FPG24", 6, {{"axis", 4}, {"axes", 3}, {"diagonals", 2}}},
        {"P13", "FPG31", 7, {{"axis", 3}, {"axes", 5}, {"diagonals", 2}}},
        {"PY5", "FPG47", 8, {{"axis", 3}, {"axes", 6}, {"diagonals", 3}, {"eight", 1}}},
        {"P19", "FPG62", 9, {{"axis", 2}, {"axes", 9}, {"diagonals", 4}, {"eight", 1}}},
        {"PY5", "FPG83", 10, {{"axis", 3}, {"axes", 9}, {"diagonals", 3}, {"eight", 4}}},
        // Families without a prescribed symmetry: only count, domain, sign and degree.
        {"TE4", "FPG74", 10, {}},
        {"T15", "FPG94", 11, {}},
        {"T15", "FPG117", 12, {}},
        {"TE4", "FPG144", 13, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.el) + " " + c.fam);
        const Rule r = rule(c.el, c.fam);
        const std::string sh = shape_of(c.el);
        Int nbfpg = 0, nbpg[kMaxFamilies];
        K8 fapg[kMaxFamilies];
        double vol = 0;
        elraca(c.el, {.nbfpg = &nbfpg, .fapg = fapg, .nbpg = nbpg, .refeVolu = &vol});
        Int expected = -1;
        for (Int f = 0; f < nbfpg; ++f)
            if (fapg[f].str() == c.fam) expected = nbpg[f];
        EXPECT_EQ(r.npg, expected);
        EXPECT_EQ(std::to_string(r.npg), std::string(c.fam).substr(3));

        double sum = 0;
        for (Int i = 0; i < r.npg; ++i) {
            const double* p = &r.x[r.ndim * i];
            EXPECT_GT(r.w[i], 0) << "point " << i + 1;
            sum += r.w[i];
            double margin;
            if (sh == "TR") margin = std::min({p[0], p[1], 1 - p[0] - p[1]});
            else if (sh == "TE") margin = std::min({p[0], p[1], p[2], 1 - p[0] - p[1] - p[2]});
            else margin = std::min(p[2], 1 - p[2] - std::abs(p[0]) - std::abs(p[1]));
            EXPECT_GT(margin, 1e-6) << "point " << i + 1;
        }
        EXPECT_NEAR(sum, vol, 1e-15);

        if (!c.orbits.empty()) {
            // group the points by orbit; every orbit must be complete
            std::map<std::vector<double>, std::pair<OrbitKey, int>> groups;
            for (Int i = 0; i < r.npg; ++i) {
                OrbitKey k = orbit_key(sh, &r.x[r.ndim * i]);
                std::vector<double> rounded = k.key;
                for (double& v : rounded) v = std::round(v * 1e10);
                auto& g = groups[rounded];
                g.first = k;
                ++g.second;
            }
            std::map<std::string, int> found;
            for (const auto& [key, g] : groups) {
                EXPECT_EQ(g.second, g.first.size) << "orbit " << g.first.kind;
                ++found[g.first.kind];
            }
            EXPECT_EQ(found, c.orbits);
        }

        const int nd = sh == "TR" ? 2 : 3;
        for (int a = 0; a <= c.degree; ++a)
            for (int b = 0; a + b <= c.degree; ++b)
                for (int cc = 0; a + b + cc <= c.degree && (nd == 3 || cc == 0); ++cc) {
                    double q = 0, scale = 0;
                    for (Int i = 0; i < r.npg; ++i) {
                        const double* p = &r.x[r.ndim * i];
                        const double m = std::pow(p[0], a) * std::pow(p[1], b) *
                                         (nd == 3 ? std::pow(p[2], cc) : 1.0);
                        q += r.w[i] * m;
                        scale += r.w[i] * std::abs(m);
                    }
                    EXPECT_NEAR(q, exact(sh, a, b, cc), 1e-13 * scale) << a << " " << b << " " << cc;
                }
    }
}
