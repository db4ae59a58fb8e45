/*
 * Turns group results into report lines and writes them as an aligned table, JSON lines or CSV.
 * MakeLine spends one result into a line that holds either an average or a fault; MakeReport does
 * so for a whole run and, when asked, ranks and sorts the lines. WriteReport writes a finished
 * list, while WriteReportHeading and WriteReportLine write CSV or JSON group by group, for the
 * layouts WrittenLineByLine accepts. Both ways share the same line writers, so their text is the
 * same.
 */
#include "cli/report.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <map>

#include "cli/blanks.h"
#include "cli/float_text.h"
#include "cli/tables/input_error.h"
#include "cli/tables/utf8.h"
#include "texts/messages.h"

namespace gpa::cli {
namespace {

// Columns a UTF-8 text takes on a terminal: two for East Asian wide
// characters, one for the rest.
std::size_t DisplayWidth(std::string_view text) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = NextUtf8Character(text, i);
    // "二班" is six bytes but four columns: both characters lie in 0x2E80 to 0xA4CF.
    const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
                      (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                      (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                      (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
    width += wide ? 2 : 1;
  }
  return width;
}

// Fills `text` up to `width` columns, on the left when `right` is set. std::min keeps the unsigned
// subtraction from wrapping: a text wider than `width` is written whole, without fill.
void Pad(std::ostream& out, std::string_view text, std::size_t width, bool right) {
  const std::size_t fill = width - std::min(width, DisplayWidth(text));
  if (right) out << std::string(fill, ' ') << text;
  if (!right) out << text << std::string(fill, ' ');
}

std::string Json(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        // Where char is signed, the bytes of a UTF-8 "二" are negative; without the cast they would
        // be escaped as control characters.
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

// Quotes a cell only when it holds a comma, a quote or a line break, and doubles the quotes
// inside: a"b becomes "a""b".
std::string Csv(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string out = "\"";
  for (const char c : text) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

// A fault's file, with its sheet when it lies in a workbook: "book.xlsx:二班".
std::string FileAndSheet(const ReportLine& line) {
  return line.sheet.empty() ? line.file : line.file + ":" + line.sheet;
}

// The fault with its place, compilers' way: "grades.csv:17: message".
std::string PlacedMessage(const ReportLine& line) {
  return Place(FileAndSheet(line), line.line) + FaultText(line);
}

std::string Optional(const std::optional<std::int64_t>& number, const char* none) {
  return number ? std::to_string(*number) : none;
}

// Takes two passes, as a width is known only once all rows are measured. `rightAligned` sets the
// number of columns, so no row may have more cells than it has entries.
void WriteColumns(const std::vector<std::vector<std::string>>& rows,
                  const std::vector<bool>& rightAligned, std::ostream& out) {
  std::vector<std::size_t> widths(rightAligned.size(), 0);
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      widths[i] = std::max(widths[i], DisplayWidth(row[i]));
    }
  }
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      // The last cell goes out as it is, so its entry in `rightAligned` has no effect.
      const bool lastColumn = i + 1 == row.size();
      if (lastColumn) {
        out << row[i];  // no trailing blanks
      } else {
        Pad(out, row[i], widths[i], rightAligned[i]);
        out << "  ";
      }
    }
    out << '\n';
  }
}

std::string PointText(const DetailLine& line, char32_t separator) {
  return line.gradePoint ? FloatText(*line.gradePoint, separator) : "";
}

// Details: a line per row, under the group it belongs to.
std::vector<std::vector<std::string>> DetailRows(const std::vector<ReportLine>& lines,
                                                 const ReportLayout& layout) {
  std::vector<std::vector<std::string>> rows;
  rows.push_back({layout.groupHeading, "place", "course", "grade", "credit", "point", "counted"});
  for (const ReportLine& line : lines) {
    for (const DetailLine& detail : line.details) {
      rows.push_back({line.group, PlaceText(layout.files, detail.place), detail.course,
                      detail.grade, detail.credit, PointText(detail, layout.decimalSeparator),
                      CountedText(detail)});
    }
  }
  return rows;
}

// The heading and `rightAligned` grow together, and the rows below must push their cells under the
// same conditions and in the same order, or they land under the wrong heading. Details follow as a
// second table with widths of its own.
void WriteTable(const std::vector<ReportLine>& lines, const ReportLayout& layout,
                std::ostream& out) {
  std::vector<std::vector<std::string>> rows;
  std::vector<bool> rightAligned;
  std::vector<std::string> heading;
  if (layout.ranked) {
    heading.insert(heading.end(), {"rank", "of"});
    rightAligned.insert(rightAligned.end(), {true, true});
  }
  heading.push_back(layout.groupHeading);
  rightAligned.push_back(false);
  if (layout.names) {
    heading.push_back("name");
    rightAligned.push_back(false);
  }
  heading.push_back("courses");
  rightAligned.push_back(true);
  heading.push_back("average");
  rightAligned.push_back(false);
  rows.push_back(heading);
  for (const ReportLine& line : lines) {
    std::vector<std::string> row;
    if (layout.ranked) {
      row.push_back(Optional(line.rank, "-"));
      row.push_back(Optional(line.of, "-"));
    }
    row.push_back(line.group);
    if (layout.names) row.push_back(line.name);
    row.push_back(std::to_string(line.courses));
    // A fault's message stands in for the average. In the last column its length pushes no other
    // cell aside.
    row.push_back(line.average ? *line.average : PlacedMessage(line));
    rows.push_back(std::move(row));
  }
  WriteColumns(rows, rightAligned, out);
  if (layout.details) {
    out << '\n';
    WriteColumns(DetailRows(lines, layout), {false, false, false, false, true, true, false}, out);
  }
}

std::string JsonOr(const std::optional<std::string>& text) {
  return text ? Json(*text) : "null";
}

// Continues the object WriteJsonLine has open, hence the leading comma. `why` is null for a
// counted row and otherwise the text the table shows under "counted".
void WriteJsonDetails(const ReportLine& line, const ReportLayout& layout, std::ostream& out) {
  out << ",\"rows\":[";
  for (std::size_t i = 0; i < line.details.size(); ++i) {
    const DetailLine& detail = line.details[i];
    const std::string counted = CountedText(detail);
    out << (i > 0 ? "," : "") << "{\"file\":" << Json(layout.files[detail.place.file])
        << ",\"sheet\":" << (detail.place.sheet.empty() ? "null" : Json(detail.place.sheet))
        << ",\"line\":" << detail.place.line << ",\"course\":" << Json(detail.course)
        << ",\"grade\":" << Json(detail.grade) << ",\"credit\":" << Json(detail.credit)
        << ",\"point\":"
        << (detail.gradePoint ? Json(PointText(detail, layout.decimalSeparator)) : "null")
        << ",\"counted\":" << (detail.status == RowStatus::Counted ? "true" : "false")
        << ",\"why\":" << (detail.status == RowStatus::Counted ? "null" : Json(counted)) << "}";
  }
  out << "]";
}

// Writes one object and a line break, so the report is a JSON text per line, not an array.
// average, fault, credits and counted are there in every object, null when unset; keys, rank, of
// and rows appear only when the layout has them.
void WriteJsonLine(const ReportLine& line, const ReportLayout& layout, std::ostream& out) {
  out << "{\"group\":" << Json(line.group) << ",\"name\":" << Json(line.name)
      << ",\"courses\":" << line.courses << ",\"average\":" << JsonOr(line.average)
      << ",\"fault\":";
  if (line.message) {
    out << "{\"message\":" << Json(*line.message) << ",\"file\":" << Json(line.file);
    if (!line.sheet.empty()) out << ",\"sheet\":" << Json(line.sheet);
    out << ",\"line\":" << (line.line > 0 ? std::to_string(line.line) : "null");
    if (line.grade) out << ",\"grade\":" << Json(*line.grade);
    out << "}";
  } else {
    out << "null";
  }
  if (!layout.keyHeadings.empty()) {
    out << ",\"keys\":{";
    for (std::size_t i = 0; i < layout.keyHeadings.size() && i < line.keys.size(); ++i) {
      out << (i > 0 ? "," : "") << Json(layout.keyHeadings[i]) << ":" << Json(line.keys[i]);
    }
    out << "}";
  }
  out << ",\"credits\":" << JsonOr(line.credits)
      << ",\"counted\":" << Optional(line.counted, "null");
  if (layout.ranked) {
    out << ",\"rank\":" << Optional(line.rank, "null") << ",\"of\":" << Optional(line.of, "null");
  }
  if (layout.details) WriteJsonDetails(line, layout, out);
  out << "}\n";
}

void WriteJson(const std::vector<ReportLine>& lines, const ReportLayout& layout,
               std::ostream& out) {
  for (const ReportLine& line : lines) WriteJsonLine(line, layout, out);
}

void WriteCsvRow(const std::vector<std::string>& cells, std::ostream& out) {
  // Put together first: one write per row instead of several per cell.
  std::string row;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) row += ',';
    const std::string& cell = cells[i];
    if (cell.find_first_of(",\"\r\n") == std::string::npos) {
      row += cell;
    } else {
      row += Csv(cell);
    }
  }
  row += '\n';
  out.write(row.data(), static_cast<std::streamsize>(row.size()));
}

// Quotes by the same rule as Csv but appends straight to the row. The two must stay alike:
// headings and detail rows go through Csv, results through here.
void AppendCsvCell(std::string_view cell, std::string& row) {
  // A loop of its own: find_first_of looks for each byte among the four.
  const bool plain = std::none_of(cell.begin(), cell.end(), [](char c) {
    return c == ',' || c == '"' || c == '\r' || c == '\n';
  });
  if (plain) {
    row += cell;
    return;
  }
  row += '"';
  for (const char c : cell) {
    row += c;
    if (c == '"') row += '"';
  }
  row += '"';
}

void AppendNumber(std::int64_t number, std::string& row) {
  // The longest number, -9223372036854775808, takes 20 characters, so to_chars has room enough and
  // its error is not looked at.
  std::array<char, 24> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
  row.append(digits.data(), end);
}

// The cells of ResultCells as one CSV row, put together without a string
// for each cell: it is written once a group, a hundred thousand times for a
// large class.
void WriteCsvResult(const ReportLine& line, const ReportLayout& layout, std::ostream& out) {
  // One row's room for each writing thread, kept from line to line.
  thread_local std::string row;
  // The row still holds the last line this thread wrote.
  row.clear();
  AppendCsvCell(line.group, row);
  for (std::size_t i = 0; i < layout.keyHeadings.size(); ++i) {
    // The comma is written even when the value is missing, so that later cells stay under their
    // headings.
    row += ',';
    if (i < line.keys.size()) AppendCsvCell(line.keys[i], row);
  }
  row += ',';
  AppendCsvCell(line.name, row);
  row += ',';
  AppendNumber(line.courses, row);
  row += ',';
  if (line.average) AppendCsvCell(*line.average, row);
  row += ',';
  if (line.credits) AppendCsvCell(*line.credits, row);
  row += ',';
  if (line.counted) AppendNumber(*line.counted, row);
  row += ',';
  if (line.message) {
    AppendCsvCell(FaultText(line), row);
    row += ',';
    AppendCsvCell(FileAndSheet(line), row);
    row += ',';
    if (line.line > 0) AppendNumber(line.line, row);
  } else {
    // Two commas make three empty cells, as the comma before the first is already there.
    row += ",,";
  }
  if (layout.ranked) {
    row += ',';
    if (line.rank) AppendNumber(*line.rank, row);
    row += ',';
    if (line.of) AppendNumber(*line.of, row);
  }
  row += '\n';
  out.write(row.data(), static_cast<std::streamsize>(row.size()));
}

void WriteCsv(const std::vector<ReportLine>& lines, const ReportLayout& layout, std::ostream& out) {
  WriteCsvRow(ResultHeadings(layout), out);
  for (const ReportLine& line : lines) WriteCsvResult(line, layout, out);
  if (layout.details) {
    out << '\n';
    for (const auto& row : DetailRows(lines, layout)) WriteCsvRow(row, out);
  }
}

}  // namespace

// WriteCsvResult and ResultCells lay out their cells in this order without looking at these names,
// so a column added or moved here must change in both. Two key columns and ranking give 1 + 2 + 8
// + 2 = 13 headings.
std::vector<std::string> ResultHeadings(const ReportLayout& layout) {
  std::vector<std::string> headings{"group"};
  headings.insert(headings.end(), layout.keyHeadings.begin(), layout.keyHeadings.end());
  headings.insert(headings.end(), {"name", "courses", "average", "credits", "counted",
                                   "fault_message", "fault_file", "fault_line"});
  if (layout.ranked) headings.insert(headings.end(), {"rank", "of"});
  return headings;
}

// The cells of WriteCsvResult as separate, unquoted texts. A missing value is an empty string and
// never left out, so their number matches ResultHeadings for the same layout.
std::vector<std::string> ResultCells(const ReportLine& line, const ReportLayout& layout) {
  std::vector<std::string> cells{line.group};
  for (std::size_t i = 0; i < layout.keyHeadings.size(); ++i) {
    cells.push_back(i < line.keys.size() ? line.keys[i] : "");
  }
  cells.insert(cells.end(), {line.name, std::to_string(line.courses), line.average.value_or(""),
                             line.credits.value_or(""), Optional(line.counted, "")});
  if (line.message) {
    cells.insert(cells.end(), {FaultText(line), FileAndSheet(line),
                               line.line > 0 ? std::to_string(line.line) : ""});
  } else {
    cells.insert(cells.end(), {"", "", ""});
  }
  if (layout.ranked) cells.insert(cells.end(), {Optional(line.rank, ""), Optional(line.of, "")});
  return cells;
}

std::string FaultText(const ReportLine& line) {
  if (!line.message) return {};
  if (!line.grade) return *line.message;
  // The message shows the grade as it was read, the option without the blanks around it: for " W "
  // it names --word W=skip.
  const std::string word(WithoutBlanks(*line.grade));
  return *line.message + " (成绩 \"" + *line.grade + "\"; --word " + word +
         "=skip, =pass or =POINT names it)";
}

std::string CountedText(const DetailLine& line) {
  switch (line.status) {
    case RowStatus::Counted:
      return "yes";
    case RowStatus::Empty:
      return "empty row";
    case RowStatus::PassFail:
      return "pass/fail";
    case RowStatus::SkippedWord:
      return "skipped word";
    case RowStatus::DroppedAttempt:
      return "dropped attempt";
    case RowStatus::Filtered:
      return "filtered";
    // Goes on to the return below, which gives the fault's own message. With no default here, a
    // status without a case would end there too.
    case RowStatus::Fault:
      break;
  }
  return line.fault ? texts::Tr(texts::SheetFaultMessage(*line.fault)).toStdString() : "fault";
}

std::string PlaceText(const std::vector<std::string>& files, const RowPlace& place) {
  // `place.file` is an index into `files` and must lie within it. The text is grades.csv:17, or
  // book.xlsx:二班:17 with a sheet.
  std::string text = files[place.file];
  if (!place.sheet.empty()) text += ":" + place.sheet;
  return text + ":" + std::to_string(place.line);
}

namespace {

// Ranks one ranking's lines (indices into `lines`), highest average first.
void Rank(std::vector<ReportLine>& lines, const std::vector<float>& averages,
          std::vector<std::size_t>& members) {
  // Lines with a fault go last and compare as equal, so the stable sort keeps their order, as it
  // does for equal averages. The floats are compared because as text 9.5 would come before 10.0.
  std::ranges::stable_sort(members, [&](std::size_t a, std::size_t b) {
    const bool aRanked = lines[a].average.has_value();
    const bool bRanked = lines[b].average.has_value();
    if (aRanked != bRanked) return aRanked;
    return aRanked && averages[a] > averages[b];
  });
  const auto ranked = static_cast<std::int64_t>(
      std::ranges::count_if(members, [&](std::size_t i) { return lines[i].average.has_value(); }));
  for (std::size_t k = 0; k < members.size(); ++k) {
    ReportLine& line = lines[members[k]];
    if (!line.average) continue;
    line.of = ranked;
    // A tie is told by the written average, not the float, so averages that print alike share a
    // rank. The line after a tie takes its position: 3.9, 3.9, 3.5 rank 1, 1, 3. Faults sort last,
    // so they use up no position.
    const bool tie = k > 0 && lines[members[k - 1]].average == line.average;
    line.rank = tie ? *lines[members[k - 1]].rank : static_cast<std::int64_t>(k) + 1;
  }
}

}  // namespace

// Moves the key, values, name and details out of `result`, which can therefore be made into a line
// only once; rankWithin stays for MakeReport to take. Either the message or the average is set,
// never both, and the writers choose by that.
ReportLine MakeLine(GroupResult& result, const std::vector<std::string>& files,
                    char32_t decimalSeparator) {
  GroupFigures& figures = result.figures;
  ReportLine line;
  line.group = std::move(result.key);
  line.keys = std::move(result.keys);
  line.name = std::move(result.name);
  line.courses = figures.courses;
  if (figures.outcome.fault) {
    line.message = texts::Tr(texts::SheetFaultMessage(*figures.outcome.fault)).toStdString();
    RowPlace place{result.firstFile, {}, 0};
    if (figures.faultPlace) place = *figures.faultPlace;
    line.file = files[place.file];
    line.sheet = place.sheet;
    line.line = place.line;
    // A set grade is what makes FaultText add the --word hint, so other faults carry none.
    if (*figures.outcome.fault == SheetFault::IllegalGrade) line.grade = figures.faultGrade;
  } else {
    line.average = FormatAverage(figures.outcome.average, decimalSeparator);
    line.credits = FloatText(figures.credits, decimalSeparator);
    line.counted = figures.counted;
  }
  line.details = std::move(figures.details);
  return line;
}

// `lines`, `averages` and `within` run in parallel: index i is the same group in all three. The
// rankings hold such indices, so no line may move before ranking is done.
std::vector<ReportLine> MakeReport(std::vector<GroupResult> results,
                                   const std::vector<std::string>& files, char32_t decimalSeparator,
                                   const Ranking& ranking) {
  std::vector<ReportLine> lines;
  lines.reserve(results.size());
  std::vector<float> averages;
  std::vector<std::string> within;
  for (GroupResult& result : results) {
    // Kept as a number for Rank, since the line has it only as text. A fault's value is stored
    // too, to keep the indices in step, but Rank never reads it.
    const float average = result.figures.outcome.average;
    lines.push_back(MakeLine(result, files, decimalSeparator));
    averages.push_back(average);
    within.push_back(std::move(result.rankWithin));
  }
  if (!ranking.ranked) return lines;

  // The rankings in order of first appearance, each with its lines.
  std::vector<std::vector<std::size_t>> rankings;
  std::map<std::string, std::size_t> rankingOf;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // rankings.size() is the number a new ranking would get, used only when the value is new: A,
    // B, A go to rankings 0, 1, 0.
    const auto [found, added] = rankingOf.try_emplace(within[i], rankings.size());
    if (added) rankings.emplace_back();
    rankings[found->second].push_back(i);
  }
  // Rank reorders the indices, not the lines, so without `sort` the report keeps the order of the
  // results.
  for (auto& members : rankings) Rank(lines, averages, members);
  if (!ranking.sort) return lines;

  std::vector<ReportLine> sorted;
  sorted.reserve(lines.size());
  // One ranking after another, best average first and faults at the end. An index is in exactly
  // one ranking, so no line is moved twice.
  for (const auto& members : rankings) {
    for (std::size_t i : members) sorted.push_back(std::move(lines[i]));
  }
  return sorted;
}

// Table widths and ranks depend on all the lines, and CSV details come after the last result, so
// such reports are held whole.
bool WrittenLineByLine(const ReportLayout& layout) {
  return layout.format != Format::Table && !layout.ranked && !layout.details;
}

void WriteReportHeading(const ReportLayout& layout, std::ostream& out) {
  if (layout.format == Format::Csv) WriteCsvRow(ResultHeadings(layout), out);
}

// Writes nothing for a table, so callers have to ask WrittenLineByLine first.
void WriteReportLine(const ReportLine& line, const ReportLayout& layout, std::ostream& out) {
  if (layout.format == Format::Csv) WriteCsvResult(line, layout, out);
  if (layout.format == Format::Json) WriteJsonLine(line, layout, out);
}

// With no lines, table and CSV still get their heading, while JSON stays empty.
void WriteReport(const std::vector<ReportLine>& lines, const ReportLayout& layout,
                 std::ostream& out) {
  switch (layout.format) {
    case Format::Table:
      WriteTable(lines, layout, out);
      break;
    case Format::Json:
      WriteJson(lines, layout, out);
      break;
    case Format::Csv:
      WriteCsv(lines, layout, out);
      break;
  }
}

}  // namespace gpa::cli
