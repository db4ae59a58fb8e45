#pragma once

#include <memory>
#include <string>

#include "table_reader.h"

namespace gpa::cli {

// The first sheet of an .xlsx workbook (QuaZip and QXmlStreamReader), its
// rows streamed from the sheet's XML: shared and inline strings as they
// stand, numbers as their stored text with the decimal point replaced.
std::unique_ptr<TableReader> OpenXlsx(const std::string& path, const std::string& name,
                                      const ReadOptions& options);

}  // namespace gpa::cli
