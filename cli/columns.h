#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table_reader.h"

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

// Where a file's columns are, as cell positions of its rows.
struct ColumnMap {
  std::size_t grade = 0;
  std::size_t credit = 0;
  std::optional<std::size_t> name;
  std::vector<std::size_t> groupBy;   // in the order --by names them
  std::optional<std::size_t> course;  // the attempt key: --course-column, else the course
                                      // code column (课程代码, 课程编号, 课程号), else the
                                      // course name column (课程名称, 课程名, 课程, course)
  std::optional<std::size_t> courseName;  // the course name column, for display
  std::optional<std::size_t> term;        // 学年学期, 开课学期, 学期, term
  std::vector<std::size_t> retakes;  // --retake-column, else 补考成绩 and 重修成绩 where present
};

// The column whose header is `name` (without blanks around it, Latin case
// ignored), or nothing.
std::optional<std::size_t> FindColumn(const Record& header, std::string_view name);

// Maps a header row to columns. A header cell names a column when, without
// blanks around it and ignoring the case of Latin letters, it is the name
// given on the command line or one of the usual names (成绩, 总评成绩, grade;
// 学分, credit; 课程, 课程名称, course; 学号, student; 姓名, name; 学年学期,
// 学期, term). Each `by` entry is a header or one of those usual names. A
// missing grade or credit column, an ambiguous one and an unknown `by` entry
// throw InputError at the header.
ColumnMap MapColumns(const Record& header, const ColumnNames& names,
                     const std::vector<std::string>& by, const std::string& file);

}  // namespace gpa::cli
