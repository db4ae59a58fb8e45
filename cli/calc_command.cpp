#include "calc_command.h"

#include <QCommandLineParser>
#include <QLocale>
#include <algorithm>
#include <string>
#include <vector>

#include "columns.h"
#include "command_line.h"
#include "groups.h"
#include "input_error.h"
#include "number_text.h"
#include "report.h"
#include "table_reader.h"

namespace gpa::cli {
namespace {

const std::string kProgram = "gpa-calculator calc";

std::string Std(const QString& text) {
  return text.toStdString();
}

struct CalcSettings {
  std::vector<std::string> files;
  std::vector<std::string> by;
  ColumnNames names;
  ReportLayout layout;
  bool sort = false;
  char32_t separator = U'.';
  std::vector<std::string> sheets;
};

// Reads every file into the groups; throws InputError at the first fault of
// the input itself.
void ReadFiles(const CalcSettings& settings, Groups& groups) {
  ReadOptions options;
  options.decimalSeparator = settings.separator;
  options.columns = settings.names;
  options.sheets = settings.sheets;
  std::string key;
  for (std::size_t f = 0; f < settings.files.size(); ++f) {
    const std::string& file = settings.files[f];
    const std::unique_ptr<TableReader> table = OpenTable(file, options);
    Record record;
    if (!table->Next(record)) throw InputError(file, "no header and no rows");
    const std::int64_t headerLine = record.line;
    const ColumnMap columns = MapColumns(record, settings.names, settings.by, file);
    std::size_t group = SIZE_MAX;
    while (table->Next(record)) {
      if (settings.by.empty()) {
        if (group == SIZE_MAX) group = groups.Make(file, f);
      } else {
        key.clear();
        for (std::size_t i = 0; i < columns.groupBy.size(); ++i) {
          if (i > 0) key += '/';
          key += record.cells[columns.groupBy[i]];
        }
        group = groups.Find(key, f);
      }
      const std::string_view name = columns.name ? record.cells[*columns.name] : std::string_view();
      if (!groups.Add(group, record.cells[columns.grade], record.cells[columns.credit], name,
                      RowPlace{f, record.line})) {
        throw InputError(file, record.line, 0, "more rows in one group than can be counted");
      }
    }
    if (group == SIZE_MAX) throw InputError(file, headerLine, 0, "a header and no rows under it");
  }
}

// Fills `settings` from the arguments; an error text when they do not fit.
QString Parse(QCommandLineParser& parser, const QStringList& arguments, CalcSettings& settings) {
  const QCommandLineOption by(QStringLiteral("by"),
                              QStringLiteral("One result per value of these columns, such as "
                                             "学号 or 学号,学期 (default: one per file)."),
                              QStringLiteral("COLUMNS"));
  const QCommandLineOption format(QStringLiteral("format"),
                                  QStringLiteral("table (default), json (JSON Lines) or csv."),
                                  QStringLiteral("FORMAT"), QStringLiteral("table"));
  const QCommandLineOption sort(
      QStringLiteral("sort"),
      QStringLiteral("Highest average first, with ranks; groups with a fault last."));
  const QCommandLineOption decimal(
      QStringLiteral("decimal"),
      QStringLiteral("The decimal separator of grades, credits and averages "
                     "(default: the locale's)."),
      QStringLiteral("SEP"));
  const QCommandLineOption grade(QStringLiteral("grade-column"),
                                 QStringLiteral("The header of the grades (default: 成绩, "
                                                "总评成绩, grade...)."),
                                 QStringLiteral("NAME"));
  const QCommandLineOption credit(QStringLiteral("credit-column"),
                                  QStringLiteral("The header of the credits (default: 学分, "
                                                 "credit)."),
                                  QStringLiteral("NAME"));
  const QCommandLineOption student(QStringLiteral("student-column"),
                                   QStringLiteral("The header of the student numbers (default: "
                                                  "学号, student)."),
                                   QStringLiteral("NAME"));
  const QCommandLineOption name(QStringLiteral("name-column"),
                                QStringLiteral("The header of the names (default: 姓名, name)."),
                                QStringLiteral("NAME"));
  const QCommandLineOption term(QStringLiteral("term-column"),
                                QStringLiteral("The header of the terms (default: 学年学期, "
                                               "学期, term)."),
                                QStringLiteral("NAME"));
  const QCommandLineOption sheet(QStringLiteral("sheet"),
                                 QStringLiteral("Read only this sheet of a workbook, by name or "
                                                "number from 1; repeatable (default: every sheet "
                                                "whose header names a grade and a credit)."),
                                 QStringLiteral("NAME|NUMBER"));
  parser.setApplicationDescription(QStringLiteral(
      "Computes the grade point average of each file, or of each group of rows,\n"
      "with the rules and messages of the window. A file is CSV or TSV (UTF-8 or\n"
      "GBK), .xlsx, .xls, .ods or an HTML table, told apart by what it holds; its\n"
      "header is the first row among the first 50 of a sheet that names a grade and\n"
      "a credit column. '-' reads standard input. Exit status: 0 every group has an\n"
      "average, 1 some group has a fault, 2 usage error or unreadable input."));
  parser.addHelpOption();
  parser.addOptions({by, format, sort, decimal, grade, credit, student, name, term});
  parser.addOption(sheet);
  parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("Tables to read."),
                               QStringLiteral("FILE..."));
  if (!parser.parse(arguments)) return parser.errorText();
  if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) return {};

  for (const QString& file : parser.positionalArguments()) settings.files.push_back(Std(file));
  for (const QString& chosen : parser.values(sheet)) settings.sheets.push_back(Std(chosen));
  if (settings.files.empty()) return QStringLiteral("no FILE given");
  if (parser.isSet(by)) {
    for (const QString& column : parser.value(by).split(u',')) {
      if (column.isEmpty()) return QStringLiteral("an empty column name in --by");
      settings.by.push_back(Std(column));
    }
  }
  const QString chosen = parser.value(format);
  if (chosen == u"table") {
    settings.layout.format = Format::Table;
  } else if (chosen == u"json") {
    settings.layout.format = Format::Json;
  } else if (chosen == u"csv") {
    settings.layout.format = Format::Csv;
  } else {
    return QStringLiteral("unknown format '%1' (table, json or csv)").arg(chosen);
  }
  settings.sort = parser.isSet(sort);
  settings.layout.ranked = settings.sort;

  // The window reads the regional decimal symbol the same way.
  const QString symbol = parser.isSet(decimal) ? parser.value(decimal) : QLocale().decimalPoint();
  const std::u32string symbol32 = symbol.toStdU32String();
  if (parser.isSet(decimal) && symbol32.size() != 1) {
    return QStringLiteral("--decimal takes one character");
  }
  settings.separator = DecimalSeparatorFrom(symbol32);

  settings.names = {
      Std(parser.value(grade)), Std(parser.value(credit)), {}, Std(parser.value(student)),
      Std(parser.value(name)),  Std(parser.value(term)),   {}};
  // A composite key is joined with "/", and so is its heading.
  settings.layout.groupHeading = "file";
  if (!settings.by.empty())
    settings.layout.groupHeading = Std(parser.value(by).replace(u',', u'/'));
  return {};
}

}  // namespace

int RunCalc(const QStringList& arguments, std::ostream& out, std::ostream& err) {
  QCommandLineParser parser;
  CalcSettings settings;
  const QString problem = Parse(parser, arguments, settings);
  if (!problem.isEmpty()) {
    err << kProgram << ": " << Std(problem) << "\nTry '" << kProgram << " --help'.\n";
    return kUsageOrInput;
  }
  if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
    out << HelpText(parser, QStringLiteral("gpa-calculator calc [options] FILE..."));
    return kAllAverages;
  }

  Groups groups(settings.separator);
  try {
    ReadFiles(settings, groups);
  } catch (const InputError& error) {
    err << error.what() << '\n';
    return kUsageOrInput;
  } catch (const std::exception& error) {
    err << kProgram << ": " << error.what() << '\n';
    return kUsageOrInput;
  }
  std::vector<GroupResult> results = groups.TakeResults();
  settings.layout.names =
      std::ranges::any_of(results, [](const GroupResult& result) { return !result.name.empty(); });
  const std::vector<ReportLine> lines =
      MakeReport(std::move(results), settings.files, settings.separator, settings.sort);
  WriteReport(lines, settings.layout, out);
  const bool fault =
      std::ranges::any_of(lines, [](const ReportLine& line) { return !line.average; });
  return fault ? kSomeFault : kAllAverages;
}

}  // namespace gpa::cli
