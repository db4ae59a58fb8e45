#pragma once

#include <memory>
#include <string>

#include "cli/tables/sheets.h"

namespace gpa::cli {

// The sheets of an OpenDocument spreadsheet (.ods) through QuaZip: its
// content.xml, read no further than its declared size within 1 GiB. Numbers
// read in General format from their stored value; other cells as their
// paragraphs stand. Spanned cells fill their range; repeated rows and cells
// repeat, empty ones only move on.
std::unique_ptr<Sheets> OpenOds(const std::string& path, const std::string& name,
                                const ReadOptions& options);

}  // namespace gpa::cli
