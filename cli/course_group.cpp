#include "course_group.h"

#include <algorithm>
#include <climits>
#include <limits>

#include "blanks.h"

namespace gpa::cli {
namespace {

RowVerdict Capped(RowVerdict verdict, bool later, const std::optional<float>& cap) {
  if (later && cap && verdict.gradePoint && *verdict.gradePoint > *cap) verdict.gradePoint = cap;
  return verdict;
}

}  // namespace

std::size_t CourseGroup::Detail(const CourseRow& row, std::string_view grade, const RowPlace& place,
                                bool retake) {
  if (!keepDetails_) return SIZE_MAX;
  DetailLine line;
  line.place = place;
  line.course = WithoutBlanks(row.courseTitle.empty() ? row.course : row.courseTitle);
  line.grade = grade;
  line.credit = row.credit;
  line.gradePoint = GradePointOfText(grade, rules_->words, rules_->decimalSeparator);
  line.retake = retake;
  details_.push_back(std::move(line));
  return details_.size() - 1;
}

void CourseGroup::Take(std::string_view grade, std::string_view credit, bool later,
                       const RowPlace& place, std::size_t detail) {
  const RowVerdict verdict =
      Capped(JudgeRow(grade, credit, rules_->words, rules_->decimalSeparator), later,
             rules_->retakeCapPoint);
  if (detail != SIZE_MAX) {
    details_[detail].status = verdict.status;
    details_[detail].fault = verdict.fault;
    details_[detail].gradePoint = verdict.gradePoint;
  }
  if (verdict.status == RowStatus::SkippedWord) return;
  if (calculation_.Add(verdict)) {
    Marked& slot = marked_[marked_[0].row == 0 ? 0 : 1];
    slot = {calculation_.Rows(), place, std::string(grade)};
  }
}

float CourseGroup::BestRank(const Attempt& attempt) const {
  const RowVerdict verdict =
      Capped(JudgeRow(attempt.grade, attempt.credit, rules_->words, rules_->decimalSeparator),
             attempt.later, rules_->retakeCapPoint);
  // A faulty attempt wins, so that its message is shown rather than hidden.
  if (verdict.status == RowStatus::Fault) return std::numeric_limits<float>::infinity();
  if (verdict.status != RowStatus::Counted) return -std::numeric_limits<float>::infinity();
  return *verdict.gradePoint;
}

void CourseGroup::Offer(Course& course, Attempt attempt) {
  attempt.later = course.seen;
  course.seen = true;
  if (attempt.detail != SIZE_MAX && attempt.later && rules_->retakeCapPoint) {
    std::optional<float>& point = details_[attempt.detail].gradePoint;
    if (point && *point > *rules_->retakeCapPoint) point = rules_->retakeCapPoint;
  }
  const WordMeaning* word = rules_->words.Find(attempt.grade);
  if (word != nullptr && word->kind == WordMeaning::Kind::Skip) {
    if (attempt.detail != SIZE_MAX) details_[attempt.detail].status = RowStatus::SkippedWord;
    return;  // an attempt that is no attempt
  }
  bool take = !course.chosen;
  float rank = 0;
  switch (rules_->attempts) {
    case AttemptRule::First:
    case AttemptRule::All:
      break;
    case AttemptRule::Last:
      take = take || !attempt.grade.empty();
      break;
    case AttemptRule::Best:
      rank = BestRank(attempt);
      take = take || rank > course.rank;  // the earlier one on a tie
      break;
  }
  if (!take) {
    if (attempt.detail != SIZE_MAX) details_[attempt.detail].status = RowStatus::DroppedAttempt;
    return;
  }
  if (course.chosen && course.chosen->detail != SIZE_MAX) {
    details_[course.chosen->detail].status = RowStatus::DroppedAttempt;
  }
  course.rank = rank;
  course.chosen = std::move(attempt);
}

bool CourseGroup::Add(const CourseRow& row, const RowPlace& place) {
  if (calculation_.Rows() + static_cast<std::int64_t>(courses_.size()) >= INT_MAX) return false;
  if (rules_->attempts == AttemptRule::All) {
    Take(row.grade, row.credit, false, place, Detail(row, row.grade, place, false));
    return true;
  }
  const std::string_view key = WithoutBlanks(row.course);
  std::size_t index = courses_.size();
  if (!key.empty()) {
    const auto [found, added] = courseIndex_.try_emplace(std::string(key), index);
    index = found->second;
    if (added) courses_.emplace_back();
  } else {
    courses_.emplace_back();  // a row without a course is a course of its own
  }
  Course& course = courses_[index];
  // An empty grade beside a make-up grade is no attempt of its own.
  const bool anyRetake = std::ranges::any_of(
      row.retakes, [](std::string_view text) { return !WithoutBlanks(text).empty(); });
  if (!row.grade.empty() || !anyRetake) {
    Offer(course, {std::string(row.grade), std::string(row.credit), place, false,
                   Detail(row, row.grade, place, false)});
  }
  for (std::string_view retake : row.retakes) {
    if (WithoutBlanks(retake).empty()) continue;
    Offer(course, {std::string(retake), std::string(row.credit), place, false,
                   Detail(row, retake, place, true)});
  }
  return true;
}

void CourseGroup::AddFiltered(const CourseRow& row, const RowPlace& place) {
  const std::size_t detail = Detail(row, row.grade, place, false);
  if (detail != SIZE_MAX) details_[detail].status = RowStatus::Filtered;
}

GroupFigures CourseGroup::Finish() {
  for (Course& course : courses_) {
    if (!course.chosen) continue;
    const Attempt& chosen = *course.chosen;
    Take(chosen.grade, chosen.credit, chosen.later, chosen.place, chosen.detail);
  }
  courses_ = {};
  courseIndex_ = {};
  GroupFigures figures;
  figures.outcome = calculation_.Outcome();
  figures.courses = calculation_.Rows();
  if (!figures.outcome.fault) {
    figures.credits = calculation_.Credits();
    figures.counted = calculation_.Counted();
  }
  for (Marked& slot : marked_) {
    if (figures.outcome.row != 0 && slot.row == figures.outcome.row) {
      figures.faultPlace = std::move(slot.place);
      figures.faultGrade = std::move(slot.grade);
    }
  }
  figures.details = std::move(details_);
  return figures;
}

}  // namespace gpa::cli
