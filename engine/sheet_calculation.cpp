#include "sheet_calculation.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "engine_internal.h"
#include "extended_rounding.h"
#include "grade_scale.h"
#include "number_text.h"

namespace gpa {
namespace {

constexpr std::string_view kNoticeCaption = "提示";
constexpr std::string_view kNothingFilled = "您没有填入任何数据，请先填写！";
constexpr std::string_view kColumnEmpty =
    "成绩和学分栏是必须的，某一栏您一个数据都没有填写，请填写完整！";
constexpr std::string_view kHalfFilledRow =
    "您在某一行填写了成绩或绩点，但是相应的绩点或成绩没有填写！";
constexpr std::string_view kIllegalGrade = "您填写的成绩中有非法数据，请点击资料查看！";
constexpr std::string_view kIllegalCredit = "很抱歉，但是您填写的学分中有非法字符！";
constexpr std::string_view kScoreOutOfRange =
    "很抱歉，您输入的成绩超出范围（0～100），请正确填写！";
constexpr std::string_view kZeroCreditSum = "  平均学分绩点的分母为零，请正确填写！ ";

CalcOutcome Notice(std::string_view text) {
  return {CalcOutcome::Kind::Notice, 0, std::string(text), std::string(kNoticeCaption)};
}

CalcOutcome Overflow() {
  return {CalcOutcome::Kind::Overflow, 0, {}, {}};
}

// What one row adds to the two sums; an empty or pass/fail row adds zeros.
struct RowContribution {
  float credit = 0;
  float gradePoint = 0;
};

// Reads a filled row's grade and credit, or gives the outcome that stops the run.
std::optional<CalcOutcome> ReadRow(const RowTexts& row, const internal::EncodedSeparator& separator,
                                   RowContribution& contribution) {
  const GradeWord* word = internal::FindGradeWord(row.grade);
  float score = 0;
  if (word == nullptr) {
    const ParsedNumber grade = internal::ParseNumberText(row.grade, separator);
    if (grade.kind == NumberKind::NotANumber) return Notice(kIllegalGrade);
    if (grade.kind == NumberKind::TooLarge) return Overflow();
    score = grade.value;
  }

  const ParsedNumber credit = internal::ParseNumberText(row.credit, separator);
  if (credit.kind == NumberKind::TooLarge) return Overflow();
  // A credit below zero would let the average leave the 0-4 scale; -0 is zero.
  if (credit.kind == NumberKind::NotANumber || credit.value < 0) return Notice(kIllegalCredit);

  if (word != nullptr && !word->gradePoint) return std::nullopt;  // counts in neither sum

  const std::optional<float> gradePoint = internal::GradePointOf(word, score);
  if (!InScoreRange(score)) return Notice(kScoreOutOfRange);
  contribution = {credit.value, gradePoint.value_or(0)};
  return std::nullopt;
}

}  // namespace

CalcOutcome CalculateSheet(const SheetTexts& rows, char32_t decimalSeparator) {
  const auto emptyGrades =
      std::ranges::count_if(rows, [](const RowTexts& r) { return r.grade.empty(); });
  const auto emptyCredits =
      std::ranges::count_if(rows, [](const RowTexts& r) { return r.credit.empty(); });
  constexpr auto kRows = static_cast<std::ptrdiff_t>(std::tuple_size_v<SheetTexts>);
  if (emptyGrades == kRows && emptyCredits == kRows) return Notice(kNothingFilled);
  if (emptyGrades == kRows || emptyCredits == kRows) return Notice(kColumnEmpty);
  for (const RowTexts& row : rows) {
    if (row.grade.empty() != row.credit.empty()) return Notice(kHalfFilledRow);
  }

  const internal::EncodedSeparator separator(decimalSeparator);
  float creditSum = 0;
  float weightedSum = 0;
  for (const RowTexts& row : rows) {
    RowContribution contribution;
    if (!row.grade.empty()) {
      if (std::optional<CalcOutcome> stop = ReadRow(row, separator, contribution)) return *stop;
    }
    const std::optional<float> newCreditSum =
        RoundToFloat(static_cast<long double>(creditSum) + contribution.credit);
    if (!newCreditSum) return Overflow();
    creditSum = *newCreditSum;
    // The product of two floats is exact in extended; it is not stored.
    const std::optional<float> newWeightedSum =
        RoundToFloat(static_cast<long double>(weightedSum) +
                     static_cast<long double>(contribution.credit) *
                         static_cast<long double>(contribution.gradePoint));
    if (!newWeightedSum) return Overflow();
    weightedSum = *newWeightedSum;
  }

  if (creditSum == 0) return {CalcOutcome::Kind::PlainNotice, 0, std::string(kZeroCreditSum), {}};
  const std::optional<float> average =
      RoundToFloat(static_cast<long double>(weightedSum) / static_cast<long double>(creditSum));
  if (!average) return Overflow();
  return {CalcOutcome::Kind::Average, *average, FormatAverage(*average, decimalSeparator), {}};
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
