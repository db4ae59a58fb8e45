/*
 * Reads a table record by record and passes each row to its group, either as a counted row or as a
 * filtered one for the details. The record, row, place and key buffers are members reused for each
 * row, and the keys are refilled every time because they view the current record.
 */
#include "cli/file_rows.h"

#include "cli/course_row.h"
#include "cli/tables/input_error.h"

namespace gpa::cli {

FileRows::FileRows(const CalcSettings& settings, const ColumnMap& columns,
                   const RankSource& rankSource, std::size_t fileIndex)
    : settings_(&settings),
      columns_(&columns),
      rankSource_(rankSource),
      file_(fileIndex),
      attempts_(settings.rules.attempts != AttemptRule::All) {}

bool FileRows::AddAll(TableReader& table, Groups& groups, const std::atomic<bool>* cancel) {
  const CalcSettings& settings = *settings_;
  const ColumnMap& columns = *columns_;
  const std::string& file = settings.files[file_];
  Record& record = record_;
  bool anyRow = false;
  // The flag is tested before the next record is read, so a row already begun is finished.
  while ((cancel == nullptr || !cancel->load(std::memory_order_relaxed)) && table.Next(record)) {
    // Set before filtering: a file whose rows are all filtered out still gave rows.
    anyRow = true;
    const auto cell = [&](std::optional<std::size_t> column) {
      return column && *column < record.cells.size() ? record.cells[*column] : std::string_view();
    };
    ReadCourseRow(record, columns, attempts_, row_);
    // The place is kept from row to row: a sheet's name is copied once.
    RowPlace& place = place_;
    place.file = file_;
    place.line = record.line;
    if (place.sheet != record.sheet) place.sheet.assign(record.sheet);
    keys_.clear();
    for (std::size_t column : columns.groupBy) keys_.push_back(record.cells[column]);
    const bool kept = settings.filters.Keeps(record);
    if (settings.by.empty()) {
      // Made once, at the first row even if that row is filtered out, since AddFiltered below
      // needs the group.
      if (group_ == SIZE_MAX) group_ = groups.Make(file, file_, cell(rankSource_.cell));
    } else if (kept) {
      const std::string_view within =
          rankSource_.key ? keys_[*rankSource_.key] : cell(rankSource_.cell);
      group_ = groups.Find(keys_, file_, within);
    }
    if (!kept) {
      if (settings.by.empty()) {
        groups.AddFiltered(group_, row_, place);
      } else {
        // No group was looked up for this row, so group_ may still be an earlier row's; the keys
        // are passed instead.
        groups.AddFiltered(keys_, row_, place);
      }
      continue;
    }
    const std::string_view name = cell(columns.name);
    if (!groups.Add(group_, row_, name, place)) {
      throw InputError(file, record.line, 0, "more rows in one group than can be counted");
    }
  }
  return anyRow;
}

}  // namespace gpa::cli
