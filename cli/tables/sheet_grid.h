#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/tables/table_reader.h"
#include "cli/tables/utf8.h"

namespace gpa::cli {

// A merged range of cells, 1-based and inclusive.
struct MergedRange {
  std::int64_t firstRow = 0;
  std::int64_t firstColumn = 0;
  std::int64_t lastRow = 0;
  std::int64_t lastColumn = 0;
};

// Spreadsheets' own limits, refused beyond.
inline constexpr std::int64_t kMaxRows = 1'048'576;
inline constexpr std::int64_t kMaxColumns = 16'384;
inline constexpr std::size_t kMaxCellCharacters = 32'767;
// More merged ranges than a sheet of a whole year's classes has.
inline constexpr std::size_t kMaxMergedRanges = 262'144;

// The rows of a workbook's sheet, cell by cell, turned into Records as a
// spreadsheet shows them: a merged range's first cell stands in each of its
// cells, cells never written read as empty, rows with nothing in them are
// skipped. Once the header's width is known, a filled cell beyond it is
// refused. `name` names the place in messages ("book.xlsx:二班").
class SheetGrid {
 public:
  explicit SheetGrid(std::string name) : name_(std::move(name)) {}

  // A merged range; it must be added before its first row is finished.
  void AddMerge(const MergedRange& range);
  void SetWidth(std::size_t width) { width_ = width; }

  // Starts the sheet row `row` (1-based), dropping the previous one.
  void StartRow(std::int64_t row);
  // Sets the cell of the current row in column `column` (1-based).
  void SetCell(std::int64_t column, std::string text);
  // The current row as a Record; false when it has nothing in it.
  bool Finish(Record& record);

  std::int64_t Row() const { return row_; }
  const std::string& Name() const { return name_; }

 private:
  struct Merge {
    MergedRange range;
    std::string value;
  };

  std::string name_;
  std::int64_t row_ = 0;
  std::size_t width_ = 0;  // 0 until the header is found
  std::vector<std::string> cells_;
  std::vector<std::string_view> views_;
  std::vector<Merge> pending_;  // by first row, the latest first
  bool pendingSorted_ = true;
  std::vector<Merge> active_;
  std::size_t merges_ = 0;
};

}  // namespace gpa::cli
