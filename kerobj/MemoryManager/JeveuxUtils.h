// Bases and value types of the store as the object layer names them, and the
// value type of each element type of the views.
#pragma once
#include <complex>
#include <cstdint>
#include <type_traits>

#include "MemoryManager/JeveuxString.h"

// The base an object lives on.
enum JeveuxMemory : std::int32_t { Permanent = 0, Temporary = 1 };
// Letters of the bases, indexed by JeveuxMemory.
inline constexpr const char* JeveuxMemoryTypesNames[2] = {"G", "V"};

// Value types of store vectors; the value is the index of the type's letters
// in JeveuxTypesNames.
enum JeveuxTypes { Integer = 0, Integer4, Double, Complex16, Char8, Char16, Char24, Char32, Char80, Logical };
inline constexpr const char* JeveuxTypesNames[10] = {"I", "S", "R", "C", "K8", "K16", "K24", "K32", "K80", "L"};

// The store type of each element type of the views.
template <typename T>
struct AllowedJeveuxType;
template <> struct AllowedJeveuxType<long> { static constexpr JeveuxTypes type = Integer; };
template <> struct AllowedJeveuxType<int> { static constexpr JeveuxTypes type = Integer4; };
template <> struct AllowedJeveuxType<double> { static constexpr JeveuxTypes type = Double; };
template <> struct AllowedJeveuxType<std::complex<double>> { static constexpr JeveuxTypes type = Complex16; };
template <> struct AllowedJeveuxType<JeveuxString<8>> { static constexpr JeveuxTypes type = Char8; };
template <> struct AllowedJeveuxType<JeveuxString<16>> { static constexpr JeveuxTypes type = Char16; };
template <> struct AllowedJeveuxType<JeveuxString<24>> { static constexpr JeveuxTypes type = Char24; };
template <> struct AllowedJeveuxType<JeveuxString<32>> { static constexpr JeveuxTypes type = Char32; };
template <> struct AllowedJeveuxType<JeveuxString<80>> { static constexpr JeveuxTypes type = Char80; };
template <> struct AllowedJeveuxType<bool> { static constexpr JeveuxTypes type = Logical; };

static_assert(std::is_same_v<long, std::int64_t>, "store integers are long");
