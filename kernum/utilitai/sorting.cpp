// Shell sorts with removal of duplicates, and the bounded list of largest values.
#include "utilitai/sorting.h"

namespace {

template <typename T>
void shell_sort(JvSpan<T> v, Int n) {
    Int h = 1;
    if (n >= 18) {
        h = 4;
        while (h < n / 9) h = 3 * h + 1;
    }
    for (; h >= 1; h /= 3) {
        for (Int k = h + 1; k <= n; ++k) {
            const T x = v(k);
            Int j = k;
            while (j > h && v(j - h) > x) {
                v(j) = v(j - h);
                j -= h;
            }
            v(j) = x;
        }
    }
}

template <typename T>
void sort_unique(JvSpan<T> v, Int& n) {
    if (n < 2) return;
    shell_sort(v, n);
    Int kept = 1;
    for (Int k = 2; k <= n; ++k)
        if (v(k) != v(kept)) v(++kept) = v(k);
    n = kept;
}

}  // namespace

void uttrii(JvSpan<Int> v, Int& n) { sort_unique(v, n); }

void uttrii_i4(JvSpan<Int4> v, Int& n) { sort_unique(v, n); }

void uttrir(Int& n, JvSpan<double> v, double eps) {
    if (n < 2) return;
    shell_sort(v, n);
    if (!(eps >= 0.0)) return;
    Int kept = 1;
    for (Int k = 2; k <= n; ++k)
        if (v(k) - v(kept) > eps) v(++kept) = v(k);
    n = kept;
}

void inslri(Int nmax, Int& n, JvSpan<double> val, JvSpan<Int> ind, double x, Int i) {
    if (n == 0) {
        val(1) = x;
        ind(1) = i;
        n = 1;
        return;
    }
    Int p = n + 1;
    for (Int k = 1; k <= n; ++k)
        if (x > val(k)) {
            p = k;
            break;
        }
    Int last;
    if (n < nmax) {
        ++n;
        last = n - 1;
    } else {
        last = nmax - 1;
    }
    if (p > nmax) return;
    for (Int k = last; k >= p; --k) {
        val(k + 1) = val(k);
        ind(k + 1) = ind(k);
    }
    val(p) = x;
    ind(p) = i;
}
