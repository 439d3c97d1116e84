// Sparse LU factorisation through SuperLU.
#include "superlu_wrapper.h"

#include <algorithm>
#include <cstdio>

#include <superlu/slu_ddefs.h>

namespace {

// What a handle designates: the factors and the permutations (0-based).
struct SluFactors {
    SuperMatrix L;
    SuperMatrix U;
    int* perm_c;
    int* perm_r;
};

SluFactors* from_handle(Int handle) { return reinterpret_cast<SluFactors*>(handle); }

}  // namespace

void slu_factorize(Int4 m, Int4 n, Int4 nnz, const double* values, const Int4* rowind, const Int4* colptr,
                   Int& handle, Int4& info) {
    superlu_options_t options;
    SuperLUStat_t stat;
    set_default_options(&options);
    StatInit(&stat);

    // SuperLU's pivot search writes through an undefined row index when a
    // column holds no entry at all: such a column gets one explicit zero (on
    // its diagonal row, or the last row), so that it is reported as a zero
    // pivot like any other singular column.
    int nempty = 0;
    for (int k = 0; k < n; ++k)
        if (colptr[k + 1] == colptr[k]) ++nempty;
    const int nnz0 = nnz + nempty;
    int* rowind0 = intMalloc(nnz0);
    if (!rowind0) ABORT("Malloc fails for rowind0[].");
    int* colptr0 = intMalloc(n + 1);
    if (!colptr0) ABORT("Malloc fails for colptr0[].");
    double* values0 = const_cast<double*>(values);
    if (nempty == 0) {
        for (int k = 0; k < nnz; ++k) rowind0[k] = rowind[k] - 1;
        for (int k = 0; k <= n; ++k) colptr0[k] = colptr[k] - 1;
    } else {
        values0 = doubleMalloc(nnz0);
        if (!values0) ABORT("Malloc fails for values0[].");
        int out = 0;
        for (int k = 0; k < n; ++k) {
            colptr0[k] = out;
            if (colptr[k + 1] == colptr[k]) {
                rowind0[out] = std::min(k, m - 1);
                values0[out++] = 0.0;
            }
            for (int p = colptr[k] - 1; p < colptr[k + 1] - 1; ++p) {
                rowind0[out] = rowind[p] - 1;
                values0[out++] = values[p];
            }
        }
        colptr0[n] = out;
    }

    SuperMatrix a;
    dCreate_CompCol_Matrix(&a, m, n, nnz0, values0, rowind0, colptr0, SLU_NC, SLU_D, SLU_GE);

    auto* f = new SluFactors{};
    f->perm_r = intMalloc(m);
    if (!f->perm_r) ABORT("Malloc fails for perm_r[].");
    f->perm_c = intMalloc(n);
    if (!f->perm_c) ABORT("Malloc fails for perm_c[].");
    int* etree = intMalloc(n);
    if (!etree) ABORT("Malloc fails for etree[].");

    // Natural column order, whatever the options say.
    for (int k = 0; k < n; ++k) f->perm_c[k] = k;
    SuperMatrix ac;
    sp_preorder(&options, &a, f->perm_c, etree, &ac);
    const int panel_size = sp_ienv(1);
    const int relax = sp_ienv(2);
    GlobalLU_t glu;
    int inf = 0;
    dgstrf(&options, &ac, relax, panel_size, etree, nullptr, 0, f->perm_c, f->perm_r, &f->L, &f->U, &glu, &stat,
           &inf);
    if (inf != 0) {
        std::printf("dgstrf() error returns INFO= %d\n", inf);
        if (inf <= n) {
            mem_usage_t mem;
            dQuerySpace(&f->L, &f->U, &mem);
            std::printf("L\\U MB %.3f\ttotal MB needed %.3f\n", mem.for_lu / 1e6, mem.total_needed / 1e6);
        }
        std::fflush(stdout);
    }
    info = inf;
    handle = reinterpret_cast<Int>(f);

    if (values0 != values) SUPERLU_FREE(values0);
    SUPERLU_FREE(rowind0);
    SUPERLU_FREE(colptr0);
    SUPERLU_FREE(etree);
    Destroy_SuperMatrix_Store(&a);
    Destroy_CompCol_Permuted(&ac);
    StatFree(&stat);
}

void slu_get_nnz_of_lower_factor(Int handle, Int& nnz, Int4& info) {
    nnz = static_cast<SCformat*>(from_handle(handle)->L.Store)->nnz;
    info = 0;
}

void slu_get_nnz_of_upper_factor(Int handle, Int& nnz, Int4& info) {
    nnz = static_cast<NCformat*>(from_handle(handle)->U.Store)->nnz;
    info = 0;
}

void slu_get_lower_factor(Int handle, double* values, Int4* rowind, Int4* colptr, Int4& info) {
    const SuperMatrix& l = from_handle(handle)->L;
    const auto* ls = static_cast<const SCformat*>(l.Store);
    const auto* val = static_cast<const double*>(ls->nzval);
    Int4 count = 0;
    for (int s = 0; s <= ls->nsuper; ++s) {
        const int fsupc = ls->sup_to_col[s];
        for (int k = fsupc; k < ls->sup_to_col[s + 1]; ++k) {
            colptr[k] = count;
            int pos = ls->nzval_colptr[k];
            for (int r = ls->rowind_colptr[fsupc]; r < ls->rowind_colptr[fsupc + 1]; ++r, ++pos) {
                const int i = ls->rowind[r];
                if (i < k) continue;
                values[count] = i == k ? 1.0 : val[pos];
                rowind[count] = i;
                ++count;
            }
        }
    }
    colptr[l.ncol] = count;
    for (Int4 k = 0; k < count; ++k) ++rowind[k];
    for (int k = 0; k <= l.ncol; ++k) ++colptr[k];
    info = 0;
}

void slu_get_upper_factor(Int handle, double* values, Int4* rowind, Int4* colptr, Int4& info) {
    const SluFactors* f = from_handle(handle);
    const auto* ls = static_cast<const SCformat*>(f->L.Store);
    const auto* us = static_cast<const NCformat*>(f->U.Store);
    const auto* lval = static_cast<const double*>(ls->nzval);
    const auto* uval = static_cast<const double*>(us->nzval);
    const int ncol = f->U.ncol;
    // Column starts from the counts.
    colptr[0] = 0;
    for (int k = 0; k < ncol; ++k) {
        const int fsupc = ls->sup_to_col[ls->col_to_sup[k]];
        int cnt = 0;
        for (int r = ls->rowind_colptr[fsupc]; r < ls->rowind_colptr[fsupc + 1]; ++r)
            if (ls->rowind[r] <= k) ++cnt;
        cnt += us->colptr[k + 1] - us->colptr[k];
        colptr[k + 1] = colptr[k] + cnt;
    }
    for (int k = 0; k < ncol; ++k) {
        const int fsupc = ls->sup_to_col[ls->col_to_sup[k]];
        int out = colptr[k];
        int pos = ls->nzval_colptr[k];
        for (int r = ls->rowind_colptr[fsupc]; r < ls->rowind_colptr[fsupc + 1]; ++r, ++pos)
            if (ls->rowind[r] <= k) {
                values[out] = lval[pos];
                rowind[out] = ls->rowind[r];
                ++out;
            }
        for (int p = us->colptr[k]; p < us->colptr[k + 1]; ++p) {
            values[out] = uval[p];
            rowind[out] = us->rowind[p];
            ++out;
        }
    }
    for (int k = 0; k < colptr[ncol]; ++k) ++rowind[k];
    for (int k = 0; k <= ncol; ++k) ++colptr[k];
    info = 0;
}

void slu_get_perm_row(Int handle, Int4* perm, Int4& info) {
    const SluFactors* f = from_handle(handle);
    for (int k = 0; k < f->L.nrow; ++k) perm[k] = f->perm_r[k] + 1;
    info = 0;
}

void slu_get_perm_col(Int handle, Int4* perm, Int4& info) {
    const SluFactors* f = from_handle(handle);
    for (int k = 0; k < f->L.ncol; ++k) perm[k] = f->perm_c[k] + 1;
    info = 0;
}

void slu_get_diag_of_upper_factor(Int handle, double* diag, Int4& info) {
    const SluFactors* f = from_handle(handle);
    const auto* ls = static_cast<const SCformat*>(f->L.Store);
    const auto* val = static_cast<const double*>(ls->nzval);
    for (int k = 0; k < f->L.ncol; ++k) {
        const int fsupc = ls->sup_to_col[ls->col_to_sup[k]];
        int pos = ls->nzval_colptr[k];
        for (int r = ls->rowind_colptr[fsupc]; r < ls->rowind_colptr[fsupc + 1]; ++r, ++pos)
            if (ls->rowind[r] == k) {
                diag[k] = val[pos];
                break;
            }
    }
    info = 0;
}

void slu_solve(Int handle, Int4 trans, Int4 nrhs, double* rhs, Int4 ldb, Int4& info) {
    SluFactors* f = from_handle(handle);
    SuperMatrix b;
    dCreate_Dense_Matrix(&b, f->L.ncol, nrhs, rhs, ldb, SLU_DN, SLU_D, SLU_GE);
    SuperLUStat_t stat;
    StatInit(&stat);
    int inf = 0;
    dgstrs(trans == 1 ? TRANS : NOTRANS, &f->L, &f->U, f->perm_c, f->perm_r, &b, &stat, &inf);
    info = inf;
    Destroy_SuperMatrix_Store(&b);
    StatFree(&stat);
}

void slu_free_factors(Int handle, Int4& info) {
    SluFactors* f = from_handle(handle);
    SUPERLU_FREE(f->perm_r);
    SUPERLU_FREE(f->perm_c);
    Destroy_SuperNode_Matrix(&f->L);
    Destroy_CompCol_Matrix(&f->U);
    delete f;
    info = 0;
}
