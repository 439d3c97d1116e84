// Sorting with removal of duplicates (Shell sort, in place) and a bounded list
// of the largest values.
#pragma once
#include "vb/types.h"
#include "vb/views.h"

// Sorts v(1..n) increasingly and removes repeated values; n becomes the
// number of distinct values. Counts below 2 change nothing.
void uttrii(JvSpan<Int> v, Int& n);
void uttrii_i4(JvSpan<Int4> v, Int& n);
// Sorts v(1..n) increasingly; when eps >= 0, removes the values within eps of
// the last value kept.
void uttrir(Int& n, JvSpan<double> v, double eps);
// Inserts the pair (i, x) into the list (val, ind) ordered by decreasing value,
// keeping at most nmax pairs.
void inslri(Int nmax, Int& n, JvSpan<double> val, JvSpan<Int> ind, double x, Int i);
