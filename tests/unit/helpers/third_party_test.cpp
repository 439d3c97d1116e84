// The SuperLU wrapper and the Scotch partitioning entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <vector>

#include "graph_partition.h"
#include "superlu_wrapper.h"

namespace {

using IVec4 = std::vector<Int4>;
using Vec = std::vector<double>;

// A matrix in 1-based compressed columns, with its dense copy (by columns).
struct Sparse {
    Int4 m, n;
    Vec val;
    IVec4 row, col;
    Vec dense() const {
        Vec d(std::size_t(m) * n, 0.0);
        for (Int4 j = 0; j < n; ++j)
            for (Int4 p = col[j] - 1; p < col[j + 1] - 1; ++p) d[std::size_t(j) * m + row[p] - 1] = val[p];
        return d;
    }
};

// 4 x 4, zero first diagonal entry (row pivoting needed).
Sparse pivoting_matrix() {
    return {4, 4, {2, 4, 1, 3, 1, 5, 2, 6, 7}, {2, 3, 1, 4, 1, 2, 2, 3, 4}, {1, 3, 5, 7, 10}};
}

TEST(SuperLU, FactorsReproduceTheMatrixAndSolve) {
    const Sparse a = pivoting_matrix();
    Int h = 0;
    Int4 info = -1;
    slu_factorize(a.m, a.n, Int4(a.val.size()), a.val.data(), a.row.data(), a.col.data(), h, info);
    ASSERT_EQ(info, 0);
    Int nl = 0, nu = 0;
    slu_get_nnz_of_lower_factor(h, nl, info);
    slu_get_nnz_of_upper_factor(h, nu, info);
    Vec lv(nl), uv(nl + nu), diag(4);
    IVec4 lr(nl), lc(5), ur(nl + nu), uc(5), pr(4), pc(4);
    slu_get_lower_factor(h, lv.data(), lr.data(), lc.data(), info);
    slu_get_upper_factor(h, uv.data(), ur.data(), uc.data(), info);
    slu_get_perm_row(h, pr.data(), info);
    slu_get_perm_col(h, pc.data(), info);
    slu_get_diag_of_upper_factor(h, diag.data(), info);
    EXPECT_EQ(info, 0);
    EXPECT_EQ(pc, (IVec4{1, 2, 3, 4}));
    Sparse l{4, 4, Vec(lv.begin(), lv.begin() + lc[4] - 1), lr, lc};
    Sparse u{4, 4, Vec(uv.begin(), uv.begin() + uc[4] - 1), ur, uc};
    const Vec ld = l.dense(), ud = u.dense(), ad = a.dense();
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(ld[k * 4 + k], 1.0);
        EXPECT_EQ(ud[k * 4 + k], diag[k]);
    }
    // (L.U)(perm_r(i), j) = A(i, j).
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k) s += ld[k * 4 + pr[i] - 1] * ud[j * 4 + k];
            EXPECT_NEAR(s, ad[j * 4 + i], 1e-14) << i << "," << j;
        }
    // Two right-hand sides, plain and transposed, in a leading dimension of 5.
    for (Int4 trans : {0, 1}) {
        const Vec x = {1, -2, 3, 0.5, 2, 0, -1, 4};
        Vec b(10, 0.0);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 4; ++i)
                for (int k = 0; k < 4; ++k)
                    b[c * 5 + i] += (trans ? ad[i * 4 + k] : ad[k * 4 + i]) * x[c * 4 + k];
        slu_solve(h, trans, 2, b.data(), 5, info);
        EXPECT_EQ(info, 0);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 4; ++i) EXPECT_NEAR(b[c * 5 + i], x[c * 4 + i], 1e-13);
    }
    slu_free_factors(h, info);
    EXPECT_EQ(info, 0);
}

TEST(SuperLU, IdentitySingularAndRectangular) {
    const Sparse id{2, 2, {1, 1}, {1, 2}, {1, 2, 3}};
    Int h = 0, nl = 0;
    Int4 info = -1;
    slu_factorize(2, 2, 2, id.val.data(), id.row.data(), id.col.data(), h, info);
    EXPECT_EQ(info, 0);
    slu_get_nnz_of_lower_factor(h, nl, info);
    EXPECT_EQ(nl, 2);
    IVec4 pr(2), pc(2);
    Vec d(2);
    slu_get_perm_row(h, pr.data(), info);
    slu_get_perm_col(h, pc.data(), info);
    slu_get_diag_of_upper_factor(h, d.data(), info);
    EXPECT_EQ(pr, (IVec4{1, 2}));
    EXPECT_EQ(pc, (IVec4{1, 2}));
    EXPECT_EQ(d, (Vec{1, 1}));
    slu_free_factors(h, info);

    // Singular matrices, among them structurally empty columns (SuperLU alone
    // writes through an undefined row index on those): info is the first zero
    // pivot, both lines are printed and the handle is still made.
    struct Singular {
        Sparse a;
        Int4 info;
    };
    const std::vector<Singular> singular = {
        {{3, 3, {1, 1}, {1, 3}, {1, 2, 2, 3}}, 2},   // empty column 2
        {{3, 3, {1, 1}, {2, 3}, {1, 2, 2, 3}}, 2},   // empty column 2, row 2 pivoted first
        {{3, 3, {1, 1}, {2, 1}, {1, 2, 3, 3}}, 3},   // empty last column
        {{3, 3, {1}, {3}, {1, 1, 1, 2}}, 1},         // two empty columns
        {{2, 2, {1, 1}, {1, 1}, {1, 2, 3}}, 2},      // column 2 only in the pivoted row
    };
    for (const Singular& c : singular) {
        h = 0;
        testing::internal::CaptureStdout();
        slu_factorize(c.a.m, c.a.n, Int4(c.a.val.size()), c.a.val.data(), c.a.row.data(), c.a.col.data(), h, info);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(info, c.info);
        EXPECT_NE(out.find("dgstrf() error returns INFO= " + std::to_string(c.info) + "\n"), std::string::npos) << out;
        EXPECT_NE(out.find("L\\U MB "), std::string::npos) << out;
        EXPECT_NE(out.find("\ttotal MB needed "), std::string::npos) << out;
        EXPECT_NE(h, 0);
        slu_free_factors(h, info);
    }

    // More columns than rows: factorised over the two rows (SuperLU reports
    // the column without a pivot), the handle is made and released.
    const Sparse rect{2, 3, {1, 2, 3, 4}, {1, 2, 1, 2}, {1, 2, 3, 5}};
    h = 0;
    testing::internal::CaptureStdout();
    slu_factorize(2, 3, 4, rect.val.data(), rect.row.data(), rect.col.data(), h, info);
    testing::internal::GetCapturedStdout();
    EXPECT_NE(h, 0);
    slu_get_diag_of_upper_factor(h, d.data(), info);
    EXPECT_EQ(d, (Vec{1, 2}));
    slu_free_factors(h, info);
    EXPECT_EQ(info, 0);
}

TEST(Scotch, SmallGraphsAndCheckFailure) {
    const IVec4 starts = {1, 2, 3}, adj = {2, 1}, aw = {1, 1}, vw = {1, 1};
    IVec4 part = {-1, -1};
    Int version = 0, error = -1;
    fetsco(2, 2, adj.data(), starts.data(), 2, part.data(), aw.data(), vw.data(), version, error);
    EXPECT_EQ(error, 0);
    EXPECT_GE(version, 60000);  // major*10000 + minor*100 + release
    std::sort(part.begin(), part.end());
    EXPECT_EQ(part, (IVec4{0, 1}));

    const IVec4 bad = {3, 1};
    part = {-1, -1};
    Int v2 = 0;
    fetsco(2, 2, bad.data(), starts.data(), 2, part.data(), aw.data(), vw.data(), v2, error);
    EXPECT_NE(error, 0);
    EXPECT_EQ(part, (IVec4{-1, -1}));
    EXPECT_EQ(v2, version);
    gpmetis_vimbo(&part, 3);
    EXPECT_EQ(part, (IVec4{-1, -1}));
}

TEST(Scotch, MeshOfOneHundredThousandCellsIntoSixteenParts) {
    // Quadrangles of a 400 x 250 grid, neighbours through their edges.
    const Int4 nx = 400, ny = 250, nv = nx * ny, np = 16;
    IVec4 starts(nv + 1), adj;
    adj.reserve(4 * nv);
    for (Int4 j = 0; j < ny; ++j)
        for (Int4 i = 0; i < nx; ++i) {
            starts[j * nx + i] = Int4(adj.size()) + 1;
            if (i > 0) adj.push_back(j * nx + i);
            if (i < nx - 1) adj.push_back(j * nx + i + 2);
            if (j > 0) adj.push_back((j - 1) * nx + i + 1);
            if (j < ny - 1) adj.push_back((j + 1) * nx + i + 1);
        }
    starts[nv] = Int4(adj.size()) + 1;
    const Int4 ne = Int4(adj.size());
    const IVec4 aw(ne, 1), vw(nv, 1);
    IVec4 part(nv, -1);
    Int version = 0, error = -1;
    fetsco(nv, ne, adj.data(), starts.data(), np, part.data(), aw.data(), vw.data(), version, error);
    ASSERT_EQ(error, 0);
    std::vector<Int> sizes(np, 0);
    for (Int4 p : part) {
        ASSERT_GE(p, 0);
        ASSERT_LT(p, np);
        ++sizes[p];
    }
    const double ideal = double(nv) / np;
    for (Int s : sizes) {
        EXPECT_GT(s, 0.95 * ideal);
        EXPECT_LT(s, 1.05 * ideal);
    }
    Int cut = 0;
    for (Int4 v = 0; v < nv; ++v)
        for (Int4 a = starts[v] - 1; a < starts[v + 1] - 1; ++a)
            if (part[v] != part[adj[a] - 1]) ++cut;
    cut /= 2;
    std::cout << "edge cut " << cut << " of " << ne / 2 << " edges, Scotch " << version << "\n";
    RecordProperty("edge_cut", int(cut));
    // Square-ish parts of 6250 cells cut about 2.5 thousand edges.
    EXPECT_LT(cut, ne / 2 / 40);
}

}  // namespace
