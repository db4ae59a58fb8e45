#pragma once

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/calc_options.h"
#include "cli/course_rules.h"
#include "cli/groups.h"
#include "cli/tables/columns.h"
#include "cli/tables/table_reader.h"

namespace gpa::cli {

// Where the rank-within value of a row is: one of the --by values, or a cell.
struct RankSource {
  std::optional<std::size_t> key;
  std::optional<std::size_t> cell;
};

// The rows of one file, after its header, added to the groups by the run's
// settings: grouped by the --by values, filtered, their names kept.
class FileRows {
 public:
  FileRows(const CalcSettings& settings, const ColumnMap& columns, const RankSource& rankSource,
           std::size_t fileIndex);

  // Adds the rows `table` gives until it ends or stops, or until `cancel`
  // is set; whether it gave any. Throws InputError for a group that grows
  // past what can be counted.
  bool AddAll(TableReader& table, Groups& groups, const std::atomic<bool>* cancel = nullptr);

 private:
  const CalcSettings* settings_;
  const ColumnMap* columns_;
  RankSource rankSource_;
  std::size_t file_;
  bool attempts_;
  std::size_t group_ = SIZE_MAX;  // the file's group when not grouping
  Record record_;
  CourseRow row_;
  RowPlace place_;
  std::vector<std::string_view> keys_;
};

}  // namespace gpa::cli
