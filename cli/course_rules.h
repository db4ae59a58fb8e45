#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "cli/extra_words.h"

namespace gpa::cli {

// Which attempt of a course counts. All is the window's rule: every row.
enum class AttemptRule { All, First, Best, Last };

// How rows are read and chosen, the same for every group of a run.
struct CourseRules {
  ExtraWords words;
  AttemptRule attempts = AttemptRule::All;
  // Every attempt after the first counts at most this grade point.
  std::optional<float> retakeCapPoint;
  char32_t decimalSeparator = U'.';
};

// One row of a table as the calculation takes it. The texts stay valid only
// during the call that takes the row.
struct CourseRow {
  std::string_view grade;
  std::string_view credit;
  std::string_view course;                // the attempt key (code or name); may be empty
  std::string_view courseTitle;           // shown in details; may be empty
  std::vector<std::string_view> retakes;  // make-up and retake grades of the row, in order
};

}  // namespace gpa::cli
