#include "flat/tflatspeedbutton.h"

#include <QPainter>

#include "flat/flatpaint.h"
#include "flat/tcolor.h"

namespace gpa::flat {

TFlatSpeedButton::TFlatSpeedButton(QWidget* parent)
    : QAbstractButton(parent),
      colorFocused_(TColor(kFlatDefaultColorFocused)),
      colorBorder_(TColor(kFlatDefaultColorBorder)) {
  setFocusPolicy(Qt::NoFocus);
}

void TFlatSpeedButton::setColorFocused(QColor color) {
  colorFocused_ = color;
  update();
}

void TFlatSpeedButton::setColorBorder(QColor color) {
  colorBorder_ = color;
  update();
}

void TFlatSpeedButton::setTransparentMode(TTransparentMode mode) {
  transparentMode_ = mode;
  update();
}

void TFlatSpeedButton::setBackgroundColor(QColor color) {
  backgroundColor_ = color;
  update();
}

void TFlatSpeedButton::setGlyph(const QImage& glyph) {
  glyph_ = glyph;
  drawnGlyph_ = WithBottomLeftTransparent(glyph);
  updateGeometry();
  update();
}

QSize TFlatSpeedButton::sizeHint() const {
  return drawnGlyph_.isNull() ? QSize(23, 22) : drawnGlyph_.size() + QSize(8, 8);
}

QSize TFlatSpeedButton::minimumSizeHint() const {
  return drawnGlyph_.isNull() ? QSize(4, 4) : drawnGlyph_.size() + QSize(2, 2);
}

void TFlatSpeedButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const bool hot = isEnabled() && underMouse();
  const QColor background =
      backgroundColor_.isValid() ? backgroundColor_ : palette().color(QPalette::Button);
  PaintFlatButtonBody(
      painter, rect(),
      LookOfFlatButton(hot, isDown(), transparentMode_, colorFocused_, colorBorder_, background));
  if (drawnGlyph_.isNull()) return;
  QPoint topLeft((width() - drawnGlyph_.width()) / 2, (height() - drawnGlyph_.height()) / 2);
  if (isDown()) topLeft += QPoint(1, 1);
  if (!isEnabled()) painter.setOpacity(0.4);
  painter.drawImage(topLeft, drawnGlyph_);
}

void TFlatSpeedButton::enterEvent(QEnterEvent* event) {
  QAbstractButton::enterEvent(event);
  update();
}

void TFlatSpeedButton::leaveEvent(QEvent* event) {
  QAbstractButton::leaveEvent(event);
  update();
}

}  // namespace gpa::flat
