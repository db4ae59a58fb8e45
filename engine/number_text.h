#pragma once

#include <string>
#include <string_view>

#include "engine/encoded_separator.h"

namespace gpa {

enum class NumberKind { Number, NotANumber, TooLarge };

struct ParsedNumber {
  NumberKind kind;
  float value;  // the 32-bit value when kind is Number, else 0
};

// Reads a grade or credit text as a number: blanks (U+0020 only), an optional
// sign, digits with at most one decimal separator (the mantissa holds at least
// a digit or the separator), an optional exponent "e"/"E" with an optional
// sign and digits taken while the exponent is below 500, blanks, and nothing
// else. The exact decimal value is rounded to 80-bit extended, then to float,
// ties to even both times. NotANumber for any other text (the empty text and
// blanks only included) and for a magnitude beyond the extended range;
// TooLarge when the float rounding overflows; tiny values become subnormal or
// zero. "-0", "-" with the separator alone and "-0e5" give negative zero.
// The separator may be any Unicode character (UTF-8 in the text); the locale
// plays no part.
ParsedNumber ParseNumberText(std::string_view text, char32_t decimalSeparator);
// The same with the separator encoded once, for a caller that reads many texts.
ParsedNumber ParseNumberText(std::string_view text, const EncodedSeparator& decimalSeparator);

// The regional decimal symbol when it is one character, else '.'.
char32_t DecimalSeparatorFrom(std::u32string_view regionalSymbol);

// The UTF-8 spelling of a separator; empty for a value that is no Unicode
// scalar value (such a separator matches nothing).
std::string SeparatorUtf8(char32_t separator);

// `pointText` with its first '.' spelled as `separator`; a separator that is no Unicode scalar
// value leaves the point.
std::string WithDecimalSeparator(std::string_view pointText, char32_t separator);

}  // namespace gpa
