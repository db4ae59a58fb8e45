// Grabs every window of the program at the device pixel ratio of the screen (set
// QT_SCALE_FACTOR) and writes the pictures as PNG files into the folder named on
// the command line: for looking at them zoomed, and for comparing two builds.
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QPixmap>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>

#include "ui/flat/tflatcombobox.h"
#include "ui/flat/tflatedit.h"
#include "ui/main/untmain.h"
#include "ui/msg/untmsg.h"
#include "ui/transcript/transcript_table.h"
#include "ui/transcript/untranscript.h"
#include "ui/ziliao/untziliao.h"

namespace {

// Shows the windows one after the other with fixed contents and saves a grab of each. Every window
// must be exposed before it is grabbed; if one is not in time, the program ends with code 1 and
// the pictures saved so far remain. The main window stays open throughout, while the message and
// reference windows are hidden again after their grab.
void Save(QWidget* window, const QDir& folder, const QString& name) {
  window->grab().save(folder.filePath(name + QStringLiteral(".png")));
}

// Looks through the top-level widgets because the hint is a window of its own. It returns null
// while none is visible, so it serves both as the wait condition and to fetch the window.
QWidget* VisibleHint() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == QStringLiteral("FlatHintWindow") && w->isVisible()) return w;
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));

  // A fixed date keeps today's date from making the pictures of two runs differ.
  gpa::Tfrmmain main(QDate(2010, 9, 1));
  main.move(40, 40);
  main.show();
  if (!QTest::qWaitForWindowExposed(&main)) return 1;
  if (!QTest::qWaitFor([&main] { return main.AlphaBlendValue() == 255; })) return 1;  // fade-in
  Save(&main, folder, QStringLiteral("main"));

  main.findChild<gpa::flat::TFlatComboBox*>(QStringLiteral("FCBxf2"))->setFocus();
  // Runs the event loop for 50 ms so that the focus change is painted before the grab.
  QTest::qWait(50);
  Save(&main, folder, QStringLiteral("main_credit_focused"));

  QWidget* field = main.findChild<gpa::flat::TFlatEdit*>(QStringLiteral("FEdts3"));
  const QPoint global = field->mapToGlobal(field->rect().center());
  // The real pointer is moved in screen coordinates, and the window is also sent a move event in
  // its own coordinates, hence the mapping back.
  QCursor::setPos(global);
  QTest::mouseMove(main.windowHandle(), main.windowHandle()->mapFromGlobal(global));
  // A hint that does not show within five seconds only leaves out its picture; the run goes on.
  if (QTest::qWaitFor([] { return VisibleHint() != nullptr; }, 5000)) {
    Save(VisibleHint(), folder, QStringLiteral("hint"));
  }

  gpa::Tfrmmsg message;
  message.setCaption(QStringLiteral("提示"));
  message.setMessage(QStringLiteral("请在成绩栏中填写成绩，学分栏中填写学分！"));
  message.show();
  if (!QTest::qWaitForWindowExposed(&message)) return 1;
  Save(&message, folder, QStringLiteral("msg"));
  message.hide();

  gpa::Tfrmmsg result;
  result.setMessage(QStringLiteral("您的绩点是："));
  result.setValue(QStringLiteral("3.25"));
  result.show();
  if (!QTest::qWaitForWindowExposed(&result)) return 1;
  Save(&result, folder, QStringLiteral("result"));
  result.hide();

  gpa::Tfrmziliao reference;
  reference.show();
  if (!QTest::qWaitForWindowExposed(&reference)) return 1;
  Save(&reference, folder, QStringLiteral("ziliao"));
  reference.hide();

  // A transcript of three terms with a pass/fail word, read with none of the user's choices.
  QStandardPaths::setTestModeEnabled(true);
  // Clearing comes after the switch to test mode and before the window is made, since the window
  // takes its choices from the settings.
  QSettings().clear();
  gpa::Tfrmtranscript transcript(
      gpa::transcript::TableFromTabText(QStringLiteral("学期\t课程\t成绩\t学分\n"
                                                       "2023秋\t高等数学\t90\t4\n"
                                                       "2023秋\t体育\t通过\t1\n"
                                                       "2024春\t大学物理\t良好\t3\n"
                                                       "2024秋\t数据结构\t76\t3\n"),
                                        QStringLiteral("剪贴板")));
  transcript.show();
  if (!QTest::qWaitForWindowExposed(&transcript)) return 1;
  Save(&transcript, folder, QStringLiteral("transcript"));
  return 0;
}
