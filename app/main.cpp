#include <QApplication>

#include "command_line_launch.h"
#include "untmain.h"
#include "untziliao.h"

int main(int argc, char* argv[]) {
  // Decided before any Qt object exists: the command line needs no display.
  if (gpa::WantsCommandLine(argc, argv)) return gpa::RunCommandLine(argv);
  QApplication application(argc, argv);
  // Lets Wayland shells match the window to its menu entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.example.jidian"));
  gpa::SetProgramTitle();
  gpa::frmmain = new gpa::Tfrmmain;
  gpa::frmmain->show();
  const int status = QApplication::exec();
  delete gpa::frmmain;
  // Reference windows still open end with the program.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (qobject_cast<gpa::Tfrmziliao*>(window) != nullptr) delete window;
  }
  return status;
}
