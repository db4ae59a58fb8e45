#include "engine/sheet_calculation.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "engine/engine_internal.h"
#include "engine/extended_rounding.h"
#include "engine/grade_scale.h"
#include "engine/number_text.h"
#include "engine/sheet_run.h"

namespace gpa {
namespace {

CalcOutcome Fault(SheetFault fault, int row = 0) {
  return {fault, 0, row};
}

// What one row adds to the two sums; an empty or pass/fail row adds zeros.
struct RowContribution {
  float credit = 0;
  float gradePoint = 0;
};

// Reads a filled row's grade and credit, or gives the fault that stops the run.
std::optional<SheetFault> ReadRow(std::string_view gradeText, std::string_view creditText,
                                  const internal::EncodedSeparator& separator,
                                  RowContribution& contribution) {
  const GradeWord* word = internal::FindGradeWord(gradeText);
  float score = 0;
  if (word == nullptr) {
    const ParsedNumber grade = internal::ParseNumberText(gradeText, separator);
    if (grade.kind == NumberKind::NotANumber) return SheetFault::IllegalGrade;
    if (grade.kind == NumberKind::TooLarge) return SheetFault::Overflow;
    score = grade.value;
  }

  const ParsedNumber credit = internal::ParseNumberText(creditText, separator);
  if (credit.kind == NumberKind::TooLarge) return SheetFault::Overflow;
  // A credit below zero would let the average leave the 0-4 scale; -0 is zero.
  if (credit.kind == NumberKind::NotANumber || credit.value < 0) return SheetFault::IllegalCredit;

  if (word != nullptr && !word->gradePoint) return std::nullopt;  // counts in neither sum

  // A word's score is 0, so only a number can be out of range.
  if (!InScoreRange(score)) return SheetFault::ScoreOutOfRange;
  contribution = {credit.value, word != nullptr ? *word->gradePoint : internal::BandPointOf(score)};
  return std::nullopt;
}

}  // namespace

bool SheetRun::Add(std::string_view grade, std::string_view credit) {
  const int row = static_cast<int>(++rows_);
  emptyGrades_ += grade.empty() ? 1 : 0;
  emptyCredits_ += credit.empty() ? 1 : 0;
  if (grade.empty() != credit.empty()) {
    if (firstHalfFilled_ != 0) return false;
    firstHalfFilled_ = row;
    return true;
  }
  if (firstHalfFilled_ != 0 || rowFault_) return false;

  RowContribution contribution;
  if (!grade.empty()) {
    if (std::optional<SheetFault> stop = ReadRow(grade, credit, separator_, contribution)) {
      rowFault_ = stop;
      rowFaultRow_ = row;
      return true;
    }
  }
  // An overflow of a sum belongs to no row.
  const std::optional<float> creditSum = SumOf(creditSum_, contribution.credit);
  if (!creditSum) {
    rowFault_ = SheetFault::Overflow;
    return false;
  }
  creditSum_ = *creditSum;
  // The product of two floats is exact in extended; it is not stored.
  const std::optional<float> weightedSum =
      SumOfProduct(weightedSum_, contribution.credit, contribution.gradePoint);
  if (!weightedSum) {
    rowFault_ = SheetFault::Overflow;
    return false;
  }
  weightedSum_ = *weightedSum;
  return false;
}

CalcOutcome SheetRun::Outcome() const {
  if (emptyGrades_ == rows_ && emptyCredits_ == rows_) return Fault(SheetFault::NothingFilled);
  if (emptyGrades_ == rows_ || emptyCredits_ == rows_) return Fault(SheetFault::ColumnEmpty);
  if (firstHalfFilled_ != 0) return Fault(SheetFault::HalfFilledRow, firstHalfFilled_);
  if (rowFault_) return Fault(*rowFault_, rowFaultRow_);

  if (creditSum_ == 0) return Fault(SheetFault::ZeroCreditSum);
  const std::optional<float> average =
      RoundToFloat(static_cast<long double>(weightedSum_) / static_cast<long double>(creditSum_));
  if (!average) return Fault(SheetFault::Overflow);
  return {std::nullopt, *average, 0};
}

CalcOutcome CalculateSheet(std::span<const RowTexts> rows, char32_t decimalSeparator) {
  SheetRun run(decimalSeparator);
  for (const RowTexts& row : rows) run.Add(row.grade, row.credit);
  return run.Outcome();
}

namespace {

// The exact decimal digits of m * 2^e for e >= 0, most significant first.
std::string IntegerDigits(std::uint32_t m, int e) {
  std::string digits = std::to_string(m);
  for (int i = 0; i < e; ++i) {
    int carry = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
      const int d = (*it - '0') * 2 + carry;
      *it = static_cast<char>('0' + d % 10);
      carry = d / 10;
    }
    if (carry != 0) digits.insert(digits.begin(), static_cast<char>('0' + carry));
  }
  return digits;
}

// Significant digits rounded half away from zero to at most 18, trailing zeros
// dropped, with the separator after the first digit and "E" and the power.
std::string ExponentForm(std::string digits, const std::string& separator) {
  int power = static_cast<int>(digits.size()) - 1;
  if (digits.size() > 18) {
    const bool roundUp = digits[18] >= '5';
    digits.resize(18);
    if (roundUp) {
      int i = 17;
      while (i >= 0 && digits[i] == '9') digits[i--] = '0';
      if (i >= 0) {
        ++digits[i];
      } else {
        digits.insert(digits.begin(), '1');
        ++power;
      }
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string text(1, digits[0]);
  if (digits.size() > 1) text += separator + digits.substr(1);
  return text + "E" + std::to_string(power);
}

std::string PadToFive(std::string text, std::size_t characters) {
  if (characters < 5) text.insert(0, 5 - characters, ' ');
  return text;
}

}  // namespace

std::string FormatAverage(float average, char32_t decimalSeparator) {
  const internal::EncodedSeparator encoded(decimalSeparator);
  // A value that is no Unicode character is written as a point.
  const std::string_view separator = encoded.Size() == 0 ? "." : encoded.View();
  if (std::isnan(average)) return PadToFive("NAN", 3);
  if (std::isinf(average)) return PadToFive(average < 0 ? "-INF" : "INF", average < 0 ? 4 : 3);

  std::uint32_t bits = 0;
  std::memcpy(&bits, &average, sizeof bits);
  const bool negative = (bits >> 31) != 0;
  const int biased = static_cast<int>((bits >> 23) & 0xFF);
  // The magnitude is m * 2^e exactly.
  std::uint32_t m = bits & 0x7FFFFF;
  int e = -149;
  if (biased != 0) {
    m |= 0x800000;
    e = biased - 150;
  }

  if (std::fabs(static_cast<double>(average)) >= 1e18) {
    const std::string text =
        (negative ? "-" : "") + ExponentForm(IntegerDigits(m, e), std::string(separator));
    // Every character is ASCII except the separator.
    const std::size_t characters = text.find(separator) == std::string::npos
                                       ? text.size()
                                       : text.size() - separator.size() + 1;
    return PadToFive(text, characters);
  }

  // Thousandths, rounded half away from zero; below 10^18 the integer part
  // fits 64 bits, and it is the whole value when e >= 0.
  std::uint64_t integerPart = 0;
  unsigned thousandths = 0;
  if (e >= 0) {
    integerPart = std::uint64_t{m} << e;
  } else {
    // m * 1000 < 2^34, so beyond a shift of 63 the value rounds to 0.
    const int shift = -e;
    std::uint64_t rounded = 0;
    if (shift < 64)
      rounded = (std::uint64_t{m} * 1000 + (std::uint64_t{1} << (shift - 1))) >> shift;
    integerPart = rounded / 1000;
    thousandths = static_cast<unsigned>(rounded % 1000);
  }
  // Sign, at most 18 digits, separator, three decimals: written in place.
  std::array<char, 32> buffer{};
  char* out = buffer.data();
  if (negative && (integerPart != 0 || thousandths != 0)) *out++ = '-';
  out = std::to_chars(out, buffer.data() + buffer.size(), integerPart).ptr;
  out = std::copy(separator.begin(), separator.end(), out);
  *out++ = static_cast<char>('0' + thousandths / 100);
  *out++ = static_cast<char>('0' + thousandths / 10 % 10);
  *out++ = static_cast<char>('0' + thousandths % 10);
  return std::string(buffer.data(), out);  // a fixed text has at least five characters
}

}  // namespace gpa
