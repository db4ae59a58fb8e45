// The command line of gpa-calculator: started by the program itself for any
// arguments other than the window's, so that the window never loads the
// libraries that read workbooks. It needs no display.
#include <QCoreApplication>
#include <iostream>

#include "cli/command_line.h"

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("gpa-calculator"));
  QCoreApplication::setApplicationVersion(QStringLiteral(GPA_VERSION));
  std::ios::sync_with_stdio(false);
  const int status = gpa::cli::RunCommandLine(QCoreApplication::arguments(), std::cout, std::cerr);
  std::cout.flush();
  return status;
}
