#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/encoded_separator.h"
#include "engine/grade_scale.h"
#include "engine/number_text.h"

// Pieces shared inside the engine so that the sheet calculation can do once
// per sheet or per row what the public functions do on every call.
namespace gpa::internal {

using gpa::EncodedSeparator;

// The common short texts: S < 2^24 and 10^|k| (|k| <= 10) are both floats,
// and one operation on floats rounded to double and then to float gives the
// float nearest the exact value, just as rounding through extended does (both
// formats hold more than 2 * 24 + 2 bits), so the slow x87 path can be skipped.
inline constexpr std::uint64_t kQuickSignificandLimit = std::uint64_t{1} << 24;
inline constexpr std::int64_t kQuickPowerLimit = 10;
inline constexpr std::array<double, kQuickPowerLimit + 1> kSmallPowers = {
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};

// S * 10^k for S < 2^24 and |k| <= 10, rounded as described above.
inline float QuickFloat(std::uint64_t s, std::int64_t k) {
  const auto exact = static_cast<double>(s);
  return static_cast<float>(k >= 0 ? exact * kSmallPowers[k] : exact / kSmallPowers[-k]);
}

// The texts a sheet mostly holds, "92", "85.5", "0,5": one to seven bytes of
// digits with at most one separator byte among them, and nothing else;
// nothing for any other text. The general reading of such a text skips no
// blank and meets no sign or exponent (the separator's PlainByte is never
// ' ', '+' or '-'); its mantissa M is below 10^7 < 2^24 and its F fraction
// digits are at most six, so it ends in QuickFloat(M, -F), the call made here.
inline constexpr std::size_t kPlainShortBytes = 7;

inline std::optional<float> ReadPlainShortText(std::string_view text, int separatorByte) {
  if (text.empty() || text.size() > kPlainShortBytes) return std::nullopt;
  std::uint32_t mantissa = 0;
  std::int64_t fractionDigits = 0;
  bool sawSeparator = false;
  for (const char c : text) {
    const unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
    if (digit < 10) {
      mantissa = mantissa * 10 + digit;
      fractionDigits += sawSeparator ? 1 : 0;
    } else if (static_cast<unsigned char>(c) == separatorByte && !sawSeparator) {
      sawSeparator = true;
    } else {
      return std::nullopt;
    }
  }
  return QuickFloat(mantissa, -fractionDigits);
}

// The general reading of every text, as gpa::ParseNumberText describes it;
// also the reference that the quick reading is tested against.
ParsedNumber ParseNumberTextGeneral(std::string_view text, const EncodedSeparator& separator);

// gpa::ParseNumberText with the separator already encoded: the short plain
// texts by the quick reading, in line, all others by the general one.
inline ParsedNumber ParseNumberText(std::string_view text, const EncodedSeparator& separator) {
  if (const std::optional<float> plain = ReadPlainShortText(text, separator.PlainByte())) {
    return {NumberKind::Number, *plain};
  }
  return ParseNumberTextGeneral(text, separator);
}

// The grade word equal to the whole text, or null; every word is Chinese, so
// a text that starts with an ASCII byte is none.
const GradeWord* FindChineseGradeWord(std::string_view text);
inline const GradeWord* FindGradeWord(std::string_view text) {
  if (text.empty() || static_cast<unsigned char>(text.front()) < 0x80) return nullptr;
  return FindChineseGradeWord(text);
}

// The point of the band that holds a score from 0 to 100, or of the band
// below a gap (63.95 takes 60-63.9): the highest band that starts at or below
// the score. Every band starts at a whole number, so that band is the one of
// the score's whole part, looked up in a table.
float BandPointOf(float scoreInRange);

// GradePointOf for a text already looked up: word is its grade word or null.
std::optional<float> GradePointOf(const GradeWord* word, float score);

}  // namespace gpa::internal
