/*
 * Draws a button from three images: the glyph as given, a keyed copy that sets the sizes, and a
 * copy of that for the screen's pixel ratio, renewed while painting.
 */
#include "ui/flat/tflatspeedbutton.h"

#include <QPainter>

#include "ui/flat/flatpaint.h"

namespace gpa::flat {

TFlatSpeedButton::TFlatSpeedButton(QWidget* parent) : TFlatButtonBase(parent) {
  setFocusPolicy(Qt::NoFocus);
}

void TFlatSpeedButton::setGlyph(const QImage& glyph) {
  glyph_ = glyph;
  keyedGlyph_ = WithBottomLeftTransparent(glyph);
  drawnGlyph_ = keyedGlyph_;
  updateGeometry();
  update();
}

QSize TFlatSpeedButton::glyphSize() const {
  return keyedGlyph_.deviceIndependentSize().toSize();
}

QSize TFlatSpeedButton::sizeHint() const {
  // A 16x16 glyph gives a hint of 24x24, which leaves four pixels free on each side.
  return keyedGlyph_.isNull() ? QSize(23, 22) : glyphSize() + QSize(8, 8);
}

QSize TFlatSpeedButton::minimumSizeHint() const {
  return keyedGlyph_.isNull() ? QSize(4, 4) : glyphSize() + QSize(2, 2);
}

void TFlatSpeedButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintBody(painter, isEnabled() && underMouse());
  if (keyedGlyph_.isNull()) return;
  const QSize size = glyphSize();
  QPoint topLeft((width() - size.width()) / 2, (height() - size.height()) / 2);
  if (isDown()) topLeft += QPoint(1, 1);
  if (!isEnabled()) painter.setOpacity(0.4);
  if (drawnGlyph_.devicePixelRatio() != devicePixelRatio()) {
    // Starts from keyedGlyph_, not from the last drawn copy, so changes of ratio don't add up
    // scaling losses.
    drawnGlyph_ = AtDevicePixelRatio(keyedGlyph_, devicePixelRatio());
  }
  DrawOnDevicePixels(painter, QRect(topLeft, size), drawnGlyph_);
}

}  // namespace gpa::flat
