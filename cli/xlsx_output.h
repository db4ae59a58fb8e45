#pragma once

#include <string>
#include <vector>

#include "cli/report.h"

namespace gpa::cli {

// Writes the results, and the details when asked for, to an .xlsx workbook
// at `path`: keys, averages and credits as text cells (a 学号 stays exact and
// an average reads as the window shows it), counts as numbers. Throws
// std::runtime_error when the file cannot be written.
void WriteWorkbook(const std::string& path, const std::vector<ReportLine>& lines,
                   const ReportLayout& layout);

}  // namespace gpa::cli
