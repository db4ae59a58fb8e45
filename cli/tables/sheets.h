#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "cli/tables/table_reader.h"

namespace gpa::cli {

// The tables of one file, one after another: a workbook's sheets, an HTML
// page's tables, or the one table of a CSV file.
class Sheets {
 public:
  virtual ~Sheets() = default;
  virtual std::size_t Count() const = 0;
  // The sheet's name; empty where the format has none.
  virtual std::string Name(std::size_t index) const = 0;
  // Its rows, blank rows skipped. Only one sheet is open at a time.
  virtual std::unique_ptr<TableReader> Open(std::size_t index) = 0;
  // Whether only the first table with a header is read (HTML pages).
  virtual bool FirstOnly() const { return false; }
};

}  // namespace gpa::cli
