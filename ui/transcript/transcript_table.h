#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

class QMimeData;

namespace gpa::transcript {

// One row of a transcript as it was read: its cells as UTF-8 texts and where
// it stands (the workbook's sheet, empty for text tables, and its line).
struct TableLine {
  std::vector<std::string> cells;
  std::int64_t line = 0;
  std::string sheet;
};

// A transcript's table before any rule is applied: the header and the rows
// under it, as the command line's readers give them.
struct TranscriptTable {
  std::string source;  // how messages name it: the file's path, or the clipboard
  std::vector<std::string> header;
  std::vector<TableLine> rows;
  std::string problem;  // why the file could not be read; empty when it was
};

// Reads a CSV, TSV, .xlsx or .xls file through the command line's readers;
// the readers' message in `problem` when it cannot be read.
TranscriptTable ReadTranscriptFile(const std::string& path, char32_t decimalSeparator);

// The table a clipboard holds: the first HTML table (text/html, cells as
// text), else tab-separated lines. Empty rows are left out; no rows at all
// when the clipboard holds neither.
TranscriptTable TableFromClipboard(const QMimeData& data, const QString& source);

// The same for an HTML text and for tab-separated text.
TranscriptTable TableFromHtml(const QString& html, const QString& source);
TranscriptTable TableFromTabText(const QString& text, const QString& source);

}  // namespace gpa::transcript
