#pragma once

#include "cli/course_rules.h"
#include "cli/tables/columns.h"
#include "cli/tables/table_reader.h"

namespace gpa::cli {

// The course a record holds, in the mapped columns: grade, credit, the
// attempt key and the title, and the make-up and retake grades when attempts
// are chosen among (`withRetakes`). A column the record lacks reads as empty.
// The texts point into the record.
void ReadCourseRow(const Record& record, const ColumnMap& columns, bool withRetakes,
                   CourseRow& row);

}  // namespace gpa::cli
