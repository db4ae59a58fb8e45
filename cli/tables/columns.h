#pragma once

#include <cstddef>
#include <optional>
#include <string>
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
};

// Where a file's columns are, as cell positions of its rows.
struct ColumnMap {
  std::size_t grade = 0;
  std::size_t credit = 0;
  std::optional<std::size_t> name;
  std::vector<std::size_t> groupBy;  // in the order --by names them
};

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
