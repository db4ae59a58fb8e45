// The GBK input limit, the flat edit and the flat drop-down list.
#include <QAbstractItemView>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>

#include "input.h"
#include "shown_texts.h"
#include "ui/flat/gbk.h"
#include "ui/flat/tflatcombobox.h"
#include "ui/flat/tflatedit.h"

using namespace gpa::flat;
using gpa::testing::ClickAt;
using gpa::testing::InWindow;
using gpa::testing::Type;
namespace shown = gpa::testing::shown;

namespace {

// Tests address these entries by index, so their order matters: the wheel test starts at index 1,
// "2", and expects index 2 after one notch. The empty last entry is a real choice, distinct from
// index -1, which means no entry at all.
const QStringList kCreditChoices = {"3", "2", "2.5", "1", "1.5", "3.5",
                                    "4", "5", "6",   "7", "8",   ""};
// Order decides the completion results. "comp" fits both index 2 and index 3, and "计算机" both index
// 5 and index 6; the tests expect the upper one each time. The entry of four blanks at index 4
// checks that blanks are matched as they stand and not trimmed away.
const QStringList kSubjects = {"高等数学", "大学英语",   "Computer Networks", "Computer Graphics",
                               "    ",     "计算机网络", "计算机组成原理"};

// Gives the tests one way to read text from both kinds of field. A combo box is not itself a
// QLineEdit, so its inner editor has to be fetched. Any other widget, or a combo box that is not
// editable, yields null, which callers here do not expect.
QLineEdit* EditOf(QWidget* control) {
  if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->lineEdit();
  return qobject_cast<QLineEdit*>(control);
}

// One field of each kind: a flat edit, or a credit box holding the credit choices.
std::unique_ptr<QWidget> MakeField(const QString& kind, int maxBytes) {
  // Only "edit" is compared; any other kind string builds a credit box, so a misspelt kind in a
  // data row would quietly test the combo box.
  if (kind == "edit") {
    auto edit = std::make_unique<TFlatEdit>();
    edit->setMaxGbkBytes(maxBytes);
    return edit;
  }
  auto combo = std::make_unique<TFlatComboBox>();
  combo->addItems(kCreditChoices);
  // Filling an empty QComboBox makes its first entry current and puts that text in the editor.
  // Going back to -1 gives typing and pasting an empty field to start from; otherwise "3" would
  // already use one byte of the limit.
  combo->setCurrentIndex(-1);
  combo->setMaxGbkBytes(maxBytes);
  return combo;
}

// Writes through the setters a program would use, not through key events, so a test can place text
// that exceeds the limit. What is not a combo box must be a QLineEdit, because the static_cast
// does not check it.
void SetTextByCode(QWidget* field, const QString& text) {
  if (auto* combo = qobject_cast<QComboBox*>(field)) {
    combo->setEditText(text);
  } else {
    static_cast<QLineEdit*>(field)->setText(text);
  }
}

// A window that counts the wheel turns that reach it.
class WheelCountingWindow : public QWidget {
 public:
  // Read directly by the wheel test: it rises when a turn was passed up from a child and stays put
  // when the child used it.
  int turns = 0;

 protected:
  void wheelEvent(QWheelEvent* event) override {
    ++turns;
    // Accepting ends the turn's journey here, so one notch is counted once.
    event->accept();
  }
};

// One notch of the wheel towards the user over `local` of `target`, delivered as the window
// system delivers it: to the innermost widget there, spontaneous, so that Qt's focus-on-wheel
// and the passing on of an ignored turn apply.
void TurnWheelOver(QWidget* target, QPoint local) {
  // For a point over a combo box's text part this finds the inner line edit, not the box, just as
  // a real turn would. childAt() returns null where no child lies, and then the target itself
  // receives the event.
  QWidget* inner = target->childAt(local);
  if (inner == nullptr) inner = target;
  const QPoint global = target->mapToGlobal(local);
  // The event carries the same point twice, in the receiver's coordinates and in global ones, so
  // both are derived from `global`. The angle is in eighths of a degree: 120 / 8 = 15 degrees, one
  // usual notch, and the minus sign turns it towards the user, which moves a combo box to its next
  // entry.
  QWheelEvent event(QPointF(inner->mapFromGlobal(global)), QPointF(global), QPoint(),
                    QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  // sendEvent() would make it non-spontaneous again; QTest's mouse clicks go the same way.
  QSpontaneKeyEvent::setSpontaneous(&event);
  // Delivery is synchronous, so the event may live on the stack and the caller can check index,
  // focus and turn count as soon as this returns.
  qApp->notify(inner, &event);
}

}  // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot named without that ending, which then runs once per row. The tests build their own widgets
// and share no members. The clipboard is shared by the whole process, so each paste test fills it
// before use.
class FlatInputTest : public QObject {
  Q_OBJECT

 private slots:
  void gbkByteCount_data();
  void gbkByteCount();
  void leadingPartWithin_data();
  void leadingPartWithin();
  void typedTextStaysWithinTheLimit_data();
  void typedTextStaysWithinTheLimit();
  void typingOverASelectionCountsTheFreedBytes();
  void textsSetByCodeAreSetInFull();
  void pasteTakesWhatFits_data();
  void pasteTakesWhatFits();
  void contextMenuPasteTakesWhatFits();

  void editClickSignals_data();
  void editClickSignals();
  void keyboardEntrySelectsAllMouseEntryDoesNot();
  void editTurnsWhiteWhileFocused();
  void adjustHeightToFontKeepsTheTop();

  void typingCompletesToEntries_data();
  void typingCompletesToEntries();
  void arrowKeysPickNeighbouringEntries();
  void writingTheTextByCodeDoesNotPick();
  void mouseInTheOpenListPicks();
  void arrowKeysInTheOpenListPick();
  void openListShowsItsRowCount_data();
  void openListShowsItsRowCount();
  void wheelTurnsOnlyTheFocusedBox();
  void boxMadeInAFontIsTheBoxGivenItAfterwards();
};

// Values in a row must follow the order and types of the addColumn() calls, and QFETCH looks them
// up by column name. ASCII counts one byte and a Chinese character two, so "C语言" is 1 + 2 + 2 = 5.
void FlatInputTest::gbkByteCount_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("bytes");
  QTest::newRow("empty text") << "" << 0;
  QTest::newRow("credit of five characters") << "12.25" << 5;
  QTest::newRow("grade word") << "不及格" << 6;
  QTest::newRow("Chinese and ASCII mixed") << "C语言" << 5;
  QTest::newRow("blanks count one each") << "    " << 4;
  QTest::newRow("full-width punctuation") << "『』【】" << 8;
  QTest::newRow("euro sign is one byte as in code page 936") << "€" << 1;
  // One character without a GBK form makes the whole result -1, even though the "a" before it
  // could be encoded. Callers must therefore not take the result for a length before checking its
  // sign.
  QTest::newRow("emoji has no GBK form") << "a😀" << -1;
  QTest::newRow("Hangul has no GBK form") << "한" << -1;
}

void FlatInputTest::gbkByteCount() {
  QFETCH(QString, text);
  QFETCH(int, bytes);
  QCOMPARE(GbkByteCount(text), bytes);
}

// The budget is in bytes, the result in whole characters. With 5 bytes for "高等数学", two characters
// take 4 and the fifth byte stays unused, since half a character would be broken text.
void FlatInputTest::leadingPartWithin_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("budget");
  QTest::addColumn<QString>("part");
  QTest::newRow("all fits") << "高等" << 4 << "高等";
  QTest::newRow("no half Chinese character") << "高等数学" << 5 << "高等";
  QTest::newRow("no bound") << "高等数学" << -1 << "高等数学";
  // A negative budget lifts the length bound but not the check for GBK. The part ends at the first
  // character that cannot be encoded, so the "cd" behind it is lost too.
  QTest::newRow("stops at a character without GBK form") << "ab😀cd" << -1 << "ab";
  QTest::newRow("nothing fits") << "高" << 1 << "";
}

void FlatInputTest::leadingPartWithin() {
  QFETCH(QString, text);
  QFETCH(int, budget);
  QFETCH(QString, part);
  QCOMPARE(GbkLeadingPartWithin(text, budget), part);
}

// `before` is written by code, `typed` arrives as keys, and `after` is what must remain. Refusal
// works per character, so what follows a refused character still gets its chance, unlike in a
// paste, which ends there.
void FlatInputTest::typedTextStaysWithinTheLimit_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<int>("limit");
  QTest::addColumn<QString>("before");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("after");
  QTest::newRow("grade word fills a grade field") << "edit" << 6 << ""
                                                  << "不及格"
                                                  << "不及格";
  QTest::newRow("seventh byte after the grade word refused") << "edit" << 6 << ""
                                                             << "不及格x"
                                                             << "不及格";
  QTest::newRow("score of six characters fits") << "edit" << 6 << ""
                                                << "100.00"
                                                << "100.00";
  QTest::newRow("seventh character refused") << "edit" << 6 << ""
                                             << "100.001"
                                             << "100.00";
  // "12345" leaves one of six bytes. The Chinese character needs two and is refused, then "6"
  // needs one and fits, giving "123456".
  QTest::newRow("Chinese character refused with one byte left") << "edit" << 6 << ""
                                                                << "12345不6"
                                                                << "123456";
  QTest::newRow("emoji refused") << "edit" << 50 << ""
                                 << "a😀b"
                                 << "ab";
  QTest::newRow("Hangul refused") << "edit" << 50 << ""
                                  << "한a"
                                  << "a";
  // A limit of 0 means no bound on length, not a field that takes nothing. The check that GBK can
  // hold the character stays on.
  QTest::newRow("no limit still refuses what GBK lacks") << "edit" << 0 << ""
                                                         << "x😀y"
                                                         << "xy";
  // Completion must not disturb the count here: "1" is itself a credit choice and so gains no
  // tail, and no choice begins with "12", so the rest stands as typed.
  QTest::newRow("credit of five characters fits a credit box") << "combo" << 5 << ""
                                                               << "12.25"
                                                               << "12.25";
  QTest::newRow("sixth character refused in a credit box") << "combo" << 5 << ""
                                                           << "12.256"
                                                           << "12.25";
  QTest::newRow("emoji refused in a credit box") << "combo" << 5 << ""
                                                 << "😀"
                                                 << "";
  // The field already holds 12 bytes against a limit of 6. Another key must neither be added nor
  // cause the existing text to be trimmed.
  QTest::newRow("text set by code beyond the limit takes no more") << "edit" << 6 << "不及格不及格"
                                                                   << "a"
                                                                   << "不及格不及格";
}

void FlatInputTest::typedTextStaysWithinTheLimit() {
  QFETCH(QString, kind);
  QFETCH(int, limit);
  QFETCH(QString, before);
  QFETCH(QString, typed);
  QFETCH(QString, after);
  const auto field = MakeField(kind, limit);
  SetTextByCode(field.get(), before);
  Type(field.get(), typed);
  QCOMPARE(EditOf(field.get())->text(), after);
}

void FlatInputTest::typingOverASelectionCountsTheFreedBytes() {
  TFlatEdit edit;
  edit.setMaxGbkBytes(6);
  Type(&edit, "不及格");
  // The field is full at 6 bytes. Selecting the last character makes its 2 bytes available again,
  // so "a" (4 + 1 = 5) and "b" (6) both fit. If the limit were checked without subtracting the
  // selection, "a" would already be refused.
  edit.setSelection(2, 1);  // 格
  Type(&edit, "ab");
  QCOMPARE(edit.text(), "不及ab");
  // With everything selected the whole budget is free, so a full field can still be replaced by
  // typing.
  edit.selectAll();
  Type(&edit, "A");
  QCOMPARE(edit.text(), "A");
}

// The limit binds the user's input, not the program's: stored values longer than the limit must
// show unshortened, or saving the field again would lose data.
void FlatInputTest::textsSetByCodeAreSetInFull() {
  const QString longCourse = QString("计算机网络").repeated(6);  // 60 bytes
  TFlatEdit edit;
  edit.setMaxGbkBytes(50);
  edit.setText(longCourse);
  QCOMPARE(edit.text(), longCourse);
  // Removing one character leaves 58 bytes, still above the limit of 50. Deleting has to work even
  // then; a rule that rejected any result over the limit would leave the user unable to shorten
  // the text.
  QTest::keyClick(&edit, Qt::Key_Backspace);
  QCOMPARE(edit.text(), longCourse.chopped(1));

  TFlatComboBox credit;
  credit.setMaxGbkBytes(5);
  credit.setEditText("123.456");
  QCOMPARE(credit.currentText(), "123.456");
}

void FlatInputTest::pasteTakesWhatFits_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<int>("limit");
  QTest::addColumn<QString>("clipboard");
  QTest::addColumn<QString>("after");
  // Three characters use all 6 bytes, so the fourth is dropped. The paste is shortened to what
  // fits instead of being refused as a whole.
  QTest::newRow("paste cut to the bytes left") << "edit" << 6 << "高等数学"
                                               << "高等数";
  QTest::newRow("paste never takes half a character") << "edit" << 5 << "高等数学"
                                                      << "高等";
  // Compare the typed "a😀b", which leaves "ab": a paste takes one unbroken leading part and does
  // not skip over the bad character to go on with "cd".
  QTest::newRow("paste stops at a character GBK lacks") << "edit" << 50 << "ab😀cd"
                                                        << "ab";
  QTest::newRow("paste takes its first line") << "edit" << 50 << "ab\ncd"
                                              << "ab";
  QTest::newRow("paste into a credit box") << "combo" << 5 << "123456"
                                           << "12345";
}

void FlatInputTest::pasteTakesWhatFits() {
  QFETCH(QString, kind);
  QFETCH(int, limit);
  QFETCH(QString, clipboard);
  QFETCH(QString, after);
  const auto field = MakeField(kind, limit);
  QGuiApplication::clipboard()->setText(clipboard);
  // Uses the platform's own paste shortcut, so the text goes through the field's key handling; for
  // a credit box the keys are sent to the box, not to its inner editor.
  QTest::keySequence(field.get(), QKeySequence::Paste);
  QCOMPARE(EditOf(field.get())->text(), after);
}

// The menu's Paste action is a second way into the field besides the shortcut, and it must obey
// the same limit: of 12 bytes offered, the first 6 arrive.
void FlatInputTest::contextMenuPasteTakesWhatFits() {
  QWidget window;
  window.resize(300, 100);
  auto* edit = new TFlatEdit(&window);
  edit->setGeometry(10, 10, 190, 18);
  edit->setMaxGbkBytes(6);
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  // Filled before the menu opens, because Qt's line edit enables Paste according to the clipboard
  // when it builds the menu, and a disabled action ignores trigger().
  QGuiApplication::clipboard()->setText("不及格不及格");
  QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, {20, 9}, edit->mapToGlobal(QPoint(20, 9)));
  QApplication::sendEvent(edit, &menuEvent);
  QMenu* menu = nullptr;
  // The menu may need the event loop to appear, so this polls. The assignment inside the condition
  // keeps the menu found by the successful attempt.
  QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr);
  // Qt puts the shortcut after a tab in the action text. Matching on that ending finds Paste
  // whatever language the label is in.
  const QString pasteShortcut =
      '\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
  // Stays null if no action matches, and the QVERIFY below then ends the test before the pointer
  // is used.
  QAction* paste = nullptr;
  for (QAction* action : menu->actions()) {
    if (action->text().endsWith(pasteShortcut)) paste = action;
  }
  QVERIFY(paste != nullptr);
  paste->trigger();
  menu->close();
  QCOMPARE(edit->text(), "不及格");
}

void FlatInputTest::editClickSignals_data() {
  QTest::addColumn<QString>("gesture");
  QTest::addColumn<QStringList>("signalsSeen");
  QTest::newRow("click") << "click" << QStringList{"clicked"};
  // The gesture contains two presses and two releases, but the second release must not report
  // another click: the expected list is one "clicked" followed by one "doubleClicked", in that
  // order.
  QTest::newRow("double-click: one click, then the double-click")
      << "double-click" << QStringList{"clicked", "doubleClicked"};
  QTest::newRow("press inside, release outside") << "drag out" << QStringList{};
  QTest::newRow("right button") << "right click" << QStringList{};
}

void FlatInputTest::editClickSignals() {
  QFETCH(QString, gesture);
  QFETCH(QStringList, signalsSeen);
  QWidget window;
  window.resize(300, 100);
  auto* edit = new TFlatEdit(&window);
  edit->setGeometry(10, 10, 190, 18);
  edit->setText("高等数学");
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));

  QStringList seen;
  connect(edit, &TFlatEdit::clicked, edit, [&] { seen << "clicked"; });
  connect(edit, &TFlatEdit::doubleClicked, edit, [&] { seen << "doubleClicked"; });
  // Mouse events go to the native window rather than to the edit, so Qt itself picks the receiving
  // widget. Positions must therefore be in window coordinates, hence InWindow().
  QWindow* handle = window.windowHandle();
  const QPoint inside = InWindow(edit, {20, 9});
  if (gesture == "click") {
    QTest::mouseClick(handle, Qt::LeftButton, {}, inside);
  } else if (gesture == "double-click") {
    QTest::mouseDClick(handle, Qt::LeftButton, {}, inside);
  } else if (gesture == "drag out") {
    QTest::mousePress(handle, Qt::LeftButton, {}, inside);
    // y = 60 lies below the edit, which is 18 high. Qt still sends the release to the widget that
    // took the press, so the edit has to check the release position before it reports a click.
    QTest::mouseRelease(handle, Qt::LeftButton, {}, InWindow(edit, {20, 60}));
  } else {
    QTest::mouseClick(handle, Qt::RightButton, {}, inside);
  }
  QCOMPARE(seen, signalsSeen);
}

void FlatInputTest::keyboardEntrySelectsAllMouseEntryDoesNot() {
  QWidget window;
  window.resize(300, 100);
  auto* first = new TFlatEdit(&window);
  first->setGeometry(10, 10, 190, 18);
  first->setText("高等数学");
  auto* second = new TFlatEdit(&window);
  second->setGeometry(10, 40, 190, 18);
  second->setText("不及格");
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  // Starts from a known state, focus in the first edit and nothing selected, so that any selection
  // found later comes from the step under test.
  first->setFocus(Qt::MouseFocusReason);
  first->deselect();

  QTest::keyClick(first, Qt::Key_Tab);
  QVERIFY(second->hasFocus());
  QCOMPARE(second->selectedText(), "不及格");
  QTest::keyClick(second, Qt::Key_Backtab, Qt::ShiftModifier);
  QVERIFY(first->hasFocus());
  QCOMPARE(first->selectedText(), "高等数学");

  // The same edit was selected in full when Tab entered it. Entered by mouse it must end up
  // without a selection, so that the click can place the caret.
  ClickAt(second, {40, 9});
  QVERIFY(second->hasFocus());
  QVERIFY(!second->hasSelectedText());
}

void FlatInputTest::editTurnsWhiteWhileFocused() {
  QWidget window;
  window.resize(300, 100);
  auto* edit = new TFlatEdit(&window);
  edit->setGeometry(10, 10, 190, 18);
  edit->setColorFlat(QColor(0xFF, 0xDF, 0x80));
  edit->setColorBorder(QColor(0xA6, 0xCA, 0xF0));
  auto* other = new TFlatEdit(&window);
  other->setGeometry(10, 40, 190, 18);
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  // Takes the focus away from the edit under test, which might otherwise receive it when the
  // window is activated and already be white.
  other->setFocus();

  // grab() renders the widget anew on each call, so the colour read reflects the present state
  // without waiting for a paint event.
  const auto pixel = [&](QPoint at) { return edit->grab().toImage().pixelColor(at); };
  // For a width of 190 this is (186, 3): inside the border and, since the edit is empty, far from
  // the caret at the left end. The corner (0, 0) samples the border, which must keep its colour
  // with and without focus.
  const QPoint inner(edit->width() - 4, 3);
  QCOMPARE(pixel({0, 0}), QColor(0xA6, 0xCA, 0xF0));
  QCOMPARE(pixel(inner), QColor(0xFF, 0xDF, 0x80));
  edit->setFocus(Qt::TabFocusReason);
  QCOMPARE(pixel(inner), QColor(Qt::white));
  QCOMPARE(pixel({0, 0}), QColor(0xA6, 0xCA, 0xF0));
  other->setFocus();
  QCOMPARE(pixel(inner), QColor(0xFF, 0xDF, 0x80));
}

void FlatInputTest::adjustHeightToFontKeepsTheTop() {
  QWidget window;
  auto* edit = new TFlatEdit(&window);
  QFont font("MS Sans Serif");
  font.setPixelSize(13);
  edit->setFont(font);
  edit->setGeometry(8, 48, 77, 22);
  edit->adjustHeightToFont();
  // Only the height may change. It becomes the font's line height plus 6, so a line height of 15
  // would give 21, while left, top and width stay at 8, 48 and 77.
  QCOMPARE(edit->geometry(), QRect(8, 48, 77, QFontMetrics(font).height() + 6));
}

// `picks` counts the picked signals of the whole key sequence. A pick is reported when completion
// reaches a different entry, not for each key and not when the box falls back to no entry.
void FlatInputTest::typingCompletesToEntries_data() {
  QTest::addColumn<QStringList>("keys");  // "<BS>" is Backspace, anything else is typed
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("index");
  QTest::addColumn<QString>("selected");
  QTest::addColumn<int>("picks");
  QTest::newRow("Latin letters that begin no entry stay typed")
      << QStringList{"xyz"} << "xyz" << -1 << "" << 0;
  // "c" alone already completes to index 2, which is the one pick; "o", "m" and "p" replace the
  // selected tail and land on the same entry. The text takes the entry's spelling, so the typed
  // "c" becomes "C".
  QTest::newRow("prefix completes without regard to case, tail selected")
      << QStringList{"comp"} << "Computer Networks" << 2 << "uter Networks" << 1;
  QTest::newRow("typing on inside the same entry picks no more")
      << QStringList{"com", "p"} << "Computer Networks" << 2 << "uter Networks" << 1;
  // Up to "computer " the match is index 2, the first pick. The "g" rules that entry out and leads
  // to index 3, the second pick, with "raphics" as the selected tail.
  QTest::newRow("completion to another entry picks again")
      << QStringList{"computer g"} << "Computer Graphics" << 3 << "raphics" << 2;
  QTest::newRow("first entry from the top wins")
      << QStringList{"计算机"} << "计算机网络" << 5 << "网络" << 1;
  QTest::newRow("a blank completes to the blank entry")
      << QStringList{" "} << "    " << 4 << "   " << 1;
  // Deleting must not complete again, or the tail would return at once and Backspace would seem
  // dead. "Comp" keeps the entry's capital, the index drops to -1 and no further pick is reported.
  QTest::newRow("Backspace deletes the tail and leaves no entry selected")
      << QStringList{"comp", "<BS>"} << "Comp" << -1 << "" << 1;
  QTest::newRow("Backspace without a tail deletes the character before the caret")
      << QStringList{"xyz", "<BS>"} << "xy" << -1 << "" << 0;
  QTest::newRow("typing past every entry leaves no entry selected")
      << QStringList{"高等数学x"} << "高等数学x" << -1 << "" << 1;
}

void FlatInputTest::typingCompletesToEntries() {
  QFETCH(QStringList, keys);
  QFETCH(QString, text);
  QFETCH(int, index);
  QFETCH(QString, selected);
  QFETCH(int, picks);
  TFlatComboBox box;
  box.addItems(kSubjects);
  box.setCurrentIndex(-1);
  box.setEditText(shown::Prompt());
  // Selecting the prompt lets the first key replace it. Otherwise the typed letters would join the
  // prompt, and no entry begins with that.
  box.lineEdit()->selectAll();
  // Attached after the box is prepared, so it counts the picks caused by the keys alone.
  QSignalSpy picked(&box, &TFlatComboBox::picked);
  for (const QString& key : keys) {
    if (key == "<BS>") {
      QTest::keyClick(&box, Qt::Key_Backspace);
    } else {
      Type(&box, key);
    }
  }
  QCOMPARE(box.currentText(), text);
  QCOMPARE(box.currentIndex(), index);
  QCOMPARE(box.lineEdit()->selectedText(), selected);
  QCOMPARE(picked.count(), picks);
}

void FlatInputTest::arrowKeysPickNeighbouringEntries() {
  TFlatComboBox box;
  box.addItems(kSubjects);
  box.setCurrentIndex(-1);
  // "xy" begins no entry, so the index stays at -1 and the first Down has to lead to index 0.
  Type(&box, "xy");
  QSignalSpy picked(&box, &TFlatComboBox::picked);
  QTest::keyClick(&box, Qt::Key_Down);
  QCOMPARE(box.currentIndex(), 0);
  QCOMPARE(box.currentText(), "高等数学");
  QTest::keyClick(&box, Qt::Key_Down);
  QCOMPARE(box.currentIndex(), 1);
  QCOMPARE(box.currentText(), "大学英语");
  QTest::keyClick(&box, Qt::Key_Up);
  QCOMPARE(box.currentIndex(), 0);
  QCOMPARE(picked.count(), 3);
  // Up at the top has nowhere to go. The count stays at 3, for the moves to 0, 1 and back to 0: a
  // key that changes nothing reports nothing.
  QTest::keyClick(&box, Qt::Key_Up);  // already the first entry
  QCOMPARE(box.currentIndex(), 0);
  QCOMPARE(picked.count(), 3);
}

void FlatInputTest::writingTheTextByCodeDoesNotPick() {
  TFlatComboBox box;
  // Created before the entries are added, so it would also catch a pick caused by Qt making the
  // first entry current while the box is filled.
  QSignalSpy picked(&box, &TFlatComboBox::picked);
  box.addItems(kCreditChoices);
  box.setEditText("4");
  box.setCurrentText("2.5");
  box.setCurrentIndex(3);
  box.lineEdit()->setText("");
  QCOMPARE(picked.count(), 0);
}

void FlatInputTest::mouseInTheOpenListPicks() {
  QWidget window;
  window.resize(300, 300);
  auto* box = new TFlatComboBox(&window);
  box->setGeometry(20, 12, 189, 20);
  box->addItems(kSubjects);
  box->setCurrentIndex(-1);
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  QSignalSpy picked(box, &TFlatComboBox::picked);
  box->showPopup();
  QAbstractItemView* list = box->view();
  QTRY_VERIFY(list->isVisible());
  // visualRect() answers in viewport coordinates, which is why the click below goes to the
  // viewport and not to the list.
  const QPoint row2 = list->visualRect(list->model()->index(2, 0)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row2);
  // The list may close only after further events, so this polls. The exact count of 1 afterwards
  // shows that click and closing together do not report the same choice twice.
  QTRY_VERIFY(!list->isVisible());
  QCOMPARE(picked.count(), 1);
  QCOMPARE(box->currentIndex(), 2);
  QCOMPARE(box->currentText(), "Computer Networks");
}

void FlatInputTest::arrowKeysInTheOpenListPick() {
  QWidget window;
  window.resize(300, 300);
  auto* box = new TFlatComboBox(&window);
  box->setGeometry(20, 12, 189, 20);
  box->addItems(kSubjects);
  box->setCurrentIndex(1);
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  QSignalSpy picked(box, &TFlatComboBox::picked);
  box->showPopup();
  QTRY_VERIFY(box->view()->isVisible());
  // Keys go to the list, which has the keyboard while open. Each arrow changes the box at once and
  // counts as a pick, without Enter, and the list stays open: 1 to 2, back to 1, two picks.
  QTest::keyClick(box->view(), Qt::Key_Down);
  QCOMPARE(box->currentIndex(), 2);
  QCOMPARE(box->currentText(), "Computer Networks");
  QTest::keyClick(box->view(), Qt::Key_Up);
  QCOMPARE(box->currentText(), "大学英语");
  QCOMPARE(picked.count(), 2);
  QVERIFY(box->view()->isVisible());
  box->hidePopup();
}

// The expected number of rows is the smaller of entries and maxRows: a long list is cut to the
// maximum, and a short one leaves no empty rows.
void FlatInputTest::openListShowsItsRowCount_data() {
  QTest::addColumn<int>("entries");
  QTest::addColumn<int>("maxRows");
  QTest::addColumn<int>("rows");
  QTest::newRow("subject list shows 18 of 65") << 65 << 18 << 18;
  QTest::newRow("credit box shows 7 of 12") << 12 << 7 << 7;
  QTest::newRow("fewer entries than rows") << 3 << 7 << 3;
}

void FlatInputTest::openListShowsItsRowCount() {
  QFETCH(int, entries);
  QFETCH(int, maxRows);
  QFETCH(int, rows);
  QWidget window;
  window.resize(300, 700);
  auto* box = new TFlatComboBox(&window);
  box->setGeometry(20, 12, 189, 20);
  for (int i = 1; i <= entries; ++i) box->addItem(QString("第%1项").arg(i));
  box->setMaxVisibleItems(maxRows);
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  box->showPopup();
  QAbstractItemView* list = box->view();
  QTRY_VERIFY(list->isVisible());
  const int rowHeight = list->visualRect(list->model()->index(0, 0)).height();
  QVERIFY(rowHeight > 0);
  // Integer division ignores a leftover smaller than one row, so a few spare pixels do not fail
  // the test, while a missing or additional row does. The check above keeps the divisor from being
  // zero.
  QCOMPARE(list->viewport()->height() / rowHeight, rows);
  box->hidePopup();
}

void FlatInputTest::wheelTurnsOnlyTheFocusedBox() {
  WheelCountingWindow window;
  window.resize(300, 120);
  auto* field = new TFlatEdit(&window);
  field->setGeometry(20, 12, 189, 20);
  auto* box = new TFlatComboBox(&window);
  box->setGeometry(20, 52, 189, 20);
  box->addItems(kCreditChoices);
  box->setCurrentIndex(1);
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  // The focus has to be outside the box first, because whether the box reacts to the wheel depends
  // on it.
  field->setFocus();
  QSignalSpy picked(box, &TFlatComboBox::picked);

  // Over a box the user is not in, the wheel scrolls on to the window and leaves box and focus.
  TurnWheelOver(box, {40, 10});
  QCOMPARE(box->currentIndex(), 1);
  QCOMPARE(box->currentText(), "2");
  QVERIFY(field->hasFocus());
  // The window's count proves that the turn was passed on and not merely swallowed by the box, so
  // a page could scroll with the pointer resting on one.
  QCOMPARE(window.turns, 1);

  // Tab still leads into the box, and there the wheel turns its entries.
  QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
  QVERIFY(box->hasFocus());
  TurnWheelOver(box, {40, 10});
  QCOMPARE(box->currentIndex(), 2);
  // Still 1: the focused box used this turn itself, so the surroundings do not scroll while its
  // entry changes.
  QCOMPARE(window.turns, 1);

  // A click gives the focus too.
  field->setFocus();
  ClickAt(box, {40, 10});
  QVERIFY(box->hasFocus());
  // The one pick comes from the turn over the focused box. Entering by Tab or by click, and the
  // turn that was passed on, add none.
  QCOMPARE(picked.count(), 1);
}

// The constructor taking a font must give the same box as setFont() called later, in metrics and
// in how fonts are inherited, so that callers may use either. The panel is never shown; both boxes
// get the same geometry and can be compared directly.
void FlatInputTest::boxMadeInAFontIsTheBoxGivenItAfterwards() {
  QWidget panel;
  // Deliberately different from `own`, so a part that took its font from the panel instead of the
  // box would be noticed.
  panel.setFont(QFont("MS Sans Serif", 8));
  QFont own("MS Sans Serif");
  own.setPixelSize(12);
  auto* madeInIt = new TFlatComboBox(&panel, own);
  auto* givenLater = new TFlatComboBox(&panel);
  givenLater->setFont(own);
  for (TFlatComboBox* box : {madeInIt, givenLater}) {
    box->setGeometry(20, 12, 189, 20);
    box->addItems(kSubjects);
  }
  // The box, its text part and its list show the box's font; the text part and the list keep
  // following the box's font.
  for (QWidget* part :
       {static_cast<QWidget*>(madeInIt), static_cast<QWidget*>(madeInIt->lineEdit()),
        static_cast<QWidget*>(madeInIt->view())}) {
    QCOMPARE(part->font(), own);
  }
  // Qt sets WA_SetFont on a widget that was given a font explicitly. Comparing it catches a text
  // part that shows the right font now but was set up differently from the one in the other box.
  QCOMPARE(madeInIt->lineEdit()->testAttribute(Qt::WA_SetFont),
           givenLater->lineEdit()->testAttribute(Qt::WA_SetFont));
  QCOMPARE(madeInIt->lineEdit()->geometry(), givenLater->lineEdit()->geometry());
  QCOMPARE(madeInIt->sizeHint(), givenLater->sizeHint());
  // Compares the delegate's class by name, since the two boxes hold separate delegate objects
  // whose addresses say nothing.
  QCOMPARE(madeInIt->view()->itemDelegate()->metaObject()->className(),
           givenLater->view()->itemDelegate()->metaObject()->className());
  QFont larger = own;
  larger.setPixelSize(16);
  // A font fixed on the parts during construction would pass the checks so far and fail here,
  // because changing the box must still reach both its text part and its list.
  madeInIt->setFont(larger);
  QCOMPARE(madeInIt->lineEdit()->font(), larger);
  QCOMPARE(madeInIt->view()->font(), larger);
}

// Generates main(), which creates the application object the widgets need before the tests run.
// The .moc include has to follow because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(FlatInputTest)
#include "tst_flat_input.moc"
