// What a screen reader finds in the main window: a name for every control
// that says what it is, roles, hints as descriptions, and the accelerators of
// the command buttons.
#include <QAbstractButton>
#include <QDate>
#include <QLineEdit>
#include <QLocale>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "a11y_tree.h"
#include "shown_texts.h"
#include "ui/a11y/accessibility.h"
#include "ui/flat/tflatcombobox.h"
#include "ui/flat/tflatedit.h"
#include "ui/flat/tflathint.h"
#include "ui/main/untmain.h"

using gpa::Tfrmmain;
using namespace gpa::testing;

namespace {

// Handed to the window's constructor in initTestCase(). The disabled rows and
// aDisabledButtonSaysSoAndIgnoresThePressAction() depend on it: on a date inside the preset the
// lookup button would not start out disabled.
const QDate kOrdinaryDay{2010, 9, 1};  // outside the semester preset: the lookup stays disabled

// These four are filled during static initialisation, before main() runs, so the functions they
// call must not need a QApplication or a namespace-scope object of another source file.
const QString kCourseHint = shown::CourseHint();
const QString kGradeHint = shown::GradeHint();
const QString kCreditHint = shown::CreditHint();
const QString kSubjectBoxHint = shown::SubjectBoxHint();

}  // namespace

// All tests share one window and one snapshot of its tree, and Qt Test runs the slots in the order
// they are declared. A test that changes a control therefore has to put it back, or later tests
// see the change.
class MainA11yTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<Tfrmmain> window_;
  // Pointers borrowed from Qt's accessibility cache, not owned here. They live as long as the
  // widgets they describe.
  std::vector<QAccessibleInterface*> tree_;

  // Searches the snapshot, not the live window: a widget created after initTestCase() is not in
  // it.
  QAccessibleInterface* node(const QString& objectName) { return RequireInTree(tree_, objectName); }

 private slots:
  // The order matters. The default locale is set before the window is built, because QLocale
  // objects that already exist do not follow a later setDefault(). The tree is collected only once
  // the window is exposed, so the controls are read as shown. If the QVERIFY fails, Qt Test runs
  // none of the tests.
  void initTestCase() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    window_ = std::make_unique<Tfrmmain>(kOrdinaryDay);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    tree_ = AccessibleTree(window_.get());
  }

  // The interfaces in tree_ go with the widgets, so nothing may use node() or tree_ after this.
  void cleanupTestCase() { window_.reset(); }

  // One row for each control, compared field by field in controls(). The role travels as an int,
  // and controls() casts the reported role the same way before comparing.
  void controls_data() {
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("accelerator");

    // Leaving out the description or the accelerator does not skip its check: the default is an
    // empty string, and the control must then report exactly that.
    const auto row = [](const char* rowName, const char* objectName, QAccessible::Role role,
                        const QString& name, const QString& description = {},
                        const QString& accelerator = {}) {
      QTest::newRow(rowName) << QString::fromLatin1(objectName) << int(role) << name << description
                             << accelerator;
    };
    row("title strip reads its title without the blanks", "FlatTitlebar1", QAccessible::StaticText,
        QStringLiteral("绩点计算程序"));
    row("the panel", "FlatPanel1", QAccessible::Pane, QStringLiteral("成绩单"));
    row("minimize button", "FlatSBmin", QAccessible::Button, QStringLiteral("最小化"));
    row("close button", "FlatSBclose", QAccessible::Button, QStringLiteral("关闭"));
    row("title icon", "Image", QAccessible::Graphic, QStringLiteral("程序图标"));
    // A label by its object name, yet expected as a Button, so controls() also requires Press to
    // be its one action if it offers actions. The address is appended to the spoken prefix, so the
    // name tells what the link is for before it reads the address.
    row("contact link", "lblmail", QAccessible::Button,
        QStringLiteral("联系邮箱 ") + shown::ContactAddress(), shown::MailHint());
    row("course column", "FlatGBxk", QAccessible::Grouping, QStringLiteral("学科栏"), kCourseHint);
    row("grade column", "FlatGBcj", QAccessible::Grouping, QStringLiteral("成绩栏"), kGradeHint);
    row("credit column", "FlatGBxf", QAccessible::Grouping, QStringLiteral("学分栏"), kCreditHint);
    row("first course field", "FEdts1", QAccessible::EditableText, QStringLiteral("第1行 学科"),
        kCourseHint);
    row("last course field", "FEdts10", QAccessible::EditableText, QStringLiteral("第10行 学科"),
        kCourseHint);
    row("grade field", "Fedtcj3", QAccessible::EditableText, QStringLiteral("第3行 成绩"),
        kGradeHint);
    row("credit box", "FCBxf3", QAccessible::ComboBox, QStringLiteral("第3行 学分"), kCreditHint);
    row("subject list named, not its prompt, without saying combo box", "FlatCBsubject",
        QAccessible::ComboBox, QStringLiteral("选择学科"), kSubjectBoxHint);
    // The description is expected although the button is disabled on kOrdinaryDay, a state in
    // which descriptionsAreTheResolvedHints() says no hint resolves. Listeners still learn what
    // they must do to use the lookup.
    row("lookup, disabled", "FBxfzdjs", QAccessible::Button, QStringLiteral("学分自动检索"),
        QStringLiteral("如果您要使用【学分自动检索】功能，必须从学科下拉框中选择学科！"),
        QStringLiteral("Alt+A"));
    row("calculate", "FBjs", QAccessible::Button, QStringLiteral("计算"),
        QStringLiteral("开始计算学分！"), QStringLiteral("Alt+C"));
    row("clear courses", "FBclearxk", QAccessible::Button, QStringLiteral("清除学科"),
        QStringLiteral("清空目前的学科栏目中的文字"), QStringLiteral("Alt+K"));
    row("reference", "FBzl", QAccessible::Button, QStringLiteral("资料"),
        QStringLiteral("查看资料(考核成绩与绩点的关系)"), QStringLiteral("Alt+Z"));
    row("exit", "FBexit", QAccessible::Button, QStringLiteral("退出"),
        QStringLiteral("退出绩点计算程序"), QStringLiteral("Alt+X"));
    // Alt+A is also the lookup button's accelerator, so in this window a key does not identify a
    // control; the tests find controls by object name.
    row("about", "FBabout", QAccessible::Button, QStringLiteral("关于"),
        QStringLiteral("关于本程序和它的作者"), QStringLiteral("Alt+A"));
  }

  void controls() {
    QFETCH(QString, objectName);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, accelerator);
    QAccessibleInterface* control = node(objectName);
    QCOMPARE(int(control->role()), role);
    QCOMPARE(control->text(QAccessible::Name), name);
    QCOMPARE(control->text(QAccessible::Description), description);
    QCOMPARE(control->text(QAccessible::Accelerator), accelerator);
    // Limited to buttons because text fields offer other actions, which fieldActions() covers. The
    // pointer is tested first since an interface without actions returns null.
    if (QAccessibleActionInterface* actions = control->actionInterface();
        actions && role == QAccessible::Button) {
      // Press alone: a second action would repeat the key on the bus.
      QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
      const QStringList keys =
          actions->keyBindingsForAction(QAccessibleActionInterface::pressAction());
      // A button without an accelerator must give an empty list, not a list holding one empty
      // string, which would count as a key binding.
      QCOMPARE(keys, accelerator.isEmpty() ? QStringList() : QStringList{accelerator});
    }
  }

  void theWindowIsAWindowNamedByItsTitle() {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(window_.get());
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("绩点计算程序"));
    // Qt keeps one interface per object in its cache, so comparing pointers is enough to show that
    // the snapshot starts at the window itself.
    QCOMPARE(tree_.front(), window);
  }

  // Object names are the prefix plus a row number counted from 1: prefix FCBxf and row 10 give
  // FCBxf10, which must read 第10行 学分. The column words are UTF-8 literals and need fromUtf8(),
  // while the prefixes are plain ASCII.
  void everyRowFieldNamesItsRowAndColumn() {
    const struct {
      const char* prefix;
      const char* column;
      QAccessible::Role role;
    } columns[] = {{"FEdts", "学科", QAccessible::EditableText},
                   {"Fedtcj", "成绩", QAccessible::EditableText},
                   {"FCBxf", "学分", QAccessible::ComboBox}};
    for (const auto& column : columns) {
      for (int row = 1; row <= 10; ++row) {
        QAccessibleInterface* field = node(QLatin1String(column.prefix) + QString::number(row));
        QCOMPARE(field->role(), column.role);
        QCOMPARE(field->text(QAccessible::Name),
                 QStringLiteral("第%1行 %2").arg(row).arg(QString::fromUtf8(column.column)));
      }
    }
  }

  void nothingInteractiveIsUnnamed() {
    VERIFY_NONE(UnnamedInteractive(tree_));
    // An empty or cut-off tree would have no unnamed controls either, so the size shows that the
    // check above had something to look at.
    QVERIFY(tree_.size() > 60);
  }

  void childrenLeadBackToTheirParents() { VERIFY_NONE(BrokenLinks(tree_)); }

  // The panel and the strip are named; nothing reads with padding blanks.
  void nothingIsLeftWithoutAWord() { VERIFY_NONE(MeaninglessNodes(tree_)); }

  // The description is what the hint pop-up would show over the control.
  void descriptionsAreTheResolvedHints() {
    auto* lookup = window_->findChild<QAbstractButton*>(QStringLiteral("FBxfzdjs"));
    lookup->setEnabled(true);  // a disabled control resolves no hint
    // Set up before the first QCOMPARE, because a failing QCOMPARE returns from the function at
    // once. Without the guard the button would stay enabled for
    // aDisabledButtonSaysSoAndIgnoresThePressAction().
    auto restore = qScopeGuard([lookup] { lookup->setEnabled(false); });
    int described = 0;
    for (QAccessibleInterface* control : tree_) {
      auto* widget = qobject_cast<QWidget*>(control->object());
      // Left out are nodes with no widget behind them, such as list items, widgets that belong to
      // another top-level window, and the text fields inside lists. qobject_cast also gives null
      // for a null object, so the first test covers both cases.
      if (widget == nullptr || widget->window() != window_.get() || IsTextFieldOfList(control)) {
        continue;
      }
      const QString hint = gpa::flat::TFlatHint::HintTextFor(widget);
      // Widgets without a hint are passed over, so only the exact count at the end notices a hint
      // that has gone missing.
      if (hint.isEmpty()) continue;
      QCOMPARE(control->text(QAccessible::Description), hint);
      ++described;
    }
    // Three columns with their 30 fields, the subject list, the link and eight
    // buttons; the lists' own text fields go undescribed, as parts of them.
    QCOMPARE(described, 3 + 30 + 1 + 1 + 8);
  }

  // Two child positions are fixed here: child(0) is the list of entries and child(1) is the text
  // field. The text typed into the box has to appear as its value and leave its name alone.
  void aListIsNamedByItsNameNotItsText() {
    auto* box = window_->findChild<gpa::flat::TFlatComboBox*>(QStringLiteral("FCBxf3"));
    box->setEditText(QStringLiteral("2"));
    QAccessibleInterface* control = node(QStringLiteral("FCBxf3"));
    QCOMPARE(control->text(QAccessible::Name), QStringLiteral("第3行 学分"));
    QCOMPARE(control->text(QAccessible::Value), QStringLiteral("2"));
    QCOMPARE(node(QStringLiteral("FlatCBsubject"))->text(QAccessible::Value),
             QStringLiteral("请选择学科"));
    QCOMPARE(control->child(1)->object(), box->lineEdit());
    // Unnamed: an empty box would read its name twice, once as its value.
    QCOMPARE(control->child(1)->text(QAccessible::Name), QString());
    QCOMPARE(control->focusChild(), control->child(1));
    // The list has one child per entry in the box's own order, so child(i) stands for itemText(i).
    QAccessibleInterface* list = control->child(0);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->childCount(), box->count());
    QCOMPARE(list->child(0)->text(QAccessible::Name), box->itemText(0));
    // The last credit choice is an empty string. As a name it would be silence, so the list item
    // must say 空白 while the box itself keeps the empty text.
    QCOMPARE(box->itemText(box->count() - 1), QString());
    QCOMPARE(list->child(box->count() - 1)->text(QAccessible::Name), QStringLiteral("空白"));
    box->setEditText(QString());
  }

  void thePressActionRunsTheCommand() {
    auto* grade = window_->findChild<gpa::flat::TFlatEdit*>(QStringLiteral("Fedtcj1"));
    // Filled first, so that an empty field afterwards can only come from the action.
    grade->setText(QStringLiteral("90"));
    node(QStringLiteral("FBclearcj"))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    // Polls while running the event loop, so the test holds whether the command runs inside
    // doAction() or is delivered later as an event.
    QTRY_COMPARE(grade->text(), QString());
  }

  void aDisabledButtonSaysSoAndIgnoresThePressAction() {
    QAccessibleInterface* lookup = node(QStringLiteral("FBxfzdjs"));
    QVERIFY(lookup->state().disabled);
    QSignalSpy clicks(window_->findChild<QAbstractButton*>(QStringLiteral("FBxfzdjs")),
                      &QAbstractButton::clicked);
    lookup->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Gives a click that would arrive late through the event loop time to do so. Without the wait
    // a count of 0 could merely mean that the click was still pending.
    QTest::qWait(300);
    QCOMPARE(clicks.count(), 0);
  }

  // The assistive path to the click that copies the picked subject: the
  // course fields offer Press, the other fields do not.
  void fieldActions_data() {
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QStringList>("actions");
    const QString press = QAccessibleActionInterface::pressAction();
    const QString focus = QAccessibleActionInterface::setFocusAction();
    // The lists are compared in order, so Press has to come before the focus action. It is the
    // action an assistive tool finds first.
    QTest::newRow("course field") << "FEdts1" << QStringList{press, focus};
    QTest::newRow("last course field") << "FEdts10" << QStringList{press, focus};
    QTest::newRow("grade field, no click handler") << "Fedtcj1" << QStringList{focus};
  }

  void fieldActions() {
    QFETCH(QString, objectName);
    QFETCH(QStringList, actions);
    QCOMPARE(node(objectName)->actionInterface()->actionNames(), actions);
  }

  // entriesDown is the number of Down keys sent to the subject list from no selection; typed, when
  // not empty, replaces the list's text afterwards.
  void pressingACourseFieldCopiesAsAClickDoes_data() {
    QTest::addColumn<int>("entriesDown");
    QTest::addColumn<QString>("typed");
    QTest::newRow("picked entry") << 2 << QString();
    // From no selection, 28 presses reach the 28th entry, a separator made of blanks. Copying it
    // must overwrite the field instead of being treated as nothing picked.
    QTest::newRow("a blank entry keeps its blanks") << 28 << QString();
    QTest::newRow("typed text, no entry") << 0 << QStringLiteral("xyz");
    QTest::newRow("the prompt copies nothing") << 0 << QString();
  }

  // A real mouse click on FEdts2 serves as the reference, and the Press action on FEdts3 has to
  // leave the same text and tag. The test thus follows the click handler without spelling out what
  // the handler writes.
  void pressingACourseFieldCopiesAsAClickDoes() {
    QFETCH(int, entriesDown);
    QFETCH(QString, typed);
    auto* subjects = window_->findChild<gpa::flat::TFlatComboBox*>(QStringLiteral("FlatCBsubject"));
    auto* clicked = window_->findChild<gpa::flat::TFlatEdit*>(QStringLiteral("FEdts2"));
    auto* pressed = window_->findChild<gpa::flat::TFlatEdit*>(QStringLiteral("FEdts3"));
    // The index goes first: setting it to -1 on an editable QComboBox also empties the text, which
    // would wipe out the prompt. The text "before" marks a field as untouched, which an empty
    // field could not do, since an empty copy would look the same.
    const auto reset = [&] {
      subjects->setCurrentIndex(-1);
      subjects->setEditText(QStringLiteral("请选择学科"));
      for (gpa::flat::TFlatEdit* field : {clicked, pressed}) {
        field->setText(QStringLiteral("before"));
        field->setTag(0);
      }
    };
    reset();
    // The same reset runs on every way out, including a failed check, so each data row starts from
    // the prompt. It leaves both fields at "before", not empty.
    const auto restore = qScopeGuard(reset);
    for (int i = 0; i < entriesDown; ++i) QTest::keyClick(subjects, Qt::Key_Down);
    if (!typed.isEmpty()) subjects->setEditText(typed);

    QTest::mouseClick(clicked, Qt::LeftButton);
    node(QStringLiteral("FEdts3"))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());

    QCOMPARE(pressed->text(), clicked->text());
    QCOMPARE(pressed->tag(), clicked->tag());
    // Equal fields alone would also pass if neither had changed. Two Down keys give false on both
    // sides, as a copy must have happened; no keys and no typed text give true on both, as the
    // marker must still stand.
    QCOMPARE(pressed->text() == QStringLiteral("before"), entriesDown == 0 && typed.isEmpty());
  }

  // Blanks are treated by context: those that space out Chinese characters go, as in 计  算(&C), and
  // those around a title go, but the one between the words of "&Save as" stays.
  void spokenCaption_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("blanks between two characters") << "计  算(&C)"
                                                   << "计算";
    QTest::newRow("four blanks") << "确    定(&O)"
                                 << "确定";
    QTest::newRow("no blanks") << "学分自动检索(&A)"
                               << "学分自动检索";
    QTest::newRow("title with blanks around") << "      绩点计算程序   "
                                              << "绩点计算程序";
    QTest::newRow("mark inside a word") << "&Save as"
                                        << "Save as";
    QTest::newRow("doubled mark") << "A && B"
                                  << "A & B";
    // A doubled mark stands for a literal &, so these parentheses hold text and not an
    // accelerator. Removing them as for (&C) would lose part of the caption.
    QTest::newRow("doubled mark in parentheses stays") << "Tom(&&)"
                                                       << "Tom(&)";
    QTest::newRow("empty") << ""
                           << "";
  }

  void spokenCaption() {
    QFETCH(QString, caption);
    QFETCH(QString, spoken);
    QCOMPARE(gpa::SpokenCaption(caption), spoken);
  }
};

// Supplies main() with the application object the widgets need. The moc file is included below it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(MainA11yTest)
#include "tst_a11y_main.moc"
