#include <QApplication>

#include "a11y/accessibility.h"
#include "command_line_launch.h"
#include "session_end.h"
#include "toolkit_translations.h"
#include "untmain.h"
#include "untziliao.h"

int main(int argc, char* argv[]) {
  // Decided before any Qt object exists: the command line needs no display.
  if (gpa::WantsCommandLine(argc, argv)) return gpa::RunCommandLine(argv);
  // Before the application object, which may describe itself to a screen
  // reader at once.
  gpa::InstallAccessibility();
  QApplication application(argc, argv);
  gpa::InstallToolkitTranslations();
  // Lets Wayland shells match the window to its menu entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral(GPA_APP_ID));
  gpa::SetProgramTitle();
  gpa::frmmain = new gpa::Tfrmmain;
  gpa::CloseOnTerminationRequest(gpa::frmmain, [] { gpa::frmmain->FlatSBcloseClick(); });
  gpa::frmmain->show();
  const int status = QApplication::exec();
  delete gpa::frmmain;
  gpa::ReleaseReferenceWindows();
  return status;
}
