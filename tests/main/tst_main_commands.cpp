// The main window's commands driven through its controls: accelerators,
// Calculate with each kind of outcome, the sheet events, the preset date, the
// regional decimal separator, Reference, About and the contact link.
#include <QDesktopServices>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QTranslator>
#include <QUrl>

#include "catalogue/catalogue.h"
#include "input.h"
#include "main_window.h"
#include "texts/program_texts.h"
#include "ui/flat/tflatbutton.h"
#include "ui/flat/tflatcombobox.h"
#include "ui/flat/tflatedit.h"
#include "ui/window/qt_text.h"
#include "ui/ziliao/untziliao.h"

using namespace gpa;
using namespace gpa::testing;

namespace {

// Drives the main window the way a user does, with key presses and mouse clicks on controls looked
// up by object name, and checks what the sheet and the windows it opens then show. Most tests
// follow one path: create the window for a chosen day, fill row 1, put a ModalWatch in place, send
// the input, then compare the watch's report and the sheet's fields. The watch has to exist before
// the input that may open a modal window. The day matters because the preset day fills courses and
// enables the lookup button. The default locale, the installed translator, the URL handler and the
// `frmziliao` pointer are process-wide, so tests that change them have to put them back or allow
// for earlier values.
enum class Effect {
  About,
  Lookup,
  Calculate,
  CoursesCleared,
  GradesCleared,
  CreditsCleared,
  ReferenceOpened,
  FadeOutStarted,
};

// Rows count from 1, as in the object names: row 3 is "FEdts3".
flat::TFlatEdit* Course(QWidget* window, int row) {
  return Control<flat::TFlatEdit>(window, QStringLiteral("FEdts%1").arg(row));
}
flat::TFlatEdit* Grade(QWidget* window, int row) {
  return Control<flat::TFlatEdit>(window, QStringLiteral("Fedtcj%1").arg(row));
}
flat::TFlatComboBox* Credit(QWidget* window, int row) {
  return Control<flat::TFlatComboBox>(window, QStringLiteral("FCBxf%1").arg(row));
}

// The defaulted comparison covers the four lists, so one changed cell in a column makes two
// snapshots differ. `codes` holds the course fields' tags, which catches a changed subject code
// behind an unchanged name.
struct SheetSnapshot {
  QStringList courses, codes, grades, credits;
  bool operator==(const SheetSnapshot&) const = default;
};

// Reads the ten rows in order, so entry 0 of each list is row 1. The credit is taken as the text
// shown rather than as an index, so a typed credit counts as well as a picked one.
SheetSnapshot Snapshot(QWidget* window) {
  SheetSnapshot sheet;
  for (int row = 1; row <= 10; ++row) {
    sheet.courses << Course(window, row)->text();
    sheet.codes << QString::number(Course(window, row)->tag());
    sheet.grades << Grade(window, row)->text();
    sheet.credits << Credit(window, row)->currentText();
  }
  return sheet;
}

// A translation that brackets every text of the program's own contexts, so
// that a test sees which texts go through translation.
class BracketingTranslator : public QTranslator {
 public:
  // A QTranslator with no file loaded reports itself empty, and installTranslator() then returns
  // false. Without this override the check on the installation would fail.
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                    int /*n*/) const override {
    const QByteArray scope(context);
    // A null string means "no translation here", so Qt goes on to the next translator or to the
    // source text. Texts from other contexts therefore stay without brackets.
    if (scope != "gpa::texts" && scope != "gpa::mainlayout") return {};
    return u'[' + QString::fromUtf8(sourceText) + u']';
  }
};

// Row 1 filled in all three columns.
void FillFirstRow(QWidget* window, const QString& grade = "90", const QString& credit = "3") {
  Course(window, 1)->setText(QStringLiteral("课程"));
  Grade(window, 1)->setText(grade);
  // Set as edit text, so the credit need not be one of the listed choices; the tests pass "0" this
  // way, for example.
  Credit(window, 1)->setEditText(credit);
}

// Stands in for the mail program. QDesktopServices calls its handler by slot name on a QObject, so
// the class needs Q_OBJECT and `open` has to stay a slot taking a QUrl.
class MailRecorder : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
 public slots:
  void open(const QUrl& url) { urls << url; }
};

}  // namespace

// Lets the test table store an Effect for addColumn and QFETCH. The macro has to stand outside the
// namespaces and ahead of the first use of the type in a table.
Q_DECLARE_METATYPE(Effect)

class MainCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before the tests. Expected values such as "4.000" rely on the decimal point of this
  // locale.
  void initTestCase() { PinLocale(); }
  // Qt Test calls this after each test function and each data row, including failed ones, so
  // reference windows opened by one row are dealt with before the next.
  void cleanup() { gpa::ReleaseReferenceWindows(); }

  // `lookupEnabled` is a property of the starting window, not a step of the test: the test body
  // turns it into the creation day.
  void accelerators_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("lookupEnabled");
    QTest::addColumn<Effect>("effect");
    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    const Qt::KeyboardModifiers shiftAlt = Qt::AltModifier | Qt::ShiftModifier;
    // The same keys appear in two rows with different results: Alt+A goes to the lookup when that
    // button is enabled and to About otherwise.
    QTest::newRow("Alt+A with the lookup disabled is About")
        << int(Qt::Key_A) << alt << false << Effect::About;
    QTest::newRow("Alt+A with the lookup enabled is the lookup")
        << int(Qt::Key_A) << alt << true << Effect::Lookup;
    QTest::newRow("Shift+Alt+A with the lookup enabled")
        << int(Qt::Key_A) << shiftAlt << true << Effect::Lookup;
    QTest::newRow("Alt+C calculates") << int(Qt::Key_C) << alt << false << Effect::Calculate;
    QTest::newRow("Alt+K clears courses")
        << int(Qt::Key_K) << alt << false << Effect::CoursesCleared;
    QTest::newRow("Shift+Alt+K clears courses")
        << int(Qt::Key_K) << shiftAlt << false << Effect::CoursesCleared;
    QTest::newRow("Alt+J clears grades") << int(Qt::Key_J) << alt << false << Effect::GradesCleared;
    QTest::newRow("Alt+F clears credits")
        << int(Qt::Key_F) << alt << false << Effect::CreditsCleared;
    QTest::newRow("Alt+Z opens the reference")
        << int(Qt::Key_Z) << alt << false << Effect::ReferenceOpened;
    QTest::newRow("Alt+X exits") << int(Qt::Key_X) << alt << false << Effect::FadeOutStarted;
  }

  void accelerators() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, lookupEnabled);
    QFETCH(Effect, effect);
    // The preset day starts with the lookup button enabled and the ordinary day with it disabled,
    // so the day alone sets the starting state.
    auto window = ShowMainWindow(lookupEnabled ? kPresetDay : kOrdinaryDay);
    FillFirstRow(window.get());
    // Row 2's grade is empty on both days, and the focus is in a text field. A letter not taken as
    // an accelerator could land there, which the later check for an empty text would show.
    QWidget* field = Grade(window.get(), 2);
    field->setFocus();
    // The global may already hold a window, so being non-null afterwards would not prove that this
    // key press opened one. The old value is kept for comparison.
    const QPointer<Tfrmziliao> referenceBefore = frmziliao;

    ModalWatch watch;
    QTest::keyClick(field, Qt::Key(key), modifiers);

    // About and Calculate are the two effects expected to open a modal window. For the others the
    // same comparison proves that none came up.
    const bool modal = effect == Effect::About || effect == Effect::Calculate;
    QCOMPARE(watch.seen(), modal);
    QCOMPARE(Grade(window.get(), 2)->text(), QString());  // the letter was not typed
    switch (effect) {
      case Effect::About:
        QCOMPARE(watch.report().caption, QStringLiteral("作者"));
        QCOMPARE(watch.report().message, texts::Tr(texts::AuthorCredit));
        break;
      case Effect::Lookup:
        // Row 1 was given credit "3", so "4" can't be left over from the filling step.
        QCOMPARE(Credit(window.get(), 1)->currentText(), QStringLiteral("4"));
        break;
      case Effect::Calculate:
        // With a single row the credit weight cancels out: (4 × 3) / 3 gives 4.000, the grade
        // point of a 90.
        QCOMPARE(watch.report().value, QStringLiteral("4.000"));
        break;
      case Effect::CoursesCleared:
        QCOMPARE(Course(window.get(), 1)->text(), QString());
        // The neighbouring column must keep its value, which tells clearing one column from
        // clearing the whole sheet.
        QCOMPARE(Grade(window.get(), 1)->text(), QStringLiteral("90"));
        break;
      case Effect::GradesCleared:
        QCOMPARE(Grade(window.get(), 1)->text(), QString());
        QCOMPARE(Credit(window.get(), 1)->currentText(), QStringLiteral("3"));
        break;
      case Effect::CreditsCleared:
        QCOMPARE(Credit(window.get(), 1)->currentText(), QString());
        QCOMPARE(Course(window.get(), 1)->text(), QStringLiteral("课程"));
        break;
      case Effect::ReferenceOpened:
        QVERIFY(frmziliao && frmziliao != referenceBefore);
        QVERIFY(frmziliao->isVisible());
        break;
      case Effect::FadeOutStarted:
        // Exit begins with a running timer rather than an immediate close, so the test checks the
        // timer and does not wait for the end of the fade.
        QVERIFY(Control<QTimer>(window.get(), "timerexit")->isActive());
        break;
    }
  }

  // A reference window in front keeps the keys: the main window's accelerators do nothing
  // there, and the reference window's own closes it alone.
  void acceleratorsStayWithTheWindowInFront_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Alt+A (About)") << int(Qt::Key_A);
    QTest::newRow("Alt+C (Calculate)") << int(Qt::Key_C);
    QTest::newRow("Alt+K (clear courses)") << int(Qt::Key_K);
    QTest::newRow("Alt+J (clear grades)") << int(Qt::Key_J);
    QTest::newRow("Alt+F (clear credits)") << int(Qt::Key_F);
    QTest::newRow("Alt+Z (Reference)") << int(Qt::Key_Z);
    QTest::newRow("Alt+X (Exit)") << int(Qt::Key_X);
  }

  // Sends the key to the reference window, then compares the main window's sheet, exit timer and
  // current reference window with their state beforehand. The last part presses Alt+O and checks
  // that the reference window goes while the main window and its sheet stay.
  void acceleratorsStayWithTheWindowInFront() {
    QFETCH(int, key);
    auto window = ShowMainWindow();
    FillFirstRow(window.get());
    const SheetSnapshot before = Snapshot(window.get());
    Click(Control<QWidget>(window.get(), "FBzl"));
    const QPointer<Tfrmziliao> reference = frmziliao;
    QVERIFY(reference);
    // Accelerators depend on which window is active, and activation may arrive late, so the test
    // waits for it before sending keys.
    QVERIFY(QTest::qWaitForWindowActive(reference));

    ModalWatch watch;
    Key(reference, Qt::Key(key), Qt::AltModifier);
    QVERIFY(!watch.seen());
    QCOMPARE(Snapshot(window.get()), before);
    QCOMPARE(frmziliao, reference);  // no second reference window
    QVERIFY(!Control<QTimer>(window.get(), "timerexit")->isActive());
    QVERIFY(reference->isVisible());

    Key(reference, Qt::Key_O, Qt::AltModifier);
    // The QPointer turns null once the window object is destroyed, not merely hidden. Destruction
    // may come after the key press returns, hence the retrying check.
    QTRY_VERIFY(reference.isNull());
    QVERIFY(window->isVisible());
    QCOMPARE(Snapshot(window.get()), before);
  }

  // Clicking Calculate first puts the focus on a command button; a plain K then has to clear the
  // courses without Alt.
  void letterAloneFiresWhileACommandButtonHasTheFocus() {
    auto window = ShowMainWindow(kPresetDay);
    FillFirstRow(window.get());
    auto* calculate = Control<flat::TFlatButton>(window.get(), "FBjs");
    {
      // The inner block ends this watch before the second one is made, so the second reports only
      // on what the K key does.
      ModalWatch watch;
      QTest::mouseClick(calculate, Qt::LeftButton);
      QVERIFY(watch.seen());
    }
    // The focus returns to the button only after the result window has closed and the main window
    // is active again, so this check retries.
    QTRY_COMPARE(QApplication::focusWidget(), calculate);
    ModalWatch watch;
    QTest::keyClick(calculate, Qt::Key_K);
    // The preset day filled seven courses, so this covers more than the one row written by
    // FillFirstRow.
    for (int row = 1; row <= 10; ++row) QCOMPARE(Course(window.get(), row)->text(), QString());
    QCOMPARE(Grade(window.get(), 1)->text(), QStringLiteral("90"));
    QVERIFY(!watch.seen());
  }

  // The counterpart of the button case: with the focus in an edit field the same key is text. No
  // Shift is sent, so the letter arrives as a lower-case "k", and the preset course in row 1 must
  // still be there.
  void letterAloneInAFieldIsTyped() {
    auto window = ShowMainWindow(kPresetDay);
    QWidget* field = Grade(window.get(), 1);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_K);
    QCOMPARE(Grade(window.get(), 1)->text(), QStringLiteral("k"));
    QCOMPARE(Course(window.get(), 1)->text().isEmpty(), false);
  }

  // `title` is the caption label for a message window and the window title for a box. `value` is
  // compared only for the former and `icon` only for the latter, so those columns are mere fillers
  // in the other rows. The enums travel as int, which needs no metatype declaration.
  void calculateShowsEachOutcome_data() {
    QTest::addColumn<QString>("grade");
    QTest::addColumn<QString>("credit");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("icon");
    const int window = int(ModalReport::Kind::MessageWindow);
    const int box = int(ModalReport::Kind::MessageBox);
    QTest::newRow("average in the result window") << "90"
                                                  << "3" << window << ""
                                                  << "您的绩点是："
                                                  << "4.000" << int(QMessageBox::NoIcon);
    // A grade that is not a number gives a notice, not an error box.
    QTest::newRow("notice in the message window") << "abc"
                                                  << "3" << window << "提示"
                                                  << "您填写的成绩中有非法数据，请点击资料查看！"
                                                  << "" << int(QMessageBox::NoIcon);
    // The only credit is 0, so the credit sum that the average is divided by is 0 as well.
    QTest::newRow("zero credit sum in the plain box") << "90"
                                                      << "0" << box << "绩点计算程序"
                                                      << "  平均学分绩点的分母为零，请正确填写！ "
                                                      << "" << int(QMessageBox::NoIcon);
    // Unlike "abc", "1e39" is well-formed as a number; it is its size that leads to the overflow
    // message.
    QTest::newRow("overflow in the error box") << "1e39"
                                               << "3" << box << "绩点计算程序"
                                               << "Floating point overflow."
                                               << "" << int(QMessageBox::Critical);
  }

  // On the preset day rows 2 to 7 hold a course but no grade or credit. The first data row still
  // expects 4.000, so such half-filled rows must not affect the average.
  void calculateShowsEachOutcome() {
    QFETCH(QString, grade);
    QFETCH(QString, credit);
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(QString, value);
    QFETCH(int, icon);
    auto window = ShowMainWindow(kPresetDay);
    FillFirstRow(window.get(), grade, credit);
    const SheetSnapshot before = Snapshot(window.get());

    ModalWatch watch;
    QTest::mouseClick(Control<QWidget>(window.get(), "FBjs"), Qt::LeftButton);

    const ModalReport& shown = watch.report();
    QCOMPARE(int(shown.kind), kind);
    QCOMPARE(shown.modality, Qt::ApplicationModal);
    QCOMPARE(shown.message, message);
    if (shown.kind == ModalReport::Kind::MessageWindow) {
      QCOMPARE(shown.caption, title);
      QCOMPARE(shown.value, value);
    } else {
      QCOMPARE(shown.title, title);
      QCOMPARE(int(shown.icon), icon);
      QCOMPARE(shown.buttons, QStringList{QStringLiteral("OK")});
      // The box is expected in the middle of the primary screen, wherever the main window happens
      // to be.
      const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
      // Centred within rounding: QRect::center() rounds down on both.
      QVERIFY((shown.geometry.center() - screenCentre).manhattanLength() <= 4);
    }
    // Calculating only reads the sheet: whatever the outcome, the fields and subject codes must be
    // as they were.
    QCOMPARE(Snapshot(window.get()), before);
    QVERIFY(window->isVisible());
  }

  // Every text is translated where it is shown, and the prompt the sheet
  // compares with is the one the window shows.
  void textsFollowTheInstalledTranslation() {
    // Installed before the window is created, so texts set during construction already pass
    // through it.
    BracketingTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // The guard also runs when a failed check returns early. Locals are destroyed in reverse
    // order: the window goes first, then the translator is removed, and only then does it cease to
    // exist.
    const auto removeTranslator =
        qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
    auto window = ShowMainWindow();
    QCOMPARE(window->windowTitle(), QStringLiteral("[绩点计算程序]"));
    QCOMPARE(Control<flat::TFlatButton>(window.get(), "FBjs")->text(),
             QStringLiteral("[计  算(&C)]"));
    auto* subjects = Control<flat::TFlatComboBox>(window.get(), "FlatCBsubject");
    QCOMPARE(subjects->currentText(), QStringLiteral("[请选择学科]"));

    // The prompt is showing in brackets, so this click must copy nothing. A comparison with the
    // untranslated prompt would take "[请选择学科]" for a subject and put it in the field.
    QTest::mouseClick(Course(window.get(), 2), Qt::LeftButton);
    QCOMPARE(Course(window.get(), 2)->text(), QString());

    ModalWatch watch;
    // The sheet is still empty, so Calculate answers with the "no data" notice, and both its
    // caption and its message must carry brackets.
    QTest::mouseClick(Control<QWidget>(window.get(), "FBjs"), Qt::LeftButton);
    QCOMPARE(watch.report().caption, QStringLiteral("[提示]"));
    QCOMPARE(watch.report().message, QStringLiteral("[您没有填入任何数据，请先填写！]"));
  }

  // The window is never shown: the preset must be in place once the constructor returns. Rows 1 to
  // 7 carry a course and its code; rows 8 to 10 must be empty with code 0.
  void presetDateThroughTheConstructor() {
    Tfrmmain window(kPresetDay);
    const QList<int> codes{7, 17, 3, 13, 2, 20, 18};
    const auto preset = SemesterPreset(2003, 5, 31);
    // The loop below indexes `preset` up to 6, so the size is settled first; a mismatch ends the
    // test here.
    QCOMPARE(preset.size(), std::size_t(7));
    for (int row = 1; row <= 10; ++row) {
      const bool filled = row <= 7;
      QCOMPARE(Course(&window, row)->text(),
               filled ? Text(preset[std::size_t(row - 1)].course) : QString());
      QCOMPARE(Course(&window, row)->tag(), filled ? codes[row - 1] : 0);
    }
    QVERIFY(Control<QWidget>(&window, "FBxfzdjs")->isEnabled());

    // One day later the preset no longer applies, which leaves the first row empty and the lookup
    // disabled.
    Tfrmmain nextDay(QDate(2003, 6, 1));
    QCOMPARE(Course(&nextDay, 1)->text(), QString());
    QVERIFY(!Control<QWidget>(&nextDay, "FBxfzdjs")->isEnabled());
  }

  void pickThenClickAndDoubleClickACourseField() {
    auto window = ShowMainWindow();
    auto* subjects = Control<flat::TFlatComboBox>(window.get(), "FlatCBsubject");
    subjects->setFocus();
    // The window starts on the prompt, with no list entry selected; the Down key moves to a real
    // entry, giving an index of 0 or more.
    QTest::keyClick(subjects, Qt::Key_Down);
    QVERIFY(subjects->currentIndex() >= 0);
    // Picking a subject is not enough to enable the lookup. It becomes enabled once a click has
    // copied the subject into a row.
    QVERIFY(!Control<QWidget>(window.get(), "FBxfzdjs")->isEnabled());

    QTest::mouseClick(Course(window.get(), 2), Qt::LeftButton);
    QCOMPARE(Course(window.get(), 2)->text(), subjects->currentText());
    // currentIndex() counts from 0 while SubjectCodeOfSelection() is called with a position
    // counting from 1, so index 0 is passed as 1.
    QCOMPARE(Course(window.get(), 2)->tag(), SubjectCodeOfSelection(subjects->currentIndex() + 1));
    QVERIFY(Control<QWidget>(window.get(), "FBxfzdjs")->isEnabled());

    // A double click empties the row, and the code has to go with the text, or the row would keep
    // a subject it no longer shows.
    QTest::mouseDClick(Course(window.get(), 2), Qt::LeftButton);
    QCOMPARE(Course(window.get(), 2)->text(), QString());
    QCOMPARE(Course(window.get(), 2)->tag(), 0);
  }

  // With the prompt still showing, a click must neither overwrite a course the user typed nor
  // enable the lookup.
  void clickWithThePromptLeavesTheRow() {
    auto window = ShowMainWindow();
    Course(window.get(), 3)->setText(QStringLiteral("自己的课"));
    QTest::mouseClick(Course(window.get(), 3), Qt::LeftButton);
    QCOMPARE(Course(window.get(), 3)->text(), QStringLiteral("自己的课"));
    QVERIFY(!Control<QWidget>(window.get(), "FBxfzdjs")->isEnabled());
  }

  // The window tells the prompt from typed text by the exact text it shows.
  void subjectTextDecidesWhetherAClickCopies_data() {
    QTest::addColumn<QString>("subjectText");
    QTest::addColumn<bool>("copies");
    // The table fixes an exact comparison without trimming: the bare prompt and an empty text are
    // not copied, but one added blank, or blanks alone, makes the text count as a subject.
    QTest::newRow("the prompt typed again") << "请选择学科" << false;
    QTest::newRow("no text") << "" << false;
    QTest::newRow("the prompt with a blank added") << "请选择学科 " << true;
    QTest::newRow("a blank before the prompt") << " 请选择学科" << true;
    QTest::newRow("blanks only") << "   " << true;
    QTest::newRow("latin letters") << "abc" << true;
  }

  void subjectTextDecidesWhetherAClickCopies() {
    QFETCH(QString, subjectText);
    QFETCH(bool, copies);
    auto window = ShowMainWindow();
    auto* subjects = Control<flat::TFlatComboBox>(window.get(), "FlatCBsubject");
    subjects->setEditText(subjectText);
    // Typed text matches no list entry here, even when it equals the prompt, so the decision can't
    // rest on the index.
    QCOMPARE(subjects->currentIndex(), -1);
    Course(window.get(), 3)->setText(QStringLiteral("自己的课"));
    // A non-zero code makes both outcomes visible: a copied free text has no subject code and
    // resets it to 0, while a refused copy leaves 5.
    Course(window.get(), 3)->setTag(5);
    QTest::mouseClick(Course(window.get(), 3), Qt::LeftButton);
    QCOMPARE(Course(window.get(), 3)->text(), copies ? subjectText : QStringLiteral("自己的课"));
    QCOMPARE(Course(window.get(), 3)->tag(), copies ? 0 : 5);
  }

  void decimalSeparatorFollowsTheRegionalSettings() {
    auto window = ShowMainWindow();
    QCOMPARE(window->DecimalSeparator(), U'.');
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // QLocale::setDefault() notifies nobody, so the test sends the event a change of regional
    // settings would bring. sendEvent() does not take ownership, which lets the same stack object
    // serve again further down.
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &change);
    QCOMPARE(window->DecimalSeparator(), U',');

    FillFirstRow(window.get(), "86", "1");
    ModalWatch watch;
    QTest::mouseClick(Control<QWidget>(window.get(), "FBjs"), Qt::LeftButton);
    // A grade of 86 with credit 1 gives 3.7, shown with three decimals and the German comma.
    QCOMPARE(watch.report().value, QStringLiteral("3,700"));

    PinLocale();
    QCoreApplication::sendEvent(qApp, &change);
    QCOMPARE(window->DecimalSeparator(), U'.');
  }

  void creditChoicesFollowTheRegionalSettings() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The destructor restores the pinned locale on each way out, including a failed check that
    // returns early, so later tests don't inherit the German one.
    struct PinnedAgain {
      ~PinnedAgain() { PinLocale(); }
    } pinnedAgain;
    auto window = ShowMainWindow();
    flat::TFlatComboBox* credit = Credit(window.get(), 1);
    // The window was created under the German locale, so its choices carry commas from the start.
    // Item indexes count from 0, so this is the third choice.
    QCOMPARE(credit->itemText(2), QStringLiteral("2,5"));
    QCOMPARE(Credit(window.get(), 10)->itemText(5), QStringLiteral("3,5"));

    // Picks "2,5" from the list, so the calculation has to accept the comma that the window itself
    // offered.
    credit->setCurrentIndex(2);
    Grade(window.get(), 1)->setText(QStringLiteral("90"));
    ModalWatch watch;
    QTest::mouseClick(Control<QWidget>(window.get(), "FBjs"), Qt::LeftButton);
    QCOMPARE(watch.report().message, QStringLiteral("您的绩点是："));
    QCOMPARE(watch.report().value, QStringLiteral("4,000"));

    // Back in a decimal-point region the boxes offer "2.5"; the credit already
    // picked stays as the user sees it.
    PinLocale();
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &change);
    QCOMPARE(credit->itemText(2), QStringLiteral("2.5"));
    // Relisting the choices must not rewrite the chosen text, so "2,5" stays although the list now
    // says "2.5".
    QCOMPARE(credit->currentText(), QStringLiteral("2,5"));
    QCOMPARE(Credit(window.get(), 4)->itemText(4), QStringLiteral("1.5"));
  }

  // `frmziliao` follows the newest window, so the first is held separately to show that the second
  // click neither reuses nor closes it.
  void referenceButtonOpensOneMoreWindowEachTime() {
    auto window = ShowMainWindow();
    QTest::mouseClick(Control<QWidget>(window.get(), "FBzl"), Qt::LeftButton);
    const QPointer<Tfrmziliao> first = frmziliao;
    QVERIFY(first && first->isVisible());
    QTest::mouseClick(Control<QWidget>(window.get(), "FBzl"), Qt::LeftButton);
    QVERIFY(frmziliao && frmziliao != first);
    QVERIFY(first->isVisible());
  }

  void aboutShowsTheCredit() {
    auto window = ShowMainWindow();
    ModalWatch watch;
    QTest::mouseClick(Control<QWidget>(window.get(), "FBabout"), Qt::LeftButton);
    QCOMPARE(watch.report().caption, QStringLiteral("作者"));
    QCOMPARE(watch.report().message, texts::Tr(texts::AuthorCredit));
    // The credit text begins with 49 blanks, and they must reach the label untrimmed.
    QVERIFY(watch.report().message.startsWith(QString(49, u' ')));
  }

  void contactLinkOpensAMailtoUrl() {
    auto window = ShowMainWindow();
    MailRecorder recorder;
    // The handler is registered for the whole process and holds a pointer to the local `recorder`.
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &recorder, "open");
    ModalWatch watch;
    QTest::mouseClick(Control<QWidget>(window.get(), "lblmail"), Qt::LeftButton);
    // Unregistered before the checks, since a failing one returns at once and would leave the
    // handler pointing at a destroyed recorder.
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    QCOMPARE(recorder.urls,
             QList<QUrl>{QUrl(QStringLiteral("mailto:") + texts::Tr(texts::ContactAddress))});
    QVERIFY(!watch.seen());
  }
};

// Supplies main() with a QApplication and runs the private slots, pairing each test with its
// `_data` function. The .moc include after it is needed because the Q_OBJECT classes are defined
// in this source file rather than in a header.
QTEST_MAIN(MainCommandsTest)
#include "tst_main_commands.moc"
