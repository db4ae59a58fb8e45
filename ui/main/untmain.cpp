/*
 * Builds the main window from the layout table and hands what the user does in it to the sheet
 * controller. The constructor creates the controls first, then the view on them and the presenter,
 * and last the controller that works through both. Signals of the controls end in short slots,
 * which pass on a row number where one matters. Two timers share the window's opacity: one raises
 * it after construction, the other lowers it and then closes the window, which ends the program.
 * Minimizing takes the program's other visible windows along, and restoring brings those same
 * windows back.
 */
#include "ui/main/untmain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <algorithm>

#include "catalogue/catalogue.h"
#include "engine/number_text.h"
#include "texts/program_texts.h"
#include "ui/a11y/accessibility.h"
#include "ui/flat/flatpaint.h"
#include "ui/flat/tcolor.h"
#include "ui/flat/tflatbutton.h"
#include "ui/flat/tflatcombobox.h"
#include "ui/flat/tflatedit.h"
#include "ui/flat/tflatgroupbox.h"
#include "ui/flat/tflathint.h"
#include "ui/flat/tflatpanel.h"
#include "ui/flat/tflatspeedbutton.h"
#include "ui/flat/tflattitlebar.h"
#include "ui/main/accelerators.h"
#include "ui/main/link_label.h"
#include "ui/main/main_presenter.h"
#include "ui/main/main_sheet_view.h"
#include "ui/window/platform_capabilities.h"
#include "ui/window/qt_text.h"
#include "ui/window/title_strip.h"
#include "ui/window/widget_factory.h"
#include "ui/window/window_placement.h"
#include "ui/ziliao/untziliao.h"

namespace gpa {

// A QPointer, so it turns null by itself when the window is destroyed; test it before use.
QPointer<Tfrmmain> frmmain;

namespace {

using mainlayout::SheetColumn;
namespace colors = flat::colors;

// The fades run between kFadeFloor and kOpaque in whole steps of kFadeStep, so that no tick
// leaves the opacity's 8 bits.
constexpr int kOpaque = 255;
constexpr int kFadeStep = 25;
constexpr int kFadeSteps = 10;
// With the values above, 255 - 10 * 25 = 5. The assertion below ties the three constants together:
// a step of 26 would give -5, and nine steps would give 30, which leaves room for one more step;
// neither compiles.
constexpr int kFadeFloor = kOpaque - kFadeSteps * kFadeStep;  // the opacity at creation
static_assert(kFadeFloor > 0 && kFadeFloor < kFadeStep);
constexpr int kFadeIntervalMs = 2;

// An opacity as its 8 bits hold it.
std::uint8_t Opacity(int value) {
  // The mask keeps the low 8 bits, so a value out of range wraps instead of saturating: 280 would
  // become 24. The timer slots therefore test the range before they step.
  return static_cast<std::uint8_t>(value & 0xFF);
}

// A text of the layout table as the user's language shows it.
QString Tr(const layout::UiText& text) {
  return layout::Translated(text);
}

// The hint text serves twice, as the pop-up hint and as the accessible description, so a change of
// column.hint reaches both.
flat::TFlatGroupBox* CreateColumnBox(QWidget* panel, const SheetColumn& column) {
  auto* box = Create<flat::TFlatGroupBox>(panel, column.groupName, column.group);
  box->setFont(MakeFont(column.font));
  box->setText(Tr(column.caption));
  box->setColor(QColor(mainlayout::kWindowColor));
  box->setColorBorder(QColor(colors::kYellow));
  flat::TFlatHint::SetHint(box, Tr(column.hint));
  flat::TFlatHint::SetShowHint(box, true);
  SetAccessibleText(box, Tr(column.accessibleName), Tr(column.hint));
  return box;
}

// The ten fields of a column, created in row order: rows are found by their
// position in the column.
template <typename Field>
std::array<Field*, kSheetRows> CreateFields(QWidget* box, const SheetColumn& column) {
  // Field must offer setMaxGbkBytes besides the usual QWidget calls; the edits and the combo boxes
  // are both created through here.
  std::array<Field*, kSheetRows> fields{};
  for (int row = 1; row <= kSheetRows; ++row) {
    // Only the first row may differ in height. The tops don't depend on it: FieldTop gives 20, 48,
    // 76 and so on, so a first field has to stay within the row pitch of 28.
    const int height = row == 1 ? column.firstFieldHeight : column.fieldHeight;
    auto* field = new Field(box);
    field->setObjectName(Text(column.fieldPrefix) + QString::number(row));
    field->setGeometry(column.fieldLeft, mainlayout::FieldTop(row), column.fieldWidth, height);
    field->setFont(MakeFont(column.font));
    field->setMaxGbkBytes(column.maxGbkBytes);
    // No hint of its own: the column's shows.
    flat::TFlatHint::SetShowHint(field, true);
    // Row 3 of the grade column is read as "第3行 成绩". Both values go into one arg() call, so a
    // percent sign in the second can't be taken for a placeholder.
    SetAccessibleText(field,
                      Tr(mainlayout::kFieldAccessibleName)
                          .arg(QString::number(row), Tr(column.fieldAccessibleName)),
                      Tr(column.hint));
    // Rows count from 1, the array from 0.
    fields[static_cast<std::size_t>(row - 1)] = field;
  }
  return fields;
}

}  // namespace

// Sets the name for the whole application, not just this window. It reads the translated title
// afresh at each call.
void SetProgramTitle() {
  QGuiApplication::setApplicationDisplayName(texts::Tr(texts::kProgramTitle));
}

// The order of the steps matters. The controls must exist before they are laid out in tab order,
// connected or given to the view, and the controller must exist before the decimal separator is
// read into it. FormCreate comes after that, so it finds the sheet, the separator and the subject
// list ready.
Tfrmmain::Tfrmmain(QDate today, QWidget* parent) : QWidget(parent, Qt::Window) {
  InstallAccessibility();
  DeclareAccessibleWindow(this, QAccessible::Window);
  setWindowFlag(Qt::FramelessWindowHint);
  setWindowTitle(texts::Tr(texts::kProgramTitle));
  SetFixedWindowSize(this, {mainlayout::kClientWidth, mainlayout::kClientHeight});
  setFont(MakeFont(mainlayout::kWindowFont));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(mainlayout::kWindowColor));
  setPalette(palette);
  setAutoFillBackground(true);
  // Sets the starting point of the fade-in before the window is first shown; the first tick of
  // timershow continues from here.
  setAlphaBlendValue(kFadeFloor);

  createTitlebar();
  createPanel();
  createTimers();
  createHint();
  setTabOrderOfFields();
  connectSheetEvents();
  // Runs after CreateFields has set both the geometry and the font, as the height is fitted to
  // that font. The credit combo boxes get no such call.
  for (auto* field : FEdts) field->adjustHeightToFont();
  for (auto* field : Fedtcj) field->adjustHeightToFont();

  // The members are filled by position. FEdts and Fedtcj have the same type, so swapping them
  // would compile and exchange courses with grades. The view gets plain pointers; the widgets stay
  // owned by their Qt parents.
  view_ = std::make_unique<MainSheetView>(
      MainSheetView::Controls{FEdts, Fedtcj, FCBxf, FlatCBsubject, FBxfzdjs});
  presenter_ = std::make_unique<MainPresenter>();
  controller_ = std::make_unique<SheetController>(*view_, *presenter_);
  // The dispatcher takes its own copy of the button list, so the list must be complete by now; a
  // button added later would have no accelerator. As a child of this window it is deleted with it.
  accelerators_ = new AcceleratorDispatch(this, commandButtons_);
  readDecimalSeparator();
  startFadeIn();
  controller_->FormCreate({today.year(), today.month(), today.day()});
  FEdts[0]->setFocus(Qt::OtherFocusReason);
}

// Defined here because the unique_ptr members need the complete types they point to when they
// delete them.
Tfrmmain::~Tfrmmain() = default;

void Tfrmmain::createTitlebar() {
  // Build makes the strip and its parts in one go; the members only keep pointers to the parts
  // that are used later.
  const titlestrip::Parts strip = titlestrip::Build(this, mainlayout::kTitleStrip);
  FlatTitlebar1 = strip.strip;
  FlatSBmin = strip.minimizeButton;
  FlatSBclose = strip.closeButton;
  Image = strip.icon;
  FlatTitlebar1->setText(QString(mainlayout::kTitleBlanksBefore, u' ') +
                         texts::Tr(texts::kProgramTitle) +
                         QString(mainlayout::kTitleBlanksAfter, u' '));
  connect(FlatSBmin, &QAbstractButton::clicked, this, &Tfrmmain::FlatSBminClick);
  connect(FlatSBclose, &QAbstractButton::clicked, this, &Tfrmmain::FlatSBcloseClick);
}

void Tfrmmain::createPanel() {
  FlatPanel1 = Create<flat::TFlatPanel>(this, "FlatPanel1", mainlayout::kPanel);
  FlatPanel1->setColor(QColor(mainlayout::kWindowColor));
  FlatPanel1->setColorHighLight(QColor(colors::kBlack));
  FlatPanel1->setColorShadow(QColor(colors::kBlack));
  SetAccessibleText(FlatPanel1, Tr(mainlayout::kPanelAccessibleName));

  lblmail = Create<LinkLabel>(FlatPanel1, "lblmail", mainlayout::kMailLabel);
  lblmail->setFont(MakeFont(mainlayout::kMailFont));
  SetTextColor(lblmail, QColor(colors::kBlue));
  const QString address = texts::Tr(texts::ContactAddress);
  lblmail->setText(address);
  flat::TFlatHint::SetHint(lblmail, Tr(mainlayout::kMailHint));
  flat::TFlatHint::SetShowHint(lblmail, true);
  SetAccessibleText(lblmail, Tr(mainlayout::kMailAccessibleName) + u' ' + address,
                    Tr(mainlayout::kMailHint));
  connect(lblmail, &QAbstractButton::clicked, this, &Tfrmmain::lblmailClick);

  createSheetColumns();
  createCommandButtons();
}

// Creates the columns from left to right, each box before its fields, since the box is their
// parent.
void Tfrmmain::createSheetColumns() {
  FlatGBxk = CreateColumnBox(FlatPanel1, mainlayout::kCourseColumn);
  FEdts = CreateFields<flat::TFlatEdit>(FlatGBxk, mainlayout::kCourseColumn);
  for (auto* field : FEdts) {
    field->setColorFlat(QColor(mainlayout::kWindowColor));
    field->setColorBorder(QColor(colors::kSkyBlue));
  }

  // The subject list comes between the course and the grade column.
  createSubjectBox();

  FlatGBcj = CreateColumnBox(FlatPanel1, mainlayout::kGradeColumn);
  Fedtcj = CreateFields<flat::TFlatEdit>(FlatGBcj, mainlayout::kGradeColumn);
  for (auto* field : Fedtcj) field->setColorFlat(QColor(mainlayout::kWindowColor));

  FlatGBxf = CreateColumnBox(FlatPanel1, mainlayout::kCreditColumn);
  FCBxf = CreateFields<flat::TFlatComboBox>(FlatGBxf, mainlayout::kCreditColumn);
  for (auto* box : FCBxf) box->setMaxVisibleItems(mainlayout::kCreditBoxVisibleRows);
}

void Tfrmmain::createSubjectBox() {
  // Made in its own font: in the panel's, nothing on the window would show the font it loads.
  FlatCBsubject = Create<flat::TFlatComboBox>(FlatPanel1, "FlatCBsubject", mainlayout::kSubjectBox,
                                              MakeFont(mainlayout::kSubjectBoxFont));
  FlatCBsubject->setMaxVisibleItems(mainlayout::kSubjectBoxVisibleRows);
  // Catalogue positions start at 1 while list indexes start at 0: the entry at position 1 becomes
  // item 0.
  for (int position = 1; position <= EntryCount(); ++position) {
    FlatCBsubject->addItem(Text(EntryText(position)));
  }
  // No subject is chosen at the start. The prompt is written after the index is cleared, so that
  // it is the last text put into the box; MainSheetView recognises the unchosen state by this
  // text.
  FlatCBsubject->setCurrentIndex(-1);
  FlatCBsubject->setEditText(texts::Tr(texts::kSubjectPrompt));
  flat::TFlatHint::SetHint(FlatCBsubject, Tr(mainlayout::kSubjectBoxHint));
  flat::TFlatHint::SetShowHint(FlatCBsubject, true);
  SetAccessibleText(FlatCBsubject, Tr(mainlayout::kSubjectBoxAccessibleName),
                    Tr(mainlayout::kSubjectBoxHint));
}

void Tfrmmain::createCommandButtons() {
  // Follows the table's order, not the order on screen, because commandButtons_ inherits it and
  // accelerators are tried in that order.
  for (const mainlayout::CommandButtonEntry& entry : mainlayout::kCommandButtons) {
    auto* button = Create<flat::TFlatButton>(
        FlatPanel1, entry.name,
        {mainlayout::kCommandButtonLeft, entry.top, mainlayout::kCommandButtonWidth,
         mainlayout::kCommandButtonHeight});
    button->setFont(MakeFont(mainlayout::kButtonFont));
    button->setText(Tr(entry.caption));
    button->setTransparentMode(flat::TTransparentMode::tmNotFocused);
    button->setColorFocused(QColor(mainlayout::kButtonHotColor));
    flat::TFlatHint::SetHint(button, Tr(entry.hint));
    flat::TFlatHint::SetShowHint(button, true);
    SetAccessibleText(button, Tr(entry.accessibleName), Tr(entry.hint));
    // The command is copied into the lambda, which outlives the loop's entry reference.
    connect(button, &QAbstractButton::clicked, this,
            [this, command = entry.command] { runCommand(command); });
    commandButtons_.push_back(button);
    // Found by its command rather than its place, so the table may be reordered, but it must keep
    // a Lookup entry: the line after the loop uses the pointer.
    if (entry.command == mainlayout::Command::Lookup) FBxfzdjs = button;
  }
  // Stays disabled until the controller asks the view to enable it. Until then Alt+A goes to
  // About, which has the same letter, as FireAccelerator skips disabled buttons; afterwards
  // Lookup, being earlier in the list, takes it.
  FBxfzdjs->setEnabled(false);
}

void Tfrmmain::createTimers() {
  // Both timers repeat and are created stopped; each tick slot stops its own timer when its fade
  // is done.
  const auto createTimer = [this](const char* name, void (Tfrmmain::*tick)()) {
    auto* timer = new QTimer(this);
    timer->setObjectName(QLatin1String(name));
    timer->setInterval(kFadeIntervalMs);
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, this, tick);
    return timer;
  };
  timershow = createTimer("timershow", &Tfrmmain::timershowTimer);
  timerexit = createTimer("timerexit", &Tfrmmain::timerexitTimer);
}

void Tfrmmain::createHint() {
  FlatHint = new flat::TFlatHint(this);
  FlatHint->setObjectName(QStringLiteral("FlatHint"));
  FlatHint->setFont(MakeFont(mainlayout::kHintFont));
  FlatHint->setColorBackground(QColor(colors::kWhite));
  FlatHint->setColorBorder(QColor(colors::kBlack));
  FlatHint->setColorArrowBackground(QColor(mainlayout::kHintArrowStrip));
  FlatHint->setColorArrow(QColor(colors::kBlack));
  FlatHint->setMaxHintWidth(flat::TFlatHint::kDefaultMaxHintWidth);
}

// Starts one timer and stops the other, as both write the same opacity and would otherwise pull it
// up and down in turn.
void Tfrmmain::startFadeIn() {
  // Switching on a running timer must not restart its period.
  if (!timershow->isActive()) timershow->start();
  timerexit->stop();
}

void Tfrmmain::setTabOrderOfFields() {
  std::vector<QWidget*> order(FEdts.begin(), FEdts.end());
  order.push_back(FlatCBsubject);
  order.insert(order.end(), Fedtcj.begin(), Fedtcj.end());
  order.insert(order.end(), FCBxf.begin(), FCBxf.end());
  // Links each control to the one before it, giving one chain: all courses, the subject box, all
  // grades, all credits.
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void Tfrmmain::connectSheetEvents() {
  for (flat::TFlatEdit* field : FEdts) {
    // Each lambda carries its own field, which lets one slot serve all rows: rowOf turns the field
    // back into a row number.
    connect(field, &flat::TFlatEdit::clicked, this, [this, field] { FEdts1Click(field); });
    connect(field, &flat::TFlatEdit::doubleClicked, this, [this, field] { FEdts1DblClick(field); });
  }
  connect(FlatCBsubject, &flat::TFlatComboBox::picked, this, &Tfrmmain::FlatCBsubjectClick);
}

void Tfrmmain::runCommand(mainlayout::Command command) {
  using mainlayout::Command;
  // Has no default case, so a compiler can warn when a new Command is left out here. Exit shares
  // the slot of the title strip's close button and so fades out in the same way.
  switch (command) {
    case Command::Lookup:
      return FBxfzdjsClick();
    case Command::Calculate:
      return FBjsClick();
    case Command::ClearCourses:
      return FBclearxkClick();
    case Command::ClearGrades:
      return FBclearcjClick();
    case Command::ClearCredits:
      return FBclearxfClick();
    case Command::Reference:
      return FBzlClick();
    case Command::Exit:
      return FlatSBcloseClick();
    case Command::About:
      return FBaboutClick();
  }
}

// The row is the field's place in FEdts plus one: FEdts[2] gives 3. The argument must be one of
// these fields; for another pointer the search ends at the array's end, and the result is one past
// the last row.
int Tfrmmain::rowOf(const flat::TFlatEdit* courseField) const {
  const auto it = std::find(FEdts.begin(), FEdts.end(), courseField);
  return static_cast<int>(it - FEdts.begin()) + 1;
}

// Needs controller_. Runs once at construction and again when the locale changes, so that the
// controller follows the user's decimal sign.
void Tfrmmain::readDecimalSeparator() {
  controller_->SetDecimalSeparator(DecimalSeparatorFrom(QLocale().decimalPoint().toStdU32String()));
}

void Tfrmmain::setAlphaBlendValue(std::uint8_t value) {
  // Stored before the platform check below, because the fades count on this value and not on the
  // opacity the platform really shows.
  alphaBlendValue_ = value;
  // Where the platform shows no opacity the window stays opaque; the fades
  // still step and close on the same ticks.
  if (!PlatformSetsWindowOpacity()) return;
  // Qt wants 0.0 to 1.0: 130 becomes about 0.51. The double constant keeps this from being an
  // integer division, which would give 0 for every value below 255.
  setWindowOpacity(value / double{kOpaque});
  // Qt's X11 backend leaves the opacity request unsent until its next flush,
  // which an idle window never reaches; repainting a pixel sends it.
  update(0, 0, 1, 1);
}

void Tfrmmain::FlatCBsubjectClick() {
  controller_->FlatCBsubjectClick();
}
void Tfrmmain::FEdts1Click(flat::TFlatEdit* sender) {
  controller_->FEdts1Click(rowOf(sender));
}
void Tfrmmain::FEdts1DblClick(flat::TFlatEdit* sender) {
  controller_->FEdts1DblClick(rowOf(sender));
}
void Tfrmmain::FBxfzdjsClick() {
  controller_->FBxfzdjsClick();
}
void Tfrmmain::FBjsClick() {
  controller_->FBjsClick();
}
void Tfrmmain::FBclearxkClick() {
  controller_->FBclearxkClick();
}
void Tfrmmain::FBclearcjClick() {
  controller_->FBclearcjClick();
}
void Tfrmmain::FBclearxfClick() {
  controller_->FBclearxfClick();
}

void Tfrmmain::FBzlClick() {
  OpenReferenceWindow();
}

void Tfrmmain::FBaboutClick() {
  ShowMsg(texts::Tr(texts::kAboutCaption), texts::Tr(texts::AuthorCredit));
}

// Doesn't close the window at once: timerexitTimer does that when the fade has run down. A second
// click while it runs changes nothing, as the running timer isn't restarted.
void Tfrmmain::FlatSBcloseClick() {
  // A close during the fade-in stops it: the fade-out then runs down from the
  // opacity it finds instead of fighting the fade-in over it.
  timershow->stop();
  if (!timerexit->isActive()) timerexit->start();
}

void Tfrmmain::FlatSBminClick() {
  SetProgramTitle();
  // Starts a new list, so that the next restore touches only windows minimized by this click.
  minimizedWithProgram_.clear();
  for (QWidget* window : QApplication::topLevelWidgets()) {
    const Qt::WindowType type = window->windowType();
    // Windows that are hidden or already minimized are left out of the list; otherwise restoring
    // the program would also open windows the user had minimized separately.
    if (window == this || !window->isVisible() || window->isMinimized() || type == Qt::Popup ||
        type == Qt::ToolTip) {
      continue;
    }
    // Kept as a QPointer because the window may be deleted before the program is restored.
    minimizedWithProgram_.emplace_back(window);
    window->showMinimized();
  }
  showMinimized();
}

void Tfrmmain::restoreWindowsMinimizedWithProgram() {
  for (const QPointer<QWidget>& window : minimizedWithProgram_) {
    if (window && window->isMinimized()) {
      // Clears just the minimized bit, so a window that was maximized before comes back maximized.
      window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    }
  }
  minimizedWithProgram_.clear();
}

void Tfrmmain::lblmailClick() {
  // What the desktop does with the address is its own affair; a failure shows nothing.
  QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + texts::Tr(texts::ContactAddress)));
}

// Starting at 5, ten ticks lead through 30, 55 and so on to 255; the eleventh finds 255 and stops
// the timer. Without that test the next step would be 280, which wraps to 24 and makes the window
// almost vanish.
void Tfrmmain::timershowTimer() {
  const int opacity = AlphaBlendValue();
  if (opacity >= kOpaque) {
    timershow->stop();
    return;
  }
  setAlphaBlendValue(Opacity(opacity + kFadeStep));
}

// Mirrors the fade-in: from 255, ten ticks lead to 5 and the eleventh closes. A close in mid-fade
// at 130 goes 105, 80, 55, 30, 5. Both fades use the same step, so the floor is met exactly; one
// step below it would be -20, which wraps to 236.
void Tfrmmain::timerexitTimer() {
  const int opacity = AlphaBlendValue();
  if (opacity > kFadeFloor) {
    setAlphaBlendValue(Opacity(opacity - kFadeStep));
    return;
  }
  timerexit->stop();
  close();
}

void Tfrmmain::setVisible(bool visible) {
  // Placed before the first show creates the native window, so that the
  // window is created where it belongs: a move between creation and mapping
  // is answered by the X server only once a window manager may already have
  // reparented the window, and Qt would take a half-placed frame for the
  // window's position.
  if (visible && !positioned_) {
    // Set once and never cleared here, so hiding and showing the window again leaves it where the
    // user has moved it.
    positioned_ = true;
    if (const QScreen* screen = this->screen()) {
      move(CentredCorner(screen->geometry(), size(), Centring::HalfTheSpare));
    }
  }
  QWidget::setVisible(visible);
}

void Tfrmmain::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) {
    readDecimalSeparator();
  } else if (event->type() == QEvent::WindowStateChange) {
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    // Acts only on the change from minimized to not minimized; other changes of state, such as
    // activation, leave the other windows alone.
    if (change->oldState().testFlag(Qt::WindowMinimized) && !isMinimized()) {
      restoreWindowsMinimizedWithProgram();
    }
  }
  QWidget::changeEvent(event);
}

void Tfrmmain::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // A close that was refused must leave the program running. The quit is queued, so it runs from
  // the event loop after this handler has returned, not in the middle of closing.
  if (event->isAccepted()) {
    // The main window's closing ends the program, reference windows or not.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
  }
}

}  // namespace gpa
