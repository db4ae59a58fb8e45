/*
 * Drives the transcript window through its real controls, clipboard and drag events, and holds
 * what it shows against what the command line's calc gives for the same input. OpenWith builds a
 * window from a fixture and sets its choices, while Calc runs RunCalc in the same process and
 * parses its JSON lines, so the expected averages mostly come from calc instead of being written
 * out here. The window's choices outlive it in QSettings, and the clipboard is shared by the whole
 * process. Settings are therefore cleared between tests, and a test that pastes fills the
 * clipboard itself first.
 */
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMimeData>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <map>
#include <ranges>
#include <sstream>

#include "cli/calc_command.h"
#include "ui/flat/tflatbutton.h"
#include "ui/flat/tflatcombobox.h"
#include "ui/flat/tflatedit.h"
#include "ui/transcript/transcript_calculation.h"
#include "ui/transcript/transcript_table.h"
#include "ui/transcript/untranscript.h"
#include "ui/transcript/ways_in.h"

using gpa::Tfrmtranscript;
namespace transcript = gpa::transcript;

namespace {

// The folder comes from the environment variable GPA_TRANSCRIPTS. With it unset the path becomes
// "/transcript.xlsx", so the tests that read a fixture fail on an unreadable file.
QString Fixture(const char* name) {
  return qEnvironmentVariable("GPA_TRANSCRIPTS") + u'/' + QString::fromLatin1(name);
}

// What `gpa-calculator calc` prints as JSON Lines for these arguments.
QList<QJsonObject> Calc(QStringList arguments) {
  // RunCalc is given a whole command line, so the program's name has to stand first, ahead of the
  // options.
  arguments.prepend(QStringLiteral("gpa-calculator calc"));
  arguments << QStringLiteral("--format") << QStringLiteral("json");
  std::ostringstream out;
  std::ostringstream err;
  // Neither the return value nor `err` is looked at: a run that prints nothing gives an empty
  // list, which callers catch by checking the number of lines before they index it.
  gpa::cli::RunCalc(arguments, out, err);
  QList<QJsonObject> lines;
  for (const QByteArray& line : QByteArray::fromStdString(out.str()).split('\n')) {
    // Splitting after the last newline leaves an empty piece, which would otherwise count as one
    // more result.
    if (!line.isEmpty()) lines << QJsonDocument::fromJson(line).object();
  }
  return lines;
}

// An absent value becomes an empty string, which is also what toString() gives for a key missing
// from the JSON, so "no average" compares equal on both sides.
QString Text(const std::optional<std::string>& text) {
  return text ? QString::fromStdString(*text) : QString();
}

// A window on the file with the choices set through its controls.
std::unique_ptr<Tfrmtranscript> OpenWith(const QString& file, const QString& words,
                                         const QString& except, const QString& attempts) {
  // The file is read before the window exists. A read that fails still yields a table to open the
  // window on, which unreadableFileShowsItsMessage relies on.
  auto window =
      std::make_unique<Tfrmtranscript>(transcript::ReadTranscriptFile(file.toStdString(), U'.'));
  window->findChild<gpa::flat::TFlatEdit*>(QStringLiteral("FEdtword"))->setText(words);
  window->findChild<gpa::flat::TFlatEdit*>(QStringLiteral("FEdtexcept"))->setText(except);
  auto* rule = window->findChild<gpa::flat::TFlatComboBox*>(QStringLiteral("FCBattempts"));
  // The rule is picked by its item data ("all", "best", "last", "first"), not by its label or
  // place in the list, so rewording or reordering the entries does not disturb the tests.
  rule->setCurrentIndex(rule->findData(attempts));
  // Called outright once the three choices are set, so that result() reflects them together,
  // whatever the single setters trigger.
  window->Recalculate();
  return window;
}

// A workbook's members and their bytes, the time it was written blanked out: two workbooks
// written from the same rows are the same but for that time, whose deflated size varies too.
std::map<QString, QByteArray> WorkbookParts(const QString& path) {
  // Group 1 is the opening tag with its attributes. Replacing the match by \1 keeps the tag and
  // drops the text up to the next "<", which is the time.
  static const QRegularExpression kWritten(
      QStringLiteral("(<dcterms:(created|modified)[^>]*>)[^<]*"));
  // Ordered by member name, so two workbooks compare alike even if their archives store the
  // members in a different order.
  std::map<QString, QByteArray> parts;
  QuaZip zip(path);
  if (!zip.open(QuaZip::mdUnzip)) return parts;
  for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
    QuaZipFile member(&zip);
    // One unreadable member discards the whole map, so that a half-read workbook can't pass for a
    // smaller one.
    if (!member.open(QIODevice::ReadOnly)) return {};
    parts[zip.getCurrentFileName()] =
        QString::fromUtf8(member.readAll()).replace(kWritten, QStringLiteral("\\1")).toUtf8();
  }
  return parts;
}

}  // namespace

// Qt Test runs the private slots in the order declared, and feeds a slot from the one with the
// same name plus _data. Each row of such a table is a run of its own, with cleanup() after it.
class TestTranscript : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QSettings().clear();
  }
  // Without this, the words and rules set in one test would be filled into the next window, as
  // choicesAreRemembered shows they are.
  void cleanup() { QSettings().clear(); }

  void figuresAreCalcs_data();
  void figuresAreCalcs();
  void rowsShowWhyTheyDoNotCount();
  void faultStaysInItsTerm();
  void sortsByNumbers();
  void copiesSelectedRows();
  void exportsAsCalcWrites_data();
  void exportsAsCalcWrites();
  void pastedTables_data();
  void pastedTables();
  void choicesAreRemembered();
  void severalStudentsGetAPicker();
  void unreadableFileShowsItsMessage();
  void waysInFromAnotherWindow();
};

void TestTranscript::figuresAreCalcs_data() {
  QTest::addColumn<QString>("words");
  QTest::addColumn<QString>("except");
  QTest::addColumn<QString>("attempts");
  QTest::newRow("the window's rules") << ""
                                      << ""
                                      << "all";
  QTest::newRow("a skipped word, every attempt") << "缓考=skip"
                                                 << ""
                                                 << "all";
  QTest::newRow("a word with a point, best attempt") << "缓考=0"
                                                     << ""
                                                     << "best";
  QTest::newRow("electives left out by prefix, last attempt") << "缓考=skip abc=skip"
                                                              << "课程性质=任意*"
                                                              << "last";
  // The words are separated by a semicolon here and by a blank in the row above, so both spellings
  // go through the window and through Arguments().
  QTest::newRow("first attempt") << "缓考=skip;abc=pass"
                                 << ""
                                 << "first";
}

// Every figure is calc's on the same file: the terms as --by 学期 gives them,
// the whole as calc gives the file.
void TestTranscript::figuresAreCalcs() {
  QFETCH(QString, words);
  QFETCH(QString, except);
  QFETCH(QString, attempts);
  const QString file = Fixture("transcript.xlsx");
  const auto window = OpenWith(file, words, except, attempts);
  const transcript::TranscriptResult& result = window->result();
  // Checked first, with the message as output: a table that could not be calculated would
  // otherwise fail further down on a bare count.
  QVERIFY2(result.problem.empty(), result.problem.c_str());

  transcript::TranscriptChoices choices;
  choices.words = words;
  choices.except = except;
  choices.attempts = attempts;
  // The same choices turned into calc's options, so both sides work from one source and the row's
  // values are not spelt out twice.
  const QStringList arguments = choices.Arguments();

  const QList<QJsonObject> terms = Calc(QStringList(arguments) << "--by"
                                                               << "学期" << file);
  QCOMPARE(static_cast<qsizetype>(result.terms.size()), terms.size());
  // Pins the count itself, since two empty lists would agree with each other and skip the loop.
  QCOMPARE(terms.size(), 3);
  // Terms are matched by position, so their order has to be calc's as well.
  for (qsizetype i = 0; i < terms.size(); ++i) {
    const gpa::cli::ReportLine& term = result.terms[static_cast<std::size_t>(i)];
    QCOMPARE(QString::fromStdString(term.group), terms[i]["group"].toString());
    QCOMPARE(Text(term.average), terms[i]["average"].toString());
    QCOMPARE(Text(term.credits), terms[i]["credits"].toString());
    // For a term without a fault, the missing object reads as empty and its message as an empty
    // string, which matches an absent message in the window.
    QCOMPARE(Text(term.message), terms[i]["fault"].toObject()["message"].toString());
  }
  const QList<QJsonObject> whole = Calc(QStringList(arguments) << file);
  QCOMPARE(whole.size(), 1);
  QCOMPARE(Text(result.whole.average), whole[0]["average"].toString());
  QCOMPARE(Text(result.whole.credits), whole[0]["credits"].toString());
  QCOMPARE(Text(result.whole.message), whole[0]["fault"].toObject()["message"].toString());

  // The terms' table shows them, and the line below shows the whole.
  auto* termsView = window->findChild<QTableView*>(QStringLiteral("TVterms"));
  QCOMPARE(termsView->model()->rowCount(), 3);
  const QString shown = window->findChild<QLabel*>(QStringLiteral("lblwhole"))->text();
  // The label is searched, not compared, because it may hold more than the figure. Without an
  // average it has to show the fault's message instead.
  QVERIFY2(shown.contains(result.whole.average ? Text(result.whole.average)
                                               : Text(result.whole.message)),
           qPrintable(shown));
}

void TestTranscript::rowsShowWhyTheyDoNotCount() {
  const auto window =
      OpenWith(Fixture("transcript.xlsx"), "缓考=skip", "课程性质=任意选修", "best");
  auto* view = window->findChild<QTableView*>(QStringLiteral("TVcourses"));
  QAbstractItemModel* model = view->model();
  QCOMPARE(model->rowCount(), 10);
  QCOMPARE(model->columnCount(), 6);
  struct Expected {
    int row;
    const char* term;
    const char* point;
    const char* counts;
  };
  // Rows count from 0 in the file's order. Row 4 is the later attempt at 高等数学, with point 3; under
  // "best" it beats the 0 of row 0, which keeps its point on show but does not count. Row 3
  // likewise keeps its 4 though filtered out, while the skipped word in row 6 has no point at all.
  const Expected expected[] = {
      {0, "2022秋", "0", "不计：另一次修读"},  // the first attempt of 高等数学, failed
      {2, "2022秋", "", "不计：两级制"},
      {3, "2022秋", "4", "不计：已筛除"},
      {4, "2023春", "3", "计入"},
      {6, "2023春", "", "不计：跳过的词"},
  };
  for (const Expected& row : expected) {
    QCOMPARE(model->index(row.row, 0).data().toString(), QString::fromUtf8(row.term));
    QCOMPARE(model->index(row.row, 4).data().toString(), QString::fromUtf8(row.point));
    QCOMPARE(model->index(row.row, 5).data().toString(), QString::fromUtf8(row.counts));
  }
  // A real table: its headings name the columns, its rows their lines.
  QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("成绩"));
  QCOMPARE(model->headerData(0, Qt::Vertical).toString(), QStringLiteral("2"));
}

void TestTranscript::faultStaysInItsTerm() {
  // Only 缓考 is given a rule here, which leaves a fault in the third term. The other two must keep
  // their averages, but the whole loses its own.
  const auto window = OpenWith(Fixture("transcript.xlsx"), "缓考=skip", "", "all");
  const transcript::TranscriptResult& result = window->result();
  QVERIFY(result.terms[0].average.has_value());
  QVERIFY(result.terms[1].average.has_value());
  QVERIFY(!result.terms[2].average.has_value());
  QCOMPARE(result.terms[2].line, std::int64_t{10});
  QVERIFY(!result.whole.average.has_value());
  // The row is marked and names the window's own message.
  QAbstractItemModel* model = window->findChild<QTableView*>(QStringLiteral("TVcourses"))->model();
  const QModelIndex counts = model->index(8, 5);
  QCOMPARE(counts.data().toString(), Text(result.terms[2].message));
  QCOMPARE(counts.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
  // The neighbouring row has no colour of its own, so the red belongs to the faulty row and not to
  // the column.
  QVERIFY(model->index(7, 5).data(Qt::ForegroundRole).isNull());
}

void TestTranscript::sortsByNumbers() {
  const auto window = OpenWith(Fixture("transcript.xlsx"), "", "", "all");
  auto* view = window->findChild<QTableView*>(QStringLiteral("TVcourses"));
  view->sortByColumn(3, Qt::DescendingOrder);
  QAbstractItemModel* model = view->model();
  QStringList credits;
  for (int row = 0; row < model->rowCount(); ++row)
    credits << model->index(row, 3).data().toString();
  // As numbers: 5 before 1.5 before 1, never "5" after "4" after "3" as text would also give.
  QCOMPARE(credits, (QStringList{"5", "5", "4", "4", "3", "3", "2", "2", "1.5", "1"}));
  // The grade column also holds words such as 缓考. The lowest number has to come before them.
  view->sortByColumn(2, Qt::AscendingOrder);
  QCOMPARE(model->index(0, 2).data().toString(), QStringLiteral("55"));
}

void TestTranscript::copiesSelectedRows() {
  const auto window = OpenWith(Fixture("transcript.xlsx"), "", "", "all");
  auto* view = window->findChild<QTableView*>(QStringLiteral("TVcourses"));
  view->selectRow(1);
  // Select without a clear adds to the row already selected, and Rows widens the single index to
  // the full row. Rows 1 and 4 end up selected, with a gap between them.
  view->selectionModel()->select(view->model()->index(4, 0),
                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
  window->findChild<gpa::flat::TFlatButton*>(QStringLiteral("FBcopy"))->click();
  // The clipboard owns this object, so it must not be deleted, nor used once the clipboard's
  // content changes.
  const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
  const QStringList lines = copied->text().split(u'\n', Qt::SkipEmptyParts);
  // One heading line and two rows; the empty piece after a final newline is dropped by the split.
  QCOMPARE(lines.size(), 3);
  QCOMPARE(lines[0], QStringLiteral("学期\t课程\t成绩\t学分\t绩点\t是否计入"));
  QCOMPARE(lines[1], QStringLiteral("2022秋\t大学英语\t88\t3\t3.7\t计入"));
  QCOMPARE(lines[2], QStringLiteral("2023春\t高等数学\t78\t5\t3\t计入"));
  // The HTML reads back as the same table.
  const transcript::TranscriptTable table = transcript::TableFromHtml(copied->html(), "copy");
  // The heading line is not among the table's rows, hence two here against three lines of text.
  QCOMPARE(table.rows.size(), std::size_t{2});
  QCOMPARE(table.rows[1].cells[1], std::string("高等数学"));
}

void TestTranscript::exportsAsCalcWrites_data() {
  QTest::addColumn<QString>("name");
  QTest::newRow("csv") << "out.csv";
  QTest::newRow("xlsx") << "out.xlsx";
}

void TestTranscript::exportsAsCalcWrites() {
  QFETCH(QString, name);
#ifdef GPA_SANITIZE
  // Sanitizer builds refuse to load the workbook writer (it needs RTLD_DEEPBIND).
  if (name.endsWith(u".xlsx")) QSKIP("sanitizer builds write no workbooks");
#endif
  // Holds both exports and removes them when the test returns, early returns included.
  QTemporaryDir folder;
  const QString file = Fixture("transcript.xlsx");
  const auto window = OpenWith(file, "缓考=skip abc=skip", "", "best");
  const QString ours = folder.filePath(name);
  // A result that tests true means the export failed.
  QVERIFY(!transcript::ExportTranscript(window->result(), ours.toStdString()));
  const QString theirs = folder.filePath(QStringLiteral("calc_") + name);
  std::ostringstream out;
  std::ostringstream err;
  // The window's one field of words becomes one --word option per pair. The choices must stay
  // equal to those given to OpenWith above, or the two files differ for that reason alone.
  gpa::cli::RunCalc({"gpa-calculator calc", "--word", "缓考=skip", "--word", "abc=skip",
                     "--attempts", "best", "--details", "-o", theirs, file},
                    out, err);
  if (name.endsWith(u".csv")) {
    QFile a(ours);
    QFile b(theirs);
    QVERIFY(a.open(QIODevice::ReadOnly));
    QVERIFY(b.open(QIODevice::ReadOnly));
    QCOMPARE(a.readAll(), b.readAll());
    return;
  }
  // Workbooks are compared member by member, because the time of writing changes the archive's
  // bytes.
  const std::map<QString, QByteArray> a = WorkbookParts(ours);
  const std::map<QString, QByteArray> b = WorkbookParts(theirs);
  // WorkbookParts returns an empty map on failure, and two empty maps would pass the comparisons
  // below. Asking for the sheet rules that out.
  QVERIFY(a.contains(QStringLiteral("xl/worksheets/sheet1.xml")));
  QCOMPARE(QStringList(std::views::keys(a).begin(), std::views::keys(a).end()),
           QStringList(std::views::keys(b).begin(), std::views::keys(b).end()));
  for (const auto& [member, bytes] : a) {
    // at() finds its key, since the lists of names were found equal just before.
    QCOMPARE(bytes, b.at(member));
  }
}

void TestTranscript::pastedTables_data() {
  QTest::addColumn<QString>("format");
  QTest::addColumn<QString>("content");
  // The word 成绩 also stands in a paragraph outside the table, and one course has blanks around it;
  // neither may reach the result.
  QTest::newRow("html table as a browser copies it")
      << "html"
      << "<html><body><p>成绩</p><table><tr><th>学期</th><th>课程</th><th>成绩</th><th>学分</th>"
         "</tr><tr><td>2023秋</td><td> 高等数学 </td><td>90</td><td>4</td></tr>"
         "<tr><td>2023秋</td><td>英语</td><td>良好</td><td>2</td></tr></table></body></html>";
  // Has Windows line ends and a blank line between the rows, which must not become a third course.
  QTest::newRow("tab-separated text")
      << "text"
      << "学期\t课程\t成绩\t学分\r\n2023秋\t高等数学\t90\t4\r\n\r\n2023秋\t英语\t良好\t2\r\n";
}

void TestTranscript::pastedTables() {
  QFETCH(QString, format);
  QFETCH(QString, content);
  auto* data = new QMimeData;
  if (format == u"html") {
    data->setHtml(content);
    // The plain text beside the HTML holds no table, so the test passes only if the HTML is the
    // part that gets read.
    data->setText(QStringLiteral("no table here"));
  } else {
    data->setText(content);
  }
  // The clipboard takes ownership of `data`, which is why it is created with new and not deleted
  // here.
  QGuiApplication::clipboard()->setMimeData(data);
  Tfrmtranscript window{transcript::TranscriptTable{}};
  // The result is read straight after the key, so the paste has to be finished by the time
  // keyClick returns.
  QTest::keyClick(&window, Qt::Key_V, Qt::ControlModifier);
  const transcript::TranscriptResult& result = window.result();
  QVERIFY2(result.problem.empty(), result.problem.c_str());
  QCOMPARE(result.courses.size(), std::size_t{2});
  QCOMPARE(result.courses[0].detail.course, std::string("高等数学"));
  // (4.0 * 4 + 3.5 * 2) / 6, as the window's Calculate gives it
  const QList<QJsonObject> calc = [&] {
    QTemporaryDir folder;
    QFile csv(folder.filePath(QStringLiteral("t.csv")));
    csv.open(QIODevice::WriteOnly);
    csv.write("学期,课程,成绩,学分\n2023秋,高等数学,90,4\n2023秋,英语,良好,2\n");
    // Closing flushes the rows to disk before Calc reads the file. The folder lasts until the
    // lambda returns, by which time calc is done with it.
    csv.close();
    return Calc({csv.fileName()});
  }();
  // The sum is 23 / 6, about 3.833; the text is taken from calc, so its rounding is compared too.
  QCOMPARE(Text(result.whole.average), calc[0]["average"].toString());
}

void TestTranscript::choicesAreRemembered() {
  {
    // This window is destroyed at the end of the block, before the next one is built, so the
    // choices can reach the second window only through what was stored.
    const auto window = OpenWith(Fixture("transcript.xlsx"), "缓考=skip", "课程性质=任意*", "last");
  }
  const auto again = std::make_unique<Tfrmtranscript>(transcript::TranscriptTable{});
  QCOMPARE(again->findChild<gpa::flat::TFlatEdit*>(QStringLiteral("FEdtword"))->text(),
           QStringLiteral("缓考=skip"));
  QCOMPARE(again->findChild<gpa::flat::TFlatEdit*>(QStringLiteral("FEdtexcept"))->text(),
           QStringLiteral("课程性质=任意*"));
  QCOMPARE(again->findChild<gpa::flat::TFlatComboBox*>(QStringLiteral("FCBattempts"))
               ->currentData()
               .toString(),
           QStringLiteral("last"));
}

void TestTranscript::severalStudentsGetAPicker() {
  const auto window = OpenWith(Fixture("two_students.xlsx"), "", "", "all");
  auto* picker = window->findChild<gpa::flat::TFlatComboBox*>(QStringLiteral("FCBstudent"));
  QVERIFY(picker->isEnabled());
  QCOMPARE(picker->count(), 2);
  // Before anything is picked, the result covers one student's four courses, not both students'
  // together.
  QCOMPARE(window->result().courses.size(), std::size_t{4});
  picker->setCurrentIndex(1);
  // Setting the index from code does not raise a combo box's activated signal, which stands for a
  // user's pick, so the test emits it itself.
  emit picker->activated(1);
  QCOMPARE(window->result().student, std::string("2022002"));
  QCOMPARE(window->result().courses.size(), std::size_t{2});
  // (4.0 * 5 + 2.0 * 3) / 8
  QCOMPARE(Text(window->result().whole.average), QStringLiteral("3.250"));
}

void TestTranscript::unreadableFileShowsItsMessage() {
  const auto window = OpenWith(QStringLiteral("/nonexistent/grades.xlsx"), "", "", "all");
  QVERIFY(!window->result().problem.empty());
  const QString shown = window->findChild<QLabel*>(QStringLiteral("lblwhole"))->text();
  QVERIFY2(shown.contains(QStringLiteral("/nonexistent/grades.xlsx")), qPrintable(shown));
}

namespace {

// Hidden windows are listed too, so the count is of windows that exist, not of those on screen.
// One left over from an earlier test would upset the counts below.
QList<Tfrmtranscript*> TranscriptWindows() {
  QList<Tfrmtranscript*> windows;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* transcriptWindow = qobject_cast<Tfrmtranscript*>(window)) windows << transcriptWindow;
  }
  return windows;
}

}  // namespace

// A dropped file and a pasted table each open a window of their own; a drop
// of text opens none; the windows end together.
void TestTranscript::waysInFromAnotherWindow() {
  QWidget main;
  gpa::InstallTranscriptWaysIn(&main);
  main.show();
  QVERIFY(QTest::qWaitForWindowExposed(&main));

  QMimeData text;
  text.setText(QStringLiteral("高等数学"));
  // The event only points to its mime data, so `text` has to outlive it; the same goes for `file`
  // below.
  QDragEnterEvent refused(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&main, &refused);
  QVERIFY(!refused.isAccepted());

  QMimeData file;
  file.setUrls({QUrl::fromLocalFile(Fixture("transcript.xlsx"))});
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &file, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&main, &enter);
  QVERIFY(enter.isAccepted());
  // The accepted enter event has to come first, as in a real drag: Qt hands a drop to the widget
  // that accepted the enter.
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &file, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&main, &drop);
  QCOMPARE(TranscriptWindows().size(), 1);
  QCOMPARE(TranscriptWindows().front()->result().courses.size(), std::size_t{10});

  auto* pasted = new QMimeData;
  pasted->setText(QStringLiteral("课程\t成绩\t学分\n英语\t90\t2\n"));
  QGuiApplication::clipboard()->setMimeData(pasted);
  // The window opened by the drop may have become the active one, so `main` is made active again
  // before it gets the keys.
  main.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&main));
  QTest::keyClick(&main, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
  // The paste adds a second window and leaves the dropped file's window open.
  QCOMPARE(TranscriptWindows().size(), 2);

  gpa::ReleaseTranscriptWindows();
  // No event loop runs in between, so the windows must already be destroyed here; hiding them or
  // deleting them later would not do.
  QVERIFY(TranscriptWindows().isEmpty());
}

QTEST_MAIN(TestTranscript)
#include "tst_transcript.moc"
