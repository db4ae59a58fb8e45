// Input that reaches the flat fields from the platform rather than from keys: an input method's
// committed text, the X11 selection pasted with the middle button, dropped text, and typing
// where the system's GBK converter cannot be opened.
#include <qpa/qplatformdrag.h>
#include <qpa/qwindowsysteminterface.h>

#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QtTest>

#include "input.h"
#include "ui/flat/gbk.h"
#include "ui/flat/tflatcombobox.h"
#include "ui/flat/tflatedit.h"

using namespace gpa::flat;
using gpa::testing::ClickAt;
using gpa::testing::InWindow;
using gpa::testing::Type;

namespace {

// A shown window holding a flat edit (limit 6, as a grade field), a credit box (limit 5) and,
// for comparison, Qt's plain line edit.
struct Fields {
  QWidget window;
  TFlatEdit* edit = new TFlatEdit(&window);
  TFlatComboBox* box = new TFlatComboBox(&window);
  QLineEdit* plain = new QLineEdit(&window);

  Fields() {
    window.resize(300, 100);
    edit->setGeometry(10, 10, 190, 18);
    edit->setMaxGbkBytes(6);
    box->setGeometry(10, 50, 81, 21);
    box->addItems({"3", "2", "2.5"});
    box->setCurrentIndex(-1);
    box->setMaxGbkBytes(5);
    plain->setGeometry(110, 50, 81, 21);
    window.show();
    window.activateWindow();
  }

  QWidget* field(const QString& kind) const {
    if (kind == "edit") return edit;
    return kind == "box" ? static_cast<QWidget*>(box) : plain;
  }
  QLineEdit* lineOf(const QString& kind) const {
    if (kind == "edit") return edit;
    return kind == "box" ? box->lineEdit() : plain;
  }
};

// What an input method sends when the user picks a candidate: a commit, with no preedit left.
void Commit(QWidget* target, const QString& text, int replaceFrom = 0, int replaceLength = 0) {
  QInputMethodEvent event;
  event.setCommitString(text, replaceFrom, replaceLength);
  QApplication::sendEvent(target, &event);
}

}  // namespace

class FlatPlatformInputTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void inputMethodCommitTakesWhatFits_data();
  void inputMethodCommitTakesWhatFits();
  void inputMethodCommitReplacingTextCountsTheFreedBytes();
  void middleButtonPastesTheSelectionWhereThePlatformHasOne();
  void droppedTextIsRefused_data();
  void droppedTextIsRefused();
  void withoutTheConverterOnlyAsciiIsTaken();
};

void FlatPlatformInputTest::init() {
  QGuiApplication::clipboard()->clear();
}

void FlatPlatformInputTest::cleanup() {
  ReopenGbkConverterAs("GBK");
}

void FlatPlatformInputTest::inputMethodCommitTakesWhatFits_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("before");
  QTest::addColumn<bool>("selectAll");
  QTest::addColumn<QString>("committed");
  QTest::addColumn<QString>("after");
  QTest::newRow("a word that fits") << "edit"
                                    << "" << false << "不及格"
                                    << "不及格";
  QTest::newRow("cut to the bytes left") << "edit"
                                         << "" << false << "高等数学"
                                         << "高等数";
  QTest::newRow("never half a character") << "edit"
                                          << "12345" << false << "高"
                                          << "12345";
  QTest::newRow("stops at a character GBK lacks") << "edit"
                                                  << "" << false << "a😀b"
                                                  << "a";
  QTest::newRow("a full field takes nothing") << "edit"
                                              << "100.00" << false << "优"
                                              << "100.00";
  QTest::newRow("over a selection the selection's bytes are free") << "edit"
                                                                   << "100.00" << true << "不及格"
                                                                   << "不及格";
  QTest::newRow("into a credit box") << "box"
                                     << "" << false << "１２３"
                                     << "１２";
}

void FlatPlatformInputTest::inputMethodCommitTakesWhatFits() {
  QFETCH(QString, kind);
  QFETCH(QString, before);
  QFETCH(bool, selectAll);
  QFETCH(QString, committed);
  QFETCH(QString, after);
  Fields fields;
  QLineEdit* line = fields.lineOf(kind);
  line->setText(before);
  fields.field(kind)->setFocus();
  if (selectAll) line->selectAll();
  Commit(fields.field(kind), committed);
  QCOMPARE(line->text(), after);
}

void FlatPlatformInputTest::inputMethodCommitReplacingTextCountsTheFreedBytes() {
  // An input method may replace text before the caret with its commit (a correction).
  Fields fields;
  fields.edit->setFocus();
  fields.edit->setText("abcdef");
  Commit(fields.edit, "高", -2, 2);
  QCOMPARE(fields.edit->text(), QStringLiteral("abcd高"));
}

void FlatPlatformInputTest::middleButtonPastesTheSelectionWhereThePlatformHasOne() {
  Fields fields;
  QVERIFY(QTest::qWaitForWindowExposed(&fields.window));
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setText("clipboard");
  fields.edit->setText("ab");
  const QPoint afterTheText(fields.edit->width() - 10, fields.edit->height() / 2);
  // X11 has a selection; the run there is the one that pastes.
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    QVERIFY(clipboard->supportsSelection());
  }

  if (!clipboard->supportsSelection()) {
    // Nothing to paste, and the middle button pastes nothing else.
    ClickAt(fields.edit, afterTheText, Qt::MiddleButton);
    QCOMPARE(fields.edit->text(), QStringLiteral("ab"));
    return;
  }
  clipboard->setText("高等数学", QClipboard::Selection);
  QTRY_COMPARE(clipboard->text(QClipboard::Selection), QStringLiteral("高等数学"));
  ClickAt(fields.edit, afterTheText, Qt::MiddleButton);
  // Where the pointer is, and only as much as fits.
  QCOMPARE(fields.edit->text(), QStringLiteral("ab高等"));
  fields.edit->setText("ab");
  ClickAt(fields.edit, QPoint(1, fields.edit->height() / 2), Qt::MiddleButton);
  QCOMPARE(fields.edit->text(), QStringLiteral("高等ab"));
}

void FlatPlatformInputTest::droppedTextIsRefused_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<bool>("taken");
  QTest::newRow("flat edit") << "edit" << false;
  QTest::newRow("credit box") << "box" << false;
  // Shows that the drop really reaches the fields this way.
  QTest::newRow("Qt's line edit takes it") << "plain" << true;
}

void FlatPlatformInputTest::droppedTextIsRefused() {
  QFETCH(QString, kind);
  QFETCH(bool, taken);
  Fields fields;
  QVERIFY(QTest::qWaitForWindowExposed(&fields.window));
  QLineEdit* line = fields.lineOf(kind);
  line->setText("1");
  QWidget* target = fields.field(kind);
  QWindow* handle = fields.window.windowHandle();
  // The window system speaks in its own pixels, which Qt's scale factor multiplies.
  const QPoint at =
      (QPointF(InWindow(target, target->rect().center())) * handle->devicePixelRatio()).toPoint();

  QMimeData data;
  data.setText("2");  // fits the limit: a drop is refused as such
  const QPlatformDragQtResponse drag = QWindowSystemInterface::handleDrag(
      handle, &data, at, Qt::CopyAction | Qt::MoveAction, Qt::LeftButton, Qt::NoModifier);
  QCOMPARE(drag.isAccepted(), taken);
  const QPlatformDropQtResponse drop = QWindowSystemInterface::handleDrop(
      handle, &data, at, Qt::CopyAction | Qt::MoveAction, Qt::LeftButton, Qt::NoModifier);
  QCOMPARE(drop.isAccepted(), taken);
  QCOMPARE(line->text().contains(QLatin1Char('2')), taken);
}

void FlatPlatformInputTest::withoutTheConverterOnlyAsciiIsTaken() {
  ReopenGbkConverterAs("NO-SUCH-CHARSET");
  QCOMPARE(GbkByteCount(u"100.00"), 6);
  QCOMPARE(GbkByteCount(u"不及格"), -1);

  Fields fields;
  fields.edit->setFocus();
  Type(fields.edit, "优");
  QCOMPARE(fields.edit->text(), QString());
  Type(fields.edit, "100.001");
  QCOMPARE(fields.edit->text(), QStringLiteral("100.00"));
  Commit(fields.edit, "优");
  QCOMPARE(fields.edit->text(), QStringLiteral("100.00"));

  // Reopened, the converter counts Chinese again.
  ReopenGbkConverterAs("GBK");
  fields.edit->clear();
  Type(fields.edit, "优");
  QCOMPARE(fields.edit->text(), QStringLiteral("优"));
}

QTEST_MAIN(FlatPlatformInputTest)
#include "tst_flat_platform_input.moc"
