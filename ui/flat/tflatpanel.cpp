/*
 * Paints a rectangle in two steps, the fill over the whole area and then the frame on top of it;
 * each colour setter stores its value and schedules a repaint.
 */
#include "ui/flat/tflatpanel.h"

#include <QPainter>

#include "ui/flat/container_accessible.h"
#include "ui/flat/flatpaint.h"
#include "ui/flat/tcolor.h"

namespace gpa::flat {

TFlatPanel::TFlatPanel(QWidget* parent)
    : QWidget(parent),
      colorHighLight_(QColor(colors::kWhite)),
      colorShadow_(QColor(colors::kFlatPanelShadow)) {
  InstallContainerAccessible();
}

void TFlatPanel::setColor(const QColor& color) {
  color_ = color;
  update();
}

void TFlatPanel::setColorHighLight(const QColor& color) {
  colorHighLight_ = color;
  update();
}

void TFlatPanel::setColorShadow(const QColor& color) {
  colorShadow_ = color;
  update();
}

QSize TFlatPanel::sizeHint() const {
  return {185, 41};
}

QSize TFlatPanel::minimumSizeHint() const {
  return {2, 2};
}

QColor TFlatPanel::fill() const {
  // The constructor leaves color_ invalid, so the panel follows the palette until setColor() gets
  // a valid colour; an invalid one brings the palette back.
  return color_.isValid() ? color_ : palette().color(QPalette::Window);
}

void TFlatPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), fill());
  PaintFrame(painter, frameRect(), colorHighLight_, colorShadow_);
}

}  // namespace gpa::flat
