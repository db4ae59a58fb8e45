/*
 * Decides which rows take part by the cells of named columns. Add parses one option into a filter,
 * Bind finds each filter's column in a header, and Keeps tests rows against the positions found,
 * so Bind must succeed before Keeps is called.
 */
#include "cli/row_filters.h"

#include "cli/blanks.h"
#include "cli/tables/columns.h"

namespace gpa::cli {

std::optional<std::string> RowFilters::Add(std::string_view option, bool keep) {
  const std::string name = keep ? "--only" : "--except";
  const std::size_t equals = option.find('=');
  if (equals == std::string_view::npos) return name + " takes COLUMN=V1,V2";
  Filter filter;
  filter.column = WithoutBlanks(option.substr(0, equals));
  filter.keep = keep;
  if (filter.column.empty()) return name + " needs a column before '='";
  std::string_view values = option.substr(equals + 1);
  for (;;) {
    const std::size_t comma = values.find(',');
    // Empty pieces are kept: "A,,B" gives three values, and the empty one matches a blank cell.
    filter.values.emplace_back(WithoutBlanks(values.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    values.remove_prefix(comma + 1);
  }
  filters_.push_back(std::move(filter));
  return std::nullopt;
}

std::optional<std::string> RowFilters::Bind(const Record& header) {
  for (Filter& filter : filters_) {
    const std::optional<std::size_t> cell = FindColumn(header, filter.column);
    if (!cell) {
      return "no column \"" + filter.column + "\" for --" + (filter.keep ? "only" : "except");
    }
    filter.cell = *cell;
  }
  return std::nullopt;
}

bool RowFilters::Matches(const Filter& filter, std::string_view cell) {
  cell = WithoutBlanks(cell);
  for (const std::string& value : filter.values) {
    // Only a trailing star is a wildcard: "CS*" matches "CS101", and "*" alone matches any cell,
    // even an empty one.
    if (value.ends_with('*')) {
      if (cell.starts_with(std::string_view(value).substr(0, value.size() - 1))) return true;
    } else if (cell == value) {
      return true;
    }
  }
  return false;
}

// Every filter must agree for the row to stay. A row too short to reach the column is tested as if
// its cell were empty.
bool RowFilters::Keeps(const Record& row) const {
  for (const Filter& filter : filters_) {
    const std::string_view cell = filter.cell < row.cells.size() ? row.cells[filter.cell] : "";
    if (Matches(filter, cell) != filter.keep) return false;
  }
  return true;
}

}  // namespace gpa::cli
