// Element matrix products, component masks, small dense solvers, vector and
// sorting helpers, and the multifrontal stack layout.
#include <gtest/gtest.h>

#include "test_views.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "fatal_capture.h"
#include "utilitai/component_masks.h"
#include "utilitai/dense_solvers.h"
#include "utilitai/element_products.h"
#include "utilitai/multifrontal_stack.h"
#include "utilitai/sorting.h"
#include "utilitai/vector_helpers.h"

namespace {

using Vec = std::vector<double>;
using IVec = std::vector<Int>;


Vec random_vec(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> u(-2.0, 2.0);
    Vec v(n);
    for (double& x : v) x = u(gen);
    return v;
}

// C (rows x cols) = op(A) . B with plain loops, by columns.
Vec matmul(const Vec& a, Int ar, Int ac, bool ta, const Vec& b, Int bc) {
    const Int rows = ta ? ac : ar, inner = ta ? ar : ac;
    Vec c(rows * bc, 0.0);
    for (Int i = 0; i < rows; ++i)
        for (Int j = 0; j < bc; ++j)
            for (Int k = 0; k < inner; ++k) c[j * rows + i] += (ta ? a[i * ar + k] : a[k * ar + i]) * b[j * inner + k];
    return c;
}

TEST(ElementProducts, TripleProductsAgainstDenseReference) {
    const Int n = 4, k = 3, m = 2, p = 5;
    const Vec a = random_vec(n * k, 1), b = random_vec(k * m, 2), c = random_vec(n * p, 3);
    Vec w(n * m), r(p * m, 100.0);
    utdtab("ZERO", n, k, m, p, csp(a), csp(b), csp(c), sp(w), sp(r));
    const Vec ref = matmul(c, n, p, true, matmul(a, n, k, false, b, m), m);
    for (std::size_t i = 0; i < r.size(); ++i) EXPECT_NEAR(r[i], ref[i], 1e-13);
    utdtab("CUMU", n, k, m, p, csp(a), csp(b), csp(c), sp(w), sp(r));
    for (std::size_t i = 0; i < r.size(); ++i) EXPECT_NEAR(r[i], 2.0 * ref[i], 1e-13);

    // B^T.A.B: "ZERO" twice gives the same result.
    const Vec sa = random_vec(n * n, 4), sb = random_vec(n * m, 5);
    Vec w2(n * m), r1(m * m), r2(m * m);
    utbtab("ZERO", n, m, csp(sa), csp(sb), sp(w2), sp(r1));
    utbtab("ZERO", n, m, csp(sa), csp(sb), sp(w2), sp(r2));
    EXPECT_EQ(r1, r2);
    const Vec rb = matmul(sb, n, m, true, matmul(sa, n, n, false, sb, m), m);
    for (std::size_t i = 0; i < r1.size(); ++i) EXPECT_NEAR(r1[i], rb[i], 1e-13);
    Vec rc(3 * m);
    const Vec cc = random_vec(n * 3, 6);
    utctab("ZERO", n, m, 3, csp(sa), csp(sb), csp(cc), sp(w2), sp(rc));
    const Vec rcref = matmul(cc, n, 3, true, matmul(sa, n, n, false, sb, m), m);
    for (std::size_t i = 0; i < rc.size(); ++i) EXPECT_NEAR(rc[i], rcref[i], 1e-13);
}

TEST(ElementProducts, UseOrientAndNameSort) {
    const double empty = std::numeric_limits<double>::max(), nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        Vec angles;
        std::optional<double> tol;
        bool expect;
    };
    const std::vector<Case> cases = {
        {{0, 0, empty, 30}, {}, false}, {{0, nan, 5}, {}, false}, {{0, 0, 1e-3}, 1e-3, false},
        {{0, 0, 1.001e-3}, 1e-3, true}, {{0, -1e-10}, {}, true},  {{}, {}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(use_orient(csp(c.angles), Int(c.angles.size()), {.tol = c.tol}), c.expect);

    std::vector<K24> names = {K24("NOEUD2"), K24("NOEUD"), K24("ABC"), K24("NOEUD10"), K24("A")};
    uttr24({names.data(), 5}, 5);
    const char* expect[] = {"A", "ABC", "NOEUD", "NOEUD10", "NOEUD2"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(names[i].str(), expect[i]);
}

TEST(ComponentMasks, LayoutAndRoundTrip) {
    // Components 1, 2 and 31 among 40: two integers 6 and 2.
    IVec flags(40, 0), mask(2);
    flags[0] = flags[1] = flags[30] = 1;
    iscode(csp(flags), sp(mask), 40);
    EXPECT_EQ(mask, (IVec{6, 2}));
    // Every count up to the capacity: round trip, even integers, bits above 30 clear.
    std::mt19937 gen(3);
    for (Int n : {1, 29, 30, 31, 60, 61, 200, 330}) {
        IVec f(n), m((n - 1) / 30 + 1), back(n);
        for (Int& x : f) x = gen() % 2;
        iscode(csp(f), sp(m), n);
        isdeco(csp(m), sp(back), n);
        EXPECT_EQ(back, f) << n;
        for (Int w : m) {
            EXPECT_EQ(w % 2, 0);
            EXPECT_EQ(w >> 31, 0);
        }
    }
}

TEST(ComponentMasks, Combinations) {
    const Int n = 70;
    IVec f1(n, 0), f2(n, 0), m1(3), m2(3), out(3), back(n);
    for (Int c : {1, 5, 31, 65}) f1[c - 1] = 1;
    for (Int c : {5, 40, 65, 70}) f2[c - 1] = 1;
    iscode(csp(f1), sp(m1), n);
    iscode(csp(f2), sp(m2), n);
    isgeco(csp(m1), csp(m2), n, 1, sp(out));
    isdeco(csp(out), sp(back), n);
    for (Int c = 1; c <= n; ++c) EXPECT_EQ(back[c - 1], (f1[c - 1] || f2[c - 1]) ? 1 : 0);
    isgeco(csp(m1), csp(m2), n, -1, sp(out));
    isdeco(csp(out), sp(back), n);
    for (Int c = 1; c <= n; ++c) EXPECT_EQ(back[c - 1], (f1[c - 1] && !f2[c - 1]) ? 1 : 0);
    isgeco(csp(m1), csp(m1), n, -1, sp(out));
    EXPECT_EQ(out, (IVec{0, 0, 0}));
}

TEST(DenseSolvers, LdltKnownCaseAndRandomSystems) {
    Vec a = {4, 2, 2, 5};
    Int ierr = -1;
    trlds(sp(a), 2, 2, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(a, (Vec{4, 0.5, 0.5, 4}));
    Vec b = {1, 2};
    rrlds(csp(a), 2, 2, sp(b), 1);
    EXPECT_DOUBLE_EQ(b[0], 0.0625);
    EXPECT_DOUBLE_EQ(b[1], 0.375);

    // Symmetric (definite and indefinite) systems of order 6 in a larger
    // leading dimension, two right-hand sides: residuals at round-off.
    for (double shift : {10.0, -0.5}) {
        const Int n = 6, lda = 8;
        const Vec r = random_vec(n * n, 11);
        Vec m(lda * n, 0.0), orig(n * n);
        for (Int i = 0; i < n; ++i)
            for (Int j = 0; j < n; ++j) {
                orig[j * n + i] = r[j * n + i] + r[i * n + j] + (i == j ? shift : 0.0);
                m[j * lda + i] = orig[j * n + i];
            }
        Vec x(lda * 2, 0.0), rhs = random_vec(n * 2, 12);
        for (Int c = 0; c < 2; ++c)
            for (Int i = 0; i < n; ++i) x[c * lda + i] = rhs[c * n + i];
        trlds(sp(m), lda, n, ierr);
        ASSERT_EQ(ierr, 0);
        rrlds(csp(m), lda, n, sp(x), 2);
        for (Int c = 0; c < 2; ++c)
            for (Int i = 0; i < n; ++i) {
                double res = -rhs[c * n + i];
                for (Int k = 0; k < n; ++k) res += orig[k * n + i] * x[c * lda + k];
                EXPECT_NEAR(res, 0.0, 1e-12) << "shift " << shift;
            }
    }
}

TEST(DenseSolvers, ZeroPivotIsReportedNotFatal) {
    for (auto [mat, row] : std::vector<std::pair<Vec, Int>>{{{0, 1, 1, 2}, 1}, {{1, 2, 2, 4}, 2}}) {
        Int ierr = 0;
        testing::internal::CaptureStdout();
        trlds(sp(mat), 2, 2, ierr);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(ierr, row);
        EXPECT_NE(out.find("TRLDS : PIVOT NUL A LA LIGNE " + std::to_string(row)), std::string::npos) << out;
    }
}

TEST(DenseSolvers, VectorKernels) {
    // sspmvb with m = 9 columns at scattered addresses.
    const Int n = 5, m = 9;
    const Vec v = random_vec(100, 21), x = random_vec(m, 22);
    const IVec adr = {1, 12, 30, 44, 50, 61, 70, 81, 90};
    Vec y = random_vec(n, 23), ref = y;
    sspmvb(n, m, csp(v), csp(adr), csp(x), sp(y));
    for (Int i = 0; i < n; ++i) {
        for (Int j = 0; j < m; ++j) ref[i] -= x[j] * v[adr[j] + i - 1];
        EXPECT_NEAR(y[i], ref[i], 1e-14);
    }
    // ldasum with strides.
    const Vec d = {1, -2, 3, -4, 5, -6, 7};
    EXPECT_EQ(ldasum(7, csp(d), 1), 28.0);
    EXPECT_EQ(ldasum(4, csp(d), 2), 16.0);
    EXPECT_EQ(ldasum(3, csp(d), -3), 12.0);
    EXPECT_EQ(ldasum(3, csp(d), 0), 3.0);
    EXPECT_EQ(ldasum(0, csp(d), 1), 0.0);
    // initia.
    const IVec mask = {0, 1, 5};
    const Vec vinit = {7, 8, 9};
    Vec out(3, -1.0);
    initia(3, false, csp(mask), csp(vinit), sp(out));
    EXPECT_EQ(out, (Vec{0, 0, 0}));
    initia(2, true, csp(mask), csp(vinit), sp(out));
    EXPECT_EQ(out, (Vec{0, 8, 0}));
    EXPECT_KERNEL_ASSERT(initia(3, true, csp(mask), csp(vinit), sp(out)), ".false.");
}

TEST(VectorHelpers, FillsProductsAndForms) {
    Vec x(7, 0.0);
    r8inir(3, 2.5, sp(x), 3);
    EXPECT_EQ(x, (Vec{2.5, 0, 0, 2.5, 0, 0, 2.5}));
    std::vector<Complex> z(4, Complex(1, 1));
    zlscal(2, Complex(0, 1), {z.data(), 4}, 2);
    EXPECT_EQ(z[0], Complex(-1, 1));
    EXPECT_EQ(z[1], Complex(1, 1));
    vecinc(2, Complex(3, 4), {z.data(), 4}, {.inc = 3});
    EXPECT_EQ(z[3], Complex(3, 4));
    EXPECT_KERNEL_ASSERT(vecinc(0, Complex(), {z.data(), 4}), "n .ge. 1");
    std::vector<K8> words(3);
    vecink(3, "DEPL_R_LONG", TextTable::of(words.data(), 3));
    EXPECT_EQ(words[2].view(), "DEPL_R_L");

    const Int n = 4;
    const Vec a = random_vec(n * n, 31), v = random_vec(n, 32);
    const Vec av = matmul(a, n, n, false, v, 1), atv = matmul(a, n, n, true, v, 1);
    Vec y(n, 1.0);
    pmavec("ZERO", n, csp(a), csp(v), sp(y));
    for (Int i = 0; i < n; ++i) EXPECT_NEAR(y[i], av[i], 1e-14);
    pmavec("CUMUL", n, csp(a), csp(v), sp(y));
    for (Int i = 0; i < n; ++i) EXPECT_NEAR(y[i], 2 * av[i], 1e-14);
    pmtvec("ZERO  ", n, csp(a), csp(v), sp(y));  // the code compares blank-padded
    for (Int i = 0; i < n; ++i) EXPECT_NEAR(y[i], atv[i], 1e-14);
    Vec y3(3, 0.0);
    pmrvec("ZERO", 3, 2, csp(a), csp(v), sp(y3));
    EXPECT_NEAR(y3[1], a[1] * v[0] + a[4] * v[1], 1e-14);

    // Quadratic forms: full and packed (upper triangle by columns) agree.
    Vec s(n * n), packed(n * (n + 1) / 2);
    for (Int i = 0; i < n; ++i)
        for (Int j = 0; j < n; ++j) s[j * n + i] = a[j * n + i] + a[i * n + j];
    for (Int j = 1; j <= n; ++j)
        for (Int i = 1; i <= j; ++i) packed[j * (j - 1) / 2 + i - 1] = s[(j - 1) * n + i - 1];
    double q1 = 0.0, q2 = 5.0;
    vtmv(n, csp(v), csp(s), q1);
    utvtsv("ZERO", n, csp(packed), csp(v), q2);
    EXPECT_NEAR(q1, q2, 1e-13);
    utvtsv("CUMU", n, csp(packed), csp(v), q2);
    EXPECT_NEAR(q2, 2 * q1, 1e-13);
    double nf = -1.0;
    norm_frobenius(2, csp(Vec{3, 4}), nf);
    EXPECT_EQ(nf, 5.0);
    norm_frobenius(0, csp(Vec{3, 4}), nf);
    EXPECT_EQ(nf, 0.0);
}

TEST(VectorHelpers, ScansAndSearches) {
    EXPECT_EQ(maxint(0, csp(IVec{})), -1000000);
    EXPECT_EQ(maxint(1, csp(IVec{-5000000})), -1000000);
    EXPECT_EQ(maxint(3, csp(IVec{4, 9, -2})), 9);
    EXPECT_EQ(somint(3, csp(IVec{4, 9, -2})), 11);
    EXPECT_EQ(blimax(3, csp(IVec{3, 7, 7}), 1), 2);
    EXPECT_EQ(blimax(3, csp(IVec{3, 0, 9, 0, 1}), 2), 3);
    EXPECT_EQ(blimax(3, csp(IVec{3, 0, 9, 0, 12}), -2), 5);
    EXPECT_EQ(blimax(0, csp(IVec{1}), 1), 0);
    EXPECT_EQ(sgmxve(3, csp(Vec{2.0, -3.0, 3.0})), 1.0);
    EXPECT_EQ(sgmxve(3, csp(Vec{2.0, 3.0, -3.0})), -1.0);
    EXPECT_EQ(sgmxve(1, csp(Vec{0.0})), 1.0);
    EXPECT_EQ(rminsp(2.0, 0.0, 1.0, 0.0, 3.0), 1.0);
    EXPECT_KERNEL_ASSERT(rminsp(0.0, 1.0, 1.0, 1.0, 1.0), "x1 .gt. 0.d0");
    EXPECT_KERNEL_ASSERT(rminsp(1.0, 1.0, 1.0, -1.0, 1.0), "x4 .ge. 0.d0");
    Int pos = -1;
    EXPECT_TRUE(in_liste_entier(7, csp(IVec{3, 7, 7}), {.pos = &pos}));
    EXPECT_EQ(pos, 2);
    EXPECT_FALSE(in_liste_entier(8, csp(IVec{3, 7, 7}), {.pos = &pos}));
    EXPECT_EQ(pos, 0);
    std::vector<K8> list = {K8("DX"), K8("DY"), K8("DZ")};
    utremt("DY  ", TextTable::of(list.data(), 3), 3, pos);
    EXPECT_EQ(pos, 2);
    utremt("DRX", TextTable::of(list.data(), 3), 3, pos);
    EXPECT_EQ(pos, 0);
}

TEST(VectorHelpers, ComparisonsAndConversions) {
    struct Case {
        double a;
        const char* rel;
        double b, eps;
        Int crit;
        bool expect;
    };
    const std::vector<Case> cases = {
        {1.0, "EQ", 1.05, 0.1, 0, true},   {1.0, "EQ", 1.05, 0.1, 1, true},  {1.0, "LT", 1.05, 0.1, 0, false},
        {1.0, "LT", 1.2, 0.1, 0, true},    {1.0, "GE", 1.05, 0.1, 0, true},  {1.0, "GT", 0.95, 0.1, 0, false},
        {1.0, "LE", 0.95, 0.1, 0, true},   {10.0, "EQ", 10.5, 0.04, 1, false}, {10.0, "EQ", 10.3, 0.04, 1, true},
    };
    for (const Case& c : cases) EXPECT_EQ(compr8(c.a, c.rel, c.b, c.eps, c.crit), c.expect) << c.rel << " " << c.b;
    EXPECT_KERNEL_ASSERT(compr8(1, "EQ", 1, -1.0, 0), "eps .ge. 0.d0");
    EXPECT_KERNEL_ASSERT(compr8(1, "EQ", 1, 1.0, 2), "crit .eq. 0 .or. crit .eq. 1");
    EXPECT_KERNEL_ASSERT(compr8(1, "NE", 1, 1.0, 0), ".false.");
    for (auto [x, c] : std::vector<std::pair<double, Int>>{{-2.5, -2}, {2.0, 2}, {2.1, 3}, {2.5, 3}, {-0.2, 0}})
        EXPECT_EQ(vb::ceil(x), c) << x;
    EXPECT_EQ(bool_to_int(true), 1);
    EXPECT_EQ(bool_to_int(false), 0);
    veri32();  // 8-byte integers: no message
}

TEST(Sorting, ShellSortsWithRemoval) {
    IVec v = {3, 1, 3, 2, 1};
    Int n = 5;
    uttrii(sp(v), n);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(IVec(v.begin(), v.begin() + 3), (IVec{1, 2, 3}));
    // Long lists use the larger gaps: compare with the standard sort.
    std::mt19937 gen(5);
    for (Int len : {1, 17, 18, 100, 1000}) {
        std::vector<Int4> w(len);
        for (Int4& x : w) x = Int4(gen() % 50);
        std::vector<Int4> ref = w;
        std::sort(ref.begin(), ref.end());
        ref.erase(std::unique(ref.begin(), ref.end()), ref.end());
        Int m = len;
        uttrii_i4({w.data(), len}, m);
        ASSERT_EQ(m, Int(ref.size()));
        EXPECT_TRUE(std::equal(ref.begin(), ref.end(), w.begin())) << len;
    }
    Vec r = {1.1, 1.0, 1.05};
    n = 3;
    uttrir(n, sp(r), 0.06);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(r[0], 1.0);
    EXPECT_EQ(r[1], 1.1);
    Vec r2 = {2.0, 1.0, 2.0};
    n = 3;
    uttrir(n, sp(r2), -1.0);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(r2, (Vec{1.0, 2.0, 2.0}));
}

TEST(Sorting, BoundedListOfLargest) {
    struct Case {
        double x;
        Vec vals;
        IVec inds;
    };
    const std::vector<Case> cases = {{4.0, {5, 4}, {1, 9}}, {3.0, {5, 3}, {1, 2}}, {6.0, {6, 5}, {9, 1}}};
    for (const Case& c : cases) {
        Vec val = {5, 3};
        IVec ind = {1, 2};
        Int n = 2;
        inslri(2, n, sp(val), sp(ind), c.x, 9);
        EXPECT_EQ(n, 2);
        EXPECT_EQ(val, c.vals);
        EXPECT_EQ(ind, c.inds);
    }
    Vec val(3, 0.0);
    IVec ind(3, 0);
    Int n = 0;
    for (auto [x, i] : std::vector<std::pair<double, Int>>{{1.0, 1}, {3.0, 2}, {1.0, 3}, {2.0, 4}})
        inslri(3, n, sp(val), sp(ind), x, i);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(val, (Vec{3, 2, 1}));
    EXPECT_EQ(ind, (IVec{2, 4, 1}));  // an equal value goes after the earlier one
}

struct Tree {
    IVec parent, fils, frere, lfront;
};

struct Layout {
    IVec seq, adress, fils, frere;
    Int lpile;
};

Layout layout_of(Tree t) {
    const Int ns = Int(t.parent.size());
    Layout r;
    r.seq.assign(ns, 0);
    r.adress.assign(ns, 0);
    IVec flag(ns), area(ns), peak(ns), keys(ns + 1), kids(ns + 1);
    mltpos(ns, csp(t.parent), sp(t.fils), sp(t.frere), sp(r.adress), csp(t.lfront), sp(r.seq), sp(flag), r.lpile,
           sp(area), sp(peak), sp(keys), sp(kids));
    r.fils = t.fils;
    r.frere = t.frere;
    return r;
}

TEST(MultifrontalStack, KnownLayouts) {
    IVec none;
    Int lpile = -5;
    mltpos(0, csp(none), sp(none), sp(none), sp(none), csp(none), sp(none), sp(none), lpile, sp(none), sp(none),
           sp(none), sp(none));
    EXPECT_EQ(lpile, 1);

    Layout one = layout_of({{0}, {0}, {0}, {3}});
    EXPECT_EQ(one.lpile, 6);
    EXPECT_EQ(one.adress, (IVec{1}));

    Layout two = layout_of({{2, 0}, {0, 1}, {0, 0}, {3, 2}});
    EXPECT_EQ(two.seq, (IVec{1, 2}));
    EXPECT_EQ(two.adress, (IVec{1, 1}));
    EXPECT_EQ(two.lpile, 9);

    // Root 4 with a leaf 1 (order 1), a node 3 (order 2) above leaf 2 (order 4):
    // the subtree of 3 has the larger peak - area and is treated first.
    Layout three = layout_of({{4, 3, 4, 0}, {0, 0, 2, 1}, {3, 0, 0, 0}, {1, 4, 2, 2}});
    EXPECT_EQ(three.fils[3], 3);
    EXPECT_EQ(three.frere[2], 1);
    EXPECT_EQ(three.frere[0], 0);
    EXPECT_EQ(three.seq, (IVec{2, 3, 1, 4}));
    // Areas 1, 10, 3, 3: 2 at 1..10; 3 needs 11..13 while 2's front is still
    // there, then takes 2's place (1..3); 1 follows at 4; 4 takes 3's place.
    EXPECT_EQ(three.adress, (IVec{4, 1, 1, 1}));
    EXPECT_EQ(three.lpile, 13);
}

}  // namespace
