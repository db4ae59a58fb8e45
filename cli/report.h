#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/groups.h"

namespace gpa::cli {

enum class Format { Table, Json, Csv };

// One line of the output: a group's result with the texts the window shows.
struct ReportLine {
  std::string group;
  std::vector<std::string> keys;  // each --by value
  std::string name;
  std::int64_t courses = 0;
  std::optional<std::string> average;   // FormatAverage's text, or none for a fault
  std::optional<std::string> credits;   // the credit sum of the average, as the window writes it
  std::optional<std::int64_t> counted;  // the rows in that sum
  std::optional<std::string> message;   // the window's text for the fault
  std::optional<std::string> grade;     // the cell of an illegal grade
  std::string file;
  std::string sheet;      // the workbook's sheet of the fault; empty for text tables
  std::int64_t line = 0;  // 0: the fault names no row
  std::optional<std::int64_t> rank;
  std::optional<std::int64_t> of;  // how many are ranked in the same ranking
  std::vector<DetailLine> details;
};

// How results are ranked: not at all, or highest average first, ranks shared
// by equal average texts ("1, 2, 2, 4"), each value of the --rank-within
// column a ranking of its own.
struct Ranking {
  bool ranked = false;
  bool sort = false;  // ranked lines sorted, faults last, rankings in order of first appearance
};

// One group's line, without rank; the result is spent.
ReportLine MakeLine(GroupResult& result, const std::vector<std::string>& files,
                    char32_t decimalSeparator);

// The lines, the averages and messages as the window gives them.
std::vector<ReportLine> MakeReport(std::vector<GroupResult> results,
                                   const std::vector<std::string>& files, char32_t decimalSeparator,
                                   const Ranking& ranking);

// A row's place: "file:line" or "file:sheet:line".
std::string PlaceText(const std::vector<std::string>& files, const RowPlace& place);

struct ReportLayout {
  Format format = Format::Table;
  bool ranked = false;
  bool names = false;                    // the table shows the name column
  std::string groupHeading;              // the table's heading of the group column
  std::vector<std::string> keyHeadings;  // the --by headers, one column each in CSV
  bool details = false;
  char32_t decimalSeparator = U'.';
  std::vector<std::string> files;  // for the places of details
};

// The message of a faulty line as the table and CSV show it: the window's
// text and, for an illegal grade, the cell and how to name it.
std::string FaultText(const ReportLine& line);
// Why a row does not count, or "yes".
std::string CountedText(const DetailLine& line);

// The heading and the cells of a result in CSV and workbooks: the group,
// each --by value, the name, the figures, the fault and the rank.
std::vector<std::string> ResultHeadings(const ReportLayout& layout);
std::vector<std::string> ResultCells(const ReportLine& line, const ReportLayout& layout);

void WriteReport(const std::vector<ReportLine>& lines, const ReportLayout& layout,
                 std::ostream& out);

// Whether a report can be written a line at a time, as its groups are
// finished, so that results are never all held at once: CSV and JSON Lines
// without ranks or details. Then WriteReportHeading, then WriteReportLine for
// each line, write what WriteReport writes.
bool WrittenLineByLine(const ReportLayout& layout);
void WriteReportHeading(const ReportLayout& layout, std::ostream& out);
void WriteReportLine(const ReportLine& line, const ReportLayout& layout, std::ostream& out);

}  // namespace gpa::cli
