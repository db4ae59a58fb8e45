#include "engine/number_text.h"

#include <locale.h>
#include <stdlib.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/engine_internal.h"
#include "engine/extended_rounding.h"

namespace gpa {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Where the digits of a number text lie: the run before the separator and the
// run after it, as offsets into the text.
struct MantissaRuns {
  std::size_t integerBegin = 0, integerEnd = 0;
  std::size_t fractionBegin = 0, fractionEnd = 0;

  std::size_t Count() const { return (integerEnd - integerBegin) + (fractionEnd - fractionBegin); }
  // The n-th digit of the mantissa, both runs taken as one.
  char Digit(std::string_view text, std::size_t n) const {
    const std::size_t integerCount = integerEnd - integerBegin;
    return n < integerCount ? text[integerBegin + n] : text[fractionBegin + (n - integerCount)];
  }
};

// Powers of ten up to 10^27 are exact in extended (5^27 < 2^64).
constexpr int kExactPowers = 28;
constexpr std::array<long double, kExactPowers> kPowersOfTen = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
    1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

locale_t ClassicLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
  return locale;
}

// The whole number formed by the digits [first, last], at most 19 of them.
std::uint64_t Significand(std::string_view text, const MantissaRuns& runs, std::size_t first,
                          std::size_t last) {
  std::uint64_t s = 0;
  for (std::size_t n = first; n <= last; ++n) s = s * 10 + (runs.Digit(text, n) - '0');
  return s;
}

using internal::kQuickPowerLimit;
using internal::kQuickSignificandLimit;
using internal::QuickFloat;

// The same for S given by its significant digits [first, last] (up to seven).
std::optional<float> QuickFloat(std::string_view text, const MantissaRuns& runs, std::size_t first,
                                std::size_t last, std::int64_t k) {
  if (last - first >= 7 || k < -kQuickPowerLimit || k > kQuickPowerLimit) return std::nullopt;
  return QuickFloat(Significand(text, runs, first, last), k);
}

// The magnitude S * 10^k rounded once to extended, infinite when it lies beyond
// the extended range. S is the run of significant digits [first, last].
long double ExtendedMagnitude(std::string_view text, const MantissaRuns& runs, std::size_t first,
                              std::size_t last, std::int64_t k) {
  const std::int64_t significant = static_cast<std::int64_t>(last - first + 1);
  if (significant <= 19 && k > -kExactPowers && k < kExactPowers) {
    // Both operands are exact, so one extended operation rounds correctly.
    const auto exact = static_cast<long double>(Significand(text, runs, first, last));
    return k >= 0 ? exact * kPowersOfTen[k] : exact / kPowersOfTen[-k];
  }
  // S * 10^k lies in [10^(significant-1+k), 10^(significant+k)).
  if (significant - 1 + k >= 4933) return HUGE_VALL;  // beyond 1.19e4932
  if (significant + k <= -4951) return 0.0L;          // below half the least subnormal
  std::string spelling;
  spelling.reserve(static_cast<std::size_t>(significant) + 8);
  for (std::size_t n = first; n <= last; ++n) spelling += runs.Digit(text, n);
  spelling += 'e';
  spelling += std::to_string(k);
  // glibc converts any number of digits correctly rounded.
  return strtold_l(spelling.c_str(), nullptr, ClassicLocale());
}

// The value M * 10^power of a well-formed number text, in general: only the
// significant digits of M matter. Kept out of line so that the common short
// texts do not pay for its registers.
[[gnu::noinline]] ParsedNumber ConvertMantissa(std::string_view text, const MantissaRuns& runs,
                                               bool negative, std::int64_t power) {
  const std::size_t count = runs.Count();
  std::size_t first = 0;
  while (first < count && runs.Digit(text, first) == '0') ++first;
  long double magnitude = 0.0L;
  if (first < count) {
    std::size_t last = count - 1;
    while (runs.Digit(text, last) == '0') --last;
    const auto trailingZeros = static_cast<std::int64_t>(count - 1 - last);
    const std::int64_t k = power + trailingZeros;
    if (const std::optional<float> quick = QuickFloat(text, runs, first, last, k)) {
      return {NumberKind::Number, negative ? -*quick : *quick};
    }
    magnitude = ExtendedMagnitude(text, runs, first, last, k);
    if (std::isinf(magnitude)) return {NumberKind::NotANumber, 0.0f};
  }
  const std::optional<float> value = RoundToFloat(negative ? -magnitude : magnitude);
  if (!value) return {NumberKind::TooLarge, 0.0f};
  return {NumberKind::Number, *value};
}

}  // namespace

EncodedSeparator::EncodedSeparator(char32_t c) {
  if (c < 0x80) {
    Append(c);
  } else if (c < 0x800) {
    Append(0xC0 | (c >> 6));
    Append(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    if (c >= 0xD800 && c <= 0xDFFF) return;
    Append(0xE0 | (c >> 12));
    Append(0x80 | ((c >> 6) & 0x3F));
    Append(0x80 | (c & 0x3F));
  } else if (c < 0x110000) {
    Append(0xF0 | (c >> 18));
    Append(0x80 | ((c >> 12) & 0x3F));
    Append(0x80 | ((c >> 6) & 0x3F));
    Append(0x80 | (c & 0x3F));
  }
  if (size_ == 1 && c != ' ' && c != '+' && c != '-') plainByte_ = static_cast<int>(c);
}

std::string SeparatorUtf8(char32_t c) {
  return std::string(internal::EncodedSeparator(c).View());
}

char32_t DecimalSeparatorFrom(std::u32string_view regionalSymbol) {
  return regionalSymbol.size() == 1 ? regionalSymbol.front() : U'.';
}

ParsedNumber ParseNumberText(std::string_view text, char32_t decimalSeparator) {
  return internal::ParseNumberText(text, internal::EncodedSeparator(decimalSeparator));
}

ParsedNumber ParseNumberText(std::string_view text, const EncodedSeparator& decimalSeparator) {
  return internal::ParseNumberText(text, decimalSeparator);
}

ParsedNumber internal::ParseNumberTextGeneral(std::string_view text,
                                              const EncodedSeparator& separator) {
  constexpr ParsedNumber kNotANumber{NumberKind::NotANumber, 0.0f};
  const std::size_t end = text.size();
  std::size_t i = 0;

  while (i < end && text[i] == ' ') ++i;
  bool negative = false;
  if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  MantissaRuns runs;
  // The whole mantissa M as a number while it stays below the quick limit;
  // once past it, it stays past it.
  std::uint64_t mantissa = 0;
  const auto takeDigit = [&mantissa](char c) {
    if (mantissa < kQuickSignificandLimit)
      mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
  };
  runs.integerBegin = i;
  while (i < end && IsDigit(text[i])) takeDigit(text[i++]);
  runs.integerEnd = runs.fractionBegin = runs.fractionEnd = i;
  bool sawSeparator = false;
  if (separator.Matches(text.substr(i))) {
    sawSeparator = true;
    i += separator.Size();
    runs.fractionBegin = i;
    while (i < end && IsDigit(text[i])) takeDigit(text[i++]);
    runs.fractionEnd = i;
  }
  if (runs.Count() == 0 && !sawSeparator) return kNotANumber;

  int exponent = 0;
  if (i < end && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool exponentNegative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) exponentNegative = text[i++] == '-';
    // Digits are taken only while the exponent is below 500, so it stays
    // below 5000 however many digits follow.
    while (i < end && IsDigit(text[i]) && exponent < 500)
      exponent = exponent * 10 + (text[i++] - '0');
    if (exponentNegative) exponent = -exponent;
  }
  while (i < end && text[i] == ' ') ++i;
  if (i != end) return kNotANumber;

  // Value = M * 10^(exponent - F).
  const auto fractionDigits = static_cast<std::int64_t>(runs.fractionEnd - runs.fractionBegin);
  if (runs.Count() <= 19 && mantissa < kQuickSignificandLimit &&
      exponent - fractionDigits >= -kQuickPowerLimit &&
      exponent - fractionDigits <= kQuickPowerLimit) {
    const float quick = QuickFloat(mantissa, exponent - fractionDigits);
    return {NumberKind::Number, negative ? -quick : quick};
  }
  return ConvertMantissa(text, runs, negative, exponent - fractionDigits);
}

std::string WithDecimalSeparator(std::string_view pointText, char32_t separator) {
  std::string text(pointText);
  const std::string spelled = SeparatorUtf8(separator);
  if (const auto point = text.find('.'); point != std::string::npos && !spelled.empty()) {
    text.replace(point, 1, spelled);
  }
  return text;
}

}  // namespace gpa
