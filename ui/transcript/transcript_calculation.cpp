/*
 * Turns a loaded transcript table and the user's choices into results, and writes them to a file.
 * CalculateTranscript has the choices parsed as calc command-line options, then Calculate picks
 * one student and feeds that student's rows to two accumulators, one for the whole transcript and
 * one split by term. Errors inside Calculate travel as exceptions and come back as the result's
 * problem text. ExportTranscript works from the finished result and the layout stored in it, so
 * nothing is recalculated.
 */
#include "ui/transcript/transcript_calculation.h"

#include <QCommandLineParser>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>

#include "cli/blanks.h"
#include "cli/course_row.h"
#include "cli/groups.h"
#include "cli/tables/columns.h"
#include "cli/tables/input_error.h"
#include "cli/xlsx_output.h"

namespace gpa::transcript {
namespace {

cli::Record HeaderRecord(const TranscriptTable& table) {
  cli::Record record;
  record.cells.assign(table.header.begin(), table.header.end());
  record.line = table.rows.empty() ? 1 : table.rows.front().line - 1;
  return record;
}

// A column name from the settings is the only one tried when given; otherwise the two usual
// headings are tried in turn. Without a match, Calculate takes all rows as one student's.
std::optional<std::size_t> StudentColumn(const cli::Record& header, const cli::ColumnNames& names) {
  if (!names.student.empty()) return cli::FindColumn(header, names.student);
  if (auto column = cli::FindColumn(header, "学号")) return column;
  return cli::FindColumn(header, "student");
}

// This key joins a course to its term later on; the key rebuilt from a detail's place must have
// the same form, such as "Sheet1:12".
std::string Place(const TableLine& row) {
  return row.sheet + ":" + std::to_string(row.line);
}

void Calculate(const TranscriptTable& table, cli::CalcSettings& settings,
               TranscriptResult& result) {
  const cli::Record header = HeaderRecord(table);
  const cli::ColumnMap columns = cli::MapColumns(header, settings.names, {}, table.source);
  if (auto problem = settings.filters.Bind(header)) {
    throw cli::InputError(table.source, header.line, 0, *problem);
  }
  const std::optional<std::size_t> studentColumn = StudentColumn(header, settings.names);
  cli::Record record;
  // Reads whichever row the record holds at the moment. A missing column, or a row too short for
  // it, gives an empty view.
  const auto cell = [&](std::optional<std::size_t> column) {
    return column && *column < record.cells.size() ? record.cells[*column] : std::string_view();
  };
  // The first pass lists the distinct students in order of appearance, since the student must be
  // settled before any row is counted.
  for (const TableLine& row : table.rows) {
    record.cells.assign(row.cells.begin(), row.cells.end());
    const std::string student(cli::WithoutBlanks(cell(studentColumn)));
    if (studentColumn && std::ranges::find(result.students, student) == result.students.end()) {
      result.students.push_back(student);
    }
  }
  // A choice that is not among the students falls back to the first one listed.
  if (!result.students.empty() &&
      std::ranges::find(result.students, result.student) == result.students.end()) {
    result.student = result.students.front();
  }

  const bool attempts = settings.rules.attempts != cli::AttemptRule::All;
  cli::Groups whole(settings.rules, true);
  cli::Groups terms(settings.rules, false);
  // Made before any row is read, because the code below takes the front of the whole results.
  const std::size_t wholeGroup = whole.Make(table.source, 0);
  std::map<std::string, std::string> termOfPlace;
  cli::CourseRow course;
  std::vector<std::string_view> keys(1);
  for (const TableLine& row : table.rows) {
    record.cells.assign(row.cells.begin(), row.cells.end());
    record.line = row.line;
    if (studentColumn && cli::WithoutBlanks(cell(studentColumn)) != result.student) continue;
    // Pads a short row with empty cells so that grade and credit can both be indexed: with columns
    // 3 and 4, a row of three cells grows to five.
    if (columns.grade >= record.cells.size() || columns.credit >= record.cells.size()) {
      record.cells.resize(std::max(columns.grade, columns.credit) + 1);
    }
    cli::ReadCourseRow(record, columns, attempts, course);
    const cli::RowPlace place{0, row.sheet, row.line};
    keys[0] = cell(columns.term);
    termOfPlace[Place(row)] = std::string(cli::WithoutBlanks(keys[0]));
    // A filtered row goes to the whole transcript only: it is still recorded there with its term,
    // but opens no term group.
    if (!settings.filters.Keeps(record)) {
      whole.AddFiltered(wholeGroup, course, place);
      continue;
    }
    const std::size_t term = terms.Find(keys, 0);
    const std::string_view name = cell(columns.name);
    if (!whole.Add(wholeGroup, course, name, place) || !terms.Add(term, course, name, place)) {
      throw cli::InputError(table.source, row.line, 0, "more rows than can be counted");
    }
  }

  const std::vector<std::string> files{table.source};
  const char32_t separator = settings.rules.decimalSeparator;
  std::vector<cli::GroupResult> wholeResults = whole.TakeResults();
  // As calc does: the name column shows when the rows name their student.
  settings.layout.names = !wholeResults.front().name.empty();
  // The results are moved away here, so the name check has to come first.
  std::vector<cli::ReportLine> wholeLines =
      cli::MakeReport(std::move(wholeResults), files, separator, {});
  result.whole = std::move(wholeLines.front());
  result.terms = cli::MakeReport(terms.TakeResults(), files, separator, {});
  for (const cli::DetailLine& detail : result.whole.details) {
    const std::string place = detail.place.sheet + ":" + std::to_string(detail.place.line);
    result.courses.push_back({termOfPlace[place], detail});
  }
  result.layout = settings.layout;
  result.layout.details = true;
  result.layout.files = files;
}

}  // namespace

std::optional<std::string> SettingsOfChoices(const TranscriptChoices& choices,
                                             const std::string& source,
                                             cli::CalcSettings& settings) {
  QCommandLineParser parser;
  QStringList arguments{QStringLiteral("gpa-calculator calc")};
  // The "--" ends the options, so a source named "-marks.csv" is not read as one.
  arguments << choices.Arguments() << QStringLiteral("--details") << QStringLiteral("--")
            << QString::fromStdString(source);
  const QString problem = cli::ParseCalcOptions(parser, arguments, settings);
  if (!problem.isEmpty()) return problem.toStdString();
  return std::nullopt;
}

TranscriptResult CalculateTranscript(const TranscriptTable& table,
                                     const TranscriptChoices& choices) {
  TranscriptResult result;
  result.student = choices.student.toStdString();
  cli::CalcSettings settings;
  if (auto problem = SettingsOfChoices(choices, table.source, settings)) {
    result.problem = *problem;
    return result;
  }
  if (!table.problem.empty()) {
    result.problem = table.problem;
    return result;
  }
  try {
    if (table.header.empty()) throw cli::InputError(table.source, "no header and no rows");
    Calculate(table, settings, result);
  } catch (const std::exception& error) {
    // A fresh result drops the students and courses that Calculate may have filled in before it
    // threw.
    TranscriptResult failed;
    failed.problem = error.what();
    return failed;
  }
  return result;
}

std::optional<std::string> ExportTranscript(const TranscriptResult& result,
                                            const std::string& path) {
  cli::ReportLayout layout = result.layout;
  const QString lower = QString::fromStdString(path).toLower();
  layout.format = lower.endsWith(u".xlsx") ? cli::Format::Table : cli::Format::Csv;
  // Exports the whole-transcript line alone; the term lines stay out.
  const std::vector<cli::ReportLine> lines{result.whole};
  if (layout.format == cli::Format::Table) {
    try {
      cli::WriteWorkbook(path, lines, layout);
    } catch (const std::exception& error) {
      return path + ": cannot write: " + error.what();
    }
    return std::nullopt;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out << "\xEF\xBB\xBF";  // for spreadsheets, as calc -o writes CSV
  cli::WriteReport(lines, layout, out);
  // Closing flushes the buffer, so a disk that fills up on the last write still shows in the check
  // below.
  out.close();
  if (!out) return path + ": cannot write: " + std::strerror(errno);
  return std::nullopt;
}

}  // namespace gpa::transcript
