#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "cli/course_rules.h"
#include "cli/group_calculation.h"
#include "cli/row_verdict.h"

namespace gpa::cli {

// Where a row came from: the file (an index into the caller's list of
// files), the sheet of a workbook (empty for text tables) and the line.
struct RowPlace {
  std::size_t file = 0;
  std::string sheet;
  std::int64_t line = 0;
};

// One attempt of a row as the details show it: the row's own grade, or a
// make-up or retake grade of the same row.
struct DetailLine {
  RowPlace place;
  std::string course;
  std::string grade;
  std::string credit;
  std::optional<float> gradePoint;  // what the grade gives (capped for a retake)
  RowStatus status = RowStatus::Counted;
  std::optional<SheetFault> fault;
  bool retake = false;  // from a make-up or retake column
};

// What a group comes to.
struct GroupFigures {
  CalcOutcome outcome;
  std::int64_t courses = 0;            // rows that took part in the calculation
  float credits = 0;                   // the credit sum of the average
  std::int64_t counted = 0;            // rows in that sum
  std::optional<RowPlace> faultPlace;  // the row the fault names, when it names one
  std::string faultGrade;              // that row's grade text, for an illegal grade
  std::vector<DetailLine> details;     // when asked for
};

// The courses of one student, one term, one file: rows in, figures out, by
// the run's rules. With the window's rule (every attempt counts) and no
// details it keeps a few numbers, never the rows; other attempt rules keep
// one attempt per course.
class CourseGroup {
 public:
  CourseGroup(const CourseRules& rules, bool keepDetails)
      : rules_(&rules), keepDetails_(keepDetails) {}

  // A row that passed the filters. Returns false when the group has as many
  // rows as a calculation can number.
  bool Add(const CourseRow& row, const RowPlace& place);
  // A row left out by the filters: only the details show it.
  void AddFiltered(const CourseRow& row, const RowPlace& place);

  // Takes the rows of `later`, a group of the same rules that read the rows
  // after these, their lines moved by `lineOffset`: as though they had been
  // added here. Only under the window's rule without details, where a group
  // is its calculation and the rows its outcome may name.
  void Append(CourseGroup&& later, std::int64_t lineOffset);
  std::int64_t Rows() const { return calculation_.Rows(); }

  GroupFigures Finish();

 private:
  struct Attempt {
    std::string grade;
    std::string credit;
    RowPlace place;
    bool later = false;  // not the course's first attempt
    std::size_t detail = SIZE_MAX;
  };
  struct Course {
    std::optional<Attempt> chosen;
    float rank = 0;  // for the best attempt
    bool seen = false;
  };

  void Take(std::string_view grade, std::string_view credit, bool later, const RowPlace& place,
            std::size_t detail);
  void Offer(Course& course, Attempt attempt);
  float BestRank(const Attempt& attempt) const;
  std::size_t Detail(const CourseRow& row, std::string_view grade, const RowPlace& place,
                     bool retake);

  struct Marked {
    std::int64_t row = 0;
    RowPlace place;
    std::string grade;
  };
  // What only some groups need, made when first needed, so that a group
  // under the window's rule without details stays a few numbers.
  struct Kept {
    Marked marked[2];  // the rows the outcome may name
    std::vector<Course> courses;
    std::unordered_map<std::string, std::size_t> courseIndex;
    std::vector<DetailLine> details;
  };
  Kept& Keep();

  const CourseRules* rules_;
  bool keepDetails_;
  GroupCalculation calculation_;
  std::unique_ptr<Kept> kept_;
};

}  // namespace gpa::cli
