// The .xlsx row scanner against libxml2 alone, cell by cell, on every
// workbook make_scanner_workbooks.py and make_workbooks.py write: the same
// rows, the same lines, and the same message where the reading stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/tables/input_error.h"
#include "cli/tables/xlsx_reader.h"

namespace gpa::cli::test {
namespace {

std::string Folder() {
  const char* folder = std::getenv("GPA_WORKBOOKS");
  return folder != nullptr ? folder : ".";
}

// Each sheet's rows, a line each, then the error the reading ended with.
std::string ReadAll(const std::string& path, XlsxRows rows) {
  std::string read;
  try {
    const auto sheets = OpenXlsx(path, path, ReadOptions(), rows);
    for (std::size_t i = 0; i < sheets->Count(); ++i) {
      read += "[" + sheets->Name(i) + "]\n";
      const auto table = sheets->Open(i);
      Record record;
      while (table->Next(record)) {
        read += std::string(record.sheet) + ":" + std::to_string(record.line) + ":";
        for (const std::string_view cell : record.cells) read += "|" + std::string(cell);
        read += "\n";
      }
    }
  } catch (const InputError& error) {
    read += std::string("error: ") + error.what() + "\n";
  }
  return read;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1) {
    lines.push_back(text.substr(from, end - from));
  }
  return lines;
}

std::vector<std::string> Workbooks() {
  std::vector<std::string> paths;
  for (const std::string& folder : {Folder(), Folder() + "/scanner"}) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().extension() == ".xlsx") paths.push_back(entry.path().string());
    }
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

TEST(XlsxRowScannerTest, ReadsEveryWorkbookAsLibxml2Does) {
  const std::vector<std::string> paths = Workbooks();
  ASSERT_GT(paths.size(), 60u) << "the workbooks were not made";
  for (const std::string& path : paths) {
    if (path.find("bomb") != std::string::npos) continue;  // refused before any row
    SCOPED_TRACE(path);
    const std::vector<std::string> scanned = Lines(ReadAll(path, XlsxRows::kScanned));
    const std::vector<std::string> parsed = Lines(ReadAll(path, XlsxRows::kLibxml2));
    // The first line that differs, rather than the whole reading.
    std::size_t same = 0;
    while (same < scanned.size() && same < parsed.size() && scanned[same] == parsed[same]) ++same;
    EXPECT_EQ(same < scanned.size() ? scanned[same] : "(the end)",
              same < parsed.size() ? parsed[same] : "(the end)")
        << "line " << same + 1;
  }
}

}  // namespace
}  // namespace gpa::cli::test
