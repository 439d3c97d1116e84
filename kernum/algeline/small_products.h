// Small products of vectors and matrices.
#pragma once
#include "vb/types.h"
#include "vb/views.h"

// a [v]x, the 3 x 3 matrix (by columns) with a [v]x t = a v x t.
void antisy(JvSpan<const double> v, double a, JvSpan<double> m);
