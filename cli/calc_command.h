#pragma once

#include <QStringList>
#include <ostream>

namespace gpa::cli {

// `gpa-calculator calc [options] FILE...`: one result per file or per group,
// as a table, JSON Lines or CSV on `out`; messages about the input on `err`.
// Returns the exit status (see command_line.h).
int RunCalc(const QStringList& arguments, std::ostream& out, std::ostream& err);

}  // namespace gpa::cli
