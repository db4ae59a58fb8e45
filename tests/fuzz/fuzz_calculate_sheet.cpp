// Runs any bytes through the sheet calculation. The input is lines: the first
// names the decimal separator (one UTF-8 character, else '.'), the next twenty
// are the grade and credit texts of rows 1 to 10 (missing lines are empty).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "engine/grade_scale.h"
#include "engine/number_text.h"
#include "engine/sheet_calculation.h"

namespace {

// Splits the input into a separator and ten rows, runs CalculateSheet twice and aborts through
// Require at the first broken rule, which the fuzzer reports as a crash. The entry point works out
// for itself which whole-sheet fault, if any, has to come first, and holds the outcome's fault and
// row against that. An outcome without a fault goes to CheckAverage, which derives the grade
// points of the counted rows again and bounds the average by them. A copy of the rows taken before
// the first run shows whether the calculation changed its input.
void Require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

// The one character of a line, when it is exactly one UTF-8 character.
char32_t SeparatorOf(std::string_view line) {
  if (line.empty()) return U'.';
  const auto lead = static_cast<unsigned char>(line[0]);
  // A lead byte from 0x80 to 0xBF is a continuation byte and gives length 0, which falls back to
  // '.' below.
  const std::size_t length = lead < 0x80    ? 1
                             : lead >= 0xF0 ? 4
                             : lead >= 0xE0 ? 3
                             : lead >= 0xC0 ? 2
                                            : 0;
  if (length == 0 || line.size() != length) return U'.';
  // The mask leaves the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
  // for four. For C3 A9 the lead leaves 3, and 3 << 6 | 0x29 gives 0xE9.
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(line[i]);
    if ((next & 0xC0) != 0x80) return U'.';
    c = (c << 6) | (next & 0x3F);
  }
  return gpa::DecimalSeparatorFrom(std::u32string(1, c));
}

bool SameOutcome(const gpa::CalcOutcome& a, const gpa::CalcOutcome& b) {
  // Comparing the bytes of the averages tells 0 from -0 and lets a NaN equal itself, which ==
  // would not.
  return a.fault == b.fault && std::memcmp(&a.average, &b.average, sizeof a.average) == 0 &&
         a.row == b.row;
}

void CheckAverage(const gpa::SheetTexts& rows, char32_t separator,
                  const gpa::CalcOutcome& outcome) {
  Require(std::isfinite(outcome.average), "an average is finite");
  Require(outcome.row == 0, "an average names no row");
  Require(outcome.average >= 0 && outcome.average <= 4, "an average lies on the 0-4 scale");

  // Away from subnormal products the rounding of ten sums and a quotient
  // keeps the average within a few float steps of the points it came from.
  float lowest = 4, highest = 0;
  // One counted credit below 2^-60 switches off the two bounds for the whole sheet; the checks
  // above still hold.
  bool normalCredits = true;
  for (const gpa::RowTexts& row : rows) {
    if (row.grade.empty() || gpa::IsPassFailWord(row.grade)) continue;
    const float credit = gpa::ParseNumberText(row.credit, separator).value;
    // A zero credit carries no weight, so its point must not widen the range.
    if (credit == 0) continue;
    normalCredits = normalCredits && credit >= 0x1p-60f;
    const float score =
        gpa::MatchGradeWord(row.grade) ? 0.0f : gpa::ParseNumberText(row.grade, separator).value;
    // The -1 stands for a missing point and fails the next check.
    const float point = gpa::GradePointOf(row.grade, score).value_or(-1);
    Require(point >= 0 && point <= 4, "a counted row has a grade point");
    lowest = std::min(lowest, point);
    highest = std::max(highest, point);
  }
  // With no counted row the range is still 4 down to 0, so any average fails one of the two
  // bounds.
  if (normalCredits) {
    // The slack is relative: a least point of 3 allows 3 * 2^-19 below it, which is 24 float steps
    // at that size.
    constexpr float kSlack = 0x1p-19f;
    Require(outcome.average >= lowest * (1 - kSlack), "the average is not below the least point");
    Require(outcome.average <= highest * (1 + kSlack),
            "the average is not above the greatest point");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::array<std::string, 21> lines;
  std::size_t start = 0;
  for (std::string& line : lines) {
    // A last line without a newline sets start to size + 1, where substr would throw. For "a\nb"
    // start goes 0, 2, 4 and stops, leaving the other lines empty.
    if (start > input.size()) break;
    const std::size_t end = std::min(input.find('\n', start), input.size());
    line = input.substr(start, end - start);
    start = end + 1;
  }
  const char32_t separator = SeparatorOf(lines[0]);
  gpa::SheetTexts rows;
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = {lines[1 + 2 * i], lines[2 + 2 * i]};
  const gpa::SheetTexts before = rows;

  const gpa::CalcOutcome outcome = gpa::CalculateSheet(rows, separator);

  using gpa::SheetFault;
  const auto emptyGrades =
      std::ranges::count_if(rows, [](const auto& r) { return r.grade.empty(); });
  const auto emptyCredits =
      std::ranges::count_if(rows, [](const auto& r) { return r.credit.empty(); });
  const auto halfFilled =
      std::ranges::find_if(rows, [](const auto& r) { return r.grade.empty() != r.credit.empty(); });
  std::optional<SheetFault> expectedFirst;
  int expectedRow = 0;
  if (emptyGrades == 10 && emptyCredits == 10) {
    expectedFirst = SheetFault::NothingFilled;
  } else if (emptyGrades == 10 || emptyCredits == 10) {
    // Tested before the half-filled rows, because one empty column beside a filled one also makes
    // such rows.
    expectedFirst = SheetFault::ColumnEmpty;
  } else if (halfFilled != rows.end()) {
    expectedFirst = SheetFault::HalfFilledRow;
    expectedRow = static_cast<int>(halfFilled - rows.begin()) + 1;
  }

  if (!outcome.fault) {
    CheckAverage(rows, separator, outcome);
  } else {
    switch (*outcome.fault) {
      case SheetFault::NothingFilled:
      case SheetFault::ColumnEmpty:
      case SheetFault::ZeroCreditSum:
        Require(outcome.row == 0, "a whole-sheet fault names no row");
        break;
      case SheetFault::HalfFilledRow:
      case SheetFault::IllegalGrade:
      case SheetFault::IllegalCredit:
      case SheetFault::ScoreOutOfRange:
        Require(outcome.row >= 1 && outcome.row <= 10, "a row fault names its row");
        // Only a half-filled row may lack its grade, since its credit can be the filled half.
        Require(!rows[static_cast<std::size_t>(outcome.row - 1)].grade.empty() ||
                    *outcome.fault == SheetFault::HalfFilledRow,
                "the named row has a grade");
        break;
      case SheetFault::Overflow:
        Require(outcome.row >= 0 && outcome.row <= 10, "an overflow names a row or none");
        break;
      default:
        Require(false, "one of the eight faults");
    }
  }
  if (expectedFirst) {
    // An empty fault never equals the expected one, so an average given for such a sheet fails
    // here too.
    Require(outcome.fault == expectedFirst && outcome.row == expectedRow,
            "the whole-sheet checks come first");
  } else {
    Require(outcome.fault != SheetFault::NothingFilled &&
                outcome.fault != SheetFault::ColumnEmpty &&
                outcome.fault != SheetFault::HalfFilledRow,
            "a sheet that passes the whole-sheet checks gets no whole-sheet fault");
  }

  for (std::size_t i = 0; i < rows.size(); ++i) {
    Require(rows[i].grade == before[i].grade && rows[i].credit == before[i].credit,
            "the sheet is unchanged");
  }
  // Catches results that depend on state left over from the first run.
  Require(SameOutcome(outcome, gpa::CalculateSheet(rows, separator)), "a second run agrees");
  return 0;
}
