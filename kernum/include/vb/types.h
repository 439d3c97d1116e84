// Scalar types of the kernel and of the store.
#pragma once
#include <complex>
#include <cstdint>

// 8-byte integer of the store (value type I) and of every kernel integer argument.
using Int = std::int64_t;
// 4-byte integer of the store (value type S).
using Int4 = std::int32_t;
// Complex value of the store (value type C).
using Complex = std::complex<double>;
