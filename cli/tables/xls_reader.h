#pragma once

#include <memory>
#include <string>

#include "table_reader.h"

namespace gpa::cli {

// The first sheet of an .xls (BIFF) workbook through libfreexl. Numbers kept
// in binary are given as the shortest decimal text that reads back to the
// same value, with the decimal point replaced; texts as they stand.
std::unique_ptr<TableReader> OpenXls(const std::string& path, const std::string& name,
                                     const ReadOptions& options);

}  // namespace gpa::cli
