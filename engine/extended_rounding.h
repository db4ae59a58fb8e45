#pragma once

#include <limits>
#include <optional>

namespace gpa {

// The engine's arithmetic is that of the x87 80-bit extended format; with g++
// and clang on x86-64 Linux, long double is that format.
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the 80-bit extended format");

// Rounds an extended value to float, ties to even; nothing when the rounding
// would exceed the largest finite float (the conversion itself would then be
// undefined in C++).
inline std::optional<float> RoundToFloat(long double value) {
  // 2^128 - 2^103: half an ulp above FLT_MAX, where rounding reaches infinity.
  constexpr long double kOverflowFrom = 0x1p128L - 0x1p103L;
  if (value >= kOverflowFrom || value <= -kOverflowFrom) return std::nullopt;
  return static_cast<float>(value);
}

}  // namespace gpa
