#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/tables/column_names.h"
#include "cli/tables/table_reader.h"

namespace gpa::cli {

// Where a file's columns are, as cell positions of its rows.
struct ColumnMap {
  std::size_t grade = 0;
  std::size_t credit = 0;
  std::optional<std::size_t> name;
  std::vector<std::size_t> groupBy;  // in the order --by names them
  // The attempt key: --course-column, else the course code column (课程代码,
  // 课程编号, 课程号), else the course name column.
  std::optional<std::size_t> course;
  std::optional<std::size_t> courseName;  // the course name column, for display
  std::optional<std::size_t> term;  // 学年学期, 开课学期, 学期, term (or 学年+学期 joined)
  std::vector<std::size_t> retakes;  // --retake-column, else 补考成绩 and 重修成绩
};

// The header cell that is `name`, compared without blanks around either and
// ignoring the case of Latin letters; nothing when no cell is.
std::optional<std::size_t> FindColumn(const Record& header, std::string_view name);

// Whether `row` names both a grade and a credit column, as MapColumns finds
// them: the row a table's header is.
bool NamesGradeAndCredit(const Record& row, const ColumnNames& names);

// Maps a header row to columns. A header cell names a column when, without
// blanks around it and ignoring the case of Latin letters, it is the name
// given on the command line or one of the usual names (成绩, 总评成绩, 总成绩,
// 最终成绩, grade; 学分, 课程学分, credit; 课程, 课程名称, course; 学号,
// student; 姓名, name; 学年学期, 开课学期, 学期, term). Each `by` entry is a header or one of those
// usual names. A missing grade or credit column, an ambiguous one and an unknown `by` entry throw
// InputError at the header.
ColumnMap MapColumns(const Record& header, const ColumnNames& names,
                     const std::vector<std::string>& by, const std::string& file);

}  // namespace gpa::cli
