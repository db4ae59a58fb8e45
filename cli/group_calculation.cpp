#include "cli/group_calculation.h"

#include "engine/extended_rounding.h"

namespace gpa::cli {
namespace {

CalcOutcome Fault(SheetFault fault, std::int64_t row = 0) {
  return {fault, 0, static_cast<int>(row)};
}

}  // namespace

bool GroupCalculation::Add(const RowVerdict& verdict) {
  const std::int64_t row = ++rows_;
  emptyGrades_ += verdict.emptyGrade ? 1 : 0;
  emptyCredits_ += verdict.emptyCredit ? 1 : 0;
  if (verdict.fault == SheetFault::HalfFilledRow) {
    if (firstHalfFilled_ != 0) return false;
    firstHalfFilled_ = row;
    return true;
  }
  if (firstHalfFilled_ != 0 || rowFault_) return false;
  if (verdict.status == RowStatus::Fault) {
    rowFault_ = verdict.fault;
    rowFaultRow_ = row;
    return true;
  }
  if (verdict.status != RowStatus::Counted) return false;  // empty or pass/fail: adds zeros

  Count(verdict.credit, verdict.gradePoint.value_or(0), row);
  return false;
}

void GroupCalculation::Count(float credit, float gradePoint, std::int64_t row) {
  ++counted_;
  if (row <= kWindowRows) {
    // The window's order: the credit sum, then the weighted sum with the
    // product exact in extended (SumOf and SumOfProduct round as it does).
    // Past ten rows only the exact sums are read, so these stop there.
    if (!floatOverflowed_) {
      const std::optional<float> credits = SumOf(creditSum_, credit);
      const std::optional<float> weighted = SumOfProduct(weightedSum_, credit, gradePoint);
      if (credits && weighted) {
        creditSum_ = *credits;
        weightedSum_ = *weighted;
      } else {
        floatOverflowed_ = true;
      }
    }
    window_[static_cast<std::size_t>(counted_ - 1)] = {credit, gradePoint};
    return;
  }
  if (!exact_) exact_ = std::make_unique<ExactSums>(WindowSums(counted_ - 1));
  exact_->credits.Add(credit);
  exact_->weighted.AddProduct(credit, gradePoint);
}

void GroupCalculation::Append(const GroupCalculation& later) {
  const std::int64_t before = rows_;
  // Rows after a half-filled row or a faulty one add nothing but counts.
  const bool stopped = firstHalfFilled_ != 0 || rowFault_;
  rows_ += later.rows_;
  emptyGrades_ += later.emptyGrades_;
  emptyCredits_ += later.emptyCredits_;
  if (firstHalfFilled_ == 0 && later.firstHalfFilled_ != 0) {
    firstHalfFilled_ = before + later.firstHalfFilled_;
  }
  if (stopped) return;
  if (later.rowFault_) {
    rowFault_ = later.rowFault_;
    rowFaultRow_ = before + later.rowFaultRow_;
  }
  if (later.counted_ == 0) return;
  if (!Exact()) {
    // Ten rows at most in all, so the later rows' counted ones are all in
    // its window: added again one by one, for the window's float sums.
    for (std::int64_t i = 0; i < later.counted_; ++i) {
      const WindowRow& counted = later.window_[static_cast<std::size_t>(i)];
      Count(counted.credit, counted.gradePoint, before + 1 + i);
    }
    return;
  }
  // Past ten rows only the exact sums are read, never the float ones.
  ExactSums sums = Sums();
  const ExactSums added = later.Sums();
  sums.credits.Add(added.credits);
  sums.weighted.Add(added.weighted);
  exact_ = std::make_unique<ExactSums>(sums);
  counted_ += later.counted_;
}

GroupCalculation::ExactSums GroupCalculation::WindowSums(std::int64_t rows) const {
  ExactSums sums;
  for (std::size_t i = 0; i < static_cast<std::size_t>(rows); ++i) {
    sums.credits.Add(window_[i].credit);
    sums.weighted.AddProduct(window_[i].credit, window_[i].gradePoint);
  }
  return sums;
}

CalcOutcome GroupCalculation::Outcome() const {
  if (emptyGrades_ == rows_ && emptyCredits_ == rows_) return Fault(SheetFault::NothingFilled);
  if (emptyGrades_ == rows_ || emptyCredits_ == rows_) return Fault(SheetFault::ColumnEmpty);
  if (firstHalfFilled_ != 0) return Fault(SheetFault::HalfFilledRow, firstHalfFilled_);
  if (!Exact()) {
    // The window stops at an overflowing sum before any later row.
    if (floatOverflowed_) return Fault(SheetFault::Overflow);
    if (rowFault_) return Fault(*rowFault_, rowFaultRow_);
    if (creditSum_ == 0) return Fault(SheetFault::ZeroCreditSum);
    const std::optional<float> average =
        RoundToFloat(static_cast<long double>(weightedSum_) / static_cast<long double>(creditSum_));
    if (!average) return Fault(SheetFault::Overflow);
    return {std::nullopt, *average, 0};
  }
  if (rowFault_) return Fault(*rowFault_, rowFaultRow_);
  const ExactSums sums = Sums();
  if (sums.credits.IsZero()) return Fault(SheetFault::ZeroCreditSum);
  if (!sums.credits.Rounded() || !sums.weighted.Rounded()) return Fault(SheetFault::Overflow);
  const std::optional<float> average = sums.weighted.RoundedQuotient(sums.credits);
  if (!average) return Fault(SheetFault::Overflow);
  return {std::nullopt, *average, 0};
}

float GroupCalculation::Credits() const {
  if (!Exact()) return creditSum_;
  return Sums().credits.Rounded().value_or(0);
}

}  // namespace gpa::cli
