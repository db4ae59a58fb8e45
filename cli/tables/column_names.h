#pragma once

#include <string>
#include <vector>

namespace gpa::cli {

// Headers named on the command line; an empty one means "find it by the
// usual names".
struct ColumnNames {
  std::string grade;
  std::string credit;
  std::string course;
  std::string student;
  std::string name;
  std::string term;
  std::vector<std::string> retakes;  // --retake-column, repeatable
};

}  // namespace gpa::cli
