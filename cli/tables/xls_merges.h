#pragma once

#include <string>
#include <vector>

#include "cli/tables/sheet_grid.h"

namespace gpa::cli {

// The merged ranges of each sheet of an .xls (BIFF8) workbook, in the
// workbook's sheet order, from its MERGEDCELLS records. libfreexl reads the
// cells but not these, so the compound file is opened with libgsf and the
// Workbook stream's records walked. Empty lists when the file has none or
// cannot be read this way (freexl then reports what is wrong).
std::vector<std::vector<MergedRange>> XlsMerges(const std::string& path, const std::string& name);

}  // namespace gpa::cli
