#include "sheet_grid.h"

#include <algorithm>

#include "input_error.h"

namespace gpa::cli {
namespace {

// A column wider than any spreadsheet program writes (XFD is 16384).
constexpr std::int64_t kMaxColumns = 16384;

}  // namespace

void SheetGrid::StartRow(std::int64_t row) {
  row_ = row;
  for (std::string& cell : cells_) cell.clear();
}

void SheetGrid::SetCell(std::int64_t column, std::string text) {
  if (column < 1 || column > kMaxColumns) {
    throw InputError(name_, row_, column, "a cell outside the sheet's columns");
  }
  if (text.empty()) return;
  const auto index = static_cast<std::size_t>(column - 1);
  if (width_ != 0 && index >= width_) {
    throw InputError(name_, row_, column, "a filled cell beyond the header's last column");
  }
  if (cells_.size() <= index) cells_.resize(index + 1);
  cells_[index] = std::move(text);
}

bool SheetGrid::Finish(Record& record) {
  const bool any = std::ranges::any_of(cells_, [](const std::string& c) { return !c.empty(); });
  if (!any) return false;
  if (width_ == 0) {
    width_ = cells_.size();
    while (width_ > 0 && cells_[width_ - 1].empty()) --width_;
    cells_.resize(width_);
  }
  cells_.resize(width_);
  record.cells.assign(cells_.begin(), cells_.end());
  record.line = row_;
  return true;
}

}  // namespace gpa::cli
