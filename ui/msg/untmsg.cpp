#include "ui/msg/untmsg.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

#include "ui/a11y/accessibility.h"
#include "ui/flat/flatpaint.h"
#include "ui/flat/tflatbutton.h"
#include "ui/flat/tflatspeedbutton.h"
#include "ui/flat/tflattitlebar.h"
#include "ui/msg/message_label.h"
#include "ui/msg/msg_layout.h"
#include "ui/window/title_strip.h"
#include "ui/window/widget_factory.h"
#include "ui/window/window_placement.h"

namespace gpa {

QPointer<Tfrmmsg> frmmsg;

namespace {

// "宋体" names the Song face; where the system has no face of that name, the
// Song face at hand (AR PL UMing) renders it rather than a sans-serif
// substitute: like SimSun, it carries hand-tuned bitmaps for 11 to 16 pixels.
QFont SongFont(const layout::FontStyle& style) {
  QFont font = MakeFont(style);
  font.setFamilies({Text(style.face), QStringLiteral("SimSun"), QStringLiteral("AR PL UMing CN")});
  return font;
}

}  // namespace

Tfrmmsg::Tfrmmsg(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint) {
  InstallAccessibility();
  // A modal alert; the result form is a dialog (see describeForAccessibility).
  DeclareAccessibleWindow(this, QAccessible::AlertMessage, true);
  setObjectName(QStringLiteral("frmmsg"));
  setWindowTitle(QStringLiteral("frmmsg"));
  // Closing the message window must never end the program, and releases it.
  setAttribute(Qt::WA_QuitOnClose, false);
  setAttribute(Qt::WA_DeleteOnClose);
  SetFixedWindowSize(this, {msglayout::kClientWidth, msglayout::kClientHeight});
  setSizeGripEnabled(false);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, palette.color(msglayout::kWindowFace));
  setPalette(palette);
  setAutoFillBackground(true);
  setFont(MakeFont(dialoglayout::kWindowFont));

  // Creation order is stacking order: the body first, the strip and the
  // button above it.
  createBody();
  createTitlebar();
  createOkButton();
  describeForAccessibility();
}

void Tfrmmsg::createBody() {
  Image1 = Create<QLabel>(this, "Image1", msglayout::kIcon);
  Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  const qreal ratio = devicePixelRatio();
  Image1->setPixmap(QPixmap::fromImage(flat::AtDevicePixelRatio(
      flat::ReadPngForRatio(Text(msglayout::kIconPicture), ratio), ratio)));
  SetAccessibleText(Image1, layout::Translated(msglayout::kIconName));

  lblyjd = CreateLabel<QLabel>(this, msglayout::kValueLabel, MakeFont(msglayout::kValueLabel.font));
  lblmsg = CreateLabel<MessageLabel>(this, msglayout::kMessageLabel,
                                     SongFont(msglayout::kMessageLabel.font));
  lblmsg->setWordWrap(true);
}

void Tfrmmsg::createTitlebar() {
  const titlestrip::Parts strip = titlestrip::Build(this, msglayout::kTitleStrip);
  FlatTitlebar1 = strip.strip;
  FlatSBclose = strip.closeButton;
  lblcaption = strip.caption;
  connect(FlatSBclose, &QAbstractButton::clicked, this, &Tfrmmsg::FlatSBcloseClick);
}

void Tfrmmsg::createOkButton() {
  FlatButton1 = Create<flat::TFlatButton>(this, dialoglayout::kOkButtonName, msglayout::kOkButton);
  FlatButton1->setText(layout::Translated(dialoglayout::kOkCaption));
  FlatButton1->setTransparentMode(flat::TTransparentMode::tmNone);
  FlatButton1->setBackgroundColor(palette().color(QPalette::Window));
  connect(FlatButton1, &QAbstractButton::clicked, this, &Tfrmmsg::FlatButton1Click);
}

void Tfrmmsg::setCaption(const QString& caption) {
  lblcaption->setText(caption);
  describeForAccessibility();
}

void Tfrmmsg::setMessage(const QString& text) {
  lblmsg->setText(text);
  describeForAccessibility();
}

void Tfrmmsg::setValue(const QString& value) {
  lblyjd->setText(value);
  describeForAccessibility();
}

bool Tfrmmsg::isResultForm() const {
  return !lblyjd->text().isEmpty();
}

void Tfrmmsg::describeForAccessibility() {
  // Read out when the window opens: the message with its number, then how to
  // close it, since nothing inside has the focus and Enter, Escape and Tab do
  // nothing. The caption names the strip; an empty one leaves the strip named
  // after the window. The window title is never shown: not read.
  const QString message = (lblmsg->text() + u' ' + lblyjd->text()).simplified();
  const QString caption = lblcaption->text().simplified();
  if (!message.isEmpty()) {
    setAccessibleName(message);
  } else {
    setAccessibleName(caption.isEmpty() ? layout::Translated(msglayout::kUntitledName) : caption);
  }
  setAccessibleDescription(layout::Translated(dialoglayout::kHowToClose));
  // The result form is a dialog that reads its value; other messages are alerts.
  DeclareAccessibleWindow(this, isResultForm() ? QAccessible::Dialog : QAccessible::AlertMessage,
                          true);
  FlatTitlebar1->setAccessibleName(caption);
  // The message reads as it looks, without the blanks that only push it along.
  lblmsg->setAccessibleName(lblmsg->text().simplified());
}

void Tfrmmsg::ShowModal() {
  const QPointer<QWidget> previous = QApplication::activeWindow();
  if (const QScreen* screen = ScreenOfActiveWindow()) {
    move(CentredCorner(screen->geometry(), size(), Centring::HalfTheSpareWithinArea));
  }
  setWindowModality(Qt::ApplicationModal);
  // The close deletes the window as exec returns: nothing of it is touched after.
  exec();
  if (previous) previous->activateWindow();
}

void Tfrmmsg::FlatButton1Click() {
  close();
}

void Tfrmmsg::FlatSBcloseClick() {
  close();
}

void Tfrmmsg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  AnnounceAlert(this);
}

void Tfrmmsg::keyPressEvent(QKeyEvent* event) {
  if (flat::IsAcceleratorPress(*event, FlatButton1->accelerator())) {
    FlatButton1->click();
    return;
  }
  // No default and no cancel button: Enter and Escape do nothing here.
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      event->accept();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

}  // namespace gpa
