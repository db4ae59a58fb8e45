// The flat push button, the flat glyph button and the title strip.
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleHints>
#include <QtTest>

#include "input.h"
#include "ui/flat/flatpaint.h"
#include "ui/flat/tcolor.h"
#include "ui/flat/tflatbutton.h"
#include "ui/flat/tflatspeedbutton.h"
#include "ui/flat/tflattitlebar.h"

using namespace gpa::flat;
using gpa::testing::Click;
using gpa::testing::Key;

namespace {

QImage CloseGlyph() {
  return QImage(QStringLiteral(":/gpa/close_glyph.png"));
}

// Builds the event by hand and delivers it at once to `target` itself, so Qt does no hit-testing
// and a child lying at `local` does not get it instead. The global position is worked out from
// where the widget stands at the moment of the call.
void SendMouse(QWidget* target, QEvent::Type type, QPoint local, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
  QMouseEvent event(type, QPointF(local), QPointF(target->mapToGlobal(local)), button, buttons,
                    Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

// The leftmost column of the strip's picture that holds a light (text) pixel
// on the black strip, or -1.
int LeftmostTextColumn(const QImage& picture) {
  // Columns form the outer loop, so the first light pixel met is the leftmost one, whatever its
  // row.
  for (int x = 0; x < picture.width(); ++x) {
    for (int y = 0; y < picture.height(); ++y) {
      if (picture.pixelColor(x, y).lightness() > 128) return x;
    }
  }
  return -1;
}

}  // namespace

// QtTest runs each private slot as a test of its own. A slot ending in _data fills a table first,
// and the slot of the same name then runs once per row. The tests share no fixture: each builds
// its widgets on the stack, and children made with `new` go with their parent.
class FlatButtonsTest : public QObject {
  Q_OBJECT

 private slots:
  void acceleratorIsTheLetterAfterTheAmpersand_data();
  void acceleratorIsTheLetterAfterTheAmpersand();
  void acceleratorPressIsTheLetterAloneOrWithAlt_data();
  void acceleratorPressIsTheLetterAloneOrWithAlt();
  void keyAloneCountsOnlyWhereNothingTakesTypedText_data();
  void keyAloneCountsOnlyWhereNothingTakesTypedText();
  void captionRegistersNoQtMnemonic();
  void buttonTakesFocusByClickOnlyAndSpacePressesIt();
  void glyphButtonShowsItsParentThroughTheGlyphKey();
  void glyphButtonFillsUnderThePointer();
  void stripTextIsCentredWithItsBlanks();
  void stripTextFollowsActivation();
  void draggingTheFreePartOfTheStripMovesTheWindow_data();
  void draggingTheFreePartOfTheStripMovesTheWindow();
  void pressingAChildOrTheRightButtonDoesNotDrag();
};

void FlatButtonsTest::acceleratorIsTheLetterAfterTheAmpersand_data() {
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QChar>("accelerator");
  QTest::newRow("OK caption") << "确    定(&O)" << QChar(u'O');
  // The accelerator is reported in upper case even when the caption marks a small letter, so later
  // comparisons need only one form.
  QTest::newRow("lower case letter") << "计  算(&c)" << QChar(u'C');
  // A null QChar stands for "no accelerator" throughout these tables.
  QTest::newRow("no ampersand") << "退出" << QChar();
  // The pair is consumed as a whole; were only the first ampersand skipped, the second would
  // wrongly mark B.
  QTest::newRow("doubled ampersand is a literal one") << "A&&B" << QChar();
  // Reading left to right, the first two ampersands make a literal one and the third marks x,
  // which comes back as X.
  QTest::newRow("literal ampersand then accelerator") << "A&&&x" << QChar(u'X');
  QTest::newRow("ampersand at the end") << "End&" << QChar();
}

void FlatButtonsTest::acceleratorIsTheLetterAfterTheAmpersand() {
  QFETCH(QString, caption);
  QFETCH(QChar, accelerator);
  TFlatButton button;
  button.setText(caption);
  // The caption must come back with its ampersands intact; finding the accelerator does not
  // rewrite the text.
  QCOMPARE(button.text(), caption);
  QCOMPARE(button.accelerator(), accelerator);
}

// Each row is tried against the accelerator O. The text column is what the keyboard would deliver
// with the key, and it varies so that the table shows when it matters and when it doesn't.
void FlatButtonsTest::acceleratorPressIsTheLetterAloneOrWithAlt_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("presses");
  QTest::newRow("o") << int(Qt::Key_O) << int(Qt::NoModifier) << "o" << true;
  QTest::newRow("Shift+O") << int(Qt::Key_O) << int(Qt::ShiftModifier) << "O" << true;
  // With Alt the event may carry no text at all, so the match can't depend on the typed character
  // alone.
  QTest::newRow("Alt+O") << int(Qt::Key_O) << int(Qt::AltModifier) << "" << true;
  QTest::newRow("Ctrl+O") << int(Qt::Key_O) << int(Qt::ControlModifier) << "\x0f" << false;
  // The text is the same plain "o" as in the first row, so it is the Meta modifier that must rule
  // this press out.
  QTest::newRow("Meta+O") << int(Qt::Key_O) << int(Qt::MetaModifier) << "o" << false;
  QTest::newRow("another letter") << int(Qt::Key_P) << int(Qt::AltModifier) << "p" << false;
  QTest::newRow("Alt+Shift+O") << int(Qt::Key_O) << int(Qt::AltModifier | Qt::ShiftModifier) << ""
                               << true;
  // AltGr types another character with the key.
  QTest::newRow("AltGr+O") << int(Qt::Key_O) << int(Qt::GroupSwitchModifier) << "ø" << false;
  // Ctrl rules the press out even when Alt is held too.
  QTest::newRow("Alt+Ctrl+O") << int(Qt::Key_O) << int(Qt::AltModifier | Qt::ControlModifier) << ""
                              << false;
}

// One rule for every window: the main window offers the key alone only while
// a button has the focus; the dialogs, whose controls take no typed text,
// always do. Digits count as letters do.
void FlatButtonsTest::keyAloneCountsOnlyWhereNothingTakesTypedText_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<bool>("aloneCounts");
  QTest::addColumn<QChar>("offered");
  QTest::newRow("k alone in a field") << int(Qt::Key_K) << int(Qt::NoModifier) << false << QChar();
  QTest::newRow("k alone on a button")
      << int(Qt::Key_K) << int(Qt::NoModifier) << true << QChar(u'K');
  QTest::newRow("Shift+K on a button")
      << int(Qt::Key_K) << int(Qt::ShiftModifier) << true << QChar(u'K');
  // Alt makes the key count even where typed text is taken, so `aloneCounts` is false here and the
  // letter is still offered.
  QTest::newRow("Alt+K in a field")
      << int(Qt::Key_K) << int(Qt::AltModifier) << false << QChar(u'K');
  QTest::newRow("Alt+Shift+K in a field")
      << int(Qt::Key_K) << int(Qt::AltModifier | Qt::ShiftModifier) << false << QChar(u'K');
  QTest::newRow("Alt+7 in a field")
      << int(Qt::Key_7) << int(Qt::AltModifier) << false << QChar(u'7');
  QTest::newRow("7 alone in a field") << int(Qt::Key_7) << int(Qt::NoModifier) << false << QChar();
  QTest::newRow("Alt+F4 is no accelerator")
      << int(Qt::Key_F4) << int(Qt::AltModifier) << false << QChar();
  // `aloneCounts` is true, yet nothing is offered: the key has to be a letter or a digit, whatever
  // the modifiers allow.
  QTest::newRow("Alt+Space is no accelerator")
      << int(Qt::Key_Space) << int(Qt::AltModifier) << true << QChar();
  QTest::newRow("Meta+K on a button") << int(Qt::Key_K) << int(Qt::MetaModifier) << true << QChar();
}

void FlatButtonsTest::keyAloneCountsOnlyWhereNothingTakesTypedText() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(bool, aloneCounts);
  QFETCH(QChar, offered);
  // The event carries no text, so the result has to come from the key code and the modifiers.
  const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
  QCOMPARE(AcceleratorOfKey(event, aloneCounts), offered);
}

void FlatButtonsTest::acceleratorPressIsTheLetterAloneOrWithAlt() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(QString, text);
  QFETCH(bool, presses);
  const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
  QCOMPARE(IsAcceleratorPress(event, QChar(u'O')), presses);
  // A null accelerator must match nothing, not even the rows that press O; otherwise a button
  // without an accelerator would react to keys.
  QVERIFY(!IsAcceleratorPress(event, QChar()));
}

void FlatButtonsTest::captionRegistersNoQtMnemonic() {
  QWidget window;
  auto* flat = new TFlatButton(&window);
  flat->setText(QStringLiteral("确    定(&O)"));
  flat->setGeometry(0, 0, 97, 25);
  // A plain Qt button beside it shows that mnemonics would be caught here.
  auto* plain = new QPushButton(QStringLiteral("&P"), &window);
  plain->setGeometry(0, 30, 97, 25);
  window.show();
  window.activateWindow();
  // Mnemonics work only in the active window, so without this wait neither button could react and
  // the check on the flat one would mean nothing.
  QVERIFY(QTest::qWaitForWindowActive(&window));
  QSignalSpy flatClicks(flat, &QAbstractButton::clicked);
  QSignalSpy plainClicks(plain, &QAbstractButton::clicked);
  // The order matters: O goes in before P, so waiting for the plain button's click also gives the
  // flat button time enough to show a wrong one.
  Key(&window, Qt::Key_O, Qt::AltModifier);
  Key(&window, Qt::Key_P, Qt::AltModifier);
  // A mnemonic clicks after a short animation; by then the flat one would have too.
  QTRY_COMPARE(plainClicks.size(), 1);
  QCOMPARE(flatClicks.size(), 0);
}

void FlatButtonsTest::buttonTakesFocusByClickOnlyAndSpacePressesIt() {
  QWidget window;
  auto* flat = new TFlatButton(&window);
  flat->setText(QStringLiteral("计  算(&C)"));
  flat->setGeometry(0, 0, 97, 25);
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  // ClickFocus leaves the button out of the Tab order.
  QCOMPARE(flat->focusPolicy(), Qt::ClickFocus);
  QSignalSpy clicks(flat, &QAbstractButton::clicked);
  Click(flat);
  QCOMPARE(clicks.size(), 1);
  // The keys below are sent to the window rather than to the button, so they depend on the focus
  // this click has given it.
  QVERIFY(flat->hasFocus());
  Click(flat, Qt::RightButton);
  QCOMPARE(clicks.size(), 1);
  Key(&window, Qt::Key_Space);
  QCOMPARE(clicks.size(), 2);
  // Return is not a press here: the count has to stay at the 2 that Space brought it to.
  Key(&window, Qt::Key_Return);
  QCOMPARE(clicks.size(), 2);
}

void FlatButtonsTest::glyphButtonShowsItsParentThroughTheGlyphKey() {
  const QImage glyph = CloseGlyph();
  // An image that failed to load has size 0 x 0, so a missing resource stops the test here and not
  // at some puzzling pixel below.
  QCOMPARE(glyph.size(), QSize(16, 16));
  // The key colour is that of the bottom-left pixel, (0, 15) in a 16 x 16 picture. Pixels of that
  // colour elsewhere, such as (8, 0) on the top edge, turn transparent too, while the red at (3,
  // 3) stays.
  const QImage keyed = WithBottomLeftTransparent(glyph);
  QCOMPARE(qAlpha(keyed.pixel(0, 15)), 0);
  QCOMPARE(qAlpha(keyed.pixel(8, 0)), 0);
  QCOMPARE(keyed.pixelColor(3, 3), QColor(Qt::red));

  TFlatTitlebar strip;
  strip.setTitlebarColor(QColor(colors::kGreen));
  strip.resize(100, 25);
  auto* button = new TFlatSpeedButton(&strip);
  button->setGeometry(10, 0, 25, 25);
  button->setGlyph(glyph);
  button->setTransparentMode(TTransparentMode::tmNotFocused);
  button->setColorBorder(QColor(colors::kSilver));
  QCOMPARE(button->focusPolicy(), Qt::NoFocus);
  // The strip is never shown: grab() paints it and its children off screen, with no pointer over
  // the button, which gives the look at rest.
  const QImage picture = strip.grab().toImage();
  // The glyph is centred with whole-number division: (25 - 16) / 2 is 4, so it starts at (14, 4)
  // in the strip, and its pixel (8, 0) lands on (22, 4).
  const QPoint glyphAt(10 + (25 - 16) / 2, (25 - 16) / 2);
  QCOMPARE(picture.pixelColor(glyphAt + QPoint(8, 0)), QColor(colors::kGreen));
  QCOMPARE(picture.pixelColor(glyphAt + QPoint(3, 3)), QColor(Qt::red));
  QCOMPARE(picture.pixelColor(glyphAt + QPoint(2, 1)), QColor(Qt::black));
  // x = 10 is the button's own left edge, where the border is drawn. The next point, (12, 2), lies
  // inside the border but outside the glyph, so the strip's green must show there.
  QCOMPARE(picture.pixelColor(10, 12), QColor(colors::kSilver));
  QCOMPARE(picture.pixelColor(12, 2), QColor(colors::kGreen));
}

void FlatButtonsTest::glyphButtonFillsUnderThePointer() {
  TFlatTitlebar strip;
  strip.setTitlebarColor(QColor(colors::kGreen));
  strip.setGeometry(200, 200, 100, 25);
  auto* button = new TFlatSpeedButton(&strip);
  button->setGeometry(10, 0, 25, 25);
  button->setGlyph(CloseGlyph());
  button->setTransparentMode(TTransparentMode::tmNotFocused);
  button->setColorFocused(QColor(colors::kSkyBlue));
  button->setColorBorder(QColor(colors::kSilver));
  // Unlike the test at rest, this one needs a shown window, since underMouse() follows enter and
  // leave events.
  strip.show();
  QVERIFY(QTest::qWaitForWindowExposed(&strip));
  QTest::mouseMove(button, QPoint(12, 12));
  QTRY_VERIFY(button->underMouse());
  QImage picture = strip.grab().toImage();
  QCOMPARE(picture.pixelColor(12, 2), QColor(colors::kSkyBlue));
  QCOMPARE(picture.pixelColor(10, 0), QColor(Qt::white));  // raised: light top-left

  // The button covers x from 10 to 34, so 80 is on the bare strip. Leaving must bring the parent's
  // colour back, so the fill may not outlast the hover.
  QTest::mouseMove(&strip, QPoint(80, 12));
  QTRY_VERIFY(!button->underMouse());
  picture = strip.grab().toImage();
  QCOMPARE(picture.pixelColor(12, 2), QColor(colors::kGreen));
}

void FlatButtonsTest::stripTextIsCentredWithItsBlanks() {
  const QColor text = QColor(colors::kWhite);
  TFlatTitlebar plain;
  plain.resize(300, 25);
  // The strips are never shown and so never active; the inactive colour is the one painted, and it
  // must be light for the column search to find it.
  plain.setInactiveTextColor(text);
  plain.setText(QStringLiteral("资料"));
  TFlatTitlebar padded;
  padded.resize(300, 25);
  padded.setInactiveTextColor(text);
  // Half of the added width goes to the left of the centre. With blanks 4 pixels wide, 20 of them
  // add 80 and move the text 40 pixels left.
  padded.setText(QStringLiteral("资料") + QString(20, u' '));
  const int plainLeft = LeftmostTextColumn(plain.grab().toImage());
  const int paddedLeft = LeftmostTextColumn(padded.grab().toImage());
  // The strip's middle is at 150, so two characters centred there start well past 100. This also
  // rejects the -1 of a strip with no text found.
  QVERIFY(plainLeft > 100);
  // Trailing blanks count in the centring and push the text to the left.
  QVERIFY(paddedLeft < plainLeft - 20);
}

void FlatButtonsTest::stripTextFollowsActivation() {
  QWidget first;
  QWidget second;
  first.setGeometry(0, 0, 200, 50);
  second.setGeometry(300, 0, 200, 50);
  auto* firstStrip = new TFlatTitlebar(&first);
  auto* secondStrip = new TFlatTitlebar(&second);
  for (TFlatTitlebar* strip : {firstStrip, secondStrip}) {
    strip->setGeometry(0, 0, 200, 25);
    strip->setActiveTextColor(QColor(colors::kWhite));
    strip->setInactiveTextColor(QColor(0xA2, 0x9A, 0x82));
  }
  // Before its window is shown the strip is not active, so it starts with the inactive colour.
  QCOMPARE(firstStrip->currentTextColor(), QColor(0xA2, 0x9A, 0x82));
  first.show();
  second.show();
  first.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&first));
  QCOMPARE(firstStrip->currentTextColor(), QColor(colors::kWhite));
  QCOMPARE(secondStrip->currentTextColor(), QColor(0xA2, 0x9A, 0x82));
  // Activating one window deactivates the other, so both strips are checked again: each must react
  // to losing activation as well as to gaining it.
  second.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&second));
  QCOMPARE(firstStrip->currentTextColor(), QColor(0xA2, 0x9A, 0x82));
  QCOMPARE(secondStrip->currentTextColor(), QColor(colors::kWhite));
}

void FlatButtonsTest::draggingTheFreePartOfTheStripMovesTheWindow_data() {
  // The threshold belongs to the platform, so the rows that depend on it are built from `d` and
  // not from fixed pixels.
  const int d = QGuiApplication::styleHints()->startDragDistance();
  QTest::addColumn<QList<QPoint>>("path");  // pointer offsets from the press, button held
  QTest::addColumn<QPoint>("moved");
  QList<QPoint> slow;
  // Each entry is the whole offset from the press, not a step from the last one. Division drops
  // fractions: step 1 gives (2, 1), step 3 gives (6, 3) and step 20 gives (40, 25). The early
  // entries are small, yet the final move must include them.
  for (int step = 1; step <= 20; ++step) slow << QPoint(2 * step, step * 5 / 4);
  QTest::newRow("a slow drag moves the window by exactly the drag") << slow << QPoint(40, 25);
  QTest::newRow("one long step") << QList<QPoint>{{100, 10}} << QPoint(100, 10);
  // Once a drag has begun, the threshold no longer applies: coming back to the pressed point must
  // bring the window back too.
  QTest::newRow("a drag that comes back ends where it began")
      << QList<QPoint>{{3 * d, d}, {0, 0}} << QPoint(0, 0);
  QTest::newRow("a click (or a tap) moves nothing") << QList<QPoint>{} << QPoint(0, 0);
  // With `d` at 10 the offsets are (5, 0), (5, 4) and (-5, 0). Even the largest, counted as 5 + 4
  // = 9, stays below 10.
  QTest::newRow("a jitter within the drag distance moves nothing")
      << QList<QPoint>{{d / 2, 0}, {d / 2, d / 2 - 1}, {-(d / 2), 0}} << QPoint(0, 0);
}

void FlatButtonsTest::draggingTheFreePartOfTheStripMovesTheWindow() {
  QFETCH(QList<QPoint>, path);
  QFETCH(QPoint, moved);
  QWidget window(nullptr, Qt::FramelessWindowHint);
  window.setGeometry(100, 100, 300, 100);
  auto* strip = new TFlatTitlebar(&window);
  strip->setGeometry(0, 0, 300, 25);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  // Read only after the window is exposed, since the window system may have placed it elsewhere
  // than asked.
  const QPoint start = window.pos();
  const QPoint press = strip->mapToGlobal(QPoint(150, 10));
  // Pointer events at a place on the screen, wherever the strip is by then.
  const auto send = [strip](QEvent::Type type, QPoint global, Qt::MouseButton button,
                            Qt::MouseButtons buttons) {
    // The local position is worked out anew for each event. If the window has followed the pointer
    // by (2, 1), the new global point maps back to the same (150, 10) in the strip.
    QMouseEvent event(type, QPointF(strip->mapFromGlobal(global)), QPointF(global), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(strip, &event);
  };
  send(QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
  for (const QPoint& offset : path) {
    send(QEvent::MouseMove, press + offset, Qt::NoButton, Qt::LeftButton);
    // Once it moves, the window keeps the pressed point under the pointer.
    if (window.pos() != start) QCOMPARE(window.pos(), start + offset);
  }
  // A click has an empty path, and last() may not be called on an empty list; such a press ends
  // where it began.
  const QPoint end = press + (path.isEmpty() ? QPoint() : path.last());
  send(QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
  QCOMPARE(window.pos(), start + moved);
  // With the button up the window stays, wherever the pointer goes.
  send(QEvent::MouseMove, end + QPoint(60, 40), Qt::NoButton, Qt::NoButton);
  send(QEvent::MouseMove, end + QPoint(-30, 5), Qt::NoButton, Qt::NoButton);
  QCOMPARE(window.pos(), start + moved);
}

void FlatButtonsTest::pressingAChildOrTheRightButtonDoesNotDrag() {
  QWidget window(nullptr, Qt::FramelessWindowHint);
  window.setGeometry(100, 100, 300, 100);
  auto* strip = new TFlatTitlebar(&window);
  strip->setGeometry(0, 0, 300, 25);
  auto* label = new QLabel(QStringLiteral("提示"), strip);
  // The label covers x from 4 to 100 and y from 4 to 19, so the press at (20, 10) falls on it. The
  // moves below go 100 pixels sideways, far enough for a drag had one begun.
  label->setGeometry(4, 4, 97, 16);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  const QPoint start = window.pos();
  // A label takes no presses, so they reach the strip at the label's place.
  SendMouse(strip, QEvent::MouseButtonPress, QPoint(20, 10), Qt::LeftButton, Qt::LeftButton);
  SendMouse(strip, QEvent::MouseMove, QPoint(120, 10), Qt::NoButton, Qt::LeftButton);
  SendMouse(strip, QEvent::MouseButtonRelease, QPoint(120, 10), Qt::LeftButton, Qt::NoButton);
  QCOMPARE(window.pos(), start);
  // This press is on the free part, where the left button would start a drag, so the button is the
  // only reason for the window to stay.
  SendMouse(strip, QEvent::MouseButtonPress, QPoint(150, 10), Qt::RightButton, Qt::RightButton);
  SendMouse(strip, QEvent::MouseMove, QPoint(250, 10), Qt::NoButton, Qt::RightButton);
  SendMouse(strip, QEvent::MouseButtonRelease, QPoint(250, 10), Qt::RightButton, Qt::NoButton);
  QCOMPARE(window.pos(), start);
}

// Supplies main() with the QApplication that widgets need. The .moc file is included below because
// a Q_OBJECT class is defined in this source file.
QTEST_MAIN(FlatButtonsTest)
#include "tst_flat_buttons.moc"
