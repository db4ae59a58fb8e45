/*
 * Pins down the text that FormatAverage makes from a float average. One parameterised check is fed
 * by three tables: three-decimal texts, exact halves, and texts with an exponent or for values
 * that are not finite. Each entry carries its input, separator and expected text. Two further
 * tests set the result beside printf, first on a tie where the two must differ, then over a dense
 * run of values where they must agree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/sheet_calculation.h"

namespace gpa {
namespace {

struct FormatCase {
  const char* name;
  float average;
  std::string text;
  // Last and defaulted, so that a case names a separator only when it is not the point.
  char32_t separator = U'.';
};

// googletest finds this overload by argument-dependent lookup; without it a failing case would be
// shown as raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os) {
  *os << c.name;
}

class FormatAverageTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatAverageTest, WritesTheText) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(FormatAverage(c.average, c.separator), c.text);
}

constexpr float kMax = std::numeric_limits<float>::max();
const float kLargestBelow1e18 = 999999984306749440.0f;
// One float step up is 2^36 = 68719476736 at this size and gives 1000000053026226176, so no float
// lies between the last three-decimal text and the first with an exponent.
const float kSmallestFrom1e18 = std::nextafter(kLargestBelow1e18, kMax);

// The sign is settled after rounding: -0.0004 becomes 0.000 without a minus, while -0.0005f lies
// just past the half and becomes -0.001. A carry may lengthen the integer part, as 9.9996 does.
// 0xD800 is a surrogate, not a character, so the point is written in its place.
INSTANTIATE_TEST_SUITE_P(
    Fixed, FormatAverageTest,
    testing::Values(FormatCase{"Whole", 4.0f, "4.000"}, FormatCase{"Zero", 0.0f, "0.000"},
                    FormatCase{"MinusZero", -0.0f, "0.000"},
                    FormatCase{"PointOfThreePointSeven", 3.7f, "3.700"},
                    FormatCase{"Thirds", 32.5f / 9.0f, "3.611"},
                    FormatCase{"Negative", -4.0f, "-4.000"},
                    FormatCase{"NegativeRoundingToZero", -0.0004f, "0.000"},
                    FormatCase{"NegativeJustAboveHalf", -0.0005f, "-0.001"},
                    FormatCase{"JustAboveHalf", 0.0005f, "0.001"},
                    FormatCase{"JustBelowHalf", 0.00049999997f, "0.000"},
                    FormatCase{"LeastSubnormal", std::numeric_limits<float>::denorm_min(), "0.000"},
                    FormatCase{"CarryIntoInteger", 9.9996f, "10.000"},
                    FormatCase{"LargeInteger", 12345678.0f, "12345678.000"},
                    FormatCase{"LargestBelow1e18", kLargestBelow1e18, "999999984306749440.000"},
                    FormatCase{"CommaSeparator", 3.0625f, "3,063", U','},
                    FormatCase{"NonAsciiSeparator", 3.0625f, "3\u066B063", U'\u066B'},
                    FormatCase{"NoCharacterSeparatorIsPoint", 2.0f, "2.000", char32_t{0xD800}}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// Exact halves are n/16 with n odd; they round away from zero.
INSTANTIATE_TEST_SUITE_P(
    Ties, FormatAverageTest,
    testing::Values(FormatCase{"ThreePoint0625", 3.0625f, "3.063"},
                    FormatCase{"Point0625", 0.0625f, "0.063"},
                    FormatCase{"Point3125", 0.3125f, "0.313"},
                    FormatCase{"Point1875", 0.1875f, "0.188"},
                    FormatCase{"NegativeThreePoint0625", -3.0625f, "-3.063"},
                    FormatCase{"BelowTheTie", std::nextafter(3.0625f, 0.0f), "3.062"}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// The mantissa has at most 18 significant digits and loses its trailing zeros: 2^70 =
// 1180591620717411303424 rounds to 1.18059162071741130, written 1.1805916207174113E21. Infinities
// and NaN are padded on the left to five characters.
INSTANTIATE_TEST_SUITE_P(
    Exponent, FormatAverageTest,
    testing::Values(FormatCase{"From1e18", kSmallestFrom1e18, "1.00000005302622618E18"},
                    FormatCase{"TwoToThe60", 0x1p60f, "1.15292150460684698E18"},
                    FormatCase{"TwoToThe64", 0x1p64f, "1.84467440737095516E19"},
                    FormatCase{"TrailingZerosDropped", 0x1p70f, "1.1805916207174113E21"},
                    FormatCase{"Largest", kMax, "3.4028234663852886E38"},
                    FormatCase{"NegativeLargest", -kMax, "-3.4028234663852886E38"},
                    FormatCase{"CommaSeparator", kMax, "3,4028234663852886E38", U','},
                    FormatCase{"NonAsciiSeparator", kMax, "3\u066B4028234663852886E38", U'\u066B'},
                    FormatCase{"Infinity", std::numeric_limits<float>::infinity(), "  INF"},
                    FormatCase{"NegativeInfinity", -std::numeric_limits<float>::infinity(),
                               " -INF"},
                    FormatCase{"NaN", std::numeric_limits<float>::quiet_NaN(), "  NAN"}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// 3.0625 is exact in binary, so its 3062.5 thousandths are a true tie: printf picks the even 3062,
// FormatAverage the 3063 farther from zero.
TEST(FormatAverageTieTest, PrintfWouldRoundTheTieToEven) {
  char printed[16];
  std::snprintf(printed, sizeof printed, "%5.3f", 3.0625);
  EXPECT_STREQ(printed, "3.062");
  EXPECT_EQ(FormatAverage(3.0625f, U'.'), "3.063");
}

TEST(FormatAverageTieTest, AgreesWithPrintfAwayFromTies) {
  // Away from exact halves the texts are those of printf's "%5.3f" (C locale).
  for (int i = -40000; i <= 40000; ++i) {
    // The quotients run from about -4.01 to 4.01, which covers the grade points and both signs.
    const float value = static_cast<float>(i) / 9973.0f;
    char printed[32];
    std::snprintf(printed, sizeof printed, "%5.3f", static_cast<double>(value));
    // A float times 1000 fits a double without rounding, so the comparison with 0.5 below finds
    // true ties only.
    const double thousandths = std::fabs(static_cast<double>(value) * 1000.0);
    if (thousandths - std::floor(thousandths) == 0.5) continue;
    // printf keeps the sign of a negative value that rounds to zero.
    const std::string expected = std::string(printed) == "-0.000" ? "0.000" : printed;
    ASSERT_EQ(FormatAverage(value, U'.'), expected) << value;
  }
}

}  // namespace
}  // namespace gpa
