// Floating-point limits used by the small numeric helpers of this folder, with
// the exact values of the kernel's machine constants (relative precision,
// largest and smallest normal reals, range, pi). Kept private to the helpers.
#pragma once
#include <bit>
#include <cstdint>
#include <limits>

namespace vb_limits {
inline constexpr double prec = 0x1p-52;                                   // relative precision
inline constexpr double largest = std::numeric_limits<double>::max();      // largest real, empty value
inline constexpr double smallest_normal = std::numeric_limits<double>::min();
inline constexpr double range = std::bit_cast<double>(std::uint64_t{0x5FEFFFFFFFFFFFFE});  // x*x finite
inline constexpr double pi = 3.141592653589793;
}  // namespace vb_limits
