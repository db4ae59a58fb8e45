#pragma once

#include <memory>
#include <string>

#include "cli/tables/sheets.h"

namespace gpa::cli {

// The sheets of an .xlsx workbook through QuaZip, in the workbook's order.
// Shared strings, inline strings and numbers (in General format, with the
// decimal point replaced) are read; merged ranges fill their cells. Members
// are read no further than their declared sizes, each within a stated limit.
// Rows are read by the row scanner where it can (kScanned), or by libxml2
// alone, which the tests compare the scanner with.
enum class XlsxRows { kScanned, kLibxml2 };
std::unique_ptr<Sheets> OpenXlsx(const std::string& path, const std::string& name,
                                 const ReadOptions& options, XlsxRows rows = XlsxRows::kScanned);

}  // namespace gpa::cli
