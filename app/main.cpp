#include <QApplication>

#include "app/command_line_launch.h"
#include "app/fonts_ahead.h"
#include "ui/a11y/accessibility.h"
#include "ui/transcript/transcript_windows.h"
#include "ui/transcript/ways_in.h"
#include "ui/untmain.h"
#include "ui/untziliao.h"
#include "ui/window/session_end.h"
#include "ui/window/toolkit_translations.h"

int main(int argc, char* argv[]) {
  // Decided before any Qt object exists: the command line needs no display.
  if (gpa::WantsCommandLine(argc, argv)) return gpa::RunCommandLine(argv);
  gpa::FontsAhead fonts;
  // Before the application object, which may describe itself to a screen
  // reader at once.
  gpa::InstallAccessibility();
  QApplication application(argc, argv);
  fonts.join();
  gpa::InstallToolkitTranslations();
  // Lets Wayland shells match the window to its menu entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral(GPA_APP_ID));
  // The transcript window's remembered choices go to ~/.config/gpa-calculator/
  // rather than to a folder named "Unknown Organization".
  QCoreApplication::setOrganizationName(QStringLiteral("gpa-calculator"));
  gpa::SetProgramTitle();
  gpa::frmmain = new gpa::Tfrmmain;
  gpa::InstallTranscriptWaysIn(gpa::frmmain);
  gpa::CloseOnTerminationRequest(gpa::frmmain, [] { gpa::frmmain->FlatSBcloseClick(); });
  gpa::frmmain->show();
  // Files given to open, each in a transcript window of its own (Qt's own
  // options are already taken out of the arguments).
  for (const QString& argument : QCoreApplication::arguments().mid(1)) {
    if (!argument.startsWith(u'-')) gpa::OpenTranscriptFile(argument);
  }
  const int status = QApplication::exec();
  gpa::ReleaseTranscriptWindows();
  delete gpa::frmmain;
  gpa::ReleaseReferenceWindows();
  return status;
}
