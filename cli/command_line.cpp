/*
 * Handles the program's own options and passes the calc command on to RunCalc. Help and version
 * text goes to `out`, usage errors go to `err`, and the outcome comes back as an exit status. Help
 * is looked at before version, and both before the command, so neither needs a command to be
 * given.
 */
#include "cli/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include "cli/calc_command.h"
#include "texts/program_texts.h"

namespace gpa::cli {
namespace {

std::string Std(const QString& text) {
  return text.toStdString();
}

}  // namespace

std::string HelpText(const QCommandLineParser& parser, const QString& usage) {
  // Qt's first line names the program by its path; ours by its name.
  const QString text = parser.helpText();
  // The text is cut at the first newline and keeps it, so the new usage line needs no line end of
  // its own.
  return "Usage: " + Std(usage) + Std(text.mid(text.indexOf(u'\n')));
}

namespace {

// Returns the exit status, so that a caller can report a problem and leave in one statement.
int Usage(std::ostream& err, const std::string& program, const QString& problem) {
  err << program << ": " << Std(problem) << "\nTry '" << program << " --help'.\n";
  return kUsageOrInput;
}

}  // namespace

int RunCommandLine(const QStringList& arguments, std::ostream& out, std::ostream& err) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      texts::Tr(texts::kProgramTitle) +
      QStringLiteral(": the credit-weighted grade point average of a sheet of courses.\n"
                     "Without arguments the program opens its window; the calc command reads\n"
                     "transcripts and class lists from CSV, TSV, .xlsx and .xls files."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument(QStringLiteral("command"),
                               QStringLiteral("calc: compute averages from files "
                                              "(see 'gpa-calculator calc --help')."));
  // Without this mode the options after `calc` would be parsed here and rejected as unknown; now
  // they stay in the positional arguments for RunCalc.
  parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
  const std::string program = "gpa-calculator";
  // parse() only reports a bad option, where process() would print and exit by itself.
  if (!parser.parse(arguments)) return Usage(err, program, parser.errorText());
  if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
    out << HelpText(parser, QStringLiteral("gpa-calculator [options] [command]"));
    return kAllAverages;
  }
  if (parser.isSet(QStringLiteral("version"))) {
    out << program << ' ' << Std(QCoreApplication::applicationVersion()) << '\n';
    return kAllAverages;
  }
  const QStringList rest = parser.positionalArguments();
  if (rest.isEmpty()) return Usage(err, program, QStringLiteral("no command given"));
  if (rest.first() != QStringLiteral("calc")) {
    return Usage(err, program, QStringLiteral("unknown command '%1'").arg(rest.first()));
  }
  QStringList calcArguments = rest;
  // The command word becomes the program name at the head of the list, with the options of calc
  // following it.
  calcArguments.first() = QStringLiteral("gpa-calculator calc");
  return RunCalc(calcArguments, out, err);
}

}  // namespace gpa::cli
