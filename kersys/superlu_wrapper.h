// Sparse LU factorisation with partial pivoting through SuperLU, for the
// kernel's bases of null and column spaces of constraint matrices.
// Matrices in 1-based compressed-column form (values, 32-bit row indices,
// n + 1 32-bit column starts). The factors stay behind an opaque handle kept
// in an 8-byte integer; every entry returns a status in info (0 on success).
#pragma once
#include "vb/types.h"

void slu_factorize(Int4 m, Int4 n, Int4 nnz, const double* values, const Int4* rowind, const Int4* colptr,
                   Int& handle, Int4& info);
void slu_get_nnz_of_lower_factor(Int handle, Int& nnz, Int4& info);
void slu_get_nnz_of_upper_factor(Int handle, Int& nnz, Int4& info);
// L with unit diagonal; the arrays hold slu_get_nnz_of_lower_factor entries.
void slu_get_lower_factor(Int handle, double* values, Int4* rowind, Int4* colptr, Int4& info);
// U with its diagonal (upper parts of the supernodes and the compressed-column part).
void slu_get_upper_factor(Int handle, double* values, Int4* rowind, Int4* colptr, Int4& info);
void slu_get_perm_row(Int handle, Int4* perm, Int4& info);
void slu_get_perm_col(Int handle, Int4* perm, Int4& info);
void slu_get_diag_of_upper_factor(Int handle, double* diag, Int4& info);
// Solves in place for nrhs columns (leading dimension ldb); trans = 1 solves
// with the transpose.
void slu_solve(Int handle, Int4 trans, Int4 nrhs, double* rhs, Int4 ldb, Int4& info);
// Releases the factors and the handle, which must not be used again.
void slu_free_factors(Int handle, Int4& info);
