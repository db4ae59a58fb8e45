#include "flat/tflatspeedbutton.h"

#include <QPainter>

#include "flat/flatpaint.h"

namespace gpa::flat {

TFlatSpeedButton::TFlatSpeedButton(QWidget* parent) : TFlatButtonBase(parent) {
  setFocusPolicy(Qt::NoFocus);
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
  paintBody(painter, isEnabled() && underMouse());
  if (drawnGlyph_.isNull()) return;
  QPoint topLeft((width() - drawnGlyph_.width()) / 2, (height() - drawnGlyph_.height()) / 2);
  if (isDown()) topLeft += QPoint(1, 1);
  if (!isEnabled()) painter.setOpacity(0.4);
  painter.drawImage(topLeft, drawnGlyph_);
}

}  // namespace gpa::flat
