// The program-wide hint pop-up: which control's hint shows, when, and how it is laid out.
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>
#include <QtTest>

#include "manual_clock.h"
#include "shown_texts.h"
#include "ui/flat/tflatcombobox.h"
#include "ui/flat/tflatedit.h"
#include "ui/flat/tflatgroupbox.h"
#include "ui/flat/tflathint.h"
#include "ui/flat/tflatpanel.h"

using namespace gpa::flat;
namespace shown = gpa::testing::shown;

namespace {

// These strings are built before main() runs, so the functions that supply them have to work
// without a QApplication.
const QString kCourseHint = shown::CourseHint();
const QString kSubjectHint = shown::SubjectBoxHint();
const QString kCreditHint = shown::CreditHint();
const QString kLookupHint = shown::CommandHint("FBxfzdjs");
const QString kCalculateHint = shown::CommandHint("FBjs");

// The parent owns the new widget, so callers keep a plain pointer. The object name matters:
// Sheet::at() finds widgets by it and the table test compares it.
template <typename W>
W* Make(QWidget* parent, const char* name, QRect geometry) {
  auto* w = new W(parent);
  w->setObjectName(name);
  w->setGeometry(geometry);
  return w;
}

// A text and the switch are set separately, and a control can have one without the other, as the
// credit box in the sheet does.
void Hinted(QWidget* w, const QString& hint) {
  TFlatHint::SetHint(w, hint);
  TFlatHint::SetShowHint(w, true);
}

// A cut-down sheet: a panel holding a course column, the subject list, a credit column and
// two buttons, with hints set as the main window sets them.
class Sheet : public QWidget {
 public:
  // Geometries are relative to each parent. FEdts1 at (8, 20) sits in a box at (8, 42) in a panel
  // at (0, 25), so in the window it starts at (16, 87).
  Sheet() {
    setObjectName("window");
    resize(545, 380);
    auto* panel = Make<TFlatPanel>(this, "FlatPanel1", {0, 25, 545, 355});
    auto* courses = Make<TFlatGroupBox>(panel, "FlatGBxk", {8, 42, 205, 305});
    Hinted(courses, kCourseHint);
    Make<TFlatEdit>(courses, "FEdts1", {8, 20, 190, 18});
    Make<TFlatEdit>(courses, "FEdts2", {8, 48, 190, 18});
    auto* subjects = Make<TFlatComboBox>(panel, "FlatCBsubject", {20, 12, 189, 20});
    Hinted(subjects, kSubjectHint);
    auto* credits = Make<TFlatGroupBox>(panel, "FlatGBxf", {320, 42, 97, 305});
    Hinted(credits, kCreditHint);
    auto* credit = Make<TFlatComboBox>(credits, "FCBxf1", {8, 20, 81, 21});
    TFlatHint::SetShowHint(credit, true);  // on, but with no text of its own
    auto* lookup = Make<QPushButton>(panel, "FBxfzdjs", {424, 52, 113, 37});
    Hinted(lookup, kLookupHint);
    // It has a hint and the switch on, so being disabled is the one thing that keeps its hint
    // away.
    lookup->setEnabled(false);
    auto* calculate = Make<QPushButton>(panel, "FBjs", {424, 88, 113, 37});
    Hinted(calculate, kCalculateHint);
    // Gives Qt something to show, without which the test that Qt's tool tips stay silent would
    // prove nothing.
    calculate->setToolTip("Qt's own tip");
  }

  QWidget* at(const char* name) {
    // The window needs its own case because findChild() searches descendants only. The QString
    // makes this a comparison of text, not of pointers. An unknown name gives null.
    return name == QString("window") ? this : findChild<QWidget*>(name);
  }
};

}  // namespace

// init() and cleanup() run around each test and each table row, so every one gets a new hint
// object and a new sheet. Time passes for the hint only when rest() advances the manual clock,
// which lets the tests check pauses to the millisecond without waiting.
class FlatHintTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void hintControlAndText_data();
  void hintControlAndText();

  void hintShowsAfterRestBesideThePointer();
  void hintFollowsThePointerEventsWhereTheCursorIsNotKnown();
  void leavingItsControlHidesTheHint();
  void movingWithinTheHintControlKeepsTheHint();
  void movingOnWhileAHintShowsTakesTheShortPause();
  void shownHintHidesAfterItsPause();
  void pressingHidesTheHint();
  void disabledButtonShowsNoHintUntilEnabled();
  void qtToolTipsStaySilent();

  void longestHintWrapsWithinTheMaximumWidth();
  void ampersandIsPlainText();

 private:
  // Puts the pointer on `widget` at `local` (its centre by default).
  void pointAt(QWidget* widget, QPoint local = {-1, -1});
  // Lets `ms` pass on the hint's clock once the events waiting have been delivered.
  void rest(int ms);
  QWidget* popup() const { return hint_->popup(); }

  // Declared before `owner_` and so destroyed after it, because the hint object owned there is
  // built on this clock.
  gpa::testing::ManualClock clock_;
  std::unique_ptr<QObject> owner_;
  // Owned by `owner_`, so it is usable only between init() and cleanup().
  TFlatHint* hint_ = nullptr;
  std::unique_ptr<Sheet> sheet_;
};

void FlatHintTest::init() {
  owner_ = std::make_unique<QObject>();
  hint_ = new TFlatHint(owner_.get(), clock_);
  sheet_ = std::make_unique<Sheet>();
  // Keeps the sheet clear of the screen corner, where cleanup() leaves the pointer.
  sheet_->move(100, 100);
  sheet_->show();
  QVERIFY(QTest::qWaitForWindowActive(sheet_.get()));
}

void FlatHintTest::cleanup() {
  // The sheet goes first, while the hint object still exists, and the hint goes with its owner
  // afterwards.
  sheet_.reset();
  owner_.reset();
  // Parks the pointer off the next sheet, so that no test starts with it already resting on a
  // control.
  QCursor::setPos(0, 0);
}

void FlatHintTest::pointAt(QWidget* widget, QPoint local) {
  // (-1, -1) lies outside every widget, so it can stand for "no place given".
  if (local == QPoint(-1, -1)) local = widget->rect().center();
  const QPoint global = widget->mapToGlobal(local);
  QWindow* window = widget->window()->windowHandle();
  QCursor::setPos(global);
  // The move goes to the window and not to the widget, so Qt itself finds the widget under the
  // point. The cursor is set as well, because tests compare the pop-up's place with
  // QCursor::pos().
  QTest::mouseMove(window, window->mapFromGlobal(global));
}

void FlatHintTest::rest(int ms) {
  // Waiting moves must arrive before the clock goes on; otherwise the time would pass before the
  // hint had started to count. For the same reason rest(0) is useful: it delivers events and lets
  // no time pass.
  QCoreApplication::processEvents();
  clock_.advance(ms);
}

void FlatHintTest::hintControlAndText_data() {
  QTest::addColumn<QString>("under");
  QTest::addColumn<QString>("control");  // empty: no hint control
  QTest::addColumn<QString>("text");
  QTest::newRow("course field shows its column's hint") << "FEdts2"
                                                        << "FlatGBxk" << kCourseHint;
  QTest::newRow("subject list shows its own hint") << "FlatCBsubject"
                                                   << "FlatCBsubject" << kSubjectHint;
  // The control and its text may come from different widgets: the box is the hint control because
  // its switch is on, while the text is taken from the column around it.
  QTest::newRow("credit box without text shows its column's hint") << "FCBxf1"
                                                                   << "FCBxf1" << kCreditHint;
  // The empty strings mean that a disabled button yields no control at all.
  QTest::newRow("disabled button shows none") << "FBxfzdjs"
                                              << ""
                                              << "";
  QTest::newRow("enabled button shows its own") << "FBjs"
                                                << "FBjs" << kCalculateHint;
  QTest::newRow("panel shows none") << "FlatPanel1"
                                    << ""
                                    << "";
  QTest::newRow("window shows none") << "window"
                                     << ""
                                     << "";
}

void FlatHintTest::hintControlAndText() {
  QFETCH(QString, under);
  QFETCH(QString, control);
  QFETCH(QString, text);
  QWidget* w = sheet_->at(qPrintable(under));
  QVERIFY(w != nullptr);
  QWidget* found = TFlatHint::HintControlAt(w);
  // No control gives a null QString, which compares equal to the empty string in the table.
  QCOMPARE(found ? found->objectName() : QString(), control);
  QCOMPARE(TFlatHint::HintTextFor(w), text);
}

void FlatHintTest::hintShowsAfterRestBesideThePointer() {
  // The text part of a drop-down list stands for the list.
  auto* subjects = static_cast<QComboBox*>(sheet_->at("FlatCBsubject"));
  // lineEdit() is null for a list that can't be edited, so this relies on the flat list being
  // editable.
  pointAt(subjects->lineEdit());
  // Checks both sides of the limit: nothing one millisecond early, and the hint on the millisecond
  // itself.
  rest(TFlatHint::kHintPause - 1);
  QVERIFY(!popup()->isVisible());
  rest(1);
  QVERIFY(popup()->isVisible());
  QCOMPARE(hint_->popupText(), kSubjectHint);
  QCOMPARE(popup()->objectName(), "FlatHintWindow");
  QVERIFY(popup()->windowFlags().testFlag(Qt::ToolTip));

  // A square of 80 pixels centred on the pointer. The pop-up has to reach into it, yet may not
  // cover the pointer.
  const QRect near(QCursor::pos() - QPoint(40, 40), QSize(80, 80));
  QVERIFY2(near.intersects(popup()->geometry()), "the pop-up stands beside the pointer");
  QVERIFY(!popup()->geometry().contains(QCursor::pos()));
}

// As on Wayland when the pointer enters the window and rests: only the enter
// event tells where it is; the platform's cursor position is stale (here 0,0,
// off the window) until the pointer moves.
void FlatHintTest::hintFollowsThePointerEventsWhereTheCursorIsNotKnown() {
  QCursor::setPos(0, 0);
  QWidget* field = sheet_->at("FEdts2");
  const QPoint global = field->mapToGlobal(field->rect().center());
  QWindow* window = sheet_->windowHandle();
  const QPointF local = window->mapFromGlobal(global);
  // For an event sent to a window the local and the scene position are the same, hence `local`
  // twice.
  QEnterEvent enter(local, local, global);
  QCoreApplication::sendEvent(window, &enter);
  // Makes sure the enter event has not moved the cursor; if it had, the hint could have read its
  // place from there.
  QCOMPARE(QCursor::pos(), QPoint(0, 0));

  rest(TFlatHint::kHintPause);
  QVERIFY(popup()->isVisible());
  QCOMPARE(hint_->popupText(), kCourseHint);
  const QRect near(global - QPoint(40, 40), QSize(80, 80));
  QVERIFY2(near.intersects(popup()->geometry()), "the pop-up stands beside the pointer");
  QVERIFY(!popup()->geometry().contains(global));
}

void FlatHintTest::leavingItsControlHidesTheHint() {
  pointAt(sheet_->at("FEdts1"));
  rest(TFlatHint::kHintPause);
  QVERIFY(popup()->isVisible());
  // x = 300 lies between the course column, which ends at 212, and the credit column, which starts
  // at 320, so only the bare panel is under the pointer.
  pointAt(sheet_->at("FlatPanel1"), {300, 320});
  rest(0);
  QVERIFY(!popup()->isVisible());
  rest(TFlatHint::kHintHidePause);
  QVERIFY(!popup()->isVisible());
}

void FlatHintTest::movingWithinTheHintControlKeepsTheHint() {
  pointAt(sheet_->at("FEdts1"));
  rest(TFlatHint::kHintPause);
  QVERIFY(popup()->isVisible());
  // The fields cover y from 20 to 37 and from 48 to 65, so 44 is on the box between them. The
  // widget under the pointer changes, but the hint control does not.
  pointAt(sheet_->at("FlatGBxk"), {100, 44});
  rest(0);
  QVERIFY(popup()->isVisible());
  pointAt(sheet_->at("FEdts2"));
  rest(TFlatHint::kHintPause);
  QVERIFY(popup()->isVisible());
  QCOMPARE(hint_->popupText(), kCourseHint);
}

void FlatHintTest::movingOnWhileAHintShowsTakesTheShortPause() {
  pointAt(sheet_->at("FEdts1"));
  rest(TFlatHint::kHintPause);
  QVERIFY(popup()->isVisible());
  pointAt(sheet_->at("FBjs"));
  // The old hint is gone at once, and the new one has still to wait out the short pause.
  rest(TFlatHint::kHintShortPause - 1);
  QVERIFY(!popup()->isVisible());
  rest(1);
  QVERIFY(popup()->isVisible());
  QCOMPARE(hint_->popupText(), kCalculateHint);
}

void FlatHintTest::shownHintHidesAfterItsPause() {
  pointAt(sheet_->at("FBjs"));
  rest(TFlatHint::kHintPause);
  QVERIFY(popup()->isVisible());
  rest(TFlatHint::kHintHidePause - 1);
  QVERIFY(popup()->isVisible());
  rest(1);
  QVERIFY(!popup()->isVisible());
  rest(TFlatHint::kHintPause + TFlatHint::kHintHidePause);  // resting on does not bring it back
  QVERIFY(!popup()->isVisible());
}

void FlatHintTest::pressingHidesTheHint() {
  pointAt(sheet_->at("FBjs"));
  rest(TFlatHint::kHintPause);
  QVERIFY(popup()->isVisible());
  QWindow* window = sheet_->windowHandle();
  QTest::mousePress(window, Qt::LeftButton, {},
                    window->mapFromGlobal(sheet_->at("FBjs")->mapToGlobal(QPoint(50, 18))));
  QVERIFY(!popup()->isVisible());
  // Lets the button up again, so that the press does not carry over into later tests.
  QTest::mouseRelease(window, Qt::LeftButton, {},
                      window->mapFromGlobal(sheet_->at("FBjs")->mapToGlobal(QPoint(50, 18))));
}

void FlatHintTest::disabledButtonShowsNoHintUntilEnabled() {
  QWidget* lookup = sheet_->at("FBxfzdjs");
  pointAt(lookup);
  rest(2 * TFlatHint::kHintPause);
  QVERIFY(!popup()->isVisible());

  lookup->setEnabled(true);
  // The pointer leaves and comes back after the enabling, so the wait starts from a new arrival on
  // the control.
  pointAt(sheet_->at("FlatPanel1"), {300, 320});
  rest(0);
  pointAt(lookup);
  rest(TFlatHint::kHintPause);
  QVERIFY(popup()->isVisible());
  QCOMPARE(hint_->popupText(), kLookupHint);
}

void FlatHintTest::qtToolTipsStaySilent() {
  QWidget* calculate = sheet_->at("FBjs");
  // The event Qt sends after a hover, delivered straight to a button that has a tool tip set. Left
  // alone, a widget would answer it by showing the tip.
  QHelpEvent help(QEvent::ToolTip, QPoint(10, 10), calculate->mapToGlobal(QPoint(10, 10)));
  QApplication::sendEvent(calculate, &help);
  QCoreApplication::processEvents();
  QVERIFY(!QToolTip::isVisible());
}

void FlatHintTest::longestHintWrapsWithinTheMaximumWidth() {
  pointAt(sheet_->at("FEdts2"));
  rest(TFlatHint::kHintPause);
  QVERIFY(popup()->isVisible());
  const int lineHeight = QFontMetrics(hint_->font()).height();
  QVERIFY(popup()->width() <= 200);
  QVERIFY2(popup()->height() >= 3 * lineHeight, "the course column's hint takes several lines");

  pointAt(sheet_->at("FBjs"));
  // A hint is already showing, so the short pause is enough for the next one.
  rest(TFlatHint::kHintShortPause);
  QCOMPARE(hint_->popupText(), kCalculateHint);
  QVERIFY(popup()->width() < 200);
  // With a line height of 15 the limit is 38, which one line fits under, while the three lines
  // asked for above need at least 45.
  QVERIFY2(popup()->height() < 2 * lineHeight + 8, "a short hint takes one line");
}

void FlatHintTest::ampersandIsPlainText() {
  QWidget* calculate = sheet_->at("FBjs");
  // Text drawn with mnemonics would swallow ampersands. The second text below is the same without
  // them, so a difference in width shows that they take up room.
  TFlatHint::SetHint(calculate, "资料&&&&&&&&(&Z)");
  pointAt(calculate);
  rest(TFlatHint::kHintPause);
  QVERIFY(popup()->isVisible());
  QCOMPARE(hint_->popupText(), "资料&&&&&&&&(&Z)");
  const int withAmpersands = popup()->width();
  pointAt(sheet_->at("FlatPanel1"), {300, 320});
  // Takes the first hint down before its text is changed, so the second width is measured on a
  // newly shown pop-up.
  rest(0);
  TFlatHint::SetHint(calculate, "资料(Z)");
  pointAt(calculate);
  rest(TFlatHint::kHintPause);
  QVERIFY(popup()->isVisible());
  QVERIFY2(withAmpersands > popup()->width(), "every & is drawn");
}

QTEST_MAIN(FlatHintTest)
#include "tst_flat_hint.moc"
