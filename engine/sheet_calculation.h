#pragma once

#include <array>
#include <string>

namespace gpa {

// One row of the sheet as Calculate sees it: its grade and credit texts,
// exactly as typed (UTF-8, not trimmed).
struct RowTexts {
  std::string grade;
  std::string credit;
};
using SheetTexts = std::array<RowTexts, 10>;

struct CalcOutcome {
  enum class Kind { Average, Notice, PlainNotice, Overflow };
  Kind kind;
  float average = 0;    // Average
  std::string text;     // Average: its "%5.3f" text; Notice, PlainNotice: the message
  std::string caption;  // Notice: "提示"
};

// The credit-weighted mean of the grade points of the ten rows, or the first
// fault: empty columns, then a half-filled row, then row by row the grade,
// the credit (a credit below zero is refused like an illegal one) and the
// score's range, then a zero credit sum. Pass/fail rows and empty rows count
// in neither sum. Sums and the quotient are formed in extended and stored as
// floats; a stored value beyond the float range gives Overflow.
CalcOutcome CalculateSheet(const SheetTexts& rows, char32_t decimalSeparator);

// The average as "%5.3f": the exact value rounded half away from zero to three
// decimals (3.0625 gives 3.063), "-" only when the rounded value is not zero,
// exponent form ("1.5E19") at 10^18 and above in magnitude, padded with blanks
// to five characters. Infinities and NaN read "INF", "-INF", "NAN".
std::string FormatAverage(float average, char32_t decimalSeparator);

}  // namespace gpa
