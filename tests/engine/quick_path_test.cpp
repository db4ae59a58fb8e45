// The engine's quick paths against the general ones they stand in for, bit for
// bit: the reading of short plain number texts against the general reading,
// the sums in float and double against the same sums in extended, the band
// table against the search of the bands, and whole sheets against the run as
// it was written before the quick paths (kept here as ReferenceRun).
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_internal.h"
#include "engine/extended_rounding.h"
#include "engine/grade_scale.h"
#include "engine/number_text.h"
#include "engine/sheet_calculation.h"
#include "engine/sheet_run.h"

namespace gpa {
namespace {

using internal::EncodedSeparator;

std::uint32_t Bits(float value) {
  return std::bit_cast<std::uint32_t>(value);
}

bool SameReading(ParsedNumber a, ParsedNumber b) {
  return a.kind == b.kind && Bits(a.value) == Bits(b.value);
}

bool SameFloat(std::optional<float> a, std::optional<float> b) {
  return a.has_value() == b.has_value() && (!a || Bits(*a) == Bits(*b));
}

// Calls visit(text) for the empty text and every text of one to maxLength
// bytes over the alphabet.
template <typename Visit>
void ForEachText(std::string_view alphabet, std::size_t maxLength, Visit visit) {
  std::string text;
  visit(std::string_view(text));
  for (std::size_t length = 1; length <= maxLength; ++length) {
    std::vector<std::size_t> at(length, 0);
    text.assign(length, alphabet[0]);
    while (true) {
      visit(std::string_view(text));
      std::size_t i = length;
      while (i > 0 && at[i - 1] + 1 == alphabet.size()) {
        at[i - 1] = 0;
        text[i - 1] = alphabet[0];
        --i;
      }
      if (i == 0) break;
      text[i - 1] = alphabet[++at[i - 1]];
    }
  }
}

// Compares both readings of every text over the alphabet up to maxLength
// bytes; counts the texts that the quick reading took.
std::size_t CompareReadings(std::string_view alphabet, std::size_t maxLength, char32_t separator) {
  const EncodedSeparator encoded(separator);
  std::size_t quick = 0;
  std::size_t failures = 0;
  ForEachText(alphabet, maxLength, [&](std::string_view text) {
    if (internal::ReadPlainShortText(text, encoded.PlainByte())) ++quick;
    const ParsedNumber fast = internal::ParseNumberText(text, encoded);
    const ParsedNumber general = internal::ParseNumberTextGeneral(text, encoded);
    if (!SameReading(fast, general) && ++failures <= 10) {
      ADD_FAILURE() << "\"" << text << "\" with separator U+" << std::hex
                    << static_cast<std::uint32_t>(separator) << std::dec << ": quick "
                    << static_cast<int>(fast.kind) << " " << fast.value << ", general "
                    << static_cast<int>(general.kind) << " " << general.value;
    }
  });
  return quick;
}

// Every text the quick reading can take with the point or the comma (digits
// and at most one separator, one to seven bytes) is among these.
TEST(QuickReadingTest, EveryPlainTextUpToSevenBytesReadsAsInGeneral) {
  std::size_t plainTexts = 0;  // one to seven bytes, at most one separator
  for (std::size_t length = 1; length <= 7; ++length) {
    std::size_t digitsOnly = 1;
    for (std::size_t i = 0; i < length; ++i) digitsOnly *= 10;
    plainTexts += digitsOnly + length * (digitsOnly / 10);
  }
  EXPECT_EQ(CompareReadings("0123456789.", 7, U'.'), plainTexts);
  EXPECT_EQ(CompareReadings("0123456789,", 7, U','), plainTexts);
}

// Signs, blanks, exponents and the other separator: the quick reading leaves
// them all to the general one, which reads them as before.
TEST(QuickReadingTest, EveryShortTextOverTheGrammarsCharactersReadsAsInGeneral) {
  for (const char32_t separator : {U'.', U','}) {
    CompareReadings("0123456789.,-+ eE", 5, separator);
    CompareReadings("059.,-+ eEx", 6, separator);
  }
}

// Separators that the grammar also reads elsewhere (a blank, a sign, the
// exponent's letter, a digit), or that are more than a byte, or none at all.
TEST(QuickReadingTest, UnusualSeparatorsReadAsInGeneral) {
  const char32_t separators[] = {U' ', U'+', U'-',  U'e',      U'E',      U'5',
                                 U'0', U'x', U'\0', U'\u066B', U'\u00B7', char32_t{0xD800}};
  for (const char32_t separator : separators) {
    std::string alphabet = "05.-+ e";
    alphabet += EncodedSeparator(separator).View();
    alphabet += '\0';
    CompareReadings(alphabet, 5, separator);
  }
}

// Longer texts: past the quick reading's seven bytes, leading zeros, many
// digits, exponents far out.
TEST(QuickReadingTest, RandomLongerTextsReadAsInGeneral) {
  std::mt19937_64 random(20240611);
  const std::string_view alphabet = "00123456789999..,,-+  eE";
  for (const char32_t separator : {U'.', U','}) {
    const EncodedSeparator encoded(separator);
    for (int n = 0; n < 300'000; ++n) {
      std::string text(6 + random() % 20, ' ');
      for (char& c : text) c = alphabet[random() % alphabet.size()];
      ASSERT_TRUE(SameReading(internal::ParseNumberText(text, encoded),
                              internal::ParseNumberTextGeneral(text, encoded)))
          << '"' << text << '"';
    }
  }
  for (const std::string text : {"9999999", "16777215", "16777216", "99999999", "0000000.5",
                                 "1234.567", "0.000001", "0.0000001", "1.1754943e-38"}) {
    const EncodedSeparator point(U'.');
    EXPECT_TRUE(SameReading(internal::ParseNumberText(text, point),
                            internal::ParseNumberTextGeneral(text, point)))
        << text;
  }
}

// A float from its bits, when they are those of a finite number.
std::optional<float> FiniteFloat(std::uint32_t bits) {
  const float value = std::bit_cast<float>(bits);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// Floats of every kind: any bits, small whole and half numbers, the points of
// the scale, and values near the largest float.
class FloatSource {
 public:
  explicit FloatSource(std::uint64_t seed) : random_(seed) {}

  float Next() {
    switch (random_() % 6) {
      case 0:
        while (true) {
          if (const std::optional<float> value = FiniteFloat(static_cast<std::uint32_t>(random_())))
            return *value;
        }
      case 1:
        return static_cast<float>(random_() % 400) / 2.0f;
      case 2:
        return static_cast<float>(random_() % 1000) / 10.0f;
      case 3:
        return GradeBands()[random_() % GradeBands().size()].gradePoint;
      case 4:
        return std::bit_cast<float>(Bits(std::numeric_limits<float>::max()) -
                                    static_cast<std::uint32_t>(random_() % (1u << 25)));
      default:
        return std::ldexp(static_cast<float>(random_() % (1u << 24)),
                          static_cast<int>(random_() % 300) - 170);
    }
  }
  float NextSigned() { return random_() % 4 == 0 ? -Next() : Next(); }

 private:
  std::mt19937_64 random_;
};

std::optional<float> ExtendedSum(float sum, float a) {
  return RoundToFloat(static_cast<long double>(sum) + static_cast<long double>(a));
}

TEST(QuickSumTest, FloatSumIsTheExtendedSum) {
  FloatSource floats(7);
  for (int n = 0; n < 3'000'000; ++n) {
    const float sum = floats.NextSigned();
    const float a = floats.NextSigned();
    ASSERT_TRUE(SameFloat(SumOf(sum, a), ExtendedSum(sum, a))) << sum << " + " << a;
  }
  const float max = std::numeric_limits<float>::max();
  const float ulpAtMax = 0x1p104f;
  for (const float a : {0x1p103f, std::nextafter(0x1p103f, 0.0f), 0x1p102f, ulpAtMax, 1.0f})
    for (const float sum : {max, -max, std::nextafter(max, 0.0f)}) {
      EXPECT_TRUE(SameFloat(SumOf(sum, a), ExtendedSum(sum, a))) << sum << " + " << a;
      EXPECT_TRUE(SameFloat(SumOf(sum, -a), ExtendedSum(sum, -a))) << sum << " - " << a;
    }
}

TEST(QuickSumTest, DoubleSumOfProductIsTheExtendedOne) {
  FloatSource floats(11);
  for (int n = 0; n < 3'000'000; ++n) {
    const float sum = floats.NextSigned();
    const float a = floats.NextSigned();
    const float b = floats.NextSigned();
    ASSERT_TRUE(SameFloat(SumOfProduct(sum, a, b), ExtendedSumOfProduct(sum, a, b)))
        << sum << " + " << a << " * " << b;
  }
  // Digits too far apart for double, ties of float after extended's
  // rounding, and sums at the overflow bound.
  const float max = std::numeric_limits<float>::max();
  const float cases[][3] = {{1.0f, 0x1p-30f, 0x1p-30f},
                            {1.0f, 1.0f + 0x1p-23f, 0x1p-24f},
                            {1.0f, 1.0f + 0x1p-23f, -0x1p-24f},
                            {0x1p100f, 1.0f + 0x1p-23f, 0x1p-20f},
                            {max, 0x1p52f, 0x1p51f},
                            {max, 0x1p51f, 0x1p51f},
                            {max, 0x1p51f, 0x1p51f + 0x1p28f},
                            {max, std::nextafter(0x1p103f, 0.0f), 1.0f},
                            {-max, -0x1p103f, 1.0f},
                            {0.0f, max, max},
                            {0.0f, -0.0f, 4.0f},
                            {-0.0f, -0.0f, 4.0f},
                            {0.0f, 0x1p-149f, 0x1p-149f}};
  for (const auto& c : cases) {
    EXPECT_TRUE(SameFloat(SumOfProduct(c[0], c[1], c[2]), ExtendedSumOfProduct(c[0], c[1], c[2])))
        << c[0] << " + " << c[1] << " * " << c[2];
  }
}

// The highest band that starts at or below the score, as the bands are searched.
float SearchedBandPoint(float score) {
  const auto bands = GradeBands();
  const auto band = std::find_if(bands.rbegin(), bands.rend(),
                                 [score](const GradeBand& b) { return b.lowest <= score; });
  return band->gradePoint;
}

TEST(BandTableTest, GivesThePointOfTheSearchedBand) {
  std::vector<float> around;  // whole scores and the bands' bounds
  for (int whole = 0; whole <= 100; ++whole) around.push_back(static_cast<float>(whole));
  for (const GradeBand& band : GradeBands()) {
    around.push_back(band.lowest);
    around.push_back(band.highest);
  }
  for (const float centre : around) {
    float below = centre;
    float above = centre;
    for (int step = 0; step < 5000; ++step) {
      for (const float score : {below, above}) {
        if (InScoreRange(score)) {
          ASSERT_EQ(Bits(internal::BandPointOf(score)), Bits(SearchedBandPoint(score))) << score;
        }
      }
      below = std::nextafter(below, -1.0f);
      above = std::nextafter(above, 101.0f);
    }
  }
  std::mt19937 random(3);
  std::uniform_int_distribution<std::uint32_t> inRange(0, Bits(100.0f));
  for (int n = 0; n < 3'000'000; ++n) {
    const float score = std::bit_cast<float>(inRange(random));
    ASSERT_EQ(Bits(internal::BandPointOf(score)), Bits(SearchedBandPoint(score))) << score;
  }
  EXPECT_EQ(internal::BandPointOf(-0.0f), SearchedBandPoint(-0.0f));
}

// The sheet run as it was before the quick paths: the general reading, the
// search of the bands and every sum in extended.
class ReferenceRun {
 public:
  explicit ReferenceRun(char32_t separator) : separator_(separator) {}

  bool Add(std::string_view grade, std::string_view credit) {
    const int row = static_cast<int>(++rows_);
    emptyGrades_ += grade.empty() ? 1 : 0;
    emptyCredits_ += credit.empty() ? 1 : 0;
    if (grade.empty() != credit.empty()) {
      if (firstHalfFilled_ != 0) return false;
      firstHalfFilled_ = row;
      return true;
    }
    if (firstHalfFilled_ != 0 || rowFault_) return false;

    float creditValue = 0;
    float gradePoint = 0;
    if (!grade.empty()) {
      if (std::optional<SheetFault> stop = ReadRow(grade, credit, creditValue, gradePoint)) {
        rowFault_ = stop;
        rowFaultRow_ = row;
        return true;
      }
    }
    const std::optional<float> creditSum =
        RoundToFloat(static_cast<long double>(creditSum_) + creditValue);
    if (!creditSum) {
      rowFault_ = SheetFault::Overflow;
      return false;
    }
    creditSum_ = *creditSum;
    const std::optional<float> weightedSum =
        RoundToFloat(static_cast<long double>(weightedSum_) +
                     static_cast<long double>(creditValue) * static_cast<long double>(gradePoint));
    if (!weightedSum) {
      rowFault_ = SheetFault::Overflow;
      return false;
    }
    weightedSum_ = *weightedSum;
    return false;
  }

  CalcOutcome Outcome() const {
    if (emptyGrades_ == rows_ && emptyCredits_ == rows_) return {SheetFault::NothingFilled};
    if (emptyGrades_ == rows_ || emptyCredits_ == rows_) return {SheetFault::ColumnEmpty};
    if (firstHalfFilled_ != 0) return {SheetFault::HalfFilledRow, 0, firstHalfFilled_};
    if (rowFault_) return {*rowFault_, 0, rowFaultRow_};
    if (creditSum_ == 0) return {SheetFault::ZeroCreditSum};
    const std::optional<float> average =
        RoundToFloat(static_cast<long double>(weightedSum_) / static_cast<long double>(creditSum_));
    if (!average) return {SheetFault::Overflow};
    return {std::nullopt, *average, 0};
  }

 private:
  std::optional<SheetFault> ReadRow(std::string_view gradeText, std::string_view creditText,
                                    float& creditValue, float& gradePoint) const {
    const GradeWord* word = internal::FindGradeWord(gradeText);
    float score = 0;
    if (word == nullptr) {
      const ParsedNumber grade = internal::ParseNumberTextGeneral(gradeText, separator_);
      if (grade.kind == NumberKind::NotANumber) return SheetFault::IllegalGrade;
      if (grade.kind == NumberKind::TooLarge) return SheetFault::Overflow;
      score = grade.value;
    }
    const ParsedNumber credit = internal::ParseNumberTextGeneral(creditText, separator_);
    if (credit.kind == NumberKind::TooLarge) return SheetFault::Overflow;
    if (credit.kind == NumberKind::NotANumber || credit.value < 0) return SheetFault::IllegalCredit;
    if (word != nullptr && !word->gradePoint) return std::nullopt;

    const std::optional<float> point = GradePointOf(word, score);
    if (!InScoreRange(score)) return SheetFault::ScoreOutOfRange;
    creditValue = credit.value;
    gradePoint = point.value_or(0);
    return std::nullopt;
  }

  static std::optional<float> GradePointOf(const GradeWord* word, float score) {
    if (word == nullptr || !word->gradePoint) {
      if (!InScoreRange(score)) return std::nullopt;
      return SearchedBandPoint(score);
    }
    return word->gradePoint;
  }

  EncodedSeparator separator_;
  std::int64_t rows_ = 0, emptyGrades_ = 0, emptyCredits_ = 0;
  int firstHalfFilled_ = 0;
  std::optional<SheetFault> rowFault_;
  int rowFaultRow_ = 0;
  float creditSum_ = 0, weightedSum_ = 0;
};

// Grade and credit texts of every kind a sheet meets, with the separator
// spelt as `separator` in the numbers made up on the way.
class SheetTextSource {
 public:
  SheetTextSource(std::uint64_t seed, char separator) : random_(seed), separator_(separator) {}

  std::string Grade() {
    static const char* const kFixed[] = {
        "86", "75",   "92",   "63.9", "63.95",  "89.95",  "100",   "100.0001", "59.999999",
        "0",  "-0",   "-1",   "150",  "1e39",   "1e2",    " 90 ",  "9 0",      "abc",
        "",   "优秀", "良",   "通过", "不过",   "不及格", "85分",  "1,5",      "89,9",
        "  ", "+85",  "0.5",  "-.",   ".",      ",",      "1e-50", "60",       "3e38",
        "优", "中等", "不及", "过",   "不通过", "89.9",   "89.90", "0089.9",   "90."};
    switch (random_() % 4) {
      case 0:
        return kFixed[random_() % std::size(kFixed)];
      case 1:
        return Decimal(random_() % 105, random_() % 4);
      case 2:
        return random_() % 8 == 0 ? "" : Decimal(60 + random_() % 41, random_() % 3);
      default:
        return Decimal(random_() % 10'000, random_() % 6) + Exponent();
    }
  }

  std::string Credit() {
    static const char* const kFixed[] = {
        "3",    "2",   "2.5",   "0,5",    "0.5",          "0",
        "-0",   "-1",  "1e39",  "3e38",   "3.4028235e38", "x",
        "",     " ",   "1e-50", "0.1",    "1.3",          "1.5",
        "4",    "0.3", "1e38",  "-1e-50", "16",           "10",
        "0.25", "2 ",  " 2",    "2.0",    "1e-45",        "99999999"};
    switch (random_() % 3) {
      case 0:
        return kFixed[random_() % std::size(kFixed)];
      case 1:
        return Decimal(random_() % 80, random_() % 3);
      default:
        return Decimal(random_() % 10, 1);
    }
  }

 private:
  // whole / 10^decimals spelt with the separator.
  std::string Decimal(std::uint64_t whole, std::uint64_t decimals) {
    std::string digits = std::to_string(whole);
    if (decimals == 0) return digits;
    if (digits.size() <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
    digits.insert(digits.size() - decimals, 1, separator_);
    return digits;
  }
  std::string Exponent() {
    if (random_() % 2 == 0) return "";
    return (random_() % 2 == 0 ? "e" : "E") + std::to_string(static_cast<int>(random_() % 12) - 6);
  }

  std::mt19937_64 random_;
  char separator_;
};

TEST(QuickSheetTest, RandomSheetsGiveTheReferenceOutcome) {
  for (const char separator : {'.', ','}) {
    SheetTextSource texts(separator == '.' ? 101 : 202, separator);
    std::mt19937 random(separator);
    for (int n = 0; n < 100'000; ++n) {
      std::vector<RowTexts> rows(random() % 13);
      for (RowTexts& row : rows) {
        if (random() % 6 == 0) continue;  // an empty row
        row = {texts.Grade(), texts.Credit()};
      }
      SheetRun run(static_cast<char32_t>(separator));
      ReferenceRun reference(static_cast<char32_t>(separator));
      for (std::size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(run.Add(rows[i].grade, rows[i].credit),
                  reference.Add(rows[i].grade, rows[i].credit))
            << "sheet " << n << ", row " << i + 1;
      }
      const CalcOutcome expected = reference.Outcome();
      for (const CalcOutcome& outcome :
           {run.Outcome(), CalculateSheet(rows, static_cast<char32_t>(separator))}) {
        ASSERT_EQ(outcome.fault, expected.fault) << "sheet " << n;
        ASSERT_EQ(outcome.row, expected.row) << "sheet " << n;
        ASSERT_EQ(Bits(outcome.average), Bits(expected.average)) << "sheet " << n;
      }
    }
  }
}

}  // namespace
}  // namespace gpa
