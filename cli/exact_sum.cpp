#include "cli/exact_sum.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace gpa::cli {
namespace {

constexpr int kUnitExponent = -298;  // one unit is 2^-298

// Carries of 64-bit limbs; GCC and Clang have the type on every 64-bit target.
__extension__ typedef unsigned __int128 DoubleLimb;

// A float as m × 2^e with m below 2^24 and e at least -149.
struct Parts {
  std::uint64_t mantissa;
  int exponent;
};

Parts Split(float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  const int biased = static_cast<int>((bits >> 23) & 0xFF);
  std::uint64_t m = bits & 0x7FFFFF;
  if (biased == 0) return {m, -149};
  return {m | 0x800000, biased - 150};
}

// Room for the comparisons below: a sum of at most 2^585 units shifted by
// at most 214 bits, or a sum times a 64-bit number shifted by at most 65.
constexpr std::size_t kWide = 16;
using Wide = std::array<std::uint64_t, kWide>;

Wide Widen(const ExactSum::Limbs& limbs) {
  Wide wide{};
  std::copy(limbs.begin(), limbs.end(), wide.begin());
  return wide;
}

void AddShifted(std::uint64_t* limbs, std::size_t count, std::uint64_t value, int shift) {
  std::size_t at = static_cast<std::size_t>(shift) / 64;
  const unsigned offset = static_cast<unsigned>(shift) % 64;
  DoubleLimb carry = static_cast<DoubleLimb>(value) << offset;
  for (; carry != 0 && at < count; ++at) {
    carry += limbs[at];
    limbs[at] = static_cast<std::uint64_t>(carry);
    carry >>= 64;
  }
}

Wide ShiftedLeft(const Wide& value, int shift) {
  Wide out{};
  const std::size_t limbs = static_cast<std::size_t>(shift) / 64;
  const unsigned bits = static_cast<unsigned>(shift) % 64;
  for (std::size_t i = kWide; i-- > limbs;) {
    std::uint64_t v = value[i - limbs] << bits;
    if (bits != 0 && i - limbs > 0) v |= value[i - limbs - 1] >> (64 - bits);
    out[i] = v;
  }
  return out;
}

Wide Times(const Wide& value, std::uint64_t factor) {
  Wide out{};
  DoubleLimb carry = 0;
  for (std::size_t i = 0; i < kWide; ++i) {
    carry += static_cast<DoubleLimb>(value[i]) * factor;
    out[i] = static_cast<std::uint64_t>(carry);
    carry >>= 64;
  }
  return out;
}

int Compare(const Wide& a, const Wide& b) {
  for (std::size_t i = kWide; i-- > 0;) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

// The value in units, within a relative 2^-63: the two top limbs are exact in
// extended, and the rest is cut off.
long double Approximate(const ExactSum::Limbs& limbs) {
  std::size_t top = limbs.size();
  while (top > 0 && limbs[top - 1] == 0) --top;
  if (top == 0) return 0;
  long double value = std::ldexp(static_cast<long double>(limbs[top - 1]), 64 * (int(top) - 1));
  if (top >= 2) value += std::ldexp(static_cast<long double>(limbs[top - 2]), 64 * (int(top) - 2));
  return value;
}

// A positive extended value as m × 2^k with m a 64-bit integer, exactly.
struct ExtendedParts {
  std::uint64_t mantissa;
  int exponent;
};

ExtendedParts SplitExtended(long double value) {
  int exponent = 0;
  const long double fraction = std::frexp(value, &exponent);
  return {static_cast<std::uint64_t>(std::ldexp(fraction, 64)), exponent - 64};
}

// Rounds a positive exact value x to float, ties to even. `approximate` lies
// within a relative 2^-60 of x; `compareWith(m)` gives the sign of x - m for
// a point m halfway between two neighbouring floats. Only the halfway point
// nearest to the approximation can lie on the other side of x from it (the
// next one is half a float step away), so one exact comparison decides.
template <typename CompareWith>
std::optional<float> RoundOnce(long double approximate, CompareWith compareWith) {
  constexpr long double kBeyondFloats = 0x1p128L;
  float below = std::numeric_limits<float>::max();
  if (approximate < kBeyondFloats) {
    below = static_cast<float>(approximate);
    if (static_cast<long double>(below) > approximate) below = std::nextafter(below, 0.0f);
  }
  const float above = std::nextafter(below, std::numeric_limits<float>::infinity());
  const long double aboveValue = std::isinf(above) ? kBeyondFloats : above;
  const long double halfway = (static_cast<long double>(below) + aboveValue) / 2;  // exact
  const int side = compareWith(halfway);
  bool up = side > 0;
  if (side == 0) up = (std::bit_cast<std::uint32_t>(below) & 1) != 0;  // ties to even
  if (!up) return below;
  if (std::isinf(above)) return std::nullopt;
  return above;
}

}  // namespace

void ExactSum::AddProduct(float a, float b) {
  const Parts x = Split(a);
  const Parts y = Split(b);
  const std::uint64_t product = x.mantissa * y.mantissa;  // below 2^48
  if (product == 0) return;
  AddShifted(limbs_.data(), limbs_.size(), product, x.exponent + y.exponent - kUnitExponent);
}

void ExactSum::Add(const ExactSum& other) {
  DoubleLimb carry = 0;
  for (std::size_t i = 0; i < kLimbs; ++i) {
    carry += static_cast<DoubleLimb>(limbs_[i]) + other.limbs_[i];
    limbs_[i] = static_cast<std::uint64_t>(carry);
    carry >>= 64;
  }
}

bool ExactSum::IsZero() const {
  for (std::uint64_t limb : limbs_) {
    if (limb != 0) return false;
  }
  return true;
}

std::optional<float> ExactSum::Rounded() const {
  if (IsZero()) return 0.0f;
  const long double approximate = std::ldexp(Approximate(limbs_), kUnitExponent);
  const Wide sum = Widen(limbs_);
  return RoundOnce(approximate, [&](long double halfway) {
    // sum vs m × 2^k in units: m × 2^(k + 298), and k + 298 > 0 for any
    // halfway point of floats.
    const ExtendedParts m = SplitExtended(halfway);
    Wide bound{};
    bound[0] = m.mantissa;
    return Compare(sum, ShiftedLeft(bound, m.exponent - kUnitExponent));
  });
}

std::optional<float> ExactSum::RoundedQuotient(const ExactSum& divisor) const {
  if (IsZero()) return 0.0f;
  const long double approximate = Approximate(limbs_) / Approximate(divisor.limbs_);
  const Wide dividend = Widen(limbs_);
  const Wide by = Widen(divisor.limbs_);
  return RoundOnce(approximate, [&](long double halfway) {
    // dividend / divisor vs m × 2^k: dividend vs divisor × m × 2^k.
    const ExtendedParts m = SplitExtended(halfway);
    const Wide scaled = Times(by, m.mantissa);
    if (m.exponent >= 0) return Compare(dividend, ShiftedLeft(scaled, m.exponent));
    return Compare(ShiftedLeft(dividend, -m.exponent), scaled);
  });
}

}  // namespace gpa::cli
