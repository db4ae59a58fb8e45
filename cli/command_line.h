#pragma once

#include <QStringList>
#include <ostream>
#include <string>

class QCommandLineParser;

namespace gpa::cli {

// Exit statuses of the command line.
inline constexpr int kAllAverages = 0;   // every group has an average
inline constexpr int kSomeFault = 1;     // some group has a fault
inline constexpr int kUsageOrInput = 2;  // a usage error or unreadable input; nothing on `out`

// Runs `gpa-calculator ARGS...` for everything but the window: --help,
// --version and the calc command. `arguments` starts with the program's name.
// The parser's help with `usage` as its first line.
std::string HelpText(const QCommandLineParser& parser, const QString& usage);

int RunCommandLine(const QStringList& arguments, std::ostream& out, std::ostream& err);

}  // namespace gpa::cli
