#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "cli/course_rules.h"
#include "cli/report.h"
#include "cli/row_filters.h"
#include "cli/tables/columns.h"

class QCommandLineParser;

namespace gpa::cli {

// Everything the calc command was asked to do.
struct CalcSettings {
  std::vector<std::string> files;
  std::vector<std::string> by;
  ColumnNames names;
  CourseRules rules;
  RowFilters filters;
  std::string rankWithin;
  Ranking ranking;
  ReportLayout layout;
  std::string output;               // -o FILE; its extension chose layout.format (Table: .xlsx)
  std::vector<std::string> sheets;  // --sheet: names or numbers from 1; empty: every sheet
};

// Fills `settings` from the arguments; an error text when they do not fit,
// nothing for --help.
QString ParseCalcOptions(QCommandLineParser& parser, const QStringList& arguments,
                         CalcSettings& settings);

}  // namespace gpa::cli
