/*
 * Shows one transcript in a frameless window, with choices on top, courses and terms in two tables
 * and the whole in a line below. A finished edit or a list choice runs Recalculate, which gathers
 * and saves the choices, calculates from table_ into result_ and has showResult refill the views.
 * Pasting replaces table_ and then takes the same path. Copying reads the sorted view, while
 * exporting reads result_. One timer fades the window in when it is shown and out before it
 * closes. The functions at the end create, place and release the windows.
 */
#include "ui/transcript/untranscript.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <algorithm>

#include "engine/number_text.h"
#include "ui/a11y/accessibility.h"
#include "ui/flat/accelerator_key.h"
#include "ui/flat/tflatbutton.h"
#include "ui/flat/tflatcombobox.h"
#include "ui/flat/tflatedit.h"
#include "ui/flat/tflatspeedbutton.h"
#include "ui/flat/tflattitlebar.h"
#include "ui/transcript/course_table_model.h"
#include "ui/transcript/transcript_texts.h"
#include "ui/window/platform_capabilities.h"
#include "ui/window/title_strip.h"
#include "ui/window/widget_factory.h"
#include "ui/window/window_placement.h"

namespace gpa {
namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 600;
constexpr QRgb kSkyBlue = 0xF0CAA6;  // the strip buttons' face under the pointer
// Opacity runs on a scale of 255, and the two values fit together: 5 + 10 * 25 = 255, so a full
// fade takes ten steps.
constexpr int kFadeFrom = 5;
constexpr int kFadeStep = 25;

// The buttons are placed from the right edge: with a width of 720 the close button covers x 694 to
// 718 and leaves one pixel free.
constexpr titlestrip::Layout kTitleStrip{
    .name = "FlatTitlebar1",
    .rect = {0, 0, kWidth, 25},
    .color = flat::colors::kGreen,
    .inactiveTextColor = titlestrip::kInactiveText,
    .font = layout::FontStyle{"MS Sans Serif", 15},
    .text = transcript::texts::kTitle,
    .minimizeButton =
        titlestrip::MinimizeButton({kWidth - 50, 0, 25, 25}, kSkyBlue, flat::colors::kSilver),
    .closeButton =
        titlestrip::CloseButton({kWidth - 26, 0, 25, 25}, kSkyBlue, flat::colors::kSilver),
    .icon = titlestrip::Icon{{0, 0, 25, 25}},
};

QString FromUtf8(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

Tfrmtranscript::Tfrmtranscript(transcript::TranscriptTable table, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), table_(std::move(table)) {
  InstallAccessibility();
  DeclareAccessibleWindow(this, QAccessible::Window);
  setObjectName(QStringLiteral("frmtranscript"));
  setWindowTitle(layout::Translated(transcript::texts::kTitle) + QStringLiteral(" - ") +
                 FromUtf8(table_.source));
  // Qt leaves this window out when it decides whether the last window has closed and the program
  // should end.
  setAttribute(Qt::WA_QuitOnClose, false);
  // The window owns itself once shown: closing deletes it, so a pointer kept from the open
  // functions is dead after that.
  setAttribute(Qt::WA_DeleteOnClose);
  SetFixedWindowSize(this, {kWidth, kHeight});
  setAutoFillBackground(true);
  setFont(MakeFont({"MS Sans Serif", 13}));
  // The order matters: createCommands chains the tab order through the choices and tables, and
  // Recalculate reads and fills them all, so it comes last.
  createTitlebar();
  createChoices();
  createTables();
  createCommands();
  setFadeOpacity(kFadeFrom);
  fade_.setInterval(2);
  connect(&fade_, &QTimer::timeout, this, &Tfrmtranscript::fadeStep);
  Recalculate();
}

// The controls are children, deleted by QWidget's destructor, which runs after this class's own
// members are destroyed. Any further control connected to Recalculate has to join this list.
Tfrmtranscript::~Tfrmtranscript() {
  // A field that loses the focus while its window is taken down finishes its
  // edit; the table it would calculate is gone by then.
  for (QWidget* choice : std::initializer_list<QWidget*>{FEdtword, FEdtonly, FEdtexcept,
                                                         FCBattempts, FEdtcap, FCBstudent}) {
    disconnect(choice, nullptr, this, nullptr);
  }
}

void Tfrmtranscript::createTitlebar() {
  const titlestrip::Parts strip = titlestrip::Build(this, kTitleStrip);
  FlatTitlebar1 = strip.strip;
  FlatSBmin = strip.minimizeButton;
  FlatSBclose = strip.closeButton;
  connect(FlatSBmin, &QAbstractButton::clicked, this, &Tfrmtranscript::FlatSBminClick);
  connect(FlatSBclose, &QAbstractButton::clicked, this, &Tfrmtranscript::FlatSBcloseClick);
}

// The buddy's tooltip has to be set before this call, because it is handed on here together with
// the spoken name.
QLabel* Tfrmtranscript::addLabel(const layout::UiText& caption, int left, int top, QWidget* buddy) {
  auto* label = new QLabel(layout::Translated(caption), this);
  label->setGeometry(left, top, 90, 21);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The buddy receives the focus when the caption's accelerator is pressed.
  label->setBuddy(buddy);
  // The control is named by its caption, without the accelerator's mark.
  SetAccessibleText(buddy, SpokenCaption(label->text()), buddy->toolTip());
  return label;
}

void Tfrmtranscript::createChoices() {
  using namespace transcript::texts;
  const transcript::TranscriptChoices choices = transcript::LoadChoices();
  FEdtword = Create<flat::TFlatEdit>(this, "FEdtword", {95, 33, 150, 21});
  FEdtword->setText(choices.words);
  FEdtword->setToolTip(layout::Translated(kWordsHelp));
  FEdtonly = Create<flat::TFlatEdit>(this, "FEdtonly", {340, 33, 140, 21});
  FEdtonly->setText(choices.only);
  FEdtonly->setToolTip(layout::Translated(kFilterHelp));
  FEdtexcept = Create<flat::TFlatEdit>(this, "FEdtexcept", {575, 33, 135, 21});
  FEdtexcept->setText(choices.except);
  FEdtexcept->setToolTip(layout::Translated(kFilterHelp));
  FCBattempts = Create<flat::TFlatComboBox>(this, "FCBattempts", {95, 60, 150, 21});
  for (std::size_t i = 0; i < std::size(kAttemptRules); ++i) {
    FCBattempts->addItem(layout::Translated(kAttemptRules[i]),
                         QString::fromLatin1(kAttemptValues[i]));
  }
  // findData gives -1 for a stored rule that the list lacks; max turns that into 0, the first
  // entry, "all".
  FCBattempts->setCurrentIndex(std::max(0, FCBattempts->findData(choices.attempts)));
  FEdtcap = Create<flat::TFlatEdit>(this, "FEdtcap", {340, 60, 60, 21});
  FEdtcap->setText(choices.retakeCap);
  FCBstudent = Create<flat::TFlatComboBox>(this, "FCBstudent", {575, 60, 135, 21});
  addLabel(kWords, 5, 33, FEdtword);
  addLabel(kOnly, 250, 33, FEdtonly);
  addLabel(kExcept, 485, 33, FEdtexcept);
  addLabel(kAttempts, 5, 60, FCBattempts);
  addLabel(kCap, 250, 60, FEdtcap);
  addLabel(kStudent, 485, 60, FCBstudent);
  // editingFinished comes with Return or when the focus leaves, so half-typed entries are neither
  // calculated nor saved at each key.
  for (flat::TFlatEdit* edit : {FEdtword, FEdtonly, FEdtexcept, FEdtcap}) {
    connect(edit, &QLineEdit::editingFinished, this, &Tfrmtranscript::Recalculate);
  }
  // activated answers to the user's choice alone. showResult clears and refills the student list
  // in code, and with currentIndexChanged that would lead back into Recalculate.
  connect(FCBattempts, &QComboBox::activated, this, &Tfrmtranscript::Recalculate);
  connect(FCBstudent, &QComboBox::activated, this, &Tfrmtranscript::Recalculate);
}

void Tfrmtranscript::createTables() {
  courses_ = new transcript::CourseTableModel(this);
  sorted_ = new QSortFilterProxyModel(this);
  // The view is given the proxy and not the course model, so its selected indexes carry sorted row
  // numbers, as FBcopyClick expects.
  sorted_->setSourceModel(courses_);
  // Sorting compares what the model gives for this role instead of the displayed texts.
  sorted_->setSortRole(Qt::UserRole);
  TVcourses = Create<QTableView>(this, "TVcourses", {10, 110, kWidth - 20, 290});
  TVcourses->setModel(sorted_);
  // Enabling sorting sorts at once by the header's current section, so the return to file order
  // has to come after it.
  TVcourses->setSortingEnabled(true);
  TVcourses->sortByColumn(-1, Qt::AscendingOrder);  // file order until a heading is clicked
  TVcourses->setSelectionBehavior(QAbstractItemView::SelectRows);
  TVcourses->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TVcourses->horizontalHeader()->setStretchLastSection(true);
  // Tab moves on to the next control instead of walking through the cells.
  TVcourses->setTabKeyNavigation(false);
  TVcourses->setWordWrap(false);

  terms_ = new QStandardItemModel(this);
  TVterms = Create<QTableView>(this, "TVterms", {10, 425, kWidth - 20, 110});
  TVterms->setModel(terms_);
  TVterms->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TVterms->setSelectionBehavior(QAbstractItemView::SelectRows);
  TVterms->horizontalHeader()->setStretchLastSection(true);
  TVterms->verticalHeader()->hide();
  TVterms->setTabKeyNavigation(false);
  TVterms->setWordWrap(false);

  auto* coursesLabel = new QLabel(layout::Translated(transcript::texts::kCourses), this);
  coursesLabel->setGeometry(10, 88, 200, 21);
  coursesLabel->setBuddy(TVcourses);
  SetAccessibleText(TVcourses, SpokenCaption(coursesLabel->text()));
  auto* termsLabel = new QLabel(layout::Translated(transcript::texts::kTerms), this);
  termsLabel->setGeometry(10, 403, 200, 21);
  termsLabel->setBuddy(TVterms);
  SetAccessibleText(TVterms, SpokenCaption(termsLabel->text()));

  lblwhole = new QLabel(this);
  lblwhole->setObjectName(QStringLiteral("lblwhole"));
  lblwhole->setGeometry(10, 540, kWidth - 20, 22);
  // The line can show messages and texts taken from the table; as plain text, a "<" in them is not
  // read as markup.
  lblwhole->setTextFormat(Qt::PlainText);
  lblwhole->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  QFont bold = lblwhole->font();
  bold.setBold(true);
  lblwhole->setFont(bold);
}

void Tfrmtranscript::createCommands() {
  FBcopy = Create<flat::TFlatButton>(this, "FBcopy", {kWidth - 180, 568, 80, 25});
  FBcopy->setText(layout::Translated(transcript::texts::kCopy));
  FBexport = Create<flat::TFlatButton>(this, "FBexport", {kWidth - 90, 568, 80, 25});
  FBexport->setText(layout::Translated(transcript::texts::kExport));
  for (flat::TFlatButton* button : {FBcopy, FBexport}) {
    button->setColorFocused(QColor(kSkyBlue));
    button->setColorBorder(QColor(flat::colors::kSilver));
  }
  connect(FBcopy, &QAbstractButton::clicked, this, &Tfrmtranscript::FBcopyClick);
  connect(FBexport, &QAbstractButton::clicked, this, &Tfrmtranscript::FBexportClick);
  // setTabOrder links two widgets at a time, so the ten controls are chained by nine neighbouring
  // pairs. A new control takes its place in this list.
  const QWidget* order[] = {FEdtword,   FEdtonly,  FEdtexcept, FCBattempts, FEdtcap,
                            FCBstudent, TVcourses, TVterms,    FBcopy,      FBexport};
  for (std::size_t i = 1; i < std::size(order); ++i) {
    setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));
  }
}

void Tfrmtranscript::Recalculate() {
  transcript::TranscriptChoices choices;
  choices.words = FEdtword->text();
  choices.only = FEdtonly->text();
  choices.except = FEdtexcept->text();
  choices.attempts = FCBattempts->currentData().toString();
  choices.retakeCap = FEdtcap->text();
  // Passed on by name, not by index, since showResult rebuilds the list after each calculation.
  choices.student = FCBstudent->currentText();
  // Saved before calculating, so the entries are remembered even when the result is a problem
  // text.
  transcript::SaveChoices(choices);
  result_ = transcript::CalculateTranscript(table_, choices);
  showResult();
}

// Fills the views from result_ alone and may run any number of times, as each part clears or
// replaces what it showed before.
void Tfrmtranscript::showResult() {
  using namespace transcript::texts;
  const char32_t separator = result_.layout.decimalSeparator;
  courses_->setCourses(result_.courses, separator);
  TVcourses->resizeColumnsToContents();

  FCBstudent->clear();
  for (const std::string& student : result_.students) FCBstudent->addItem(FromUtf8(student));
  FCBstudent->setCurrentText(FromUtf8(result_.student));
  // With one student or none there is nothing to choose.
  FCBstudent->setEnabled(result_.students.size() > 1);

  // clear() drops the headings along with the rows, so they are set anew each time.
  terms_->clear();
  QStringList headings;
  for (const layout::UiText& heading : kTermHeadings) headings << layout::Translated(heading);
  terms_->setHorizontalHeaderLabels(headings);
  for (const cli::ReportLine& term : result_.terms) {
    QList<QStandardItem*> items;
    items << new QStandardItem(term.group.empty() ? layout::Translated(kNoTerm)
                                                  : FromUtf8(term.group));
    // The optional figures are read unchecked: a line with an average must also carry credits and
    // a count, and one without must carry a message.
    if (term.average) {
      items << new QStandardItem(FromUtf8(*term.average))
            << new QStandardItem(FromUtf8(*term.credits))
            << new QStandardItem(QString::number(*term.counted));
    } else {
      // The fault stands in the term's line, with the row the message names.
      QString text = FromUtf8(*term.message);
      if (term.line > 0) {
        // Both values go into one arg call, so a "%2" inside the message itself is not taken for
        // the place of the line number.
        text = layout::Translated(kFaultAtLine).arg(text, QString::number(term.line));
      }
      auto* message = new QStandardItem(text);
      message->setForeground(Qt::red);
      // Two blank items fill the row up to the four headed columns.
      items << message << new QStandardItem() << new QStandardItem();
    }
    terms_->appendRow(items);
  }
  TVterms->resizeColumnsToContents();

  QString whole;
  // Tested first, because with a problem nothing else in the result is set and the whole has no
  // message to read.
  if (!result_.problem.empty()) {
    whole = FromUtf8(result_.problem);
  } else if (result_.whole.average) {
    whole = layout::Translated(kWhole).arg(FromUtf8(*result_.whole.average),
                                           FromUtf8(*result_.whole.credits),
                                           QString::number(*result_.whole.counted));
  } else {
    whole = layout::Translated(kWholeFault).arg(FromUtf8(*result_.whole.message));
  }
  // A recalculation that ends in the same text stays silent.
  if (whole != lblwhole->text()) {
    lblwhole->setText(whole);
    // Read out when it changes, as a screen reader reads a live region.
    QAccessibleEvent changed(lblwhole, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
  }
  lblwhole->setAccessibleName(whole);
}

// Copies the selected courses, or the whole list when none is selected, as displayed and under the
// column headings.
void Tfrmtranscript::FBcopyClick() {
  QModelIndexList rows = TVcourses->selectionModel()->selectedRows();
  if (rows.isEmpty()) {
    for (int row = 0; row < sorted_->rowCount(); ++row) rows << sorted_->index(row, 0);
  }
  // A selection may list its rows in the order they were picked; sorting by proxy row restores the
  // order on screen.
  std::ranges::sort(rows,
                    [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  QString text;
  QString html = QStringLiteral("<table>\n<tr>");
  for (int column = 0; column < sorted_->columnCount(); ++column) {
    const QString heading = sorted_->headerData(column, Qt::Horizontal).toString();
    // The tab goes before each column but the first, so no line ends in an empty cell.
    text += (column > 0 ? QStringLiteral("\t") : QString()) + heading;
    // Escaped, since a "<" or "&" in a text would otherwise be read as markup.
    html += QStringLiteral("<th>") + heading.toHtmlEscaped() + QStringLiteral("</th>");
  }
  text += u'\n';
  html += QStringLiteral("</tr>\n");
  for (const QModelIndex& row : rows) {
    html += QStringLiteral("<tr>");
    for (int column = 0; column < sorted_->columnCount(); ++column) {
      const QString cell = sorted_->index(row.row(), column).data().toString();
      text += (column > 0 ? QStringLiteral("\t") : QString()) + cell;
      html += QStringLiteral("<td>") + cell.toHtmlEscaped() + QStringLiteral("</td>");
    }
    text += u'\n';
    html += QStringLiteral("</tr>\n");
  }
  html += QStringLiteral("</table>\n");
  auto* data = new QMimeData;
  // Both forms are offered and the receiving program takes the one it prefers. TableFromClipboard
  // can read either of them.
  data->setText(text);
  data->setHtml(html);
  // The clipboard takes ownership of the data, so it is not deleted here.
  QGuiApplication::clipboard()->setMimeData(data);
}

void Tfrmtranscript::FBexportClick() {
  const QString path =
      QFileDialog::getSaveFileName(this, FBexport->text().remove(u'&'), {},
                                   layout::Translated(transcript::texts::kExportFilter));
  // An empty path means that the dialog was cancelled, and a result with a problem holds nothing
  // to write.
  if (path.isEmpty() || !result_.problem.empty()) return;
  if (auto failed = transcript::ExportTranscript(result_, path.toStdString())) {
    // The message takes the place of the whole's figures until the next calculation: showResult
    // then finds a different text in the label and puts the figures back.
    lblwhole->setText(FromUtf8(*failed));
  }
}

void Tfrmtranscript::PasteTable() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (data == nullptr) return;
  // What comes back replaces the table even if it has no rows. The choices stay as the controls
  // show them.
  table_ = transcript::TableFromClipboard(*data, layout::Translated(transcript::texts::kClipboard));
  Recalculate();
}

// Only starts the fade-out; fadeStep calls close() once the window has faded.
void Tfrmtranscript::FlatSBcloseClick() {
  closing_ = true;
  fade_.start();
}

void Tfrmtranscript::FlatSBminClick() {
  setWindowState(windowState() | Qt::WindowMinimized);
}

// The value is kept in a member instead of being read back from the window, so the fade runs to
// its end, and closing works, even where the platform cannot set an opacity.
void Tfrmtranscript::setFadeOpacity(int opacity) {
  fadeOpacity_ = opacity;
  // Asked of a platform without it (Wayland), Qt warns at each step.
  if (PlatformSetsWindowOpacity()) setWindowOpacity(opacity / 255.0);
}

// Fading in goes 5, 30, 55 up to 255, and the tick after that stops the timer. Fading out goes
// back to 5, and the next tick closes the window. A close during the fade-in turns round at the
// opacity reached so far.
void Tfrmtranscript::fadeStep() {
  const int opacity = fadeOpacity_;
  if (closing_) {
    if (opacity > kFadeFrom) {
      setFadeOpacity(std::max(0, opacity - kFadeStep));
    } else {
      // Stopped before closing, so no further tick asks the window to close again.
      fade_.stop();
      close();
    }
  } else if (opacity >= 255) {
    fade_.stop();
  } else {
    setFadeOpacity(std::min(255, opacity + kFadeStep));
  }
}

void Tfrmtranscript::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Showing the window again at full opacity costs one tick, which stops the timer. A closing
  // window is left to its fade-out.
  if (!closing_) fade_.start();
}

// Receives the keys that the focused child leaves unhandled. An edit field uses copy and paste for
// its own text, so there they do not reach the table.
void Tfrmtranscript::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Paste)) {
    PasteTable();
    return;
  }
  if (event->matches(QKeySequence::Copy)) {
    FBcopyClick();
    return;
  }
  for (flat::TFlatButton* button : {FBcopy, FBexport}) {
    if (flat::IsAcceleratorPress(*event, button->accelerator())) {
      // click() sends the same signal as the mouse, so a key and a press on the button share one
      // handler.
      button->click();
      return;
    }
  }
  QWidget::keyPressEvent(event);
}

namespace {

Tfrmtranscript* ShowCentred(Tfrmtranscript* window) {
  // Without a screen the placing is left to the window system. The move comes before show(), so
  // the window does not appear elsewhere first.
  if (QScreen* screen = ScreenOfActiveWindow()) {
    window->move(CentredCorner(screen->availableGeometry(), window->size(),
                               Centring::HalfTheSpareWithinArea));
  }
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

}  // namespace

Tfrmtranscript* OpenTranscriptFile(const QString& path) {
  // The reader is given the decimal sign of the user's locale.
  const char32_t separator = DecimalSeparatorFrom(QLocale().decimalPoint().toStdU32String());
  return ShowCentred(
      new Tfrmtranscript(transcript::ReadTranscriptFile(path.toStdString(), separator)));
}

Tfrmtranscript* OpenTranscriptFromClipboard() {
  transcript::TranscriptTable table;
  // Without clipboard data the window still opens, on an empty table.
  if (const QMimeData* data = QGuiApplication::clipboard()->mimeData()) {
    table =
        transcript::TableFromClipboard(*data, layout::Translated(transcript::texts::kClipboard));
  }
  return ShowCentred(new Tfrmtranscript(std::move(table)));
}

void ReleaseTranscriptWindows() {
  // Found first, deleted after: deleting a window deletes its lists' pop-ups,
  // which are top-level widgets too.
  QList<QPointer<Tfrmtranscript>> windows;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    // Tells these windows from the program's other top-level widgets by their class.
    if (auto* transcriptWindow = qobject_cast<Tfrmtranscript*>(window)) windows << transcriptWindow;
  }
  // A pointer whose window has gone in the meantime has become null, and deleting null does
  // nothing.
  for (const QPointer<Tfrmtranscript>& window : windows) delete window.data();
}

}  // namespace gpa
