#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "groups.h"

namespace gpa::cli {

enum class Format { Table, Json, Csv };

// One line of the output: a group's result with the texts the window shows.
struct ReportLine {
  std::string group;
  std::string name;
  std::int64_t courses = 0;
  std::optional<std::string> average;  // FormatAverage's text, or none for a fault
  std::optional<std::string> message;  // the window's text for the fault
  std::string file;
  std::int64_t line = 0;  // 0: the fault names no row
  std::optional<std::int64_t> rank;
};

// The lines in input order, the averages and messages as the window gives
// them. With `sort`, highest average first (stable), groups with a fault
// last; ranks are shared by equal average texts ("1, 2, 2, 4").
std::vector<ReportLine> MakeReport(std::vector<GroupResult> results,
                                   const std::vector<std::string>& files, char32_t decimalSeparator,
                                   bool sort);

struct ReportLayout {
  Format format = Format::Table;
  bool ranked = false;
  bool names = false;        // the table shows the name column
  std::string groupHeading;  // the table's heading of the group column
};

void WriteReport(const std::vector<ReportLine>& lines, const ReportLayout& layout,
                 std::ostream& out);

}  // namespace gpa::cli
