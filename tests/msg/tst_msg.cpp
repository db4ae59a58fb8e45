// The message window: its controls, its two forms, how it closes, and that it
// holds the rest of the program while it is open.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include "input.h"
#include "modal_watch.h"
#include "ui/flat/tcolor.h"
#include "ui/flat/tflatbutton.h"
#include "ui/flat/tflatspeedbutton.h"
#include "ui/flat/tflattitlebar.h"
#include "ui/msg/show_msg.h"
#include "ui/msg/untmsg.h"

using gpa::frmmsg;
using gpa::Tfrmmsg;
using gpa::flat::TFlatButton;
using gpa::flat::TFlatSpeedButton;
using gpa::flat::TFlatTitlebar;
namespace colors = gpa::flat::colors;
using gpa::testing::Click;
using gpa::testing::Key;
using gpa::testing::MessageWindowWatch;

namespace {

// The ways of acting on an open message window, kept as values so that a data row can pair each
// with whether it closes the window. Perform turns a value into the real input.
enum class Action {
  OkClick,
  CloseClick,
  KeyLowerO,
  KeyUpperO,
  AltO,
  AltUpperO,
  // The keypad's key. Qt gives it a different code from the main Return key, so each needs its own
  // row.
  Enter,
  Return,
  Escape,
  KeyP,
  WindowManagerClose
};

// Carries out one action on a window that is already on screen. It is called from the watch
// callbacks, while the modal run is in progress. The close request goes through windowHandle(),
// which is null until the native window exists, so that action cannot be used on a window that was
// merely constructed. Keys are sent to the window itself, not to its OK button.
void Perform(Tfrmmsg* window, Action action) {
  switch (action) {
    case Action::OkClick:
      Click(window->findChild<TFlatButton*>("FlatButton1"));
      break;
    case Action::CloseClick:
      Click(window->findChild<TFlatSpeedButton*>("FlatSBclose"));
      break;
    case Action::KeyLowerO:
      Key(window, Qt::Key_O);
      break;
    case Action::KeyUpperO:
      Key(window, Qt::Key_O, Qt::ShiftModifier);
      break;
    case Action::AltO:
      Key(window, Qt::Key_O, Qt::AltModifier);
      break;
    case Action::AltUpperO:
      Key(window, Qt::Key_O, Qt::AltModifier | Qt::ShiftModifier);
      break;
    case Action::Enter:
      Key(window, Qt::Key_Enter, Qt::KeypadModifier);
      break;
    case Action::Return:
      Key(window, Qt::Key_Return);
      break;
    case Action::Escape:
      Key(window, Qt::Key_Escape);
      break;
    case Action::KeyP:
      Key(window, Qt::Key_P);
      break;
    case Action::WindowManagerClose:
      // The road of Alt+F4 and the desktop's close button: the platform's
      // close request for the window.
      window->windowHandle()->close();
      break;
  }
}

// WindowText is the palette role in which a QLabel draws its text.
QColor TextColour(const QWidget* widget) {
  return widget->palette().color(QPalette::WindowText);
}

}  // namespace

// Lets Action values travel through QTest's data columns. It has to stay at global scope, after
// the enum and before the first column that uses it.
Q_DECLARE_METATYPE(Action)

class MessageWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void showMsgPutsCaptionAndTextInTheirLabels_data();
  void showMsgPutsCaptionAndTextInTheirLabels();
  void showResultShowsFixedMessageAndNumber();
  void closesOnlyByOkCloseAndTheLetterO_data();
  void closesOnlyByOkCloseAndTheLetterO();
  void eachOpeningIsANewWindowReleasedAfterReturn();
  void controlsHaveTheirPlacesFontsAndColours_data();
  void controlsHaveTheirPlacesFontsAndColours();
  void windowSettingsAndDrawingOrder();
  void centredOnTheScreenOfTheActiveWindow_data();
  void centredOnTheScreenOfTheActiveWindow();
  void otherWindowsTakeNoInputButTimersRun();
  void longTextsAreCutOffNotGrown();
};

// The captions and texts differ within each row, so swapped arguments would be noticed. The last
// row has blanks at both ends and inside, which must survive unchanged.
void MessageWindowTest::showMsgPutsCaptionAndTextInTheirLabels_data() {
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("text");
  QTest::newRow("complaint") << "提示"
                             << "成绩不能为空！";
  QTest::newRow("about") << "作者"
                         << "绩点计算程序";
  QTest::newRow("empty caption") << ""
                                 << "只有正文";
  QTest::newRow("empty text") << "提示"
                              << "";
  QTest::newRow("blanks kept") << "  提 示  "
                               << "  两 边 有 空 格  ";
}

// ShowMsg blocks until its window closes, so the checks are handed over beforehand as a callback
// that runs while it is open and then presses OK. Without that last step the call would have
// nothing to end it from here.
void MessageWindowTest::showMsgPutsCaptionAndTextInTheirLabels() {
  QFETCH(QString, caption);
  QFETCH(QString, text);
  // Still false when the callback runs, which shows that ShowMsg had not returned by then.
  bool returned = false;
  // A failed QCOMPARE returns from the lambda alone, not from the test. The flag is set after the
  // last comparison, so it also proves that none of them stopped the callback early.
  bool inspected = false;
  MessageWindowWatch watch([&](Tfrmmsg* window) {
    QVERIFY(!returned);
    QCOMPARE(window->findChild<QLabel*>("lblcaption")->text(), caption);
    QCOMPARE(window->findChild<QLabel*>("lblmsg")->text(), text);
    // The number label belongs to ShowResult and has to stay empty for a plain message.
    QCOMPARE(window->findChild<QLabel*>("lblyjd")->text(), QString());
    inspected = true;
    Perform(window, Action::OkClick);
  });
  gpa::ShowMsg(caption, text);
  QVERIFY(watch.seen());
  returned = true;
  QVERIFY(inspected);
  // Deletion by deleteLater() waits for an event loop, and none is running between the calls of a
  // test. Delivering the pending deletions by hand lets the next line check that the window is
  // gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(frmmsg.isNull());
}

// Same scheme as the test above, for the form with a number. The message is fixed and the number
// gets a label of its own, shown exactly as passed in. The caption label and the strip's own text
// both stay empty.
void MessageWindowTest::showResultShowsFixedMessageAndNumber() {
  bool inspected = false;
  MessageWindowWatch watch([&](Tfrmmsg* window) {
    QCOMPARE(window->findChild<QLabel*>("lblcaption")->text(), QString());
    QCOMPARE(window->findChild<QLabel*>("lblmsg")->text(), QStringLiteral("您的绩点是："));
    QCOMPARE(window->findChild<QLabel*>("lblyjd")->text(), QStringLiteral("3.456"));
    QCOMPARE(window->findChild<TFlatTitlebar*>("FlatTitlebar1")->text(), QString());
    inspected = true;
    Perform(window, Action::OkClick);
  });
  gpa::ShowResult(QStringLiteral("3.456"));
  QVERIFY(watch.seen());
  QVERIFY(inspected);
}

// Letter O closes the window with or without Alt and Shift. Enter, Return and Escape, which close
// an ordinary dialog, must leave it open, so a change of base class or default button would show
// up here.
void MessageWindowTest::closesOnlyByOkCloseAndTheLetterO_data() {
  QTest::addColumn<Action>("action");
  QTest::addColumn<bool>("closes");
  QTest::newRow("OK button") << Action::OkClick << true;
  QTest::newRow("close button") << Action::CloseClick << true;
  QTest::newRow("o") << Action::KeyLowerO << true;
  QTest::newRow("O") << Action::KeyUpperO << true;
  QTest::newRow("Alt+o") << Action::AltO << true;
  QTest::newRow("Alt+Shift+O") << Action::AltUpperO << true;
  QTest::newRow("Enter does nothing") << Action::Enter << false;
  QTest::newRow("Return does nothing") << Action::Return << false;
  QTest::newRow("Escape does nothing") << Action::Escape << false;
  QTest::newRow("another letter does nothing") << Action::KeyP << false;
  QTest::newRow("the window manager's close") << Action::WindowManagerClose << true;
}

// closedInside() tells whether the action itself ended the window. In the rows that expect false
// the window is still open after the callback, so the test leans on the watch to end the modal run
// and let ShowMsg return.
void MessageWindowTest::closesOnlyByOkCloseAndTheLetterO() {
  QFETCH(Action, action);
  QFETCH(bool, closes);
  MessageWindowWatch watch([&](Tfrmmsg* window) { Perform(window, action); });
  gpa::ShowMsg(QStringLiteral("提示"), QStringLiteral("正文"));
  QVERIFY(watch.seen());
  QCOMPARE(watch.closedInside(), closes);
}

void MessageWindowTest::eachOpeningIsANewWindowReleasedAfterReturn() {
  // A QPointer turns null when its object is destroyed, so it can be tested after the window is
  // gone; a plain pointer would dangle.
  QPointer<Tfrmmsg> first;
  MessageWindowWatch firstWatch([&](Tfrmmsg* window) {
    first = window;
    Perform(window, Action::CloseClick);
  });
  gpa::ShowMsg(QStringLiteral("提示"), QStringLiteral("一"));
  QVERIFY(firstWatch.seen());
  // Directly after the return the window may be deleted already or just hidden with its deletion
  // pending. Both are accepted here; the next lines then require it to be gone.
  QVERIFY(!first || !first->isVisible());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(first.isNull());
  QVERIFY(frmmsg.isNull());

  QPointer<Tfrmmsg> second;
  MessageWindowWatch secondWatch([&](Tfrmmsg* window) {
    second = window;
    Perform(window, Action::AltO);
  });
  gpa::ShowResult(QStringLiteral("1.000"));
  QVERIFY(secondWatch.seen());
  // Waits with events running, so the deletion comes through ordinary processing this time. Once
  // frmmsg is null, second has to be null as well, which shows that both meant the same window.
  QTRY_VERIFY(frmmsg.isNull());
  QVERIFY(second.isNull());

  // Closed by the window manager, the window ends the modal run and goes too.
  QPointer<Tfrmmsg> third;
  MessageWindowWatch thirdWatch([&](Tfrmmsg* window) {
    third = window;
    Perform(window, Action::WindowManagerClose);
  });
  gpa::ShowMsg(QStringLiteral("提示"), QStringLiteral("三"));
  QVERIFY(thirdWatch.seen());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(third.isNull());
  QVERIFY(frmmsg.isNull());
}

// The parent name separates controls in the strip from those in the window, and positions are
// relative to that parent. FlatSBclose at 340 with width 20 ends at the window's 360.
void MessageWindowTest::controlsHaveTheirPlacesFontsAndColours_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("parentName");
  QTest::addColumn<QRect>("geometry");
  // 0 means that the size is not checked.
  QTest::addColumn<int>("pixelSize");
  QTest::addColumn<QColor>("colour");  // text colour; invalid: not checked
  QTest::newRow("FlatTitlebar1") << "FlatTitlebar1"
                                 << "frmmsg" << QRect(0, 0, 360, 20) << 0 << QColor();
  QTest::newRow("lblcaption") << "lblcaption"
                              << "FlatTitlebar1" << QRect(4, 4, 97, 16) << 13
                              << QColor(colors::kWhite);
  QTest::newRow("FlatSBclose") << "FlatSBclose"
                               << "FlatTitlebar1" << QRect(340, 0, 20, 20) << 0 << QColor();
  QTest::newRow("Image1") << "Image1"
                          << "frmmsg" << QRect(8, 28, 37, 37) << 0 << QColor();
  QTest::newRow("lblyjd") << "lblyjd"
                          << "frmmsg" << QRect(124, 48, 109, 45) << 37 << QColor(colors::kBlue);
  QTest::newRow("lblmsg") << "lblmsg"
                          << "frmmsg" << QRect(52, 36, 281, 51) << 14 << QColor(colors::kNavy);
  QTest::newRow("FlatButton1") << "FlatButton1"
                               << "frmmsg" << QRect(132, 96, 97, 25) << 11 << QColor();
}

// Builds the window directly, without ShowMsg, so no modal run starts and no watch is needed. A
// child of the window itself reports the parent name frmmsg.
void MessageWindowTest::controlsHaveTheirPlacesFontsAndColours() {
  QFETCH(QString, name);
  QFETCH(QString, parentName);
  QFETCH(QRect, geometry);
  QFETCH(int, pixelSize);
  QFETCH(QColor, colour);
  Tfrmmsg window;
  auto* control = window.findChild<QWidget*>(name);
  QVERIFY(control);
  QCOMPARE(control->parentWidget()->objectName(), parentName);
  QCOMPARE(control->geometry(), geometry);
  if (pixelSize != 0) QCOMPARE(control->font().pixelSize(), pixelSize);
  if (colour.isValid()) QCOMPARE(TextColour(control), colour);
}

void MessageWindowTest::windowSettingsAndDrawingOrder() {
  Tfrmmsg window;
  QCOMPARE(window.size(), QSize(360, 131));
  QCOMPARE(window.windowTitle(), QStringLiteral("frmmsg"));
  QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
  QCOMPARE(window.windowType(), Qt::Tool);  // no taskbar entry of its own
  // The background is tied to the palette's button colour and not to a fixed value, so the check
  // holds under any system palette.
  QCOMPARE(window.palette().color(QPalette::Window), window.palette().color(QPalette::Button));
  QCOMPARE(window.font().family(), QStringLiteral("MS Sans Serif"));
  QCOMPARE(window.font().pixelSize(), 11);
  QCOMPARE(window.findChild<QLabel*>("lblyjd")->font().family(), QStringLiteral("Arial"));
  QCOMPARE(window.findChild<QLabel*>("lblmsg")->font().family(), QStringLiteral("宋体"));
  QVERIFY(window.findChild<QLabel*>("lblmsg")->wordWrap());

  auto* strip = window.findChild<TFlatTitlebar*>("FlatTitlebar1");
  QCOMPARE(strip->titlebarColor(), QColor(colors::kBlack));
  QCOMPARE(strip->text(), QString());
  auto* close = window.findChild<TFlatSpeedButton*>("FlatSBclose");
  QCOMPARE(close->colorFocused(), QColor(colors::kSilver));
  QCOMPARE(close->colorBorder(), QColor(colors::kSilver));
  QCOMPARE(close->transparentMode(), gpa::flat::TTransparentMode::tmNotFocused);
  QCOMPARE(close->focusPolicy(), Qt::NoFocus);
  auto* ok = window.findChild<TFlatButton*>("FlatButton1");
  QCOMPARE(ok->text(), QStringLiteral("确    定(&O)"));
  // The accelerator comes from the ampersand in the caption; changing the caption's letter would
  // change which key closes the window.
  QCOMPARE(ok->accelerator(), QChar(u'O'));
  QCOMPARE(ok->transparentMode(), gpa::flat::TTransparentMode::tmNone);
  QCOMPARE(ok->backgroundColor(), window.palette().color(QPalette::Window));
  // With Tab focus ruled out here and no focus at all on the close button, tabbing cannot land on
  // either of them.
  QVERIFY(!(ok->focusPolicy() & Qt::TabFocus));

  // Later siblings lie above earlier ones.
  const QStringList bottomToTop{"Image1", "lblyjd", "lblmsg", "FlatTitlebar1", "FlatButton1"};
  QStringList stacking;
  // Child order doubles as stacking order, so filtering the list by the names of interest gives
  // them from bottom to top. The other children are ignored.
  for (QObject* child : window.children()) {
    if (bottomToTop.contains(child->objectName())) stacking << child->objectName();
  }
  QCOMPARE(stacking, bottomToTop);
  // The point (130, 60) lies in both labels: lblyjd spans x 124 to 232 and y 48 to 92, lblmsg x 52
  // to 332 and y 36 to 86. childAt() returns the topmost widget, so lblmsg has to win.
  QCOMPARE(window.childAt(130, 60), window.findChild<QWidget*>("lblmsg"));
}

void MessageWindowTest::centredOnTheScreenOfTheActiveWindow_data() {
  QTest::addColumn<int>("screenIndex");
  QTest::addColumn<QPoint>("expected");
  // Gives (460, 446) on a main screen of 1280 by 1024. 893 / 2 is 446.5, and integer division
  // drops the half.
  QTest::newRow("centred on the main screen") << 0 << QPoint((1280 - 360) / 2, (1024 - 131) / 2);
  // The second screen begins at x 1280, right of the first. Centring on a screen smaller than the
  // window would give a position left of or above its corner, so the corner is used instead.
  QTest::newRow("a screen too small clamps at its corner") << 1 << QPoint(1280, 0);
}

void MessageWindowTest::centredOnTheScreenOfTheActiveWindow() {
  QFETCH(int, screenIndex);
  QFETCH(QPoint, expected);
  const QList<QScreen*> screens = QGuiApplication::screens();
  // The expected points hold for one particular arrangement of two screens, so the test fails at
  // once under a platform set up differently.
  QCOMPARE(screens.size(), 2);
  QWidget active;
  active.setScreen(screens[screenIndex]);
  active.setGeometry(
      QRect(screens[screenIndex]->geometry().topLeft() + QPoint(10, 10), QSize(50, 50)));
  active.show();
  active.activateWindow();
  // The message window follows the active window's screen, and activation arrives asynchronously,
  // so ShowMsg must not be called before it has happened.
  QVERIFY(QTest::qWaitForWindowActive(&active));
  QPoint shownAt;
  MessageWindowWatch watch([&](Tfrmmsg* window) {
    // Copied while the window is open, because the window may be gone once ShowMsg returns.
    shownAt = window->pos();
    Perform(window, Action::OkClick);
  });
  gpa::ShowMsg(QStringLiteral("提示"), QStringLiteral("居中"));
  QVERIFY(watch.seen());
  QCOMPARE(shownAt, expected);
}

// Puts a clickable button and a fast timer beside the message window, then shows that during the
// modal run the button is dead and the timer alive. A fade in progress depends on the second half.
void MessageWindowTest::otherWindowsTakeNoInputButTimersRun() {
  QWidget mainWindow;
  mainWindow.setGeometry(100, 100, 200, 100);
  auto* button = new QPushButton(QStringLiteral("按钮"), &mainWindow);
  button->setGeometry(10, 10, 100, 30);
  int clicks = 0;
  connect(button, &QPushButton::clicked, [&] { ++clicks; });
  int ticks = 0;
  QTimer fade;
  fade.setInterval(2);
  connect(&fade, &QTimer::timeout, [&] { ++ticks; });
  mainWindow.show();
  mainWindow.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&mainWindow));
  fade.start();

  MessageWindowWatch watch([&](Tfrmmsg* window) {
    QCOMPARE(QApplication::activeModalWidget(), window);
    const int ticksBefore = ticks;
    Click(button);
    // Waits for at least three more ticks. That proves timers run inside the modal loop, and it
    // also gives a click that was merely queued time to arrive before the count is checked.
    QTRY_VERIFY(ticks > ticksBefore + 2);
    QCOMPARE(clicks, 0);
    Perform(window, Action::OkClick);
  });
  gpa::ShowMsg(QStringLiteral("提示"), QStringLiteral("模态"));
  QVERIFY(watch.seen());

  // Input reaches the main window again, and it is the active window again.
  Click(button);
  QCOMPARE(clicks, 1);
  // The window system hands activation back after the close, not necessarily by the time ShowMsg
  // returns, so this retries where the click count above can be compared at once.
  QTRY_COMPARE(QApplication::activeWindow(), &mainWindow);
}

// Both texts are far too long for their labels. At 13 pixels a character, 40 need about 520 pixels
// where the caption has 97. At 14 pixels the message label fits about 20 to a line and three
// lines, some 60 of the 400. The window and both labels must keep their fixed sizes.
void MessageWindowTest::longTextsAreCutOffNotGrown() {
  const QString longCaption(40, QChar(u'长'));
  const QString longText(400, QChar(u'字'));
  MessageWindowWatch watch([&](Tfrmmsg* window) {
    QCOMPARE(window->size(), QSize(360, 131));
    QCOMPARE(window->findChild<QLabel*>("lblcaption")->size(), QSize(97, 16));
    QCOMPARE(window->findChild<QLabel*>("lblmsg")->size(), QSize(281, 51));
    Perform(window, Action::OkClick);
  });
  gpa::ShowMsg(longCaption, longText);
  QVERIFY(watch.seen());
}

// Supplies main() with a QApplication, which the widgets need before the first of them is built.
QTEST_MAIN(MessageWindowTest)
#include "tst_msg.moc"
