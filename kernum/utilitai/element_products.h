// Triple products of stiffness integration and small utilities shared by
// element and behaviour routines. Matrices are dense, by columns.
#pragma once
#include <optional>
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"
#include "vb/views.h"

// W = A.B (A n x n, B n x m); R (m x m) = B^T.W, or R + B^T.W. The result is
// reset first when the first four characters of mode are "ZERO".
void utbtab(std::string_view mode, Int n, Int m, JvSpan<const double> a, JvSpan<const double> b,
            JvSpan<double> xab, JvSpan<double> btab);
// W = A.B (A n x n, B n x m, C n x p); R (p x m) = C^T.W, or R + C^T.W.
void utctab(std::string_view mode, Int n, Int m, Int p, JvSpan<const double> a, JvSpan<const double> b,
            JvSpan<const double> c, JvSpan<double> xab, JvSpan<double> ctab);
// W = A.B (A n x k, B k x m, C n x p); R (p x m) = C^T.W, or R + C^T.W.
void utdtab(std::string_view mode, Int n, Int k, Int m, Int p, JvSpan<const double> a, JvSpan<const double> b,
            JvSpan<const double> c, JvSpan<double> xab, JvSpan<double> ctab);

struct UseOrientOpt {
    std::optional<double> tol;  // default: the relative machine precision
};
// True when one of the angles, examined in order, exceeds the tolerance in
// absolute value before a not-a-number or an empty value (largest real) is met.
bool use_orient(JvSpan<const double> angles, Int n, const UseOrientOpt& opt = {});

// Sorts n names of 24 characters in place, ascending (byte-wise comparison).
void uttr24(JvSpan<K24> names, Int n);
