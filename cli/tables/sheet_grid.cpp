/*
 * Builds each row in cells_, then lays the merged values over it as views. A range waits in
 * pending_ until its first row is reached, takes its value there and stays in active_ until its
 * last row has passed. Rows must therefore come in ascending order, each as StartRow, SetCell and
 * Finish. The Record's cells point into the grid and hold until the next row starts.
 */
#include "cli/tables/sheet_grid.h"

#include <algorithm>

#include "cli/tables/input_error.h"

namespace gpa::cli {

void SheetGrid::AddMerge(const MergedRange& range) {
  if (range.firstRow < 1 || range.firstColumn < 1 || range.lastRow < range.firstRow ||
      range.lastColumn < range.firstColumn || range.lastRow > kMaxRows ||
      range.lastColumn > kMaxColumns) {
    throw InputError(name_, "a merged range outside the sheet");
  }
  // A range of one cell changes nothing and does not count towards the limit.
  if (range.lastRow == range.firstRow && range.lastColumn == range.firstColumn) return;
  if (++merges_ > kMaxMergedRanges) {
    throw InputError(
        name_, "more than " + std::to_string(kMaxMergedRanges) + " merged ranges in one sheet");
  }
  // The next range due must be at the back, where it is cheap to take off. Ranges added in
  // ascending order break this, and Finish then sorts once.
  if (!pending_.empty() && pending_.back().range.firstRow < range.firstRow) {
    pendingSorted_ = false;
  }
  pending_.push_back({range, {}});
}

void SheetGrid::StartRow(std::int64_t row) {
  if (row > kMaxRows) {
    throw InputError(name_, row, 0, "a row past 1,048,576, the last a sheet has");
  }
  row_ = row;
  // Clears the texts but keeps the strings, so their memory serves the next row.
  for (std::string& cell : cells_) cell.clear();
}

void SheetGrid::SetCell(std::int64_t column, std::string text) {
  if (column < 1 || column > kMaxColumns) {
    throw InputError(name_, row_, column, "a cell outside the sheet's 16,384 columns");
  }
  if (text.empty()) return;
  // A text has no more characters than bytes, so most cells skip the count.
  if (text.size() > kMaxCellCharacters && Utf8Characters(text) > kMaxCellCharacters) {
    throw InputError(name_, row_, column, "a cell of more than 32,767 characters");
  }
  const auto index = static_cast<std::size_t>(column - 1);
  if (width_ != 0 && index >= width_) {
    throw InputError(name_, row_, column, "a filled cell beyond the header's last column");
  }
  if (cells_.size() <= index) cells_.resize(index + 1);
  cells_[index] = std::move(text);
}

bool SheetGrid::Finish(Record& record) {
  if (!pendingSorted_) {
    std::ranges::sort(pending_, [](const Merge& a, const Merge& b) {
      return a.range.firstRow > b.range.firstRow;
    });
    pendingSorted_ = true;
  }
  std::erase_if(active_, [this](const Merge& m) { return m.range.lastRow < row_; });
  while (!pending_.empty() && pending_.back().range.firstRow <= row_) {
    Merge merge = std::move(pending_.back());
    pending_.pop_back();
    // The range lay wholly in rows that were passed over.
    if (merge.range.lastRow < row_) continue;
    // Only the first row holds the range's value.
    if (merge.range.firstRow == row_) {
      const auto first = static_cast<std::size_t>(merge.range.firstColumn - 1);
      if (first < cells_.size()) merge.value = cells_[first];
    }
    active_.push_back(std::move(merge));
  }

  views_.assign(cells_.begin(), cells_.end());
  const std::size_t limit = width_ != 0 ? width_ : static_cast<std::size_t>(kMaxColumns);
  // Starts after active_ has settled: a growing vector moves its strings, and views taken earlier
  // could dangle.
  for (const Merge& merge : active_) {
    if (merge.value.empty()) continue;
    const auto first = static_cast<std::size_t>(merge.range.firstColumn - 1);
    // For columns 2 to 4 under a header 3 wide, first is 1 and last is 3, so indexes 1 and 2 are
    // filled and the rest is cut without an error.
    const auto last = std::min(static_cast<std::size_t>(merge.range.lastColumn), limit);
    if (views_.size() < last) views_.resize(last);
    for (std::size_t c = first; c < last; ++c) views_[c] = merge.value;
  }

  const bool any = std::ranges::any_of(views_, [](std::string_view c) { return !c.empty(); });
  if (!any) return false;
  // Under a known header each row has exactly its width; before that, trailing empty cells are
  // dropped.
  if (width_ != 0) {
    views_.resize(width_);
  } else {
    while (!views_.empty() && views_.back().empty()) views_.pop_back();
  }
  record.cells = views_;
  record.line = row_;
  return true;
}

}  // namespace gpa::cli
