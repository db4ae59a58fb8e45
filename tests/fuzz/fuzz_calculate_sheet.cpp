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
#include <string>
#include <string_view>

#include "grade_scale.h"
#include "number_text.h"
#include "sheet_calculation.h"

namespace {

void Require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

const std::array<std::string_view, 6> kNotices = {
    "您没有填入任何数据，请先填写！",
    "成绩和学分栏是必须的，某一栏您一个数据都没有填写，请填写完整！",
    "您在某一行填写了成绩或绩点，但是相应的绩点或成绩没有填写！",
    "您填写的成绩中有非法数据，请点击资料查看！",
    "很抱歉，但是您填写的学分中有非法字符！",
    "很抱歉，您输入的成绩超出范围（0～100），请正确填写！",
};
constexpr std::string_view kZeroCreditSum = "  平均学分绩点的分母为零，请正确填写！ ";

// The one character of a line, when it is exactly one UTF-8 character.
char32_t SeparatorOf(std::string_view line) {
  if (line.empty()) return U'.';
  const auto lead = static_cast<unsigned char>(line[0]);
  const std::size_t length = lead < 0x80    ? 1
                             : lead >= 0xF0 ? 4
                             : lead >= 0xE0 ? 3
                             : lead >= 0xC0 ? 2
                                            : 0;
  if (length == 0 || line.size() != length) return U'.';
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(line[i]);
    if ((next & 0xC0) != 0x80) return U'.';
    c = (c << 6) | (next & 0x3F);
  }
  return gpa::DecimalSeparatorFrom(std::u32string(1, c));
}

bool SameOutcome(const gpa::CalcOutcome& a, const gpa::CalcOutcome& b) {
  return a.kind == b.kind && std::memcmp(&a.average, &b.average, sizeof a.average) == 0 &&
         a.text == b.text && a.caption == b.caption;
}

void CheckAverage(const gpa::SheetTexts& rows, char32_t separator,
                  const gpa::CalcOutcome& outcome) {
  Require(std::isfinite(outcome.average), "an average is finite");
  Require(outcome.text == gpa::FormatAverage(outcome.average, separator),
          "the text is the average's");
  Require(outcome.average >= 0 && outcome.average <= 4, "an average lies on the 0-4 scale");

  // Away from subnormal products the rounding of ten sums and a quotient
  // keeps the average within a few float steps of the points it came from.
  float lowest = 4, highest = 0;
  bool normalCredits = true;
  for (const gpa::RowTexts& row : rows) {
    if (row.grade.empty() || gpa::IsPassFailWord(row.grade)) continue;
    const float credit = gpa::ParseNumberText(row.credit, separator).value;
    if (credit == 0) continue;
    normalCredits = normalCredits && credit >= 0x1p-60f;
    const float score =
        gpa::MatchGradeWord(row.grade) ? 0.0f : gpa::ParseNumberText(row.grade, separator).value;
    const float point = gpa::GradePointOf(row.grade, score).value_or(-1);
    Require(point >= 0 && point <= 4, "a counted row has a grade point");
    lowest = std::min(lowest, point);
    highest = std::max(highest, point);
  }
  if (normalCredits) {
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

  const auto emptyGrades =
      std::ranges::count_if(rows, [](const auto& r) { return r.grade.empty(); });
  const auto emptyCredits =
      std::ranges::count_if(rows, [](const auto& r) { return r.credit.empty(); });
  const bool halfFilled =
      std::ranges::any_of(rows, [](const auto& r) { return r.grade.empty() != r.credit.empty(); });
  std::string_view expectedFirst;
  if (emptyGrades == 10 && emptyCredits == 10) {
    expectedFirst = kNotices[0];
  } else if (emptyGrades == 10 || emptyCredits == 10) {
    expectedFirst = kNotices[1];
  } else if (halfFilled) {
    expectedFirst = kNotices[2];
  }

  switch (outcome.kind) {
    case gpa::CalcOutcome::Kind::Average:
      Require(outcome.caption.empty(), "an average has no caption");
      CheckAverage(rows, separator, outcome);
      break;
    case gpa::CalcOutcome::Kind::Notice:
      Require(outcome.caption == "提示", "a notice has the caption");
      Require(std::ranges::find(kNotices, outcome.text) != kNotices.end(),
              "a notice is one of six");
      break;
    case gpa::CalcOutcome::Kind::PlainNotice:
      Require(outcome.text == kZeroCreditSum && outcome.caption.empty(), "the plain notice");
      break;
    case gpa::CalcOutcome::Kind::Overflow:
      Require(outcome.text.empty() && outcome.caption.empty(), "an overflow carries nothing");
      break;
    default:
      Require(false, "one of the four kinds");
  }
  if (!expectedFirst.empty()) {
    Require(outcome.kind == gpa::CalcOutcome::Kind::Notice && outcome.text == expectedFirst,
            "the whole-sheet checks come first");
  } else {
    Require(
        outcome.text != kNotices[0] && outcome.text != kNotices[1] && outcome.text != kNotices[2],
        "a sheet that passes the whole-sheet checks gets no whole-sheet notice");
  }

  for (std::size_t i = 0; i < rows.size(); ++i) {
    Require(rows[i].grade == before[i].grade && rows[i].credit == before[i].credit,
            "the sheet is unchanged");
  }
  Require(SameOutcome(outcome, gpa::CalculateSheet(rows, separator)), "a second run agrees");
  return 0;
}
