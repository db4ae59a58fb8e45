#include "tflatpanel.h"

#include <QPainter>

namespace gpa::flat {

TFlatPanel::TFlatPanel(QWidget* parent)
    : QWidget(parent), colorHighLight_(Qt::white), colorShadow_(QColor(0x80, 0x80, 0x80)) {}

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

void TFlatPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), color_.isValid() ? color_ : palette().color(QPalette::Window));
  const int right = width() - 1;
  const int bottom = height() - 1;
  painter.setPen(colorHighLight_);
  painter.drawLine(0, 0, right, 0);
  painter.drawLine(0, 0, 0, bottom);
  painter.setPen(colorShadow_);
  painter.drawLine(0, bottom, right, bottom);
  painter.drawLine(right, 0, right, bottom);
}

}  // namespace gpa::flat
