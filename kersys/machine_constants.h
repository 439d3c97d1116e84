// Machine constants: widths of the store's values, sentinels of undefined
// integers and reals, floating-point limits and a few physical and angular
// constants. Pure functions, the same result at every call; kernel routines
// never write these numbers themselves.
#pragma once
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "vb/types.h"

// Integers.
constexpr Int lbisem() { return 64; }        // bits in an integer
constexpr Int lolsem() { return 1; }         // bytes in a logical of the store
constexpr Int loisem() { return 8; }         // bytes in an integer
constexpr Int lor8em() { return 8; }         // bytes in a real
constexpr Int loc8em() { return 16; }        // bytes in a complex
constexpr Int ncisem() { return 19; }        // significant decimal digits of an integer
constexpr Int ncr8em() { return 16; }        // significant decimal digits of a real
constexpr Int lofiem() { return 0xC00000; }  // initial length of a store file
constexpr Int mofiem() { return 0x80000000LL; }  // largest size of a store file
constexpr Int ismaem() { return std::numeric_limits<Int>::max(); }  // largest integer
constexpr Int isnnem() { return std::numeric_limits<Int>::max(); }  // the undefined integer
constexpr Int isbaem() { return 2; }         // base of the integer representation
constexpr Int llbloc() { return 96; }        // block length of the multifrontal dense kernels

// Reals, given by their bit patterns.
constexpr double r8bits(std::uint64_t bits) { return std::bit_cast<double>(bits); }
constexpr double r8baem() { return 2.0; }
constexpr double r8prem() { return r8bits(0x3CB0000000000000ULL); }  // 2**-52, taken as zero below
constexpr double r8maem() { return r8bits(0x7FEFFFFFFFFFFFFFULL); }  // largest real
constexpr double r8miem() { return r8bits(0x0010000000000000ULL); }  // smallest positive normal real
constexpr double r8gaem() { return r8bits(0x5FEFFFFFFFFFFFFEULL); }  // a real whose square is finite
constexpr double r8nnem() { return r8bits(0x7FF8000000000000ULL); }  // the undefined real (quiet NaN)
constexpr double r8vide() { return r8bits(0x7FEFFFFFFFFFFFFFULL); }  // the empty real
constexpr double rmirem() { return r8bits(0x3CA0000000000000ULL); }  // B**-T
constexpr double rmarem() { return r8bits(0x3CB0000000000000ULL); }  // B**(1-T)
constexpr double rminem() { return r8bits(0x0010000000000000ULL); }  // B**(EMIN-1)
constexpr double rmaxem() { return r8bits(0x7FDFFFFFFFFFFFFFULL); }  // B**EMAX(1-B**(-T))
constexpr double r4maem() { return r8bits(0x47EFFFFFE0000000ULL); }  // largest single-precision real
constexpr double r4miem() { return r8bits(0x3810000000000000ULL); }  // smallest normal single-precision real
constexpr double r8t0() { return r8bits(0x4071126666666666ULL); }    // 273.15
constexpr double r8pi() { return r8bits(0x400921FB54442D18ULL); }
constexpr double r8depi() { return r8bits(0x401921FB54442D18ULL); }
constexpr double r8dgrd() { return r8bits(0x3F91DF46A2529D39ULL); }  // degrees to radians
constexpr double r8rddg() { return r8bits(0x404CA5DC1A63C1F8ULL); }  // radians to degrees

// Weight of bit n, bits numbered from 1 at the right: 2**(n-1); 0 below 1.
// Bit 64 is the sign bit, so its weight is the most negative integer.
constexpr Int ispbem(Int n) {
    if (n < 1) return 0;
    if (n >= 64) return std::numeric_limits<Int>::min();
    return static_cast<Int>(1) << (n - 1);
}

// +1.0 above 2**-52, -1.0 below -2**-52, 0.0 otherwise (also for a NaN).
constexpr double r8sign(double x) {
    if (x > r8prem()) return 1.0;
    if (x < -r8prem()) return -1.0;
    return 0.0;
}

// Complementary error function.
inline double erfcam(double x) { return std::erfc(x); }
