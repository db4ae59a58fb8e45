// What a screen reader finds in the reference window: its name, named buttons
// and a picture that reads the grade reference table row by row.
#include <QPointer>
#include <QtTest>

#include "a11y_tree.h"
#include "ui/ziliao/reference_picture.h"
#include "ui/ziliao/untziliao.h"

using gpa::Tfrmziliao;
using namespace gpa::testing;

// One window serves all tests, and theButtonsActOnTheirWindow() closes it. That test has to stay
// the last slot: after it the interfaces in tree_ are gone with their widgets.
class ZiliaoA11yTest : public QObject {
  Q_OBJECT

 private:
  // A QPointer because the window is deleted when it is closed through its OK button; the pointer
  // then turns null instead of dangling.
  QPointer<Tfrmziliao> window_;
  std::vector<QAccessibleInterface*> tree_;

  QAccessibleInterface* node(const QString& objectName) { return RequireInTree(tree_, objectName); }

 private slots:
  void initTestCase() {
    window_ = gpa::OpenReferenceWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    tree_ = AccessibleTree(window_);
  }

  // Does nothing after a full run, where the last test has already closed the window and the
  // pointer is null. It matters when that test was not run or failed early.
  void cleanupTestCase() { delete window_; }

  void theWindowIsNamedReference() {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(window_);
    QCOMPARE(window->role(), QAccessible::Dialog);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("资料"));
    // Read as the window comes up: the table, then how to close it.
    const QStringList lines = window->text(QAccessible::Description).split(u'\n');
    QCOMPARE(lines.size(), 1 + 13 + 1);
    QCOMPARE(lines.front(), QStringLiteral("成绩与绩点对照表："));
    QCOMPARE(lines.at(1), QStringLiteral("百分制 100 到 90，五级制、两级制 优秀，绩点 4.0"));
    QCOMPARE(lines.back(), QStringLiteral("按 Alt+O 关闭"));
  }

  // The text literals are streamed into QString columns, which converts them from UTF-8. An empty
  // accelerator is a demand that the control reports none.
  void controls_data() {
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("accelerator");
    QTest::newRow("title strip reads its title without the blanks")
        << "FlatTitlebar1" << int(QAccessible::StaticText) << "资料"
        << "";
    QTest::newRow("minimize button") << "FlatSBmin" << int(QAccessible::Button) << "最小化"
                                     << "";
    QTest::newRow("close button") << "FlatSBclose" << int(QAccessible::Button) << "关闭"
                                  << "";
    QTest::newRow("title icon") << "Image" << int(QAccessible::Graphic) << "程序图标"
                                << "";
    QTest::newRow("OK button") << "FlatButton1" << int(QAccessible::Button) << "确定"
                               << "Alt+O";
    // The role is Table and not Graphic, which is what lets a screen reader walk its rows and
    // columns; the tests below depend on that.
    QTest::newRow("the picture, as the table it draws")
        << "Image1" << int(QAccessible::Table) << "成绩与绩点对照表"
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

  // The black band is decoration: left out, not an unnamed node.
  void nothingIsLeftWithoutAWord() {
    VERIFY_NONE(MeaninglessNodes(tree_));
    QCOMPARE(FindInTree(tree_, QStringLiteral("Shape1")), nullptr);
  }

  void childrenLeadBackToTheirParents() { VERIFY_NONE(BrokenLinks(tree_)); }

  // The line numbers count from 0 and match the table's row numbers. Each line puts the column
  // heading before its value, and a column whose cell is blank is left out altogether.
  void thePictureReadsTheTable_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");
    QTest::newRow("first row: a score range in words, a grade word, a grade point")
        << 0 << "百分制 100 到 90，五级制、两级制 优秀，绩点 4.0";
    // This row has no part for 五级制、两级制, because its grade cell is a blank joined with the row
    // below. Reading the heading with nothing after it would only puzzle the listener.
    QTest::newRow("a blank joined grade word is left out") << 1 << "百分制 89.9 到 85，绩点 3.7";
    QTest::newRow("the lower end of a joined blank") << 2 << "百分制 84.9 到 82，绩点 3.3";
    QTest::newRow("fail: below 60 in words")
        << 10 << "百分制 60 以下，五级制、两级制 不及格，绩点 0";
    QTest::newRow("pass: the two-line note on one line")
        << 11 << "五级制、两级制 通过，绩点 计学分不算绩点";
    // Rows 11 and 12 share one joined note cell. Each line is heard on its own, so the note must
    // be in both.
    QTest::newRow("not passed repeats the joined note")
        << 12 << "五级制、两级制 不通过，绩点 计学分不算绩点";
  }

  void thePictureReadsTheTable() {
    QFETCH(int, line);
    QFETCH(QString, text);
    const QString description = node(QStringLiteral("Image1"))->text(QAccessible::Description);
    // The picture has to pass on the shared text unchanged, with no heading or closing line added;
    // hence 13 lines, against 15 in the window's description.
    QCOMPARE(description, gpa::GradeReferenceTableText());
    const QStringList lines = description.split(u'\n');
    QCOMPARE(lines.size(), 13);
    QCOMPARE(lines.at(line), text);
  }

  void theTableHasRowsColumnsAndHeadings() {
    QAccessibleInterface* picture = node(QStringLiteral("Image1"));
    QAccessibleTableInterface* table = picture->tableInterface();
    // A null table interface would crash the calls below, so the test stops here if there is none.
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 13);
    QCOMPARE(table->columnCount(), 3);
    QCOMPARE(table->columnDescription(0), QStringLiteral("百分制"));
    QCOMPARE(table->columnDescription(1), QStringLiteral("五级制、两级制"));
    QCOMPARE(table->columnDescription(2), QStringLiteral("绩点"));
    // The heading cells come first among the children, the two-column 成绩 one
    // read without its spacing blank.
    QCOMPARE(picture->child(0)->role(), QAccessible::ColumnHeader);
    QCOMPARE(picture->child(0)->text(QAccessible::Name), QStringLiteral("成绩"));
    // Four headings: the three columns and the 成绩 one above two of them. The 13 by 3 grid has 39
    // positions but only 34 cells, because a joined cell is one child however many rows it covers.
    QCOMPARE(picture->childCount(), 4 + 34);
  }

  // row and column are the position asked for; firstRow and rows are what the cell found there
  // must report about itself. They differ for joined cells.
  void cells_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<int>("rows");
    QTest::newRow("a score range") << 0 << 0 << "100 到 90" << 0 << 1;
    QTest::newRow("below 60") << 10 << 0 << "60 以下" << 10 << 1;
    QTest::newRow("a grade point") << 3 << 2 << "3.0" << 3 << 1;
    // Asking for row 2 has to return the cell that starts in row 1 and covers rows 1 and 2. Its
    // name is empty, as nothing is drawn in it.
    QTest::newRow("a joined blank, from its second row") << 2 << 1 << "" << 1 << 2;
    QTest::newRow("the two-line note, joined") << 12 << 2 << "计学分不算绩点" << 11 << 2;
  }

  void cells() {
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(int, firstRow);
    QFETCH(int, rows);
    QAccessibleInterface* picture = node(QStringLiteral("Image1"));
    QAccessibleInterface* cell = picture->tableInterface()->cellAt(row, column);
    QVERIFY(cell);
    QCOMPARE(cell->role(), QAccessible::Cell);
    QCOMPARE(cell->text(QAccessible::Name), text);
    QCOMPARE(cell->parent(), picture);
    // indexOfChild() gives -1 for a stranger, and index 0 belongs to the 成绩 heading, so a data
    // cell has to come out above 0.
    QVERIFY(picture->indexOfChild(cell) > 0);
    QAccessibleTableCellInterface* place = cell->tableCellInterface();
    QVERIFY(place);
    QCOMPARE(place->rowIndex(), firstRow);
    QCOMPARE(place->columnIndex(), column);
    QCOMPARE(place->rowExtent(), rows);
    // The heading reached from the cell and the one reported by the table must be the same text,
    // or a listener would hear different column names depending on the route.
    QCOMPARE(place->columnHeaderCells().value(0)->text(QAccessible::Name),
             picture->tableInterface()->columnDescription(column));
    // On the screen where the picture draws it, inside the picture.
    QVERIFY(picture->rect().contains(cell->rect()));
  }

  void theButtonsActOnTheirWindow() {
    QAccessibleInterface* minimize = node(QStringLiteral("FlatSBmin"));
    minimize->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Window state changes can arrive later from the window system, so this is polled. The window
    // is brought back before the next button is pressed.
    QTRY_VERIFY(window_->isMinimized());
    window_->showNormal();

    // Watches for the deletion that closing brings about. The OK button is looked up while the
    // window still exists; once it is pressed no interface in tree_ may be used.
    const QPointer<Tfrmziliao> window = window_;
    node(QStringLiteral("FlatButton1"))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(window.isNull());
  }
};

QTEST_MAIN(ZiliaoA11yTest)
#include "tst_a11y_ziliao.moc"
