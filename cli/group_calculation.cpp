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

  ++counted_;
  const float gradePoint = verdict.gradePoint.value_or(0);
  if (floatOverflowRow_ == 0) {
    // The window's order: the credit sum, then the weighted sum with the
    // product exact in extended.
    const std::optional<float> credits =
        RoundToFloat(static_cast<long double>(creditSum_) + verdict.credit);
    const std::optional<float> weighted =
        RoundToFloat(static_cast<long double>(weightedSum_) +
                     static_cast<long double>(verdict.credit) * gradePoint);
    if (credits && weighted) {
      creditSum_ = *credits;
      weightedSum_ = *weighted;
    } else {
      floatOverflowRow_ = row;
    }
  }
  exactCredits_.Add(verdict.credit);
  exactWeighted_.AddProduct(verdict.credit, gradePoint);
  return false;
}

CalcOutcome GroupCalculation::Outcome() const {
  if (emptyGrades_ == rows_ && emptyCredits_ == rows_) return Fault(SheetFault::NothingFilled);
  if (emptyGrades_ == rows_ || emptyCredits_ == rows_) return Fault(SheetFault::ColumnEmpty);
  if (firstHalfFilled_ != 0) return Fault(SheetFault::HalfFilledRow, firstHalfFilled_);
  if (!Exact()) {
    // The window stops at an overflowing sum before any later row.
    if (floatOverflowRow_ != 0) return Fault(SheetFault::Overflow);
    if (rowFault_) return Fault(*rowFault_, rowFaultRow_);
    if (creditSum_ == 0) return Fault(SheetFault::ZeroCreditSum);
    const std::optional<float> average =
        RoundToFloat(static_cast<long double>(weightedSum_) / static_cast<long double>(creditSum_));
    if (!average) return Fault(SheetFault::Overflow);
    return {std::nullopt, *average, 0};
  }
  if (rowFault_) return Fault(*rowFault_, rowFaultRow_);
  if (exactCredits_.IsZero()) return Fault(SheetFault::ZeroCreditSum);
  if (!exactCredits_.Rounded() || !exactWeighted_.Rounded()) return Fault(SheetFault::Overflow);
  const std::optional<float> average = exactWeighted_.RoundedQuotient(exactCredits_);
  if (!average) return Fault(SheetFault::Overflow);
  return {std::nullopt, *average, 0};
}

float GroupCalculation::Credits() const {
  if (!Exact()) return creditSum_;
  return exactCredits_.Rounded().value_or(0);
}

}  // namespace gpa::cli
