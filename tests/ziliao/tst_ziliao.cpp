// The reference window: opening several, their buttons, keys, the title
// strip's colours, their blocking by a message window, and the picture.
#include <QApplication>
#include <QLabel>
#include <QPainter>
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
#include "ui/ziliao/reference_picture.h"
#include "ui/ziliao/untziliao.h"

using gpa::frmziliao;
using gpa::OpenReferenceWindow;
using gpa::Tfrmziliao;
using gpa::flat::TFlatButton;
using gpa::flat::TFlatSpeedButton;
using gpa::flat::TFlatTitlebar;
namespace colors = gpa::flat::colors;
using gpa::testing::Click;
using gpa::testing::MessageWindowWatch;

namespace {

// The title text's colour while the window is not active, which includes the time before it is
// first shown.
const QColor kInactiveTitle = QColor(0xA2, 0x9A, 0x82);

// The first three are controls inside the window; the last is a close request that comes from
// outside it.
enum class Button { Ok, Close, Minimize, WindowManagerClose };

// The window must have been shown already: windowHandle() is null until the native window exists.
void Press(Tfrmziliao* window, Button button) {
  if (button == Button::WindowManagerClose) {
    // The road of Alt+F4 and the desktop's close button.
    window->windowHandle()->close();
    return;
  }
  const char* name = button == Button::Ok      ? "FlatButton1"
                     : button == Button::Close ? "FlatSBclose"
                                               : "FlatSBmin";
  // Searched as QAbstractButton because the OK button and the two title buttons are of different
  // classes.
  Click(window->findChild<QAbstractButton*>(name));
}

// Where the window shows a pixel of the picture.
QPoint OnWindow(QPoint picture) {
  // The offset is the place of Image1 in the window, so picture point (3, 150) is window pixel (1,
  // 173). The picture's two leftmost columns fall outside the window.
  return picture + QPoint(-2, 23);
}

// A stand-in for the main window, active on the main screen.
struct MainStandIn {
  QWidget window;
  // Activation is only requested here and arrives later, so the tests that use this wait for it
  // before they go on.
  MainStandIn() {
    window.setGeometry(400, 300, 300, 200);
    window.show();
    window.activateWindow();
  }
};

}  // namespace

// Lets Button be the type of a test data column. It has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Button)

class ReferenceWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup();
  void threeUsesOpenThreeWindowsAtTheSamePlace();
  void opensOnTheScreenOfTheActiveWindow();
  void buttonsActOnTheirOwnWindowOnly_data();
  void buttonsActOnTheirOwnWindowOnly();
  void keys_data();
  void keys();
  void titleTextFollowsActivation();
  void aMessageWindowBlocksEveryReferenceWindow();
  void controlsHaveTheirPlacesAndSettings_data();
  void controlsHaveTheirPlacesAndSettings();
  void stackingOrder();
  void pictureLinesLieWhereTheGeometryPutsThem_data();
  void pictureLinesLieWhereTheGeometryPutsThem();
  void pictureStaysSharpAtTwiceThePixelRatio();
  void releasingTakesTheWindowsTheyOwnAlong();
};

// Runs even after a failed check has left a test early, so the next test or data row starts
// without reference windows.
void ReferenceWindowTest::cleanup() {
  gpa::ReleaseReferenceWindows();
}

void ReferenceWindowTest::threeUsesOpenThreeWindowsAtTheSamePlace() {
  MainStandIn main;
  QVERIFY(QTest::qWaitForWindowActive(&main.window));
  const QPoint corner = QGuiApplication::screens()[0]->availableGeometry().topLeft();
  // Guarded pointers turn null if a later opening deletes an earlier window, so the loop below can
  // tell without touching freed memory.
  QList<QPointer<Tfrmziliao>> windows;
  for (int use = 0; use < 3; ++use) {
    Tfrmziliao* window = OpenReferenceWindow();
    windows << window;
    // The global pointer follows the newest window; the older ones stay open without it.
    QCOMPARE(frmziliao.data(), window);
    QVERIFY(QTest::qWaitForWindowActive(window));
  }
  for (const auto& window : windows) {
    QVERIFY(window);
    QVERIFY(window->isVisible());
    // All three share one place, 13 pixels in from the corner of the available area, and are not
    // cascaded.
    QCOMPARE(window->pos(), corner + QPoint(13, 13));
  }
  QVERIFY(windows[0] != windows[1] && windows[1] != windows[2]);
  QCOMPARE(QApplication::activeWindow(), windows[2].data());
  // The point lies inside all three windows, so this shows that the newest is on top.
  QCOMPARE(QApplication::topLevelAt(corner + QPoint(100, 100)), windows[2].data());
  QVERIFY(main.window.isVisible());
}

void ReferenceWindowTest::opensOnTheScreenOfTheActiveWindow() {
  // Needs a platform set up with at least two screens; the index is not checked.
  QScreen* small = QGuiApplication::screens()[1];
  QWidget active;
  active.setScreen(small);
  // Window positions are global, so the offset is added to the second screen's own corner. The
  // active window there is all that tells the opening code which screen to use.
  active.setGeometry(QRect(small->geometry().topLeft() + QPoint(50, 20), QSize(40, 40)));
  active.show();
  active.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&active));
  Tfrmziliao* window = OpenReferenceWindow();
  QCOMPARE(window->pos(), small->availableGeometry().topLeft() + QPoint(13, 13));
}

// Four ways to press, each on the older and on the newer window. The older rows matter because the
// global pointer then names the other window.
void ReferenceWindowTest::buttonsActOnTheirOwnWindowOnly_data() {
  QTest::addColumn<Button>("button");
  QTest::addColumn<bool>("onOlder");
  QTest::newRow("OK on the older") << Button::Ok << true;
  QTest::newRow("close on the older") << Button::Close << true;
  QTest::newRow("minimize on the older") << Button::Minimize << true;
  QTest::newRow("window manager's close on the older") << Button::WindowManagerClose << true;
  QTest::newRow("OK on the newer") << Button::Ok << false;
  QTest::newRow("close on the newer") << Button::Close << false;
  QTest::newRow("minimize on the newer") << Button::Minimize << false;
  QTest::newRow("window manager's close on the newer") << Button::WindowManagerClose << false;
}

void ReferenceWindowTest::buttonsActOnTheirOwnWindowOnly() {
  QFETCH(Button, button);
  QFETCH(bool, onOlder);
  MainStandIn main;
  QVERIFY(QTest::qWaitForWindowActive(&main.window));
  QPointer<Tfrmziliao> older = OpenReferenceWindow();
  QPointer<Tfrmziliao> newer = OpenReferenceWindow();
  QVERIFY(QTest::qWaitForWindowActive(newer));
  // Also guarded, so that acting can be asked after the press whether its window still exists.
  QPointer<Tfrmziliao> acting = onOlder ? older : newer;
  QPointer<Tfrmziliao> other = onOlder ? newer : older;

  Press(acting, button);
  // A closed window is deleted through a deferred delete event. Handling it here makes the
  // deletion visible at once, with no wait on the event loop.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  if (button == Button::Minimize) {
    // Minimizing keeps the window alive; the other three ways delete it.
    QVERIFY(acting);
    QVERIFY(acting->isMinimized());
  } else {
    QVERIFY(acting.isNull());
  }
  QVERIFY(other);
  QVERIFY(other->isVisible());
  QVERIFY(!other->isMinimized());
  QVERIFY(main.window.isVisible());
}

void ReferenceWindowTest::keys_data() {
  // Key and modifiers are stored as plain ints and cast back in keys().
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<bool>("closes");
  QTest::newRow("o") << int(Qt::Key_O) << int(Qt::NoModifier) << true;
  QTest::newRow("O") << int(Qt::Key_O) << int(Qt::ShiftModifier) << true;
  QTest::newRow("Alt+O") << int(Qt::Key_O) << int(Qt::AltModifier) << true;
  // The keypad's Enter and the main Return key have different key codes, so each needs a row of
  // its own.
  QTest::newRow("Enter does nothing") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false;
  QTest::newRow("Return does nothing") << int(Qt::Key_Return) << int(Qt::NoModifier) << false;
  QTest::newRow("Escape does nothing") << int(Qt::Key_Escape) << int(Qt::NoModifier) << false;
}

void ReferenceWindowTest::keys() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(bool, closes);
  QPointer<Tfrmziliao> window = OpenReferenceWindow();
  QVERIFY(QTest::qWaitForWindowActive(window));
  // Sent to the native window rather than to a widget, so Qt picks the receiver and handles
  // shortcuts as it does for a real key.
  QTest::keyClick(window->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
  // The window is hidden as soon as the key is handled, while its deletion waits for the deferred
  // event below. The pointer is tested first in case it is already null.
  QCOMPARE(window && window->isVisible(), !closes);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCOMPARE(window.isNull(), closes);
}

void ReferenceWindowTest::titleTextFollowsActivation() {
  MainStandIn main;
  QVERIFY(QTest::qWaitForWindowActive(&main.window));
  // Built directly and not through OpenReferenceWindow, so the colour can be read before the
  // window is ever shown.
  Tfrmziliao window;
  auto* strip = window.findChild<TFlatTitlebar*>("FlatTitlebar1");
  QCOMPARE(strip->currentTextColor(), kInactiveTitle);
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  QCOMPARE(strip->currentTextColor(), QColor(colors::kWhite));
  main.window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&main.window));
  QCOMPARE(strip->currentTextColor(), kInactiveTitle);
}

void ReferenceWindowTest::aMessageWindowBlocksEveryReferenceWindow() {
  QPointer<Tfrmziliao> first = OpenReferenceWindow();
  QPointer<Tfrmziliao> second = OpenReferenceWindow();
  QVERIFY(QTest::qWaitForWindowActive(second));
  // A failed QCOMPARE inside the lambda returns only from the lambda. The flag then stays false,
  // and the check after ShowMsg fails the test function itself.
  bool ran = false;
  // Set up before ShowMsg is called, so that the presses happen while the message window is open
  // and blocking.
  MessageWindowWatch watch([&](gpa::Tfrmmsg*) {
    Press(first, Button::Ok);
    Press(second, Button::Minimize);
    Press(second, Button::Close);
    QCOMPARE(second->findChild<TFlatTitlebar*>("FlatTitlebar1")->currentTextColor(),
             kInactiveTitle);
    ran = true;
  });
  gpa::ShowMsg(QStringLiteral("提示"), QStringLiteral("参考窗口此时不接受输入"));
  QVERIFY(watch.seen());
  QVERIFY(ran);
  // Had a press got through and closed a window, its deletion would happen here and the null
  // pointers would show it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(first && first->isVisible());
  QVERIFY(second && second->isVisible() && !second->isMinimized());
  // Once the message window is gone they take input again.
  Press(first, Button::Ok);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(first.isNull());
}

// Geometry is relative to the named parent. Several neighbours overlap: Image1 ends at row 331
// while Shape1 begins at 328, and the two title buttons share column 274.
void ReferenceWindowTest::controlsHaveTheirPlacesAndSettings_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("parentName");
  QTest::addColumn<QRect>("geometry");
  QTest::newRow("Image1") << "Image1"
                          << "frmziliao" << QRect(-2, 23, 300, 309);
  QTest::newRow("Shape1") << "Shape1"
                          << "frmziliao" << QRect(0, 328, 302, 45);
  QTest::newRow("FlatTitlebar1") << "FlatTitlebar1"
                                 << "frmziliao" << QRect(-1, 0, 299, 25);
  QTest::newRow("Image") << "Image"
                         << "FlatTitlebar1" << QRect(0, 0, 25, 25);
  QTest::newRow("FlatSBmin") << "FlatSBmin"
                             << "FlatTitlebar1" << QRect(250, 0, 25, 25);
  QTest::newRow("FlatSBclose") << "FlatSBclose"
                               << "FlatTitlebar1" << QRect(274, 0, 25, 25);
  QTest::newRow("FlatButton1") << "FlatButton1"
                               << "frmziliao" << QRect(104, 336, 97, 25);
}

void ReferenceWindowTest::controlsHaveTheirPlacesAndSettings() {
  QFETCH(QString, name);
  QFETCH(QString, parentName);
  QFETCH(QRect, geometry);
  Tfrmziliao window;
  QCOMPARE(window.size(), QSize(298, 371));
  QCOMPARE(window.windowTitle(), QStringLiteral("资料"));
  QCOMPARE(window.windowType(), Qt::Tool);
  QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
  auto* control = window.findChild<QWidget*>(name);
  QVERIFY(control);
  QCOMPARE(control->parentWidget()->objectName(), parentName);
  QCOMPARE(control->geometry(), geometry);
}

void ReferenceWindowTest::stackingOrder() {
  Tfrmziliao window;
  // The order decides what is seen where the controls overlap: the shape covers the picture's last
  // rows, and the title strip covers its first two.
  const QStringList bottomToTop{"Image1", "Shape1", "FlatTitlebar1", "FlatButton1"};
  QStringList stacking;
  // Qt keeps sibling widgets in this list from bottom to top. Other children are left out by name,
  // so only the order of these four counts.
  for (QObject* child : window.children()) {
    if (bottomToTop.contains(child->objectName())) stacking << child->objectName();
  }
  QCOMPARE(stacking, bottomToTop);

  auto* strip = window.findChild<TFlatTitlebar*>("FlatTitlebar1");
  QCOMPARE(strip->titlebarColor(), QColor(colors::kGreen));
  QCOMPARE(strip->text(), QStringLiteral("资   料"));
  QCOMPARE(strip->font().pixelSize(), 15);
  for (const char* name : {"FlatSBmin", "FlatSBclose"}) {
    auto* button = window.findChild<TFlatSpeedButton*>(name);
    QCOMPARE(button->colorFocused(), QColor(colors::kSkyBlue));
    QCOMPARE(button->colorBorder(), QColor(colors::kSilver));
    QCOMPARE(button->transparentMode(), gpa::flat::TTransparentMode::tmNotFocused);
  }
  auto* ok = window.findChild<TFlatButton*>("FlatButton1");
  // The & makes O the button's mnemonic, which is what the Alt+O row of keys_data presses.
  QCOMPARE(ok->text(), QStringLiteral("确    定(&O)"));
  QCOMPARE(ok->colorFocused(), QColor(255, 223, 128));
  QCOMPARE(ok->colorBorder(), QColor(69, 69, 69));
  QCOMPARE(ok->palette().color(QPalette::ButtonText), QColor(colors::kRed));
  QCOMPARE(ok->transparentMode(), gpa::flat::TTransparentMode::tmNotFocused);
}

// Points are in the picture's own coordinates. Body rows are 19 pixels high below the heading line
// at 55, so the line under row n lies at 55 + 19n: 74 under row 1, 93 under row 2, 283 under row
// 12 and the frame's 302 under row 13. Where cells are joined, the same height must show no line.
void ReferenceWindowTest::pictureLinesLieWhereTheGeometryPutsThem_data() {
  QTest::addColumn<QPoint>("picturePoint");
  QTest::addColumn<bool>("line");
  QTest::newRow("frame left") << QPoint(3, 150) << true;
  QTest::newRow("frame top") << QPoint(150, 3) << true;
  QTest::newRow("frame right") << QPoint(299, 150) << true;
  QTest::newRow("frame bottom") << QPoint(150, 302) << true;
  QTest::newRow("above the frame") << QPoint(150, 2) << false;
  QTest::newRow("column line 91 in the body") << QPoint(91, 150) << true;
  QTest::newRow("column line 227 in the body") << QPoint(227, 150) << true;
  QTest::newRow("column line 91 in the second heading row") << QPoint(91, 40) << true;
  QTest::newRow("no line 91 under the joined 成 绩") << QPoint(91, 10) << false;
  QTest::newRow("column line 227 in the first heading row") << QPoint(227, 10) << true;
  QTest::newRow("heading line 33 under 成 绩") << QPoint(50, 33) << true;
  QTest::newRow("no line 33 inside 绩点") << QPoint(231, 33) << false;
  QTest::newRow("heading line 55") << QPoint(231, 55) << true;
  QTest::newRow("line between body rows 1 and 2") << QPoint(10, 74) << true;
  QTest::newRow("no line inside the joined rows 2 and 3") << QPoint(100, 93) << false;
  QTest::newRow("line 93 in the score column") << QPoint(10, 93) << true;
  QTest::newRow("line 93 in the point column") << QPoint(231, 93) << true;
  QTest::newRow("no line inside the joined rows 12 and 13") << QPoint(10, 283) << false;
  QTest::newRow("line 283 between 通过 and 不通过") << QPoint(100, 283) << true;
  QTest::newRow("no line inside 计学分不算绩点") << QPoint(231, 283) << false;
  QTest::newRow("inside a cell") << QPoint(10, 60) << false;
}

void ReferenceWindowTest::pictureLinesLieWhereTheGeometryPutsThem() {
  QFETCH(QPoint, picturePoint);
  QFETCH(bool, line);
  Tfrmziliao window;
  // grab() renders the window without showing it.
  const QImage grabbed = window.grab().toImage();
  // The points are used as pixel positions in the image, which holds only at a ratio of 1.
  QCOMPARE(grabbed.devicePixelRatio(), 1.0);
  // Exact black or white is expected, so a probe beside a line must also miss the cell's text.
  QCOMPARE(grabbed.pixelColor(OnWindow(picturePoint)),
           line ? QColor(Qt::black) : QColor(Qt::white));
}

void ReferenceWindowTest::pictureStaysSharpAtTwiceThePixelRatio() {
  // Twice the pixels with a ratio of 2 leaves the painter's coordinates unchanged. A new QImage
  // has undefined contents, so the white pixels below also show that the painting fills its own
  // background.
  QImage picture(gpa::kReferencePictureSize * 2, QImage::Format_RGB32);
  picture.setDevicePixelRatio(2.0);
  QPainter painter(&picture);
  gpa::PaintGradeReferencePicture(painter);
  painter.end();
  // The column line at x 91 covers device columns 182 and 183 only.
  QCOMPARE(picture.pixelColor(181, 320), QColor(Qt::white));
  // 91 x 2 = 182, and one picture pixel is two device pixels wide. Pure white at 181 and 184 shows
  // that no smoothing spreads into the neighbours.
  QCOMPARE(picture.pixelColor(182, 320), QColor(Qt::black));
  QCOMPARE(picture.pixelColor(183, 320), QColor(Qt::black));
  QCOMPARE(picture.pixelColor(184, 320), QColor(Qt::white));
}

// Deleting a reference window deletes the top-level windows it owns (a
// message window over it, a list's pop-up), which the list of top-level
// windows holds as well: releasing must not touch them once they are gone.
void ReferenceWindowTest::releasingTakesTheWindowsTheyOwnAlong() {
  QList<QPointer<QWidget>> windows;
  for (int use = 0; use < 3; ++use) {
    Tfrmziliao* window = OpenReferenceWindow();
    windows << window;
    // Many, so that some come after their owner in the unordered list.
    for (int owned = 0; owned < 20; ++owned) {
      // The parent makes this window owned, while Qt::Tool keeps it a top-level window, so it
      // appears both among its owner's children and in the application's list.
      auto* ownedWindow = new QWidget(window, Qt::Tool);
      ownedWindow->show();
      windows << ownedWindow;
    }
  }
  gpa::ReleaseReferenceWindows();
  // Owners and owned must all be gone on return, with no event loop in between. cleanup() then
  // releases once more, so releasing with no window open has to work too.
  for (const QPointer<QWidget>& window : windows) QVERIFY(window.isNull());
}

// As the class is declared in this source, its generated moc code is included below.
QTEST_MAIN(ReferenceWindowTest)
#include "tst_ziliao.moc"
