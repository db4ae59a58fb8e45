#include "ui/flat/tflatedit.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

#include "ui/flat/flatpaint.h"
#include "ui/flat/focus_first.h"
#include "ui/flat/gbk.h"
#include "ui/flat/tcolor.h"
#include "ui/flat/tflatedit_accessible.h"

namespace gpa::flat {

TFlatEdit::TFlatEdit(QWidget* parent)
    : QLineEdit(parent),
      colorFlat_(QColor(colors::kFlatEditFace)),
      colorFocused_(QColor(colors::kWhite)),
      colorBorder_(QColor(colors::kFlatBorder)),
      limit_(new GbkInputFilter(this)) {
  InstallTFlatEditAccessible(this);
  setFrame(false);
  // The one-pixel frame is drawn in this margin, outside the text area.
  setContentsMargins(1, 1, 1, 1);
  applyBackground();
}

void TFlatEdit::setColorFlat(const QColor& color) {
  colorFlat_ = color;
  applyBackground();
}

void TFlatEdit::setColorFocused(const QColor& color) {
  colorFocused_ = color;
  applyBackground();
}

void TFlatEdit::setColorBorder(const QColor& color) {
  colorBorder_ = color;
  update();
}

void TFlatEdit::setMaxGbkBytes(int bytes) {
  limit_->setMaxBytes(bytes);
}

int TFlatEdit::maxGbkBytes() const {
  return limit_->maxBytes();
}

bool TFlatEdit::hasClickHandler() const {
  return isSignalConnected(QMetaMethod::fromSignal(&TFlatEdit::clicked));
}

QRect TFlatEdit::characterRect(int offset) const {
  const QString shown = displayText();
  if (offset < 0 || offset >= shown.size()) return {};
  // Measured from the caret, which stands where Qt has scrolled the text.
  const QFontMetrics metrics(font());
  const int caretX = cursorRect().center().x();
  const int x = caretX + metrics.horizontalAdvance(shown.left(offset)) -
                metrics.horizontalAdvance(shown.left(cursorPosition()));
  const QRect caret = cursorRect();
  return {x, caret.top(), metrics.horizontalAdvance(shown.at(offset)), caret.height()};
}

void TFlatEdit::adjustHeightToFont() {
  setGeometry(x(), y(), width(), QFontMetrics(font()).height() + 6);
}

QSize TFlatEdit::sizeHint() const {
  return {121, QFontMetrics(font()).height() + 6};
}

QSize TFlatEdit::minimumSizeHint() const {
  return {8, QFontMetrics(font()).height() + 2};
}

void TFlatEdit::applyBackground() {
  QPalette pal = palette();
  pal.setColor(QPalette::Base, hasFocus() ? colorFocused_ : colorFlat_);
  setPalette(pal);
  update();
}

void TFlatEdit::focusInEvent(QFocusEvent* event) {
  // A screen reader hears the focus only if it comes before the caret and
  // selection that taking it moves; Qt reports it after them.
  HoldTextEventsUntilFocusReported(this);
  QLineEdit::focusInEvent(event);
  applyBackground();
  // Entering by keyboard (or by code) selects the whole text; a click, a returning window or a
  // closing menu leaves the caret where it is.
  switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
      selectAll();
      break;
    default:
      break;
  }
}

void TFlatEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  applyBackground();
}

void TFlatEdit::mousePressEvent(QMouseEvent* event) {
  QLineEdit::mousePressEvent(event);
  if (event->button() == Qt::LeftButton) leftPressed_ = true;
}

void TFlatEdit::mouseReleaseEvent(QMouseEvent* event) {
  QLineEdit::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton || !leftPressed_) return;
  leftPressed_ = false;
  if (rect().contains(event->position().toPoint())) emit clicked();
}

void TFlatEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  QLineEdit::mouseDoubleClickEvent(event);
  if (event->button() != Qt::LeftButton) return;
  // The release that ends a double-click is not a click.
  leftPressed_ = false;
  emit doubleClicked();
}

void TFlatEdit::paintEvent(QPaintEvent* event) {
  {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
  }
  QLineEdit::paintEvent(event);
  QPainter painter(this);
  PaintFrame(painter, rect(), colorBorder_, colorBorder_);
}

}  // namespace gpa::flat
