#include "report.h"

#include <algorithm>
#include <cstdio>

#include "input_error.h"
#include "texts/messages.h"

namespace gpa::cli {
namespace {

// Columns a UTF-8 text takes on a terminal: two for East Asian wide
// characters, one for the rest.
std::size_t DisplayWidth(std::string_view text) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    char32_t c = b;
    std::size_t n = 1;
    if (b >= 0xF0) {
      n = 4;
      c = b & 0x07;
    } else if (b >= 0xE0) {
      n = 3;
      c = b & 0x0F;
    } else if (b >= 0xC0) {
      n = 2;
      c = b & 0x1F;
    }
    for (std::size_t k = 1; k < n && i + k < text.size(); ++k) {
      c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    i += n;
    const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
                      (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                      (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                      (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
    width += wide ? 2 : 1;
  }
  return width;
}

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

std::string Csv(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string out = "\"";
  for (const char c : text) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

// The fault with its place, compilers' way: "grades.csv:17: message".
std::string PlacedMessage(const ReportLine& line) {
  return Place(line.file, line.line) + *line.message;
}

void WriteTable(const std::vector<ReportLine>& lines, const ReportLayout& layout,
                std::ostream& out) {
  std::vector<std::vector<std::string>> rows;
  std::vector<bool> rightAligned;
  std::vector<std::string> heading;
  if (layout.ranked) {
    heading.push_back("rank");
    rightAligned.push_back(true);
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
    if (layout.ranked) row.push_back(line.rank ? std::to_string(*line.rank) : "-");
    row.push_back(line.group);
    if (layout.names) row.push_back(line.name);
    row.push_back(std::to_string(line.courses));
    row.push_back(line.average ? *line.average : PlacedMessage(line));
    rows.push_back(std::move(row));
  }
  std::vector<std::size_t> widths(heading.size(), 0);
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      widths[i] = std::max(widths[i], DisplayWidth(row[i]));
    }
  }
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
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

void WriteJson(const std::vector<ReportLine>& lines, const ReportLayout& layout,
               std::ostream& out) {
  for (const ReportLine& line : lines) {
    out << "{\"group\":" << Json(line.group) << ",\"name\":" << Json(line.name)
        << ",\"courses\":" << line.courses
        << ",\"average\":" << (line.average ? Json(*line.average) : "null") << ",\"fault\":";
    if (line.message) {
      out << "{\"message\":" << Json(*line.message) << ",\"file\":" << Json(line.file)
          << ",\"line\":" << (line.line > 0 ? std::to_string(line.line) : "null") << "}";
    } else {
      out << "null";
    }
    if (layout.ranked) out << ",\"rank\":" << (line.rank ? std::to_string(*line.rank) : "null");
    out << "}\n";
  }
}

void WriteCsv(const std::vector<ReportLine>& lines, const ReportLayout& layout, std::ostream& out) {
  out << "group,name,courses,average,fault_message,fault_file,fault_line";
  out << (layout.ranked ? ",rank\n" : "\n");
  for (const ReportLine& line : lines) {
    out << Csv(line.group) << ',' << Csv(line.name) << ',' << line.courses << ','
        << (line.average ? Csv(*line.average) : "") << ',';
    if (line.message) {
      out << Csv(*line.message) << ',' << Csv(line.file) << ','
          << (line.line > 0 ? std::to_string(line.line) : "");
    } else {
      out << ",,";
    }
    if (layout.ranked) out << ',' << (line.rank ? std::to_string(*line.rank) : "");
    out << '\n';
  }
}

}  // namespace

std::vector<ReportLine> MakeReport(std::vector<GroupResult> results,
                                   const std::vector<std::string>& files, char32_t decimalSeparator,
                                   bool sort) {
  std::vector<ReportLine> lines;
  lines.reserve(results.size());
  std::vector<float> averages;
  for (GroupResult& result : results) {
    ReportLine line{
        std::move(result.key), std::move(result.name), result.courses, {}, {}, {}, 0, {}};
    if (result.outcome.fault) {
      line.message = texts::Tr(texts::SheetFaultMessage(*result.outcome.fault)).toStdString();
      line.file = files[result.place.file];
      line.line = result.place.line;
    } else {
      line.average = FormatAverage(result.outcome.average, decimalSeparator);
    }
    lines.push_back(std::move(line));
    averages.push_back(result.outcome.average);
  }
  if (!sort) return lines;

  std::vector<std::size_t> order(lines.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) {
    const bool aRanked = lines[a].average.has_value();
    const bool bRanked = lines[b].average.has_value();
    if (aRanked != bRanked) return aRanked;
    return aRanked && averages[a] > averages[b];
  });
  std::vector<ReportLine> sorted;
  sorted.reserve(lines.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    ReportLine line = std::move(lines[order[i]]);
    if (line.average) {
      const bool tie = !sorted.empty() && sorted.back().average == line.average;
      line.rank = tie ? *sorted.back().rank : static_cast<std::int64_t>(i) + 1;
    }
    sorted.push_back(std::move(line));
  }
  return sorted;
}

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
