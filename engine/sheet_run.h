#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/encoded_separator.h"
#include "engine/sheet_calculation.h"

namespace gpa {

// CalculateSheet taken one row at a time, for rows that arrive as a stream:
// after any number of Add calls, Outcome() is what CalculateSheet gives for
// those rows. It keeps a few numbers, never the rows.
class SheetRun {
 public:
  explicit SheetRun(char32_t decimalSeparator) : separator_(decimalSeparator) {}

  // Takes the next row's texts, exactly as they stand (at most 2^31 - 1 rows).
  // Returns true when the outcome may name this row (the first half-filled
  // row, or the first row whose grade or credit stopped the row-by-row pass),
  // so that a caller who places rows in a file keeps this one's place.
  bool Add(std::string_view grade, std::string_view credit);

  CalcOutcome Outcome() const;
  std::int64_t Rows() const { return rows_; }

 private:
  EncodedSeparator separator_;
  std::int64_t rows_ = 0;
  std::int64_t emptyGrades_ = 0;
  std::int64_t emptyCredits_ = 0;
  int firstHalfFilled_ = 0;
  // The row-by-row pass, which stops at its first fault; once a half-filled
  // row has been seen its result can no longer matter and it is left alone.
  std::optional<SheetFault> rowFault_;
  int rowFaultRow_ = 0;
  float creditSum_ = 0;
  float weightedSum_ = 0;
};

}  // namespace gpa
