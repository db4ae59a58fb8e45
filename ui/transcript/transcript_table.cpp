/*
 * Brings a transcript from a file or the clipboard into one shape, a header with rows under it.
 * Files go through the command line's table reader, and what it throws ends up as the table's
 * problem text. Clipboard content, HTML or tab-separated, is first laid out as a grid of cells,
 * from which FromGrid picks the header and numbers the rows. An empty header means that no table
 * was found, and TableFromClipboard relies on this to turn from HTML to text.
 */
#include "ui/transcript/transcript_table.h"

#include <QMimeData>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>

#include "cli/tables/table_reader.h"

namespace gpa::transcript {
namespace {

// True for a row without cells too, which is how the tabless lines of a text drop out.
bool AllEmpty(const std::vector<std::string>& cells) {
  return std::ranges::all_of(cells, [](const std::string& cell) {
    return QString::fromStdString(cell).trimmed().isEmpty();
  });
}

// The first row with a cell becomes the header; the rest are numbered from
// the line after it, as a spreadsheet would.
TranscriptTable FromGrid(std::vector<std::vector<std::string>> grid, const QString& source) {
  TranscriptTable table;
  table.source = source.toStdString();
  std::int64_t line = 0;
  for (auto& cells : grid) {
    ++line;
    if (AllEmpty(cells)) continue;
    if (table.header.empty()) {
      table.header = std::move(cells);
    } else {
      table.rows.push_back({std::move(cells), line, {}});
    }
  }
  return table;
}

// Searches depth first, so an outer table is found before one nested in its cells.
QTextTable* FirstTable(QTextFrame* frame) {
  for (QTextFrame* child : frame->childFrames()) {
    if (auto* table = qobject_cast<QTextTable*>(child)) return table;
    if (QTextTable* inner = FirstTable(child)) return inner;
  }
  return nullptr;
}

}  // namespace

TranscriptTable ReadTranscriptFile(const std::string& path, char32_t decimalSeparator) {
  cli::ReadOptions options;
  options.decimalSeparator = decimalSeparator;
  TranscriptTable table;
  table.source = path;
  try {
    const std::unique_ptr<cli::TableReader> reader = cli::OpenTable(path, options);
    cli::Record record;
    if (!reader->Next(record)) return table;
    // Copied out, since the next call fills the same record again.
    table.header.assign(record.cells.begin(), record.cells.end());
    while (reader->Next(record)) {
      table.rows.push_back(
          {{record.cells.begin(), record.cells.end()}, record.line, std::string(record.sheet)});
    }
  } catch (const std::bad_alloc&) {
    // Replaces the whole table, so rows read before the failure are not taken for a complete
    // transcript.
    table = {path, {}, {}, path + ": out of memory"};
  } catch (const std::exception& error) {
    table = {path, {}, {}, error.what()};
  }
  return table;
}

TranscriptTable TableFromHtml(const QString& html, const QString& source) {
  QTextDocument document;
  document.setHtml(html);
  QTextTable* table = FirstTable(document.rootFrame());
  if (table == nullptr) return FromGrid({}, source);
  std::vector<std::vector<std::string>> grid(table->rows());
  for (int row = 0; row < table->rows(); ++row) {
    for (int column = 0; column < table->columns(); ++column) {
      const QTextTableCell cell = table->cellAt(row, column);
      // A cell spanning several columns shows its text in its first one only.
      const bool first = cell.row() == row && cell.column() == column;
      QString text;
      if (first) {
        QTextCursor cursor = cell.firstCursorPosition();
        cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        // Qt puts U+2029 where a selection crosses a paragraph; simplified() folds it into a plain
        // space.
        text = cursor.selectedText().simplified();
      }
      grid[row].push_back(text.toStdString());
    }
  }
  return FromGrid(std::move(grid), source);
}

TranscriptTable TableFromTabText(const QString& text, const QString& source) {
  std::vector<std::vector<std::string>> grid;
  for (QString line : text.split(u'\n')) {
    if (line.endsWith(u'\r')) line.chop(1);
    // One cell without a tab is no table row.
    if (!line.contains(u'\t')) {
      // The empty row holds the line's place, so later line numbers still match the text.
      grid.emplace_back();
      continue;
    }
    std::vector<std::string> cells;
    for (const QString& cell : line.split(u'\t')) cells.push_back(cell.trimmed().toStdString());
    grid.push_back(std::move(cells));
  }
  return FromGrid(std::move(grid), source);
}

TranscriptTable TableFromClipboard(const QMimeData& data, const QString& source) {
  if (data.hasHtml()) {
    TranscriptTable table = TableFromHtml(data.html(), source);
    // HTML without a table, such as formatted text, falls through to the plain text.
    if (!table.header.empty()) return table;
  }
  return TableFromTabText(data.text(), source);
}

}  // namespace gpa::transcript
