#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/tables/table_reader.h"

namespace gpa::cli {

// Which rows count, by the values of their cells: --only COLUMN=V1,V2 keeps
// the rows whose cell is one of the values, --except COLUMN=V1,V2 drops them.
// A value ending in '*' matches every cell that starts with the rest. Cells
// and values are compared without the blanks around them.
class RowFilters {
 public:
  // Reads "COLUMN=V1,V2"; an error text when it does not fit.
  std::optional<std::string> Add(std::string_view option, bool keep);
  bool Empty() const { return filters_.empty(); }

  // Finds each filter's column in a file's header; an error text naming the
  // column that is missing.
  std::optional<std::string> Bind(const Record& header);
  // True when the row counts: every --only matches and no --except does.
  bool Keeps(const Record& row) const;

 private:
  struct Filter {
    std::string column;
    std::vector<std::string> values;
    bool keep = true;
    std::size_t cell = 0;
  };
  static bool Matches(const Filter& filter, std::string_view cell);

  std::vector<Filter> filters_;
};

}  // namespace gpa::cli
