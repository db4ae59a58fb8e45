#include "ui/ziliao/untziliao.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

#include "ui/a11y/accessibility.h"
#include "ui/flat/tflatbutton.h"
#include "ui/flat/tflatspeedbutton.h"
#include "ui/flat/tflattitlebar.h"
#include "ui/window/title_strip.h"
#include "ui/window/widget_factory.h"
#include "ui/window/window_placement.h"
#include "ui/ziliao/reference_picture.h"
#include "ui/ziliao/ziliao_layout.h"

namespace gpa {

QPointer<Tfrmziliao> frmziliao;

Tfrmziliao::Tfrmziliao(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
  InstallAccessibility();
  // A dialog, whose description a screen reader reads as it comes up: the table.
  DeclareAccessibleWindow(this, QAccessible::Dialog);
  setObjectName(QStringLiteral("frmziliao"));
  setWindowTitle(layout::Translated(ziliaolayout::kWindowTitle));
  // Only the main window's closing ends the program; any close releases this one.
  setAttribute(Qt::WA_QuitOnClose, false);
  setAttribute(Qt::WA_DeleteOnClose);
  SetFixedWindowSize(this, {ziliaolayout::kClientWidth, ziliaolayout::kClientHeight});
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, palette.color(ziliaolayout::kWindowFace));
  setPalette(palette);
  setAutoFillBackground(true);
  setFont(MakeFont(dialoglayout::kWindowFont));

  // Creation order is stacking order: the picture, the band over it, then
  // the strip and the button above both.
  createPicture();
  createTitlebar();
  createOkButton();
  // Read when the window comes up: nothing in it takes the focus, so the
  // table is read here, a row a line, then how to close the window.
  setAccessibleDescription(layout::Translated(ziliaolayout::kTableHeading) + u'\n' +
                           GradeReferenceTableText() + u'\n' +
                           layout::Translated(dialoglayout::kHowToClose));
}

void Tfrmziliao::createPicture() {
  Image1 = Create<ReferencePicture>(this, "Image1", ziliaolayout::kPicture);
  SetAccessibleText(Image1, layout::Translated(ziliaolayout::kPictureName),
                    GradeReferenceTableText());

  Shape1 = Create<QWidget>(this, "Shape1", ziliaolayout::kBand);
  QPalette band = Shape1->palette();
  band.setColor(QPalette::Window, QColor(ziliaolayout::kBandColor));
  Shape1->setPalette(band);
  Shape1->setAutoFillBackground(true);
  HideFromAssistiveTechnology(Shape1);
}

void Tfrmziliao::createTitlebar() {
  const titlestrip::Parts strip = titlestrip::Build(this, ziliaolayout::kTitleStrip);
  FlatTitlebar1 = strip.strip;
  FlatSBmin = strip.minimizeButton;
  FlatSBclose = strip.closeButton;
  Image = strip.icon;
  connect(FlatSBmin, &QAbstractButton::clicked, this, &Tfrmziliao::FlatSBminClick);
  connect(FlatSBclose, &QAbstractButton::clicked, this, &Tfrmziliao::FlatSBcloseClick);
}

void Tfrmziliao::createOkButton() {
  FlatButton1 =
      Create<flat::TFlatButton>(this, dialoglayout::kOkButtonName, ziliaolayout::kOkButton);
  FlatButton1->setText(layout::Translated(dialoglayout::kOkCaption));
  FlatButton1->setFont(MakeFont(dialoglayout::kWindowFont));
  QPalette text = FlatButton1->palette();
  text.setColor(QPalette::ButtonText, QColor(ziliaolayout::kOkTextColor));
  FlatButton1->setPalette(text);
  FlatButton1->setTransparentMode(flat::TTransparentMode::tmNotFocused);
  FlatButton1->setColorFocused(QColor(ziliaolayout::kOkColorFocused));
  FlatButton1->setColorBorder(QColor(ziliaolayout::kOkColorBorder));
  connect(FlatButton1, &QAbstractButton::clicked, this, &Tfrmziliao::FlatButton1Click);
}

void Tfrmziliao::FlatButton1Click() {
  close();
}

void Tfrmziliao::FlatSBcloseClick() {
  close();
}

void Tfrmziliao::FlatSBminClick() {
  setWindowState(windowState() | Qt::WindowMinimized);
}

void Tfrmziliao::keyPressEvent(QKeyEvent* event) {
  if (flat::IsAcceleratorPress(*event, FlatButton1->accelerator())) {
    FlatButton1->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

Tfrmziliao* OpenReferenceWindow() {
  QScreen* screen = ScreenOfActiveWindow();
  auto* window = new Tfrmziliao();
  frmziliao = window;
  if (screen != nullptr) {
    window->move(screen->availableGeometry().topLeft() +
                 QPoint(ziliaolayout::kOpeningOffset, ziliaolayout::kOpeningOffset));
  }
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

void ReleaseReferenceWindows() {
  // Found first, deleted after: deleting a window deletes the top-level
  // windows it owns, which the list of top-level windows holds too.
  QList<QPointer<Tfrmziliao>> windows;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* reference = qobject_cast<Tfrmziliao*>(window)) windows << reference;
  }
  for (const QPointer<Tfrmziliao>& window : windows) delete window.data();
}

}  // namespace gpa
