// Drives the sheet grid with any sequence of merged ranges, cells and rows,
// read from the bytes, and checks each row against a plain model: a cell
// shows its own text, or within a merged range the text of the range's first
// cell. Ranges do not overlap, and each is given before its first row ends,
// as every workbook format gives them.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "cli/tables/input_error.h"
#include "cli/tables/sheet_grid.h"

namespace {

using gpa::cli::MergedRange;

void Require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

bool Overlap(const MergedRange& a, const MergedRange& b) {
  return a.firstRow <= b.lastRow && b.firstRow <= a.lastRow && a.firstColumn <= b.lastColumn &&
         b.firstColumn <= a.lastColumn;
}

class Model {
 public:
  std::map<std::pair<std::int64_t, std::int64_t>, std::string> cells;
  std::vector<MergedRange> merges;

  std::vector<std::string> Row(std::int64_t row) const {
    std::vector<std::string> shown;
    const auto put = [&](std::int64_t column, const std::string& text) {
      if (shown.size() < static_cast<std::size_t>(column)) shown.resize(column);
      shown[column - 1] = text;
    };
    for (const auto& [place, text] : cells) {
      if (place.first == row) put(place.second, text);
    }
    for (const MergedRange& m : merges) {
      if (row < m.firstRow || row > m.lastRow) continue;
      const auto first = cells.find({m.firstRow, m.firstColumn});
      if (first == cells.end()) continue;
      for (std::int64_t c = m.firstColumn; c <= m.lastColumn; ++c) put(c, first->second);
    }
    while (!shown.empty() && shown.back().empty()) shown.pop_back();
    return shown;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gpa::cli::SheetGrid grid("book.xlsx:sheet");
  Model model;
  std::int64_t row = 1;
  grid.StartRow(row);
  const auto finish = [&] {
    gpa::cli::Record record;
    const std::vector<std::string> expected = model.Row(row);
    if (!grid.Finish(record)) {
      Require(expected.empty(), "a row with text is given");
      return;
    }
    Require(record.line == row, "the row's number");
    const std::vector<std::string> got(record.cells.begin(), record.cells.end());
    Require(got == expected, "cells as the model shows them");
  };
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    const std::uint8_t op = data[i];
    const std::uint8_t arg = data[i + 1];
    switch (op % 3) {
      case 0: {
        const MergedRange range{row + (arg & 1), 1 + (arg >> 1) % 6,
                                row + (arg & 1) + (op >> 2) % 4,
                                1 + (arg >> 1) % 6 + (op >> 4) % 3};
        if (std::ranges::none_of(model.merges, [&](const auto& m) { return Overlap(m, range); })) {
          grid.AddMerge(range);
          model.merges.push_back(range);
        }
        break;
      }
      case 1: {
        const std::int64_t column = 1 + arg % 8;
        const std::string text(1 + (op >> 2) % 3, static_cast<char>('a' + arg % 26));
        grid.SetCell(column, text);
        model.cells[{row, column}] = text;
        break;
      }
      default:
        finish();
        row += 1 + arg % 2;
        grid.StartRow(row);
        break;
    }
  }
  finish();
  return 0;
}
