#include "untmsg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <algorithm>

#include "accessibility.h"
#include "flat/flatpaint.h"
#include "flat/tcolor.h"
#include "flat/tflatbutton.h"
#include "flat/tflatspeedbutton.h"
#include "flat/tflattitlebar.h"
#include "message_label.h"
#include "qt_text.h"

namespace gpa {

QPointer<Tfrmmsg> frmmsg;

namespace {

using flat::TColor;
namespace colors = flat::colors;

// "宋体" names the Song face; where the system has no face of that name, the
// Song face at hand (AR PL UMing) renders it rather than a sans-serif
// substitute: like SimSun, it carries hand-tuned bitmaps for 11 to 16 pixels.
QFont SongFont(int pixelSize) {
  QFont font = FontOf(QStringLiteral("宋体"), pixelSize);
  font.setFamilies(
      {QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("AR PL UMing CN")});
  return font;
}

template <typename Label = QLabel>
Label* NewLabel(QWidget* parent, const char* name, const QRect& geometry, Qt::Alignment alignment,
                const QFont& font, QColor color) {
  auto* label = new Label(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(geometry);
  label->setAlignment(alignment);
  label->setTextFormat(Qt::PlainText);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  return label;
}

}  // namespace

Tfrmmsg::Tfrmmsg(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint) {
  InstallAccessibility();
  setObjectName(QStringLiteral("frmmsg"));
  setWindowTitle(QStringLiteral("frmmsg"));
  // Closing the message window must never end the program.
  setAttribute(Qt::WA_QuitOnClose, false);
  setFixedSize(360, 131);
  setSizeGripEnabled(false);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Button));
  setPalette(palette);
  setAutoFillBackground(true);
  setFont(FontOf(QStringLiteral("MS Sans Serif"), 11));

  // Creation order is stacking order: the body first, the strip and the
  // button above it.
  createBody();
  createTitlebar();
  createOkButton();
  describeForAccessibility();
}

void Tfrmmsg::createBody() {
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(8, 28, 37, 37);
  Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  const qreal ratio = devicePixelRatio();
  Image1->setPixmap(QPixmap::fromImage(flat::AtDevicePixelRatio(
      flat::ReadPngForRatio(QStringLiteral(":/gpa/notes_icon.png"), ratio), ratio)));
  SetAccessibleText(Image1, QStringLiteral("音符图标"));

  lblyjd = NewLabel(this, "lblyjd", QRect(124, 48, 109, 45), Qt::AlignHCenter | Qt::AlignTop,
                    FontOf(QStringLiteral("Arial"), 37), TColor(colors::clBlue));
  lblmsg =
      NewLabel<MessageLabel>(this, "lblmsg", QRect(52, 36, 281, 51), Qt::AlignLeft | Qt::AlignTop,
                             SongFont(14), TColor(colors::clNavy));
  lblmsg->setWordWrap(true);
}

void Tfrmmsg::createTitlebar() {
  FlatTitlebar1 = new flat::TFlatTitlebar(this);
  FlatTitlebar1->setObjectName(QStringLiteral("FlatTitlebar1"));
  FlatTitlebar1->setGeometry(0, 0, 360, 20);
  FlatTitlebar1->setTitlebarColor(TColor(colors::clBlack));

  FlatSBclose = new flat::TFlatSpeedButton(FlatTitlebar1);
  FlatSBclose->setObjectName(QStringLiteral("FlatSBclose"));
  FlatSBclose->setGeometry(340, 0, 20, 20);
  FlatSBclose->setGlyph(
      flat::ReadPngForRatio(QStringLiteral(":/gpa/close_glyph.png"), devicePixelRatio()));
  FlatSBclose->setTransparentMode(flat::TTransparentMode::tmNotFocused);
  FlatSBclose->setColorFocused(TColor(colors::clSilver));
  FlatSBclose->setColorBorder(TColor(colors::clSilver));
  SetAccessibleText(FlatSBclose, QStringLiteral("关闭"));
  connect(FlatSBclose, &QAbstractButton::clicked, this, &Tfrmmsg::FlatSBcloseClick);

  lblcaption =
      NewLabel(FlatTitlebar1, "lblcaption", QRect(4, 4, 97, 16), Qt::AlignLeft | Qt::AlignTop,
               FontOf(QStringLiteral("MS Sans Serif"), 13), TColor(colors::clWhite));
  // The strip reads the caption itself.
  HideFromAssistiveTechnology(lblcaption);
}

void Tfrmmsg::createOkButton() {
  FlatButton1 = new flat::TFlatButton(this);
  FlatButton1->setObjectName(QStringLiteral("FlatButton1"));
  FlatButton1->setGeometry(132, 96, 97, 25);
  FlatButton1->setText(QStringLiteral("确    定(&O)"));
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
    setAccessibleName(caption.isEmpty() ? QStringLiteral("消息") : caption);
  }
  setAccessibleDescription(QStringLiteral("按 Alt+O 关闭"));
  FlatTitlebar1->setAccessibleName(caption);
  // The message reads as it looks, without the blanks that only push it along.
  lblmsg->setAccessibleName(lblmsg->text().simplified());
}

void Tfrmmsg::ShowModal() {
  const QPointer<QWidget> previous = QApplication::activeWindow();
  QScreen* screen = previous ? previous->screen() : QGuiApplication::primaryScreen();
  if (screen != nullptr) {
    const QRect area = screen->geometry();
    move(area.x() + std::max(0, (area.width() - width()) / 2),
         area.y() + std::max(0, (area.height() - height()) / 2));
  }
  setWindowModality(Qt::ApplicationModal);
  exec();
  if (previous) previous->activateWindow();
}

void Tfrmmsg::FlatButton1Click() {
  // The close releases the window (see closeEvent).
  close();
}

void Tfrmmsg::FlatSBcloseClick() {
  // The close releases the window (see closeEvent).
  close();
}

void Tfrmmsg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  AnnounceAlert(this);
}

void Tfrmmsg::closeEvent(QCloseEvent* event) {
  // Every close releases the window, whoever asks for it: its buttons or the
  // window manager. QDialog ends the modal run; the object goes once that run
  // has returned.
  QDialog::closeEvent(event);
  if (event->isAccepted()) deleteLater();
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
