/*
 * Builds and opens a frameless window of fixed size that shows the grade and grade-point table as
 * a picture, under its own title strip and above an OK button. OpenReferenceWindow creates the
 * window, points frmziliao at it and places it before showing it. The strip's close button, OK and
 * its accelerator all end in close(), and closeEvent then schedules the deletion. The table is
 * also given as text to assistive technology, which can't read the picture.
 */
#include "untziliao.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

#include "accessibility.h"
#include "flat/flatpaint.h"
#include "flat/tcolor.h"
#include "flat/tflatbutton.h"
#include "flat/tflatspeedbutton.h"
#include "flat/tflattitlebar.h"
#include "qt_text.h"
#include "reference_picture.h"

namespace gpa {

// Turns null by itself once its window is deleted. Opening a second window repoints it, and the
// first stays open and still releases itself on closing.
QPointer<Tfrmziliao> frmziliao;

namespace {

using flat::TColor;
namespace colors = flat::colors;

// TColor keeps blue in the high byte and red in the low one: 0x80DFFF is blue 80, green DF, red
// FF.
constexpr std::uint32_t kOkColorFocused = 0x80DFFF;  // #FFDF80
constexpr std::uint32_t kOkColorBorder = 0x454545;
// Counted from the corner of the usable screen area: with a 30 pixel panel at the top, the window
// opens at (13, 43).
constexpr QPoint kOpeningOffset{13, 13};

void SetStripButtonLook(flat::TFlatSpeedButton* button) {
  button->setTransparentMode(flat::TTransparentMode::tmNotFocused);
  button->setColorFocused(TColor(colors::clSkyBlue));
  button->setColorBorder(TColor(colors::clSilver));
}

}  // namespace

Tfrmziliao::Tfrmziliao(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
  InstallAccessibility();
  setObjectName(QStringLiteral("frmziliao"));
  setWindowTitle(QStringLiteral("资料"));
  // Only the main window's closing ends the program.
  setAttribute(Qt::WA_QuitOnClose, false);
  // The children have absolute rectangles worked out for this size, so a change here means
  // changing theirs too.
  setFixedSize(298, 371);
  QPalette palette = this->palette();
  // The automatic background fill paints with the Window role, so giving that role the Base colour
  // changes the whole backdrop.
  palette.setColor(QPalette::Window, palette.color(QPalette::Base));
  setPalette(palette);
  setAutoFillBackground(true);
  setFont(FontOf(QStringLiteral("MS Sans Serif"), 11));

  // Creation order is stacking order: the picture, the band over it, then
  // the strip and the button above both.
  createPicture();
  createTitlebar();
  // keyPressEvent uses FlatButton1 without a null test, so the button must exist before the window
  // can receive keys.
  createOkButton();
  // Read when the window comes up: nothing in it takes the focus, so the
  // table is read here, a row a line, then how to close the window.
  setAccessibleDescription(QStringLiteral("成绩与绩点对照表：\n") + GradeReferenceTableText() +
                           QStringLiteral("\n按 Alt+O 关闭"));
}

void Tfrmziliao::createPicture() {
  Image1 = new ReferencePicture(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  // Starting at -2 with width 300, the picture ends at 298, the window's right edge. Its bottom is
  // at 332, so the band from 328 covers its last 4 rows, and the strip covers its first 2.
  Image1->setGeometry(-2, 23, 300, 309);
  SetAccessibleText(Image1, QStringLiteral("成绩与绩点对照表"), GradeReferenceTableText());

  Shape1 = new QWidget(this);
  Shape1->setObjectName(QStringLiteral("Shape1"));
  Shape1->setGeometry(0, 328, 302, 45);
  QPalette black = Shape1->palette();
  black.setColor(QPalette::Window, TColor(colors::clBlack));
  Shape1->setPalette(black);
  Shape1->setAutoFillBackground(true);
  // The band is plain decoration with nothing to read out.
  HideFromAssistiveTechnology(Shape1);
}

void Tfrmziliao::createTitlebar() {
  FlatTitlebar1 = new flat::TFlatTitlebar(this);
  FlatTitlebar1->setObjectName(QStringLiteral("FlatTitlebar1"));
  FlatTitlebar1->setGeometry(-1, 0, 299, 25);
  FlatTitlebar1->setTitlebarColor(TColor(colors::clGreen));
  FlatTitlebar1->setActiveTextColor(TColor(colors::clWhite));
  FlatTitlebar1->setInactiveTextColor(TColor(colors::kInactiveTitleText));
  FlatTitlebar1->setFont(FontOf(QStringLiteral("MS Sans Serif"), 15));
  FlatTitlebar1->setText(QStringLiteral("资   料"));

  FlatSBmin = new flat::TFlatSpeedButton(FlatTitlebar1);
  FlatSBmin->setObjectName(QStringLiteral("FlatSBmin"));
  FlatSBmin->setGeometry(250, 0, 25, 25);
  FlatSBmin->setGlyph(
      flat::ReadPngForRatio(QStringLiteral(":/gpa/min_glyph.png"), devicePixelRatio()));
  SetStripButtonLook(FlatSBmin);
  SetAccessibleText(FlatSBmin, QStringLiteral("最小化"));
  connect(FlatSBmin, &QAbstractButton::clicked, this, &Tfrmziliao::FlatSBminClick);

  FlatSBclose = new flat::TFlatSpeedButton(FlatTitlebar1);
  FlatSBclose->setObjectName(QStringLiteral("FlatSBclose"));
  // Relative to the strip, which itself starts at -1: 274 + 25 = 299 there is 298 in the window,
  // flush with its right edge. The minimize button ends at 275, so the two share one column, where
  // this later one lies on top.
  FlatSBclose->setGeometry(274, 0, 25, 25);
  FlatSBclose->setGlyph(
      flat::ReadPngForRatio(QStringLiteral(":/gpa/close_glyph.png"), devicePixelRatio()));
  SetStripButtonLook(FlatSBclose);
  SetAccessibleText(FlatSBclose, QStringLiteral("关闭"));
  connect(FlatSBclose, &QAbstractButton::clicked, this, &Tfrmziliao::FlatSBcloseClick);

  auto* icon = new QLabel(FlatTitlebar1);
  icon->setObjectName(QStringLiteral("Image"));
  icon->setGeometry(0, 0, 25, 25);
  // The picture is read for the screen's pixel ratio, so its size may differ from the label's;
  // scaling fits it to 25 by 25.
  icon->setScaledContents(true);
  icon->setPixmap(QPixmap::fromImage(flat::WithBottomLeftTransparent(
      flat::ReadPngForRatio(QStringLiteral(":/gpa/title_icon.png"), devicePixelRatio()))));
  SetAccessibleText(icon, QStringLiteral("程序图标"));
  Image = icon;
}

void Tfrmziliao::createOkButton() {
  FlatButton1 = new flat::TFlatButton(this);
  FlatButton1->setObjectName(QStringLiteral("FlatButton1"));
  FlatButton1->setGeometry(104, 336, 97, 25);
  FlatButton1->setText(QStringLiteral("确    定(&O)"));
  FlatButton1->setFont(FontOf(QStringLiteral("MS Sans Serif"), 11));
  QPalette red = FlatButton1->palette();
  red.setColor(QPalette::ButtonText, TColor(colors::clRed));
  FlatButton1->setPalette(red);
  FlatButton1->setTransparentMode(flat::TTransparentMode::tmNotFocused);
  FlatButton1->setColorFocused(TColor(kOkColorFocused));
  FlatButton1->setColorBorder(TColor(kOkColorBorder));
  connect(FlatButton1, &QAbstractButton::clicked, this, &Tfrmziliao::FlatButton1Click);
}

void Tfrmziliao::FlatButton1Click() {
  // The close releases the window (see closeEvent).
  close();
}

void Tfrmziliao::FlatSBcloseClick() {
  // The close releases the window (see closeEvent).
  close();
}

void Tfrmziliao::FlatSBminClick() {
  // Adds the minimized flag and keeps the others, so the window's remaining state survives the
  // minimizing.
  setWindowState(windowState() | Qt::WindowMinimized);
}

void Tfrmziliao::closeEvent(QCloseEvent* event) {
  // Every close releases the window: its buttons or the window manager.
  QWidget::closeEvent(event);
  // The close may come from a click on a child button whose code is still running, so the deletion
  // waits for the event loop. A refused close leaves the window alive.
  if (event->isAccepted()) deleteLater();
}

void Tfrmziliao::keyPressEvent(QKeyEvent* event) {
  if (flat::IsAcceleratorPress(*event, FlatButton1->accelerator())) {
    // Goes through the button's clicked signal, so the key and the mouse share one path.
    FlatButton1->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

Tfrmziliao* OpenReferenceWindow() {
  // Asked before the new window is activated, so the window opens on the screen the user is
  // working on, or on the primary one when no window of the program is active.
  QWidget* const active = QApplication::activeWindow();
  QScreen* screen = active != nullptr ? active->screen() : QGuiApplication::primaryScreen();
  auto* window = new Tfrmziliao();
  frmziliao = window;
  // Moved before show(), so it does not appear elsewhere first. Without a screen the placement is
  // left to the platform.
  if (screen != nullptr) window->move(screen->availableGeometry().topLeft() + kOpeningOffset);
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

}  // namespace gpa
