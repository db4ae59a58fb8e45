#pragma once

#include <optional>
#include <string_view>

#include "cli/extra_words.h"
#include "engine/sheet_calculation.h"

namespace gpa::cli {

// What became of one row: whether it counts in the average and, when not,
// why. The first four come from the row's own texts; the last two are given
// by the rules that choose rows.
enum class RowStatus {
  Counted,         // in both sums (a fail grade counts with the grade point 0)
  Empty,           // grade and credit both empty: in neither sum
  PassFail,        // a pass/fail word: in neither sum, its credit still read
  SkippedWord,     // a word named to skip: no course at all
  Fault,           // the row stops the calculation
  DroppedAttempt,  // another attempt of the same course counts instead
  Filtered,        // left out by --only or --except
};

// The row as the window's Calculate reads it, one row at a time.
struct RowVerdict {
  RowStatus status = RowStatus::Empty;
  std::optional<SheetFault> fault;  // for Fault: HalfFilledRow, IllegalGrade,
                                    // IllegalCredit, ScoreOutOfRange or Overflow
  float credit = 0;                 // for Counted
  std::optional<float> gradePoint;  // the point the grade gives, when it gives one
  bool emptyGrade = false;
  bool emptyCredit = false;
};

// Reads a row's grade and credit texts as Calculate does, in its order
// (grade, credit, range), with the run's extra words: a skip word first of
// all, the scale's words before the extra ones, those before numbers.
RowVerdict JudgeRow(std::string_view grade, std::string_view credit, const ExtraWords& words,
                    char32_t decimalSeparator);

// The grade point a grade text gives by itself, for choosing among attempts
// and for showing; none for pass/fail and skip words and for faults.
std::optional<float> GradePointOfText(std::string_view grade, const ExtraWords& words,
                                      char32_t decimalSeparator);

}  // namespace gpa::cli
