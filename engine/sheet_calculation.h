#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>

namespace gpa {

// One row of the sheet as Calculate sees it: its grade and credit texts,
// exactly as typed (UTF-8, not trimmed).
struct RowTexts {
  std::string grade;
  std::string credit;
};
using SheetTexts = std::array<RowTexts, 10>;  // the window's sheet

// What stops a run, in the order the run tests for it; the interface side
// words each one.
enum class SheetFault {
  NothingFilled,    // every grade and every credit empty
  ColumnEmpty,      // every grade empty, or every credit empty
  HalfFilledRow,    // a row with exactly one of its two texts empty
  IllegalGrade,     // neither a grade word nor a number text
  IllegalCredit,    // no number text, or below zero
  ScoreOutOfRange,  // a number score below 0 or above 100
  ZeroCreditSum,    // the credits add up to zero
  Overflow,         // a score, credit, sum or average beyond the float range
};

struct CalcOutcome {
  std::optional<SheetFault> fault;  // empty: the average stands
  float average = 0;                // the stored 32-bit average when there is no fault
  int row = 0;  // the row (1-based) whose grade or credit stopped the run, else 0
};

// The credit-weighted mean of the grade points of the rows, or the first
// fault: empty columns and then a half-filled row over all rows, then row by
// row the grade, the credit (a credit below zero is refused like an illegal
// one), the score's range and the sums, then a zero credit sum. Pass/fail
// rows and empty rows count in neither sum. Sums and the quotient are formed
// in extended and stored as floats; a stored value beyond the float range
// gives Overflow (with the row for a grade or credit, row 0 for a sum or the
// quotient). An empty span counts as nothing filled.
CalcOutcome CalculateSheet(std::span<const RowTexts> rows, char32_t decimalSeparator);

// The average as "%5.3f": the exact value rounded half away from zero to three
// decimals (3.0625 gives 3.063), "-" only when the rounded value is not zero,
// exponent form ("1.5E19") at 10^18 and above in magnitude, padded with blanks
// to five characters. Infinities and NaN read "INF", "-INF", "NAN".
std::string FormatAverage(float average, char32_t decimalSeparator);

}  // namespace gpa
