/*
 * Declares the command's options with Qt's parser and turns what was typed into a CalcSettings.
 * Failures come back as a text, and an empty QString means success. The order of the steps
 * matters: --format is read before -o, whose extension overrides it; the decimal separator is
 * settled before the --word entries and --retake-cap are read with it; and --attempts is known
 * before --retake-cap is judged. Column names are only collected here, and MapColumns later
 * matches them against each file's header. After a failure the settings may be partly filled.
 */
#include "cli/calc_options.h"

#include <QCommandLineParser>
#include <QLocale>

#include "engine/grade_scale.h"
#include "engine/number_text.h"

namespace gpa::cli {
namespace {

std::string Std(const QString& text) {
  return text.toStdString();
}

// Without `value` the option is a plain flag; with it the option requires an argument, and `value`
// is the placeholder that the help shows.
QCommandLineOption Option(const char* name, const char* description, const char* value = nullptr) {
  if (value == nullptr) return {QString::fromUtf8(name), QString::fromUtf8(description)};
  return {QString::fromUtf8(name), QString::fromUtf8(description), QString::fromUtf8(value)};
}

// The grade point a score gives, for --retake-cap; an error text otherwise.
QString ReadCap(const QString& text, CourseRules& rules) {
  const std::string score = Std(text);
  const ParsedNumber number = ParseNumberText(score, rules.decimalSeparator);
  // The range is tested before GradePointOf is called, so only a number that InScoreRange accepts
  // reaches it.
  if (number.kind != NumberKind::Number || !InScoreRange(number.value)) {
    return QStringLiteral("--retake-cap takes a score from 0 to 100");
  }
  // The cap is kept as a grade point, not as the score that was typed.
  rules.retakeCapPoint = GradePointOf(score, number.value);
  return {};
}

// The format of -o FILE by its extension.
QString ReadOutput(const QString& path, CalcSettings& settings) {
  // Only this copy is lowered: "Marks.XLSX" is recognised as a workbook, and the file keeps its
  // name as typed.
  const QString lower = path.toLower();
  if (lower.endsWith(u".xlsx")) {
    // Together with an output path, Table stands for a workbook; WriteOutput relies on that.
    settings.layout.format = Format::Table;
  } else if (lower.endsWith(u".csv")) {
    settings.layout.format = Format::Csv;
  } else if (lower.endsWith(u".json")) {
    settings.layout.format = Format::Json;
  } else {
    return QStringLiteral("--output writes .xlsx, .csv or .json, not '%1'").arg(path);
  }
  settings.output = Std(path);
  return {};
}

}  // namespace

QString ParseCalcOptions(QCommandLineParser& parser, const QStringList& arguments,
                         CalcSettings& settings) {
  const QCommandLineOption by = Option("by",
                                       "One result per value of these columns, such as 学号 or "
                                       "学号,学期 (default: one per file).",
                                       "COLUMNS");
  // The last argument is the default, so parser.value(format) gives "table" when the option is
  // absent and needs no isSet test.
  const QCommandLineOption format(QStringLiteral("format"),
                                  QStringLiteral("table (default), json (JSON Lines) or csv."),
                                  QStringLiteral("FORMAT"), QStringLiteral("table"));
  const QCommandLineOption output(
      {QStringLiteral("o"), QStringLiteral("output")},
      QStringLiteral("Write to FILE, by its extension: .xlsx (a workbook), .csv (with a UTF-8 "
                     "byte-order mark) or .json (JSON Lines)."),
      QStringLiteral("FILE"));
  const QCommandLineOption sort =
      Option("sort", "Highest average first, with ranks; groups with a fault last.");
  const QCommandLineOption rankWithin = Option(
      "rank-within", "Rank within each value of this column (each term, each class).", "COLUMN");
  const QCommandLineOption details =
      Option("details",
             "Also a line per row: its course, grade, credit, grade point and whether it counted.");
  const QCommandLineOption word =
      Option("word",
             "Read another grade word: MEANING is a grade point, pass (counts in neither sum, like "
             "通过) or skip (the row is no course). Repeatable: --word 缓考=skip --word 合格=pass.",
             "TEXT=MEANING");
  const QCommandLineOption only = Option("only",
                                         "Keep only the rows whose cell is one of the values; a "
                                         "value ending in * matches by prefix. Repeatable.",
                                         "COLUMN=V1,V2");
  const QCommandLineOption except =
      Option("except", "Leave out the rows whose cell is one of the values (* as for --only).",
             "COLUMN=V1,V2");
  const QCommandLineOption attempts = Option(
      "attempts",
      "Rows of a group with the same course are attempts of it: all count (default), or only "
      "the first, the best or the last.",
      "RULE");
  const QCommandLineOption course =
      Option("course-column",
             "The header of the courses that attempts share (default: 课程代码, 课程编号, "
             "课程号, else 课程名称, 课程名, 课程).",
             "NAME");
  const QCommandLineOption retake =
      Option("retake-column",
             "A column of later attempts of the row's course (default: 补考成绩 and 重修成绩). "
             "Repeatable.",
             "NAME");
  const QCommandLineOption cap =
      Option("retake-cap", "Every attempt after the first counts at most as SCORE would.", "SCORE");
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
  // The help lists the options in this order.
  parser.addOptions({by,    format, output,   sort,   rankWithin, details, word,
                     only,  except, attempts, course, retake,     cap,     decimal,
                     grade, credit, student,  name,   term,       sheet});
  // This only describes FILE in the help; the parser does not insist on one, so an empty list is
  // refused further down.
  parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("Tables to read."),
                               QStringLiteral("FILE..."));
  // parse() returns its errors, whereas process() would print them and end the program; this way
  // RunCalc chooses the stream and the exit status.
  if (!parser.parse(arguments)) return parser.errorText();
  // Returning before the checks lets --help work without a FILE.
  if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) return {};

  for (const QString& file : parser.positionalArguments()) settings.files.push_back(Std(file));
  // Names and numbers are both kept as text here.
  for (const QString& chosen : parser.values(sheet)) settings.sheets.push_back(Std(chosen));
  if (settings.files.empty()) return QStringLiteral("no FILE given");
  if (parser.isSet(by)) {
    // "学号,学期" gives two entries. A stray comma, as in "学号,", leaves an empty part and is refused.
    // If --by is repeated, value() returns the last one only.
    for (const QString& column : parser.value(by).split(u',')) {
      if (column.isEmpty()) return QStringLiteral("an empty column name in --by");
      settings.by.push_back(Std(column));
    }
  }
  // Checked even when -o is given, so an unknown format is an error although the extension would
  // override it.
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
  if (parser.isSet(output)) {
    // Runs after --format so that the extension has the last word on layout.format.
    if (QString failed = ReadOutput(parser.value(output), settings); !failed.isEmpty()) {
      return failed;
    }
  }

  // The window reads the regional decimal symbol the same way.
  const QString symbol = parser.isSet(decimal) ? parser.value(decimal) : QLocale().decimalPoint();
  // In UTF-32 one element is one code point, so the length test below counts a character outside
  // the basic plane as one, not as two surrogates.
  const std::u32string symbol32 = symbol.toStdU32String();
  // Only a typed separator is held to one character; the locale's symbol goes to
  // DecimalSeparatorFrom whatever its length.
  if (parser.isSet(decimal) && symbol32.size() != 1) {
    return QStringLiteral("--decimal takes one character");
  }
  CourseRules& rules = settings.rules;
  // Must come before --word and --retake-cap are read, because both parse numbers with this
  // separator.
  rules.decimalSeparator = DecimalSeparatorFrom(symbol32);
  settings.layout.decimalSeparator = rules.decimalSeparator;

  // The first entry that does not fit ends the parsing with its own message.
  for (const QString& entry : parser.values(word)) {
    if (auto failed = rules.words.Add(Std(entry), rules.decimalSeparator)) {
      return QString::fromStdString(*failed);
    }
  }
  // Both options share one loop, and `keep` tells the filters which kind an entry is. All --only
  // entries are added before any --except entry, whatever their order on the command line.
  for (const auto& [option, keep] : {std::pair{&only, true}, std::pair{&except, false}}) {
    for (const QString& entry : parser.values(*option)) {
      if (auto failed = settings.filters.Add(Std(entry), keep)) {
        return QString::fromStdString(*failed);
      }
    }
  }
  const QString rule = parser.isSet(attempts) ? parser.value(attempts) : QStringLiteral("all");
  if (rule == u"all") {
    rules.attempts = AttemptRule::All;
  } else if (rule == u"first") {
    rules.attempts = AttemptRule::First;
  } else if (rule == u"best") {
    rules.attempts = AttemptRule::Best;
  } else if (rule == u"last") {
    rules.attempts = AttemptRule::Last;
  } else {
    return QStringLiteral("unknown --attempts '%1' (all, first, best or last)").arg(rule);
  }
  if (parser.isSet(cap)) {
    // The cap applies to attempts after the first, and under "all" the rows are not treated as
    // attempts, so the combination is refused instead of being ignored.
    if (rules.attempts == AttemptRule::All) {
      return QStringLiteral("--retake-cap needs --attempts first, best or last");
    }
    if (QString failed = ReadCap(parser.value(cap), rules); !failed.isEmpty()) return failed;
  }

  // The values are assigned by position, so they must follow the field order of ColumnNames. An
  // absent option gives an empty text, which makes MapColumns look for the usual headers. The
  // retake columns start empty and are added below, since that option may be repeated.
  settings.names = {Std(parser.value(grade)),
                    Std(parser.value(credit)),
                    Std(parser.value(course)),
                    Std(parser.value(student)),
                    Std(parser.value(name)),
                    Std(parser.value(term)),
                    {}};
  for (const QString& column : parser.values(retake)) settings.names.retakes.push_back(Std(column));

  settings.rankWithin = Std(parser.value(rankWithin));
  settings.ranking.sort = parser.isSet(sort);
  // --sort implies ranks, while --rank-within alone gives ranks without asking for the sorted
  // order. RunCalc also reads this flag to decide whether groups can be written one by one.
  settings.ranking.ranked = settings.ranking.sort || parser.isSet(rankWithin);
  settings.layout.ranked = settings.ranking.ranked;
  settings.layout.details = parser.isSet(details);
  // These are the names as typed; ReadFiles replaces them with the headers of the first file.
  settings.layout.keyHeadings = settings.by;
  // A composite key is joined with "/", and so is its heading.
  settings.layout.groupHeading = "file";
  // For --by 学号,学期 the heading becomes "学号/学期". The replacement works on the copy that value()
  // returns.
  if (!settings.by.empty())
    settings.layout.groupHeading = Std(parser.value(by).replace(u',', u'/'));
  return {};
}

}  // namespace gpa::cli
