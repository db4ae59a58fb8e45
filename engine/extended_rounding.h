#pragma once

#include <cmath>
#include <limits>
#include <optional>

namespace gpa {

// The engine's arithmetic is that of the x87 80-bit extended format; with g++
// and clang on x86-64 Linux, long double is that format.
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the 80-bit extended format");

// 2^128 - 2^103: half an ulp above FLT_MAX, where rounding reaches infinity.
// Exact in double and in extended.
inline constexpr double kFloatOverflowFrom = 0x1p128 - 0x1p103;

// Rounds an extended value to float, ties to even; nothing when the rounding
// would exceed the largest finite float (the conversion itself would then be
// undefined in C++).
inline std::optional<float> RoundToFloat(long double value) {
  if (value >= kFloatOverflowFrom || value <= -kFloatOverflowFrom) return std::nullopt;
  return static_cast<float>(value);
}

// RoundToFloat(sum + a) with the sum formed in extended, done by float
// addition: extended holds more than 2 * 24 + 2 bits, so rounding there first
// gives the float nearest the exact sum (double rounding is innocuous; a sum
// too small for a normal float is exact), which float addition gives too, and
// float addition reaches infinity from 2^128 - 2^103 on, where RoundToFloat
// refuses. Extended's rounding cannot cross that bound: a sum near it that
// extended does not hold exactly lies within 2^88 of a float (the exponents of
// its terms are 40 or more apart), and the bound is 2^103 from every float.
inline std::optional<float> SumOf(float sum, float a) {
  const float total = sum + a;
  if (std::isinf(total)) return std::nullopt;
  return total;
}

// RoundToFloat(sum + a * b) with the product and the sum formed in extended
// (the product of two floats is exact there): the engine's step for each row
// of a weighted sum, with x87 operations.
inline std::optional<float> ExtendedSumOfProduct(float sum, float a, float b) {
  return RoundToFloat(static_cast<long double>(sum) +
                      static_cast<long double>(a) * static_cast<long double>(b));
}

// ExtendedSumOfProduct in double wherever that gives the same: a * b is exact
// in double too (48 significant bits, exponents well inside its range), and
// when sum + a * b is exact in double (TwoSum finds no rounding error) it is
// the very value extended holds, so it rounds to the same float. Otherwise
// (digits more than 53 bits apart) extended is asked.
inline std::optional<float> SumOfProduct(float sum, float a, float b) {
  // Each step a statement of its own, so that no compiler contracts them.
  const double product = static_cast<double>(a) * static_cast<double>(b);
  const double total = static_cast<double>(sum) + product;
  const double productPart = total - static_cast<double>(sum);
  const double sumPart = total - productPart;
  const double sumError = static_cast<double>(sum) - sumPart;
  const double productError = product - productPart;
  if (sumError + productError != 0) return ExtendedSumOfProduct(sum, a, b);
  if (std::fabs(total) >= kFloatOverflowFrom) return std::nullopt;
  return static_cast<float>(total);
}

}  // namespace gpa
