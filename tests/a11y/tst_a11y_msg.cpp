// What a screen reader finds in the message window: an alert (the result: a
// dialog) that reads its message (and the result number) and how to close it
// when it opens, its caption, and named buttons with their accelerator.
#include <QPointer>
#include <QtTest>
#include <utility>
#include <vector>

#include "a11y_tree.h"
#include "modal_watch.h"
#include "shown_texts.h"
#include "texts/program_texts.h"
#include "ui/a11y/accessibility.h"
#include "ui/msg/show_msg.h"
#include "ui/msg/untmsg.h"

using gpa::frmmsg;
using gpa::Tfrmmsg;
using namespace gpa::testing;

namespace {

// Chooses the function that opens the window in opening(): ShowMsg() for Message, ShowResult() for
// Result. Only the second shows the label lblyjd.
enum class Form { Message, Result };

using Announcement = std::pair<QWidget*, QAccessible::Event>;

// A local static is built on first use and lasts until the program ends, so the observer, which
// captures nothing, can write to it at any time.
std::vector<Announcement>& Announcements() {
  static std::vector<Announcement> announcements;
  return announcements;
}

}  // namespace

// No window is shared here. Each test sets up a MessageWindowWatch, then opens a window with
// ShowMsg() or ShowResult() and does its checks in the watch's callback.
class MsgA11yTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Registered once and not withdrawn, so it also records the windows of later tests.
    gpa::ObserveAnnouncements([](QWidget* window, QAccessible::Event event) {
      Announcements().push_back({window, event});
    });
  }

  // The expected name follows an order of choice: the message with its outer blanks gone, then the
  // caption if the message is empty, then 消息 if both are. The result window puts its fixed
  // sentence before the number, giving 您的绩点是： 3.700.
  void opening_data() {
    QTest::addColumn<Form>("form");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");

    const QString complaint = QStringLiteral("成绩栏中有非法字符！");
    const int alert = QAccessible::AlertMessage;
    QTest::newRow("a complaint is an alert that reads the complaint")
        << Form::Message << QStringLiteral("提示") << complaint << alert << complaint;
    QTest::newRow("about reads the credit without its leading blanks")
        << Form::Message << QStringLiteral("作者") << shown::AuthorCredit() << alert
        << QStringLiteral("绩点计算程序开发组");
    QTest::newRow("the result is a dialog that reads the message and the number")
        << Form::Result << QString() << QStringLiteral("3.700") << int(QAccessible::Dialog)
        << QStringLiteral("您的绩点是： 3.700");
    QTest::newRow("an empty message leaves the caption")
        << Form::Message << QStringLiteral("提示") << QString() << alert << QStringLiteral("提示");
    QTest::newRow("no caption and no message: a message window")
        << Form::Message << QString() << QString() << alert << QStringLiteral("消息");
  }

  void opening() {
    QFETCH(Form, form);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(int, role);
    QFETCH(QString, name);

    // Drops what earlier rows recorded, so the comparison below sees this window's events alone.
    Announcements().clear();
    bool inspected = false;
    // A failing check returns from this callback only, not from opening(). Qt Test still records
    // the failure, and the code after the window closes runs as usual.
    MessageWindowWatch watch([&](Tfrmmsg* window) {
      inspected = true;
      QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(window);
      QCOMPARE(int(dialog->role()), role);
      QCOMPARE(dialog->text(QAccessible::Name), name);
      // Nothing inside has the focus, and Enter, Escape and Tab do nothing.
      QCOMPARE(dialog->text(QAccessible::Description), QStringLiteral("按 Alt+O 关闭"));
      QVERIFY(dialog->state().modal);

      // Exactly one event, an Alert for this very window; a second one would make a screen reader
      // repeat itself. The extra parentheses stop the preprocessor from splitting the macro's
      // arguments at the comma inside the braces.
      QCOMPARE(Announcements(), (std::vector<Announcement>{{window, QAccessible::Alert}}));

      const std::vector<QAccessibleInterface*> tree = AccessibleTree(window);
      VERIFY_NONE(UnnamedInteractive(tree));
      VERIFY_NONE(BrokenLinks(tree));
      // Empty labels are left out; the strip reads the caption for its label.
      VERIFY_NONE(MeaninglessNodes(tree));
      QCOMPARE(FindInTree(tree, QStringLiteral("lblcaption")), nullptr);
      QCOMPARE(FindInTree(tree, QStringLiteral("lblyjd")) != nullptr, form == Form::Result);
      // In the result window lblmsg holds the fixed sentence and not the number passed in; in a
      // message window it holds the text itself.
      const QString shown = form == Form::Result ? QStringLiteral("您的绩点是：") : text;
      QAccessibleInterface* message = FindInTree(tree, QStringLiteral("lblmsg"));
      // An empty label must be absent from the tree, not present with an empty name, so its
      // presence has to match whether there is text to show.
      QCOMPARE(message != nullptr, !shown.isEmpty());
      if (message != nullptr) QCOMPARE(message->text(QAccessible::Name), shown.simplified());

      QAccessibleInterface* strip = FindInTree(tree, QStringLiteral("FlatTitlebar1"));
      QVERIFY(strip);
      QCOMPARE(strip->role(), QAccessible::StaticText);
      // The strip shows the caption; without one it is named after the window.
      QCOMPARE(strip->text(QAccessible::Name), caption.isEmpty() ? name : caption);

      QAccessibleInterface* ok = FindInTree(tree, QStringLiteral("FlatButton1"));
      QVERIFY(ok);
      QCOMPARE(ok->role(), QAccessible::Button);
      QCOMPARE(ok->text(QAccessible::Name), QStringLiteral("确定"));
      QCOMPARE(ok->text(QAccessible::Accelerator), QStringLiteral("Alt+O"));
      QCOMPARE(
          ok->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
          QStringList{QStringLiteral("Alt+O")});

      QAccessibleInterface* close = FindInTree(tree, QStringLiteral("FlatSBclose"));
      QVERIFY(close);
      QCOMPARE(close->role(), QAccessible::Button);
      QCOMPARE(close->text(QAccessible::Name), QStringLiteral("关闭"));
      QCOMPARE(close->text(QAccessible::Accelerator), QString());
    });
    if (form == Form::Result) {
      gpa::ShowResult(text);
    } else {
      gpa::ShowMsg(caption, text);
    }
    QVERIFY(watch.seen());
    // Shows that the checks inside the callback were reached; without it the test could pass
    // having checked nothing.
    QVERIFY(inspected);
  }

  // A screen reader user closes the window through the OK button's action.
  void thePressActionClosesTheWindow() {
    // Becomes null by itself when the window is deleted. It is declared before the watch because
    // the callback holds a reference to it.
    QPointer<Tfrmmsg> opened;
    MessageWindowWatch watch([&opened](Tfrmmsg* window) {
      opened = window;
      QAccessibleInterface* ok = FindInTree(AccessibleTree(window), QStringLiteral("FlatButton1"));
      QVERIFY(ok);
      ok->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
      // The window may be hidden or already deleted by the time this is polled, so the null test
      // has to come before isVisible().
      QTRY_VERIFY(!opened || !opened->isVisible());
    });
    gpa::ShowMsg(QStringLiteral("提示"), QStringLiteral("成绩栏中有非法字符！"));
    QVERIFY(watch.seen());
    // Polled because the deletion may still be waiting in the event loop when ShowMsg() returns.
    QTRY_VERIFY(opened.isNull());
  }
};

QTEST_MAIN(MsgA11yTest)
#include "tst_a11y_msg.moc"
