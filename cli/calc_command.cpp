/*
 * Runs the calc command from parsed options to exit status. One CalcSettings and one Groups pass
 * through the whole run: ReadFiles adds each file's rows to the groups and also completes the
 * settings, binding the filters and taking the key headings, so it has to come before any output.
 * Results then go one of two ways, streamed by WriteLineByLine or collected, turned into report
 * lines and written to the stream or a file. Faults in the input travel as exceptions up to
 * RunCalc, while failures to write come back as a text or a status.
 */
#include "cli/calc_command.h"

#include <QCommandLineParser>
#include <QLocale>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "cli/blanks.h"
#include "cli/calc_options.h"
#include "cli/command_line.h"
#include "cli/file_rows.h"
#include "cli/groups.h"
#include "cli/parted_reading.h"
#include "cli/parted_writing.h"
#include "cli/report.h"
#include "cli/tables/columns.h"
#include "cli/tables/input_error.h"
#include "cli/tables/table_reader.h"
#include "cli/xlsx_output.h"

namespace gpa::cli {
namespace {

const std::string kProgram = "gpa-calculator calc";

// Decides whether a row's --rank-within value is one of its --by keys or a cell of its own.
// settings.by and columns.groupBy are read with the same index, so they must keep the same order;
// when several keys match, the last one wins. Without --rank-within the source stays empty.
RankSource FindRankSource(const CalcSettings& settings, const ColumnMap& columns,
                          const Record& header, const std::string& file) {
  RankSource source;
  if (settings.rankWithin.empty()) return source;
  const std::optional<std::size_t> cell = FindColumn(header, settings.rankWithin);
  for (std::size_t i = 0; i < columns.groupBy.size(); ++i) {
    // Either test can be the only one to succeed. With the header 学号, "student" given to both
    // options matches as the same word though FindColumn looks for that literal header; "student"
    // and "学号" match as the same column.
    const bool named = settings.by[i] == settings.rankWithin;
    if (named || (cell && columns.groupBy[i] == *cell)) source.key = i;
  }
  if (!source.key && !cell) {
    throw InputError(file, header.line, 0,
                     "no column \"" + settings.rankWithin + "\" for --rank-within");
  }
  source.cell = cell;
  return source;
}

// Reads every file into the groups; throws InputError at the first fault of
// the input itself.
void ReadFiles(CalcSettings& settings, Groups& groups) {
  ReadOptions options;
  options.decimalSeparator = settings.rules.decimalSeparator;
  options.columns = settings.names;
  options.sheets = settings.sheets;
  const PartPlan plan = MachinePartPlan();
  for (std::size_t f = 0; f < settings.files.size(); ++f) {
    const std::string& file = settings.files[f];
    const std::unique_ptr<TableReader> table = OpenTable(file, options);
    Record record;
    if (!table->Next(record)) throw InputError(file, "no header and no rows");
    const std::int64_t headerLine = record.line;
    const ColumnMap columns = MapColumns(record, settings.names, settings.by, file);
    // Bound again for each file, against that file's own header, since columns may stand elsewhere
    // from one file to the next.
    if (auto problem = settings.filters.Bind(record)) {
      throw InputError(file, headerLine, 0, *problem);
    }
    const RankSource rankSource = FindRankSource(settings, columns, record, file);
    if (f == 0) {
      // The --by columns are headed as the first file heads them.
      settings.layout.keyHeadings.clear();
      for (std::size_t column : columns.groupBy) {
        settings.layout.keyHeadings.emplace_back(WithoutBlanks(record.cells[column]));
      }
    }
    FileRows rows(settings, columns, rankSource, f);
    // Null when the settings rule out joining parts or the table offers none; the rows are then
    // read in sequence by AddAll. Either way the header has already been taken by Next above.
    TableParts* parts = PartsJoinable(settings) ? table->Parts() : nullptr;
    const bool anyRow = parts != nullptr
                            ? ReadInParts(*table, *parts, plan, rows, groups, settings.rules)
                            : rows.AddAll(*table, groups);
    // Checked per file: one file without rows ends the run even when the others have some.
    if (!anyRow) {
      throw InputError(file, headerLine, 0, "a header and no rows under it");
    }
  }
}

// Writes the report to -o FILE; an error text when it cannot be written.
std::optional<std::string> WriteOutput(const CalcSettings& settings,
                                       const std::vector<ReportLine>& lines,
                                       const ReportLayout& layout) {
  const std::string& path = settings.output;
  if (layout.format == Format::Table) {  // an .xlsx workbook
    try {
      WriteWorkbook(path, lines, layout);
    } catch (const std::exception& error) {
      return path + ": cannot write: " + error.what();
    }
    return std::nullopt;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out && layout.format == Format::Csv) out << "\xEF\xBB\xBF";  // for spreadsheets
  WriteReport(lines, layout, out);
  // Closing flushes what is still buffered, so the test after it also catches a disk that filled
  // up at the end. A failed open is reported there too, as the stream keeps its failed state.
  out.close();
  if (!out) return path + ": cannot write: " + std::strerror(errno);
  return std::nullopt;
}

// Writes each group's line as soon as it is finished, so that results are
// never all held at once; returns the exit status.
int WriteLineByLine(const CalcSettings& settings, Groups& groups, std::ostream& out,
                    std::ostream& err) {
  std::ofstream file;
  std::ostream* to = &out;
  if (!settings.output.empty()) {
    file.open(settings.output, std::ios::binary | std::ios::trunc);
    if (!file) {
      err << kProgram << ": " << settings.output << ": cannot write: " << std::strerror(errno)
          << '\n';
      return kUsageOrInput;
    }
    if (settings.layout.format == Format::Csv) file << "\xEF\xBB\xBF";  // for spreadsheets
    to = &file;
  }
  bool fault = false;
  // Only lack of memory is handled here; other exceptions pass to the handlers in RunCalc, which
  // calls this inside its own try block. Lines written before a failure stay in the output.
  try {
    WriteReportHeading(settings.layout, *to);
    fault = WriteGroupLines(groups, settings, MachinePartPlan(), *to);
  } catch (const std::bad_alloc&) {
    err << kProgram << ": out of memory\n";
    return kUsageOrInput;
  }
  if (file.is_open()) {
    file.close();
    if (!file) {
      err << kProgram << ": " << settings.output << ": cannot write: " << std::strerror(errno)
          << '\n';
      return kUsageOrInput;
    }
  }
  return fault ? kSomeFault : kAllAverages;
}

}  // namespace

int RunCalc(const QStringList& arguments, std::ostream& out, std::ostream& err) {
  QCommandLineParser parser;
  CalcSettings settings;
  const QString problem = ParseCalcOptions(parser, arguments, settings);
  if (!problem.isEmpty()) {
    err << kProgram << ": " << problem.toStdString() << "\nTry '" << kProgram << " --help'.\n";
    return kUsageOrInput;
  }
  // ParseCalcOptions reports no problem for --help, so this must come before the settings are
  // used.
  if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
    out << HelpText(parser, QStringLiteral("gpa-calculator calc [options] FILE..."));
    return kAllAverages;
  }

  std::vector<ReportLine> lines;
  Groups groups(settings.rules, settings.layout.details);
  // A rank depends on the other groups' averages, so a ranked report needs all results before its
  // first line.
  const bool lineByLine = WrittenLineByLine(settings.layout) && !settings.ranking.ranked;
  try {
    ReadFiles(settings, groups);
    if (lineByLine) return WriteLineByLine(settings, groups, out, err);
    std::vector<GroupResult> results = groups.TakeResults();
    // One named group is enough to turn names on for the whole report. This has to be worked out
    // before the results are moved into MakeReport.
    settings.layout.names = std::ranges::any_of(
        results, [](const GroupResult& result) { return !result.name.empty(); });
    lines = MakeReport(std::move(results), settings.files, settings.rules.decimalSeparator,
                       settings.ranking);
  } catch (const InputError& error) {
    err << error.what() << '\n';
    return kUsageOrInput;
  } catch (const std::bad_alloc&) {
    // std::bad_alloc derives from std::exception, so its handler must stay ahead of the general
    // one to be reached.
    err << kProgram << ": out of memory\n";
    return kUsageOrInput;
  } catch (const std::exception& error) {
    err << kProgram << ": " << error.what() << '\n';
    return kUsageOrInput;
  }
  settings.layout.files = settings.files;
  if (settings.output.empty()) {
    WriteReport(lines, settings.layout, out);
  } else if (const auto failed = WriteOutput(settings, lines, settings.layout)) {
    err << kProgram << ": " << *failed << '\n';
    return kUsageOrInput;
  }
  // A line without an average changes only the status, after the report is written: two averages
  // and one fault give 1, not 0.
  const bool fault =
      std::ranges::any_of(lines, [](const ReportLine& line) { return !line.average; });
  return fault ? kSomeFault : kAllAverages;
}

}  // namespace gpa::cli
