/*
 * Feeds the rows of one group to its calculation and remembers enough to name a faulty row
 * afterwards. Under the All rule a row goes straight from Add through Take into the calculation;
 * under the other rules Add offers attempts to their course, and the calculation sees nothing
 * until Finish hands it the chosen ones. Detail lines are made first, and their status is settled
 * later through their index. Finish moves the kept data out, so it comes last and only once.
 */
#include "cli/course_group.h"

#include <algorithm>
#include <climits>
#include <limits>

#include "cli/blanks.h"

namespace gpa::cli {
namespace {

// With a cap of 2.0, a later 3.7 becomes 2.0 while a later 1.7 stays; a verdict without a grade
// point is left alone.
RowVerdict Capped(RowVerdict verdict, bool later, const std::optional<float>& cap) {
  if (later && cap && verdict.gradePoint && *verdict.gradePoint > *cap) verdict.gradePoint = cap;
  return verdict;
}

}  // namespace

// Returns an index, not a reference, because the vector may move its lines as it grows; SIZE_MAX
// stands for no line, and callers test for it.
std::size_t CourseGroup::Detail(const CourseRow& row, std::string_view grade, const RowPlace& place,
                                bool retake) {
  if (!keepDetails_) return SIZE_MAX;
  DetailLine line;
  line.place = place;
  line.course = WithoutBlanks(row.courseTitle.empty() ? row.course : row.courseTitle);
  line.grade = grade;
  line.credit = row.credit;
  // Worked out here for every line, since a dropped attempt never reaches Take.
  line.gradePoint = GradePointOfText(grade, rules_->words, rules_->decimalSeparator);
  line.retake = retake;
  Keep().details.push_back(std::move(line));
  return Keep().details.size() - 1;
}

void CourseGroup::Take(std::string_view grade, std::string_view credit, bool later,
                       const RowPlace& place, std::size_t detail) {
  RowVerdict verdict = JudgeRow(grade, credit, rules_->words, rules_->decimalSeparator);
  if (later) verdict = Capped(verdict, later, rules_->retakeCapPoint);
  if (detail != SIZE_MAX) {
    Keep().details[detail].status = verdict.status;
    Keep().details[detail].fault = verdict.fault;
    Keep().details[detail].gradePoint = verdict.gradePoint;
  }
  // A skipped word gets no row number: after a good row and a skipped one, the next row is number
  // 2.
  if (verdict.status == RowStatus::SkippedWord) return;
  if (calculation_.Add(verdict)) {
    Marked* marked = Keep().marked;
    // Two slots are enough: the calculation asks for a mark at most once for a faulty row and once
    // for a half-filled one. Rows count from 1, so row 0 means a free slot.
    Marked& slot = marked[marked[0].row == 0 ? 0 : 1];
    slot = {calculation_.Rows(), place, std::string(grade)};
  }
}

float CourseGroup::BestRank(const Attempt& attempt) const {
  const RowVerdict verdict =
      Capped(JudgeRow(attempt.grade, attempt.credit, rules_->words, rules_->decimalSeparator),
             attempt.later, rules_->retakeCapPoint);
  // A faulty attempt wins, so that its message is shown rather than hidden.
  if (verdict.status == RowStatus::Fault) return std::numeric_limits<float>::infinity();
  // An attempt without a grade point ranks below even a 0, yet still stands when the course has no
  // other.
  if (verdict.status != RowStatus::Counted) return -std::numeric_limits<float>::infinity();
  return *verdict.gradePoint;
}

void CourseGroup::Offer(Course& course, Attempt attempt) {
  attempt.later = course.seen;
  course.seen = true;
  // Capped here as well as in Take, so that a dropped attempt's line also shows the capped point.
  if (attempt.detail != SIZE_MAX && attempt.later && rules_->retakeCapPoint) {
    std::optional<float>& point = Keep().details[attempt.detail].gradePoint;
    if (point && *point > *rules_->retakeCapPoint) point = rules_->retakeCapPoint;
  }
  const WordMeaning* word = rules_->words.Find(attempt.grade);
  if (word != nullptr && word->kind == WordMeaning::Kind::Skip) {
    if (attempt.detail != SIZE_MAX) Keep().details[attempt.detail].status = RowStatus::SkippedWord;
    return;  // an attempt that is no attempt
  }
  bool take = !course.chosen;
  float rank = 0;
  switch (rules_->attempts) {
    case AttemptRule::First:
    case AttemptRule::All:
      break;
    case AttemptRule::Last:
      // An empty grade may open a course but never replaces an attempt already chosen.
      take = take || !attempt.grade.empty();
      break;
    case AttemptRule::Best:
      rank = BestRank(attempt);
      // With a cap of 2.0, a retake of 3.7 ranks 2.0: it replaces a first 1.7 but not a first 2.0.
      take = take || rank > course.rank;  // the earlier one on a tie
      break;
  }
  if (!take) {
    if (attempt.detail != SIZE_MAX)
      Keep().details[attempt.detail].status = RowStatus::DroppedAttempt;
    return;
  }
  // The attempt chosen until now loses its place, so its line has to change too.
  if (course.chosen && course.chosen->detail != SIZE_MAX) {
    Keep().details[course.chosen->detail].status = RowStatus::DroppedAttempt;
  }
  course.rank = rank;
  course.chosen = std::move(attempt);
}

bool CourseGroup::Add(const CourseRow& row, const RowPlace& place) {
  const std::size_t courses = kept_ ? kept_->courses.size() : 0;
  // The outcome holds its row number as an int. Courses are counted as well, because each may
  // still become a row in Finish.
  if (calculation_.Rows() + static_cast<std::int64_t>(courses) >= INT_MAX) return false;
  if (rules_->attempts == AttemptRule::All) {
    Take(row.grade, row.credit, false, place,
         keepDetails_ ? Detail(row, row.grade, place, false) : SIZE_MAX);
    return true;
  }
  Kept& kept = Keep();
  const std::string_view key = WithoutBlanks(row.course);
  std::size_t index = kept.courses.size();
  if (!key.empty()) {
    // A known key keeps its first index: keys A, B, A give 0, 1, 0.
    const auto [found, added] = kept.courseIndex.try_emplace(std::string(key), index);
    index = found->second;
    if (added) kept.courses.emplace_back();
  } else {
    kept.courses.emplace_back();  // a row without a course is a course of its own
  }
  // Taken only after the vector has grown, which could have moved the courses; Offer adds none.
  Course& course = kept.courses[index];
  // An empty grade beside a make-up grade is no attempt of its own.
  const bool anyRetake = std::ranges::any_of(
      row.retakes, [](std::string_view text) { return !WithoutBlanks(text).empty(); });
  // A row with no grade at all is still offered, so that the calculation can see it as empty.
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
  if (detail != SIZE_MAX) Keep().details[detail].status = RowStatus::Filtered;
}

void CourseGroup::Append(CourseGroup&& later, std::int64_t lineOffset) {
  if (calculation_.Rows() == 0 && !kept_) {
    // Nothing here yet: the later group as it stands, its marks' lines moved.
    calculation_ = std::move(later.calculation_);
    kept_ = std::move(later.kept_);
    if (kept_) {
      for (Marked& mark : kept_->marked) {
        if (mark.row != 0) mark.place.line += lineOffset;
      }
    }
    return;
  }
  const std::int64_t before = calculation_.Rows();
  calculation_.Append(later.calculation_);
  if (!later.kept_) return;
  // Row 3 of the later group becomes row 15 after twelve rows here. A mark is dropped when an
  // earlier fault here already takes its place.
  for (Marked& mark : later.kept_->marked) {
    // Marks come in row order, each into the first free slot, as Take puts them.
    if (mark.row == 0 || !calculation_.MayName(before + mark.row)) continue;
    Marked* marked = Keep().marked;
    Marked& slot = marked[marked[0].row == 0 ? 0 : 1];
    slot = {before + mark.row, std::move(mark.place), std::move(mark.grade)};
    slot.place.line += lineOffset;
  }
}

CourseGroup::Kept& CourseGroup::Keep() {
  if (!kept_) kept_ = std::make_unique<Kept>();
  return *kept_;
}

GroupFigures CourseGroup::Finish() {
  if (kept_) {
    // Courses stand in order of first appearance, which sets their row numbers. Take still writes
    // marks and details into what is kept, but never touches the courses.
    std::vector<Course> courses = std::move(kept_->courses);
    kept_->courseIndex = {};
    for (Course& course : courses) {
      if (!course.chosen) continue;
      const Attempt& chosen = *course.chosen;
      Take(chosen.grade, chosen.credit, chosen.later, chosen.place, chosen.detail);
    }
  }
  GroupFigures figures;
  figures.outcome = calculation_.Outcome();
  figures.courses = calculation_.Rows();
  if (!figures.outcome.fault) {
    figures.credits = calculation_.Credits();
    figures.counted = calculation_.Counted();
  }
  if (!kept_) return figures;
  for (Marked& slot : kept_->marked) {
    // Both slots may be filled: with a faulty row 2 and a half-filled row 5, the outcome names 5.
    if (figures.outcome.row != 0 && slot.row == figures.outcome.row) {
      figures.faultPlace = std::move(slot.place);
      figures.faultGrade = std::move(slot.grade);
    }
  }
  figures.details = std::move(kept_->details);
  kept_.reset();
  return figures;
}

}  // namespace gpa::cli
