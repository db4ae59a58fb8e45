// What a screen reader finds in the reference window: its name, named buttons
// and a picture that reads the grade reference table row by row.
#include <QPointer>
#include <QtTest>

#include "a11y_tree.h"
#include "reference_picture.h"
#include "untziliao.h"

using gpa::Tfrmziliao;
using namespace gpa::testing;

class ZiliaoA11yTest : public QObject {
  Q_OBJECT

 private:
  QPointer<Tfrmziliao> window_;
  std::vector<QAccessibleInterface*> tree_;

  QAccessibleInterface* node(const QString& objectName) { return RequireInTree(tree_, objectName); }

 private slots:
  void initTestCase() {
    window_ = gpa::OpenReferenceWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    tree_ = AccessibleTree(window_);
  }

  void cleanupTestCase() { delete window_; }

  void theWindowIsNamedReference() {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(window_);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("资料"));
  }

  void controls_data() {
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("accelerator");
    QTest::newRow("title strip named after the window")
        << "FlatTitlebar1" << int(QAccessible::TitleBar) << "资料"
        << "";
    QTest::newRow("minimize button") << "FlatSBmin" << int(QAccessible::Button) << "最小化"
                                     << "";
    QTest::newRow("close button") << "FlatSBclose" << int(QAccessible::Button) << "关闭"
                                  << "";
    QTest::newRow("title icon") << "Image" << int(QAccessible::Graphic) << "程序图标"
                                << "";
    QTest::newRow("OK button") << "FlatButton1" << int(QAccessible::Button) << "确定"
                               << "Alt+O";
    QTest::newRow("the picture") << "Image1" << int(QAccessible::Graphic) << "成绩与绩点对照表"
                                 << "";
  }

  void controls() {
    QFETCH(QString, objectName);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, accelerator);
    QAccessibleInterface* control = node(objectName);
    QCOMPARE(int(control->role()), role);
    QCOMPARE(control->text(QAccessible::Name), name);
    QCOMPARE(control->text(QAccessible::Accelerator), accelerator);
  }

  void nothingInteractiveIsUnnamed() { VERIFY_NONE(UnnamedInteractive(tree_)); }

  void childrenLeadBackToTheirParents() { VERIFY_NONE(BrokenLinks(tree_)); }

  void thePictureReadsTheTable_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");
    QTest::newRow("first row: a score range, a grade word, a grade point")
        << 0 << "百分制 100~90，五级制、两级制 优秀，绩点 4.0";
    QTest::newRow("a blank joined grade word is left out") << 1 << "百分制 89.9~85，绩点 3.7";
    QTest::newRow("the lower end of a joined blank") << 2 << "百分制 84.9~82，绩点 3.3";
    QTest::newRow("fail") << 10 << "百分制 <60，五级制、两级制 不及格，绩点 0";
    QTest::newRow("pass: the two-line note on one line")
        << 11 << "五级制、两级制 通过，绩点 计学分不算绩点";
    QTest::newRow("not passed repeats the joined note")
        << 12 << "五级制、两级制 不通过，绩点 计学分不算绩点";
  }

  void thePictureReadsTheTable() {
    QFETCH(int, line);
    QFETCH(QString, text);
    const QString description = node(QStringLiteral("Image1"))->text(QAccessible::Description);
    QCOMPARE(description, gpa::GradeReferenceTableText());
    const QStringList lines = description.split(u'\n');
    QCOMPARE(lines.size(), 13);
    QCOMPARE(lines.at(line), text);
  }

  void theButtonsActOnTheirWindow() {
    QAccessibleInterface* minimize = node(QStringLiteral("FlatSBmin"));
    minimize->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(window_->isMinimized());
    window_->showNormal();

    const QPointer<Tfrmziliao> window = window_;
    node(QStringLiteral("FlatButton1"))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(window.isNull());
  }
};

QTEST_MAIN(ZiliaoA11yTest)
#include "tst_a11y_ziliao.moc"
