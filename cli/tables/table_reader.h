#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/tables/column_names.h"
#include "cli/tables/table_parts.h"

namespace gpa::cli {

// One row of a table: its cells as UTF-8 texts, as a spreadsheet shows them
// (a merged range's value in each of its cells, numbers in General format),
// and where it starts: the line for CSV and TSV, the sheet's row for
// workbooks, with the sheet's name (empty for CSV, TSV and HTML).
struct Record {
  std::vector<std::string_view> cells;  // valid until the next call of Next
  std::int64_t line = 0;
  std::string_view sheet;
};

// A table read row by row, the header first. Rows whose cells are all empty
// are skipped. Throws InputError for input that is not a sound table.
class TableReader {
 public:
  virtual ~TableReader() = default;
  virtual bool Next(Record& record) = 0;
  // Told the header's width once it is found: rows after it may not be wider.
  virtual void HeaderFound(std::size_t /*width*/) {}
  // Bytes of input handled so far, for the progress line.
  virtual std::uint64_t Consumed() const { return 0; }
  // How it is read in parts on several threads; null where it cannot be.
  virtual TableParts* Parts() { return nullptr; }
};

struct ReadOptions {
  // Written for the decimal point of numbers that a workbook stores in
  // binary, so that they read as the regional spelling of the same value.
  char32_t decimalSeparator = U'.';
  // The grade and credit headers given on the command line: the header row
  // is the first that names both.
  ColumnNames columns;
  // --sheet: names or 1-based numbers of the sheets to read; all when empty.
  std::vector<std::string> sheets;
};

// Opens a CSV/TSV file, an .xlsx, .xls or .ods workbook or an HTML table,
// told apart by their bytes, never by the name; "-" reads standard input.
// The header is the first row among a sheet's first 50 that names a grade
// and a credit column; every sheet with such a header is read, in order, as
// one table in the first header's columns. Rows whose grade and credit are
// both empty (footers) are left out. Messages name the file as `path` is
// written, and the sheet.
std::unique_ptr<TableReader> OpenTable(const std::string& path, const ReadOptions& options);

}  // namespace gpa::cli
