// 1-based views on kernel data. Store values and formula-heavy code use these;
// 0-based std::vector/std::span stay for purely local C++ data. JvSpan has no
// operator[] on purpose, so that a 0-based slip cannot compile.
#pragma once
#include <cassert>
#include <cstddef>
#include <type_traits>

#include "vb/types.h"

#ifdef VB_BOUNDS_CHECK
#define VB_BOUNDS(i, n) assert((i) >= 1 && (i) <= (n))
#else
#define VB_BOUNDS(i, n) ((void)0)
#endif

// Values 1..n of one store object (or any contiguous block).
template <typename T>
struct JvSpan {
    T* p = nullptr;
    Int n = 0;

    T& operator()(Int i) const { VB_BOUNDS(i, n); return p[i - 1]; }
    Int size() const { return n; }
    T* data() const { return p; }
    T* begin() const { return p; }
    T* end() const { return p + n; }
    bool empty() const { return n == 0; }
    // A view on mutable values is also a read-only view.
    operator JvSpan<const T>() const requires(!std::is_const_v<T>) { return {p, n}; }
};

// Column-major matrix m(i, j), 1-based, leading dimension ld.
template <typename T>
struct ColMajor {
    T* p = nullptr;
    Int ld = 0;
    Int ncol = 0;
    T& operator()(Int i, Int j) const { VB_BOUNDS(i, ld); VB_BOUNDS(j, ncol); return p[(j - 1) * ld + (i - 1)]; }
    operator ColMajor<const T>() const requires(!std::is_const_v<T>) { return {p, ld, ncol}; }
};

// Position of element (i, j), j <= i, of a symmetric matrix in packed storage.
constexpr Int packed_pos(Int i, Int j) { return i >= j ? i * (i - 1) / 2 + j : j * (j - 1) / 2 + i; }
