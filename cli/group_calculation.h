#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "cli/exact_sum.h"
#include "cli/row_verdict.h"
#include "engine/sheet_calculation.h"

namespace gpa::cli {

// Calculate over any number of rows, fed one verdict at a time. A group of at
// most ten rows gets bit for bit what the window's sheet gives: float sums
// stored after each row. Beyond ten rows the two sums are exact and only the
// average is rounded, once, to the float the window keeps; a sum overflows
// when its exact value rounds past the largest float. Faults come in the
// window's order: empty columns, the first half-filled row, the first row
// that stops the run, a zero credit sum. Memory stays the same for any
// number of rows.
class GroupCalculation {
 public:
  // Takes the next row that takes part (not skipped, filtered or dropped).
  // Returns true when the outcome may name this row, so that a caller keeps
  // its place.
  bool Add(const RowVerdict& verdict);
  // Takes the rows of `later`, which followed these, as though each had been
  // given to Add here, in order: the same outcome, sums and row numbers.
  void Append(const GroupCalculation& later);
  // Whether the outcome may name this row (numbered as in Outcome).
  bool MayName(std::int64_t row) const {
    return row == firstHalfFilled_ || (rowFault_ && row == rowFaultRow_);
  }

  CalcOutcome Outcome() const;  // `row` counts the rows given to Add, from 1
  std::int64_t Rows() const { return rows_; }
  // The credit sum of the average (as stored), when the outcome is one.
  float Credits() const;
  // How many rows add their credit to that sum.
  std::int64_t Counted() const { return counted_; }

 private:
  static constexpr std::int64_t kWindowRows = 10;
  bool Exact() const { return rows_ > kWindowRows; }
  // Adds a counted row, the `row`th, to both sums.
  void Count(float credit, float gradePoint, std::int64_t row);

  std::int64_t rows_ = 0;
  std::int64_t emptyGrades_ = 0;
  std::int64_t emptyCredits_ = 0;
  std::int64_t firstHalfFilled_ = 0;
  std::optional<SheetFault> rowFault_;
  std::int64_t rowFaultRow_ = 0;
  std::int64_t counted_ = 0;
  // The window's sums, and whether they overflowed.
  float creditSum_ = 0;
  float weightedSum_ = 0;
  bool floatOverflowed_ = false;
  // The counted rows among the first ten, from which the exact sums start
  // should an eleventh row come; most groups never need those sums.
  struct WindowRow {
    float credit;
    float gradePoint;
  };
  std::array<WindowRow, kWindowRows> window_{};
  struct ExactSums {
    ExactSum credits;
    ExactSum weighted;
  };
  ExactSums WindowSums(std::int64_t rows) const;  // of the first `rows` counted
  ExactSums Sums() const { return exact_ ? *exact_ : WindowSums(counted_); }
  std::unique_ptr<ExactSums> exact_;  // once a row past the tenth counts
};

}  // namespace gpa::cli
