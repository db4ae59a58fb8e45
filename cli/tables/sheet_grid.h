#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "table_reader.h"

namespace gpa::cli {

// The rows of a workbook's sheet, cell by cell, turned into Records: the
// header's last filled cell fixes the width, a filled cell beyond it is
// refused, cells never written read as empty, rows with nothing in them are
// skipped.
class SheetGrid {
 public:
  explicit SheetGrid(std::string name) : name_(std::move(name)) {}

  // Starts the sheet row `row` (1-based), dropping the previous one.
  void StartRow(std::int64_t row);
  // Sets the cell of the current row in column `column` (1-based).
  void SetCell(std::int64_t column, std::string text);
  // The current row as a Record; false when it has nothing in it.
  bool Finish(Record& record);

 private:
  std::string name_;
  std::int64_t row_ = 0;
  std::size_t width_ = 0;  // 0 until the header is read
  std::vector<std::string> cells_;
};

}  // namespace gpa::cli
