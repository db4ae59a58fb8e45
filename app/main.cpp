#include <QApplication>

#include "session_end.h"
#include "untmain.h"
#include "untziliao.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  // Lets Wayland shells match the window to its menu entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.example.jidian"));
  gpa::SetProgramTitle();
  gpa::frmmain = new gpa::Tfrmmain;
  gpa::CloseOnTerminationRequest(gpa::frmmain, [] { gpa::frmmain->FlatSBcloseClick(); });
  gpa::frmmain->show();
  const int status = QApplication::exec();
  delete gpa::frmmain;
  // Reference windows still open end with the program.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (qobject_cast<gpa::Tfrmziliao*>(window) != nullptr) delete window;
  }
  return status;
}
