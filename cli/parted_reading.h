#pragma once

#include <cstddef>
#include <cstdint>

#include "cli/file_rows.h"
#include "cli/groups.h"
#include "cli/tables/table_parts.h"
#include "cli/tables/table_reader.h"

namespace gpa::cli {

// How a file is cut into parts: at most `parts` of them, none smaller than
// `minBytes`; with `exact`, one every `minBytes`.
struct PartPlan {
  std::size_t parts = 1;
  std::uint64_t minBytes = 0;
  bool exact = false;
};

// The plan for this machine: a part for each processor this process may run
// on, of at least a few MiB. GPA_CALC_PART_BYTES=N, for tests, cuts every N
// bytes (up to 64 parts) whatever the processors, so that small files are
// read in parts too.
PartPlan MachinePartPlan();

// Whether rows read apart can be joined into the same groups exactly: rows
// grouped by --by values, under the window's attempt rule, without details.
bool PartsJoinable(const CalcSettings& settings);

// Reads the rows of `table` after its header, its first part here and each
// later part on a thread of its own into groups of its own, joined in file
// order: the groups come out as when every row is read here. A part is used
// only once the reader before it is seen to end exactly where it starts and
// its rows join; otherwise this thread reads those rows itself. Whether any
// row was read.
bool ReadInParts(TableReader& table, TableParts& parts, const PartPlan& plan, FileRows& rows,
                 Groups& groups, const CourseRules& rules);

}  // namespace gpa::cli
