/*
 * Picks the mapped cells of one record into a row that the caller can reuse.
 */
#include "cli/course_row.h"

namespace gpa::cli {

void ReadCourseRow(const Record& record, const ColumnMap& columns, bool withRetakes,
                   CourseRow& row) {
  const auto cell = [&](std::optional<std::size_t> column) {
    return column && *column < record.cells.size() ? record.cells[*column] : std::string_view();
  };
  row.grade = cell(columns.grade);
  row.credit = cell(columns.credit);
  row.course = cell(columns.course);
  row.courseTitle = cell(columns.courseName);
  // Retakes are appended below, so a reused row must first drop those of the previous record;
  // clearing keeps the vector's storage.
  row.retakes.clear();
  if (withRetakes) {
    for (std::size_t column : columns.retakes) row.retakes.push_back(cell(column));
  }
}

}  // namespace gpa::cli
