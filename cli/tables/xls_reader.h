#pragma once

#include <memory>
#include <string>

#include "cli/tables/sheets.h"

namespace gpa::cli {

// The sheets of an .xls (BIFF) workbook through libfreexl, merged ranges
// from xls_merges. Numbers kept in binary read in General format, with the
// decimal point replaced; texts as they stand.
std::unique_ptr<Sheets> OpenXls(const std::string& path, const std::string& name,
                                const ReadOptions& options);

}  // namespace gpa::cli
