#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace gpa::cli {

// A sum of products of two floats, both zero or above, held without any
// rounding: an integer count of 2^-298, the smallest product of two floats
// (2^-149 squared). A product is below 2^256 (two floats below 2^128), that
// is below 2^554 units, and at most 2^31 products are added, so every sum
// stays below 2^585 units; ten 64-bit limbs hold 640 bits.
class ExactSum {
 public:
  static constexpr std::size_t kLimbs = 10;
  using Limbs = std::array<std::uint64_t, kLimbs>;

  // Adds a × b exactly; a and b are finite and not below zero.
  void AddProduct(float a, float b);
  void Add(float a) { AddProduct(a, 1.0f); }
  // Adds another sum exactly: the sums of two parts of the same rows, so the
  // bound above still holds.
  void Add(const ExactSum& other);

  bool IsZero() const;
  // The sum rounded once to the nearest float, ties to even; nothing when it
  // rounds past the largest float.
  std::optional<float> Rounded() const;
  // this / divisor rounded once to the nearest float, ties to even; nothing
  // when it rounds past the largest float. The divisor is not zero.
  std::optional<float> RoundedQuotient(const ExactSum& divisor) const;

 private:
  Limbs limbs_{};  // least significant first
};

}  // namespace gpa::cli
