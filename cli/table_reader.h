#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gpa::cli {

// One row of a table: its cells as UTF-8 texts, exactly as they stand, and
// where it starts: the line for CSV and TSV, the sheet's row for workbooks.
struct Record {
  std::vector<std::string_view> cells;  // valid until the next call of Next
  std::int64_t line = 0;
  std::string_view sheet;  // the workbook's sheet, for messages; empty for text tables
};

// A table read row by row, the header first. Rows whose cells are all empty
// are skipped. Throws InputError for input that is not a sound table.
class TableReader {
 public:
  virtual ~TableReader() = default;
  virtual bool Next(Record& record) = 0;
};

struct ReadOptions {
  // Written for the decimal point of numbers that a workbook stores in
  // binary, so that they read as the regional spelling of the same value.
  char32_t decimalSeparator = U'.';
};

// Opens a CSV/TSV file, an .xlsx or an .xls workbook, told apart by their
// first bytes; "-" reads standard input. Messages name it as `path` is written.
std::unique_ptr<TableReader> OpenTable(const std::string& path, const ReadOptions& options);

}  // namespace gpa::cli
