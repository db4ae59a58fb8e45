/*
 * Fixes how ParseNumberText turns text into a float: the accepted grammar, the kind of failure,
 * and a rounding in two steps, first to extended precision and then to float. Most cases sit in
 * one table and are compared bit for bit. Separate tests show that the two steps differ from a
 * direct conversion and that short texts follow the same rounding. The last tests cover the
 * helpers that choose a separator and write it into a text.
 */
#include "engine/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace gpa {
namespace {

constexpr char32_t kArabicSeparator = U'\u066B';  // ٫, two bytes in UTF-8

// Cases that are not numbers leave value at 0; the test does not look at it for them.
struct NumberCase {
  const char* name;
  // A std::string and not a pointer, so that a case can hold a NUL inside the text: the three
  // characters 8, 5 and NUL must be refused, not read as 85.
  std::string text;
  NumberKind kind;
  float value = 0;
  char32_t separator = U'.';
};

// Shows the text beside the name when a case fails, since many cases differ by one character only.
void PrintTo(const NumberCase& c, std::ostream* os) {
  *os << c.name << " \"" << c.text << '"';
}

class NumberTextTest : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberTextTest, ReadsTheText) {
  const NumberCase& c = GetParam();
  const ParsedNumber parsed = ParseNumberText(c.text, c.separator);
  // Fatal, as comparing values makes no sense once the kinds differ.
  ASSERT_EQ(parsed.kind, c.kind);
  if (c.kind == NumberKind::Number) {
    // Bits, so that -0 and +0 differ.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(parsed.value), std::bit_cast<std::uint32_t>(c.value))
        << parsed.value << " vs " << c.value;
  }
}

constexpr auto N = NumberKind::Number;
constexpr auto Illegal = NumberKind::NotANumber;
constexpr auto TooLarge = NumberKind::TooLarge;

// 1 + 2^-24 + 2^-80: just above a float tie, but its extended rounding is the
// tie itself, which goes to even.
const std::string kAboveFloatTie =
    "1.00000005960464477539062582718061255302767487140869206996285356581211090087890625";
// 1 + 2^-24 + 2^-64: a tie in extended too; both ties go to even.
const std::string kDoubleTie = "1.0000000596046447754448351086242752217003726400434970855712890625";

// Failures come in two kinds. A value that fits extended precision but not float is TooLarge, like
// 1e500; one beyond extended precision is NotANumber, like 1e4933. Too small is no failure: the
// result is a zero that keeps its sign. Size is judged by the whole value, not by the digits or
// exponent alone: a 1 with 5000 zeros and e-4999 is 10. The integer one below the overflow tie
// 2^128 - 2^103 rounds onto it in the extended step and then goes up, so it is TooLarge as well.
INSTANTIATE_TEST_SUITE_P(
    Grammar, NumberTextTest,
    testing::Values(
        NumberCase{"Integer", "85", N, 85.0f}, NumberCase{"BlanksAround", "  85   ", N, 85.0f},
        NumberCase{"PlusSign", "+85", N, 85.0f}, NumberCase{"MinusSign", "-85", N, -85.0f},
        NumberCase{"BlanksThenSign", "   -2.5", N, -2.5f}, NumberCase{"Fraction", "1.5", N, 1.5f},
        NumberCase{"TrailingSeparator", "1.", N, 1.0f},
        NumberCase{"LeadingSeparator", ".5", N, 0.5f}, NumberCase{"SeparatorAlone", ".", N, 0.0f},
        NumberCase{"LowerExponent", "1e2", N, 100.0f},
        NumberCase{"UpperExponent", "1E2", N, 100.0f},
        NumberCase{"NegativeExponent", "25e-1", N, 2.5f},
        NumberCase{"EmptyExponent", "1e", N, 1.0f}, NumberCase{"ExponentSignOnly", "1e+", N, 1.0f},
        NumberCase{"ExponentMinusOnly", "1e-", N, 1.0f},
        NumberCase{"SeparatorWithExponent", ".e5", N, 0.0f},
        NumberCase{"ExponentLeadingZeros", "1e0000000002", N, 100.0f},
        NumberCase{"ExponentThenBlanks", "1e2  ", N, 100.0f},
        NumberCase{"MinusZero", "-0", N, -0.0f}, NumberCase{"MinusSeparator", "-.", N, -0.0f},
        NumberCase{"MinusZeroExponent", "-0e5", N, -0.0f}, NumberCase{"PlusZero", "+0", N, 0.0f},
        NumberCase{"NearSixtyRoundsToSixty", "59.999999", N, 60.0f},
        NumberCase{"NearBoundRoundsToBound", "63.900001", N, 63.9f},
        NumberCase{"NearHundredRoundsToHundred", "100.000001", N, 100.0f},
        NumberCase{"AboveHundredStaysAbove", "100.0001", N, 100.0001f},

        NumberCase{"Empty", "", Illegal}, NumberCase{"BlanksOnly", "   ", Illegal},
        NumberCase{"SignOnly", "-", Illegal}, NumberCase{"SignAndBlanks", "+  ", Illegal},
        NumberCase{"TwoSigns", "+-1", Illegal}, NumberCase{"BlankAfterSign", "- 1", Illegal},
        NumberCase{"BlankInside", "8 5", Illegal}, NumberCase{"ChineseUnit", "85分", Illegal},
        NumberCase{"FullWidthDigits", "８５", Illegal}, NumberCase{"PercentSign", "85%", Illegal},
        NumberCase{"ThousandsSeparator", "1,000", Illegal},
        NumberCase{"CommaWithPointSeparator", "1,5", Illegal},
        NumberCase{"LeadingTab", "\t85", Illegal},
        NumberCase{"FullWidthBlank", "\u300085", Illegal},
        NumberCase{"TwoSeparators", "1.2.3", Illegal}, NumberCase{"EmptyMantissa", "e5", Illegal},
        NumberCase{"SignedEmptyMantissa", "-e5", Illegal},
        NumberCase{"BlankBeforeExponent", "1 e5", Illegal},
        NumberCase{"BlankInExponent", "1e 5", Illegal},
        NumberCase{"TwoExponents", "1e5e5", Illegal}, NumberCase{"HexNumber", "0x10", Illegal},
        NumberCase{"Infinity", "inf", Illegal}, NumberCase{"GradeWord", "优秀", Illegal},
        NumberCase{"EmbeddedNul", std::string("85\0", 3), Illegal},

        NumberCase{"LargestFloat", "3.4028235e38", N, std::numeric_limits<float>::max()},
        // 2^128 - 2^103 is the tie between the largest float and 2^128.
        NumberCase{"BelowOverflowTieByAnExtendedUlp", "340282356779733661619092651384433016832", N,
                   std::numeric_limits<float>::max()},
        NumberCase{"JustBelowOverflowTieRoundsOntoIt", "340282356779733661637539395458142568447",
                   TooLarge},
        NumberCase{"OverflowTieGoesUp", "340282356779733661637539395458142568448", TooLarge},
        NumberCase{"TenToThe38", "1e38", N, 1e38f}, NumberCase{"TenToThe39", "1e39", TooLarge},
        NumberCase{"NegativeTenToThe39", "-1e39", TooLarge},
        NumberCase{"TenToThe500", "1e500", TooLarge},
        NumberCase{"BeyondExtended", "1e4933", Illegal},
        NumberCase{"ExponentDigitNotTaken", "1e5000", Illegal},
        NumberCase{"ZeroWithHugeExponent", "0e4999", N, 0.0f},
        NumberCase{"TinyIsZero", "1e-500", N, 0.0f},
        NumberCase{"TinyNegativeIsMinusZero", "-1e-500", N, -0.0f},
        NumberCase{"BelowExtendedRange", "1e-4999", N, 0.0f},
        NumberCase{"LeastSubnormal", "1.4e-45", N, std::numeric_limits<float>::denorm_min()},
        NumberCase{"BelowHalfLeastSubnormal", "7e-46", N, 0.0f},
        NumberCase{"AboveHalfLeastSubnormal", "7.1e-46", N,
                   std::numeric_limits<float>::denorm_min()},

        NumberCase{"RoundsToExtendedFirst", kAboveFloatTie, N, 1.0f},
        NumberCase{"ExtendedTieGoesToEven", kDoubleTie, N, 1.0f},
        NumberCase{"DigitFarOutBreaksTheTie", kDoubleTie + std::string(5000, '0') + "1", N,
                   1.00000012f},
        NumberCase{"ThousandsOfFractionDigits", "0." + std::string(2999, '0') + "1e3000", N, 1.0f},
        NumberCase{"ThousandsOfIntegerDigits", "1" + std::string(5000, '0') + "e-4999", N, 10.0f},
        NumberCase{"ThousandsOfLeadingZeros", std::string(4000, '0') + "2.5", N, 2.5f},
        NumberCase{"ThousandsOfNines", std::string(10000, '9'), Illegal},
        NumberCase{"FortyNines", std::string(40, '9'), TooLarge},

        NumberCase{"CommaSeparator", "1,5", N, 1.5f, U','},
        NumberCase{"PointWithCommaSeparator", "1.5", Illegal, 0, U','},
        NumberCase{"MinusCommaAlone", "-,", N, -0.0f, U','},
        NumberCase{"NonAsciiSeparator", "1\u066B5", N, 1.5f, kArabicSeparator},
        NumberCase{"NonAsciiSeparatorAlone", "\u066B", N, 0.0f, kArabicSeparator},
        NumberCase{"PointWithNonAsciiSeparator", "1.5", Illegal, 0, kArabicSeparator},
        NumberCase{"HalfOfNonAsciiSeparator", "1\xD9", Illegal, 0, kArabicSeparator},
        NumberCase{"NoCharacterSeparatorMatchesNothing", "1.5", Illegal, 0, char32_t{0xD800}},
        NumberCase{"NoCharacterSeparatorInteger", "15", N, 15.0f, char32_t{0xD800}}),
    [](const testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.name); });

// The extended format keeps 63 bits after the point, so 1 + 2^-24 + 2^-80 loses its last term and
// becomes 1 + 2^-24. That is halfway between 1 and 1 + 2^-23, and the even neighbour is 1. A
// direct conversion still sees the last term and goes up to 1 + 2^-23, about 1.00000012. Replacing
// the parser's method with strtof would therefore change results.
TEST(NumberTextTest, DiffersFromDirectConversionToFloat) {
  // Rounding the decimal straight to float goes up; the extended step first
  // lands on the tie, which goes to even.
  EXPECT_EQ(std::strtof(kAboveFloatTie.c_str(), nullptr), 1.00000012f);
  // A third digit pattern in the table completes the picture: with a 1 placed 5000 zeros behind 1
  // + 2^-24 + 2^-64, the extended step goes up instead of to even, and the float becomes
  // 1.00000012.
  EXPECT_EQ(ParseNumberText(kAboveFloatTie, U'.').value, 1.0f);
}

TEST(NumberTextTest, ShortTextsRoundThroughExtended) {
  // Up to seven significant digits and an exponent within ten, where a quick
  // path is taken: the result must still be the extended product or quotient
  // rounded to float.
  constexpr long double kPowers[] = {1e0L, 1e1L, 1e2L, 1e3L, 1e4L, 1e5L,
                                     1e6L, 1e7L, 1e8L, 1e9L, 1e10L};
  // The step of 997 samples about ten thousand significands with changing last digits and never
  // more than seven of them; each is tried with all 21 exponents.
  for (std::uint64_t s = 1; s < 10'000'000; s += 997) {
    for (int k = -10; k <= 10; ++k) {
      const std::string text = std::to_string(s) + "e" + std::to_string(k);
      // Seven digits fit without rounding, as do the powers up to 1e10, so the product or quotient
      // is rounded once to long double and once more by the cast.
      const long double exact = static_cast<long double>(s);
      // Negative exponents divide, because 1e-1 and its like have no exact binary form and
      // multiplying by them would add another rounding. The expectation relies on long double
      // having the parser's extended precision.
      const float expected = static_cast<float>(k >= 0 ? exact * kPowers[k] : exact / kPowers[-k]);
      ASSERT_EQ(ParseNumberText(text, U'.').value, expected) << text;
    }
  }
}

// Anything but exactly one character falls back to the point, so callers always get a usable
// separator.
TEST(DecimalSeparatorFromTest, TakesASingleCharacterElsePoint) {
  EXPECT_EQ(DecimalSeparatorFrom(U","), U',');
  EXPECT_EQ(DecimalSeparatorFrom(U"\u066B"), kArabicSeparator);
  EXPECT_EQ(DecimalSeparatorFrom(U""), U'.');
  EXPECT_EQ(DecimalSeparatorFrom(U",,"), U'.');
}

// Only the first point is replaced: 1.2.3 becomes 1,2.3. Texts without a point come back
// unchanged, and the separator may take more than one byte, so the result can be longer than the
// input.
TEST(WithDecimalSeparatorTest, SpellsTheFirstPointAsTheSeparator) {
  EXPECT_EQ(WithDecimalSeparator("2.5", U'.'), "2.5");
  EXPECT_EQ(WithDecimalSeparator("2.5", U','), "2,5");
  EXPECT_EQ(WithDecimalSeparator("2.5", kArabicSeparator), "2\u066B5");
  EXPECT_EQ(WithDecimalSeparator("1.2.3", U','), "1,2.3");
  EXPECT_EQ(WithDecimalSeparator("12", U','), "12");
  EXPECT_EQ(WithDecimalSeparator("", U','), "");
  // No Unicode scalar value: the point stays.
  EXPECT_EQ(WithDecimalSeparator("2.5", char32_t{0xD800}), "2.5");
  // Unicode ends at 0x10FFFF, so this is the first value above it; the case before covers the
  // surrogates.
  EXPECT_EQ(WithDecimalSeparator("2.5", char32_t{0x110000}), "2.5");
}

}  // namespace
}  // namespace gpa
