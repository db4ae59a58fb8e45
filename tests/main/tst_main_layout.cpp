// The main window's control tree, hints, input limits and tab order, checked
// against the design's tables.
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "input.h"
#include "main_window.h"
#include "shown_texts.h"
#include "ui/flat/tflatbutton.h"
#include "ui/flat/tflatcombobox.h"
#include "ui/flat/tflatedit.h"
#include "ui/flat/tflatgroupbox.h"
#include "ui/flat/tflathint.h"
#include "ui/flat/tflattitlebar.h"
#include "ui/main/link_label.h"

using namespace gpa;
using namespace gpa::testing;
using flat::TFlatHint;

namespace {

// One control as the design lists it. A height of 0 is the flat edit's own:
// its font's line height plus 6.
struct Expected {
  // Key for finding the control in the window, and the tag of its data row, so two entries must
  // not share a name.
  QString name;
  // Class name with its namespace, as the meta-object reports it. It is compared exactly, so a
  // subclass would not pass for its base.
  QString kind;
  // Empty for a control that sits directly in the window; controlTree reports the window itself as
  // an empty name to match.
  QString parent;
  // In the parent's coordinates, not the window's: FlatPanel1 starts at y 25, so its child at y 12
  // lies at y 37 in the window.
  QRect geometry;
  QString caption;
  QString hint;  // what resting the pointer on it shows
  int limit;     // GBK bytes typed; 0 none, -1 not a text control
  // The family the font asks for. QFont::family() returns the request and not the font that was
  // matched, so the check holds on a machine without that font.
  QString face;
  int pixelSize;
};

}  // namespace

// QTest passes column values through QVariant, which needs the type registered. The macro has to
// stand at global scope, so the unnamed namespace closes before it and opens again after it.
Q_DECLARE_METATYPE(Expected)

namespace {

const QString kSans = QStringLiteral("MS Sans Serif");
// These hints are filled in during static initialisation, before the application object exists and
// before initTestCase, so the shown functions called here must work without either.
const QString kCourseHint = shown::CourseHint();
const QString kGradeHint = shown::GradeHint();
const QString kCreditHint = shown::CreditHint();
const QString kLookupHint = shown::CommandHint("FBxfzdjs");

// The control tree in creation order; each column's ten fields come from one
// row of data.
std::vector<Expected> ExpectedTree() {
  // The padding is part of the caption and is compared too: 6 blanks, 6 characters and 63 blanks
  // make 75 characters.
  const QString title = QString(6, u' ') + QStringLiteral("绩点计算程序") + QString(63, u' ');
  // The strip and the panel fill the window: 25 + 355 gives the height of 380. FlatSBclose ends
  // flush at 520 + 25 = 545, and FlatSBmin, covering 496 to 520, shares one pixel column with it.
  std::vector<Expected> tree{
      {"FlatTitlebar1", "gpa::flat::TFlatTitlebar", "", {0, 0, 545, 25}, title, "", -1, kSans, 13},
      {"FlatSBmin",
       "gpa::flat::TFlatSpeedButton",
       "FlatTitlebar1",
       {496, 0, 25, 25},
       "",
       "",
       -1,
       kSans,
       13},
      {"FlatSBclose",
       "gpa::flat::TFlatSpeedButton",
       "FlatTitlebar1",
       {520, 0, 25, 25},
       "",
       "",
       -1,
       kSans,
       13},
      {"Image", "QLabel", "FlatTitlebar1", {0, 0, 25, 25}, "", "", -1, kSans, 13},
      {"FlatPanel1", "gpa::flat::TFlatPanel", "", {0, 25, 545, 355}, "", "", -1, kSans, 11},
      {"lblmail",
       "gpa::LinkLabel",
       "FlatPanel1",
       {232, 12, 189, 21},
       shown::ContactAddress(),
       shown::MailHint(),
       -1,
       "Arial",
       16},
  };
  // Pattern for one group box and the ten fields in it. The hint and pixel size serve both the box
  // and its fields; kind, prefix, width, height and limit describe the fields alone.
  struct Column {
    QString group;
    QRect geometry;
    QString caption;
    QString hint;
    int pixelSize;
    QString kind;
    QString prefix;
    int width;
    int height;
    int limit;
  };
  // The height of 0 defers to the font, since the edit's height is known only once the control
  // exists. A limit of 50 bytes holds 25 Chinese characters, at two GBK bytes each.
  const Column course{"FlatGBxk", {8, 42, 205, 305},
                      "学科",     kCourseHint,
                      12,         "gpa::flat::TFlatEdit",
                      "FEdts",    190,
                      0,          50};
  // Six bytes hold three Chinese characters, enough for a grade written as a word, or a number of
  // six characters.
  const Column grade{"FlatGBcj", {220, 42, 93, 305},
                     "成绩",     kGradeHint,
                     13,         "gpa::flat::TFlatEdit",
                     "Fedtcj",   77,
                     0,          6};
  // Combo boxes have a fixed height of 21, so the font rule for a height of 0 does not touch them.
  const Column credit{"FlatGBxf", {320, 42, 97, 305},
                      "学分",     kCreditHint,
                      13,         "gpa::flat::TFlatComboBox",
                      "FCBxf",    81,
                      21,         5};
  // Appends to tree through the reference, so the order of the calls below becomes the expected
  // creation order. The box goes in ahead of its fields because a parent exists before its
  // children.
  const auto addColumn = [&tree](const Column& column) {
    tree.push_back({column.group, "gpa::flat::TFlatGroupBox", "FlatPanel1", column.geometry,
                    column.caption, column.hint, -1, kSans, column.pixelSize});
    // Names count from 1 and positions from 0: row 1 sits at y 20, row 2 at 48 and row 10 at 20 +
    // 28 * 9 = 272.
    for (int row = 1; row <= 10; ++row) {
      tree.push_back({column.prefix + QString::number(row),
                      column.kind,
                      column.group,
                      {8, 20 + 28 * (row - 1), column.width, column.height},
                      "",
                      column.hint,
                      column.limit,
                      kSans,
                      column.pixelSize});
    }
  };
  addColumn(course);
  // Stands between the first two columns because creationOrderPerParent compares the panel's
  // children in this order; moving it to a tidier place would fail that test. The caption is the
  // prompt although no entry is selected, and the limit of 0 leaves typing unbounded.
  tree.push_back({"FlatCBsubject",
                  "gpa::flat::TFlatComboBox",
                  "FlatPanel1",
                  {20, 12, 189, 20},
                  shown::Prompt(),
                  shown::SubjectBoxHint(),
                  0,
                  kSans,
                  12});
  addColumn(grade);
  addColumn(credit);
  // Listed in creation order, not from top to bottom: FBexit at 304 comes before FBabout at 268.
  // The tops are 36 apart and the buttons 37 high, so neighbours share one pixel row. Two captions
  // carry the accelerator A, which makes the order of those two matter.
  const struct {
    const char* name;
    int top;
    const char* caption;
    bool hintShows;  // a disabled button shows no hint
  } buttons[] = {
      {"FBxfzdjs", 52, "学分自动检索(&A)", false}, {"FBjs", 88, "计  算(&C)", true},
      {"FBclearxk", 124, "清除学科(&K)", true},    {"FBclearcj", 160, "清除成绩(&J)", true},
      {"FBclearxf", 196, "清除学分(&F)", true},    {"FBzl", 232, "资  料(&Z)", true},
      {"FBexit", 304, "退  出(&X)", true},         {"FBabout", 268, "关  于(&A)", true},
  };
  for (const auto& button : buttons) {
    tree.push_back({button.name,
                    "gpa::flat::TFlatButton",
                    "FlatPanel1",
                    {424, button.top, 113, 37},
                    button.caption,
                    button.hintShows ? shown::CommandHint(button.name) : QString(),
                    -1,
                    kSans,
                    12});
  }
  // 6 single controls, 3 columns of 11, the subject box and 8 buttons make 48 entries.
  return tree;
}

// Gives one way to read the text of unlike controls, trying one class after another. A control of
// no listed class yields an empty string, so the table has "" for such a control, and a null
// pointer falls through to the same result. The typing test uses it as well, to read back what a
// field kept.
QString CaptionOf(QWidget* control) {
  if (auto* strip = qobject_cast<flat::TFlatTitlebar*>(control)) return strip->text();
  if (auto* box = qobject_cast<flat::TFlatGroupBox*>(control)) return box->text();
  // For an editable combo box this is the text in its edit part, so typed text and the prompt are
  // seen even with no entry selected.
  if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentText();
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
  if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
  return {};
}

// Asks for the flat classes, not their Qt bases, because the byte limit is theirs. 0 and -1 stay
// distinct: 0 is a text control without a limit, -1 a control that takes no text, or a plain Qt
// one.
int LimitOf(QWidget* control) {
  if (auto* edit = qobject_cast<flat::TFlatEdit*>(control)) return edit->maxGbkBytes();
  if (auto* combo = qobject_cast<flat::TFlatComboBox*>(control)) return combo->maxGbkBytes();
  return -1;
}

// The expected focus order, 10 + 1 + 10 + 10 = 31 names. Tab runs down a whole column before it
// enters the next, and the subject box follows the course fields although it is drawn above them.
QStringList TabStops() {
  QStringList names;
  for (int row = 1; row <= 10; ++row) names << QStringLiteral("FEdts%1").arg(row);
  names << QStringLiteral("FlatCBsubject");
  for (int row = 1; row <= 10; ++row) names << QStringLiteral("Fedtcj%1").arg(row);
  for (int row = 1; row <= 10; ++row) names << QStringLiteral("FCBxf%1").arg(row);
  return names;
}

}  // namespace

// Each test builds its own window, so nothing one test changes reaches the next. Tests that only
// read settings leave the window unshown; those that need keyboard focus go through
// ShowMainWindow.
class MainLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  // QTest runs this once, ahead of the first test and of the data functions, so every window is
  // built under the pinned locale.
  void initTestCase() { PinLocale(); }

  void windowIsFramelessWithItsSizeAndColour() {
    Tfrmmain window(kOrdinaryDay);
    QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(window.size(), QSize(545, 380));
    QCOMPARE(window.palette().color(QPalette::Window), QColor(0xFF, 0xDF, 0x80));
    QCOMPARE(window.font().family(), kSans);
    QCOMPARE(window.font().pixelSize(), 11);
    // Creation leaves the opacity at 5 of 255. No event loop runs between creation and this line,
    // so the fade-in timer cannot have moved it.
    QCOMPARE(window.AlphaBlendValue(), 5);
  }

  // Turns the table into one data row per control, so a mismatch in one control is reported under
  // its name and does not hide the others. newRow copies the tag, so the temporary from qPrintable
  // may end with the statement.
  void controlTree_data() {
    QTest::addColumn<Expected>("expected");
    for (const Expected& control : ExpectedTree()) {
      QTest::newRow(qPrintable(control.name)) << control;
    }
  }

  // Looks the control up by name in a fresh window and compares each field of the entry. The
  // checks stop at the first mismatch, so one failure may hide later ones for the same control.
  void controlTree() {
    QFETCH(Expected, expected);
    Tfrmmain window(kOrdinaryDay);
    auto* control = Control<QWidget>(&window, expected.name);
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), expected.kind);
    QWidget* parent = control->parentWidget();
    QCOMPARE(parent == &window ? QString() : parent->objectName(), expected.parent);
    QRect geometry = expected.geometry;
    // Resolves the font-based height now that the control exists: a line height of 15 would give
    // 21. setHeight keeps the top edge, so the position is still checked as listed.
    if (geometry.height() == 0) geometry.setHeight(control->fontMetrics().height() + 6);
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(CaptionOf(control), expected.caption);
    // Compares the hint in effect, not just a stored text, which is why the disabled FBxfzdjs is
    // listed with an empty one.
    QCOMPARE(TFlatHint::HintTextFor(control), expected.hint);
    QCOMPARE(LimitOf(control), expected.limit);
    QCOMPARE(control->font().family(), expected.face);
    QCOMPARE(control->font().pixelSize(), expected.pixelSize);
    QVERIFY(!control->font().bold() && !control->font().italic() && !control->font().underline());
  }

  // Rows are reached by position in their column and accelerators are tried
  // in creation order, so each parent's children must come in the listed order.
  void creationOrderPerParent() {
    Tfrmmain window(kOrdinaryDay);
    const std::vector<Expected> tree = ExpectedTree();
    QStringList names;
    for (const Expected& control : tree) names << control.name;
    // Starts with the empty name for the window and gains each parent at its first mention, giving
    // six: the window, the strip, the panel and the three group boxes.
    QStringList parents{QString()};
    for (const Expected& control : tree) {
      if (!parents.contains(control.parent)) parents << control.parent;
    }
    for (const QString& parentName : parents) {
      QWidget* parent = parentName.isEmpty() ? static_cast<QWidget*>(&window)
                                             : Control<QWidget>(&window, parentName);
      QStringList actual;
      // Qt keeps children in the order they were added, but raise() and lower() move a widget
      // within that list, so restacking a control would show here too. Children outside the table,
      // such as helper objects, are skipped.
      for (QObject* child : parent->children()) {
        if (names.contains(child->objectName())) actual << child->objectName();
      }
      QStringList expected;
      for (const Expected& control : tree) {
        if (control.parent == parentName) expected << control.name;
      }
      QCOMPARE(actual, expected);
    }
  }

  // Names each property by its string, so renaming a property compiles but fails here. Repeated
  // controls stand in for their group: one course field for the frame and another for the face.
  void colourSettings_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QColor>("colour");
    const QColor windowColour(0xFF, 0xDF, 0x80);
    QTest::newRow("strip green") << "FlatTitlebar1"
                                 << "TitlebarColor" << QColor(0x00, 0x80, 0x00);
    QTest::newRow("strip active text") << "FlatTitlebar1"
                                       << "ActiveTextColor" << QColor(Qt::white);
    QTest::newRow("strip inactive text") << "FlatTitlebar1"
                                         << "InactiveTextColor" << QColor(0xA2, 0x9A, 0x82);
    QTest::newRow("minimize hot") << "FlatSBmin"
                                  << "ColorFocused" << QColor(Qt::black);
    QTest::newRow("close frame") << "FlatSBclose"
                                 << "ColorBorder" << QColor(0xC0, 0xC0, 0xC0);
    QTest::newRow("panel highlight") << "FlatPanel1"
                                     << "ColorHighLight" << QColor(Qt::black);
    QTest::newRow("panel shadow") << "FlatPanel1"
                                  << "ColorShadow" << QColor(Qt::black);
    QTest::newRow("column frame") << "FlatGBcj"
                                  << "ColorBorder" << QColor(0xFF, 0xFF, 0x00);
    QTest::newRow("course frame") << "FEdts7"
                                  << "ColorBorder" << QColor(0xA6, 0xCA, 0xF0);
    QTest::newRow("course face") << "FEdts1"
                                 << "ColorFlat" << windowColour;
    QTest::newRow("grade face") << "Fedtcj10"
                                << "ColorFlat" << windowColour;
    QTest::newRow("button hot") << "FBabout"
                                << "ColorFocused" << QColor(0xFF, 0x5C, 0x0F);
  }

  void colourSettings() {
    QFETCH(QString, control);
    QFETCH(QString, property);
    QFETCH(QColor, colour);
    Tfrmmain window(kOrdinaryDay);
    // Reads through the meta-object. An unknown property name gives an invalid QVariant, hence an
    // invalid colour, which equals none of the expected ones.
    const QVariant value = Control<QWidget>(&window, control)->property(qPrintable(property));
    QCOMPARE(value.value<QColor>(), colour);
  }

  void transparentButtonsAndBlueLink() {
    Tfrmmain window(kOrdinaryDay);
    for (const char* name : {"FlatSBmin", "FlatSBclose", "FBjs", "FBexit"}) {
      QCOMPARE(Control<QWidget>(&window, name)
                   ->property("TransparentMode")
                   .value<flat::TTransparentMode>(),
               flat::TTransparentMode::tmNotFocused);
    }
    auto* link = Control<QWidget>(&window, "lblmail");
    QCOMPARE(link->palette().color(QPalette::WindowText), QColor(Qt::blue));
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    // NoFocus refuses focus by click as well as by Tab, so using the link leaves the caret where
    // it was.
    QCOMPARE(link->focusPolicy(), Qt::NoFocus);
  }

  void initialStates() {
    Tfrmmain window(kOrdinaryDay);
    QVERIFY(!Control<QWidget>(&window, "FBxfzdjs")->isEnabled());
    // isEnabled() is false for a child of a disabled parent too, so this also covers the panel and
    // the group boxes.
    for (const Expected& control : ExpectedTree()) {
      if (control.name != "FBxfzdjs")
        QVERIFY2(Control<QWidget>(&window, control.name)->isEnabled(), qPrintable(control.name));
    }
    auto* subjects = Control<flat::TFlatComboBox>(&window, "FlatCBsubject");
    QCOMPARE(subjects->count(), 65);
    QCOMPARE(subjects->currentIndex(), -1);
    QCOMPARE(subjects->maxVisibleItems(), 18);
    // The order is the list's own and is not sorted. The last entry, index 11, is empty, so an
    // empty text alone would not show that nothing is selected; the check for index -1 does.
    const QStringList choices{"3", "2", "2.5", "1", "1.5", "3.5", "4", "5", "6", "7", "8", ""};
    for (int row = 1; row <= 10; ++row) {
      auto* credit = Control<flat::TFlatComboBox>(&window, QStringLiteral("FCBxf%1").arg(row));
      QStringList entries;
      for (int i = 0; i < credit->count(); ++i) entries << credit->itemText(i);
      QCOMPARE(entries, choices);
      QCOMPARE(credit->currentText(), QString());
      QCOMPARE(credit->currentIndex(), -1);
      QCOMPARE(credit->maxVisibleItems(), 7);
      QCOMPARE(Control<flat::TFlatEdit>(&window, QStringLiteral("FEdts%1").arg(row))->tag(), 0);
    }
  }

  // The pointer rests on control, and hintControl names the widget expected to supply the hint. An
  // empty name means that none does. The fields answer for themselves, with the text of their
  // column.
  void hintResolution_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("enableLookup");
    QTest::addColumn<QString>("hintControl");
    QTest::addColumn<QString>("text");
    QTest::newRow("grade field shows its column's")
        << "Fedtcj5" << false << "Fedtcj5" << kGradeHint;
    QTest::newRow("credit box shows its column's") << "FCBxf3" << false << "FCBxf3" << kCreditHint;
    QTest::newRow("course field shows its column's")
        << "FEdts10" << false << "FEdts10" << kCourseHint;
    QTest::newRow("column itself") << "FlatGBxf" << false << "FlatGBxf" << kCreditHint;
    QTest::newRow("title strip shows none") << "FlatTitlebar1" << false << ""
                                            << "";
    QTest::newRow("title icon shows none") << "Image" << false << ""
                                           << "";
    QTest::newRow("empty panel shows none") << "FlatPanel1" << false << ""
                                            << "";
    QTest::newRow("disabled lookup shows none") << "FBxfzdjs" << false << ""
                                                << "";
    QTest::newRow("enabled lookup shows its own")
        << "FBxfzdjs" << true << "FBxfzdjs" << kLookupHint;
  }

  void hintResolution() {
    QFETCH(QString, control);
    QFETCH(bool, enableLookup);
    QFETCH(QString, hintControl);
    QFETCH(QString, text);
    Tfrmmain window(kOrdinaryDay);
    // Enables the button directly, so the row depends on the enabled state and not on whatever
    // normally brings it about.
    if (enableLookup) Control<QWidget>(&window, "FBxfzdjs")->setEnabled(true);
    QWidget* resting = Control<QWidget>(&window, control);
    QWidget* found = TFlatHint::HintControlAt(resting);
    // A null result is turned into an empty name, so the rows that expect no hint need no separate
    // path.
    QCOMPARE(found ? found->objectName() : QString(), hintControl);
    QCOMPARE(TFlatHint::HintTextFor(resting), text);
  }

  void hintComponentSettings() {
    Tfrmmain window(kOrdinaryDay);
    // The hint is a component in the window's object tree, not one of the listed controls, so it
    // is looked up by type and name here.
    auto* hint = window.findChild<TFlatHint*>(QStringLiteral("FlatHint"));
    QVERIFY(hint);
    QCOMPARE(hint->colorBackground(), QColor(Qt::white));
    QCOMPARE(hint->colorBorder(), QColor(Qt::black));
    QCOMPARE(hint->colorArrowBackground(), QColor(0xFF, 0xD2, 0x53));
    QCOMPARE(hint->colorArrow(), QColor(Qt::black));
    QCOMPARE(hint->maxHintWidth(), 200);
    QCOMPARE(hint->font().pixelSize(), 11);
  }

  // The limits count GBK bytes: one for an ASCII character, two for a Chinese one. The first row
  // fills 6 bytes exactly, and the second adds a seventh, which is dropped while the earlier text
  // stays.
  void gbkLimitsThroughTheFields_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("grade word of six bytes fits") << "Fedtcj1"
                                                  << "不及格"
                                                  << "不及格";
    QTest::newRow("seventh byte after a grade word is refused") << "Fedtcj2"
                                                                << "不及格1"
                                                                << "不及格";
    QTest::newRow("score of six characters fits") << "Fedtcj3"
                                                  << "100.001"
                                                  << "100.00";
    QTest::newRow("credit of five characters fits") << "FCBxf1"
                                                    << "12.256"
                                                    << "12.25";
    // Four digits leave one byte of the five, and the character needs two. It is refused whole, so
    // a byte stays unused.
    QTest::newRow("Chinese character past a credit's limit") << "FCBxf2"
                                                             << "1234优"
                                                             << "1234";
    // 24 * 2 + 2 = 50 bytes fill the field, so the final c would be byte 51 and is left out.
    QTest::newRow("course field takes fifty bytes")
        << "FEdts1" << QString(24, u'课') + "ab" + "c" << QString(24, u'课') + "ab";
  }

  void gbkLimitsThroughTheFields() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    // Typing needs a shown window with focus, unlike the tests that just construct one.
    auto window = ShowMainWindow();
    auto* control = Control<QWidget>(window.get(), field);
    control->setFocus(Qt::TabFocusReason);
    Type(control, typed);
    QCOMPARE(CaptionOf(control), kept);
  }

  void focusStartsInFirstCourseField() {
    auto window = ShowMainWindow();
    QCOMPARE(QApplication::focusWidget(), Control<QWidget>(window.get(), "FEdts1"));
  }

  void tabCyclesTheTextControls() {
    auto window = ShowMainWindow();
    const QStringList stops = TabStops();
    QStringList forward;
    // Starts on the first field and presses Tab once per stop, 31 times. The last press wraps
    // around, so the names seen are the list from its second entry on, followed by the first.
    for (int i = 0; i < stops.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      // The names match only if a combo box holds the focus itself; an inner edit taking it would
      // report another name.
      forward << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(forward, stops.mid(1) << stops.first());
    QStringList backward;
    for (int i = 0; i < stops.size(); ++i) {
      // Qt delivers Shift+Tab as Key_Backtab with the shift modifier. The forward pass ended on
      // FEdts1, so the first step back wraps to FCBxf10 and the last returns to FEdts1, which is
      // the whole list reversed.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
      backward << QApplication::focusWidget()->objectName();
    }
    QStringList reversed(stops.crbegin(), stops.crend());
    QCOMPARE(backward, reversed);
  }

  void buttonsAreNoTabStops() {
    Tfrmmain window(kOrdinaryDay);
    for (auto* button : window.findChildren<QAbstractButton*>()) {
      // Tests the Tab bit alone, so a button may still accept focus by click. findChildren
      // searches all levels, which brings in the strip's two buttons.
      QVERIFY2(!(button->focusPolicy() & Qt::TabFocus), qPrintable(button->objectName()));
    }
  }
};

// Supplies main() with a QApplication. The moc file is included below because a Q_OBJECT class
// declared in a source file needs its generated code in the same unit.
QTEST_MAIN(MainLayoutTest)
#include "tst_main_layout.moc"
