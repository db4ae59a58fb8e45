#include "flat/tflattitlebar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "flat/tcolor.h"

namespace gpa::flat {

TFlatTitlebar::TFlatTitlebar(QWidget* parent)
    : QWidget(parent),
      titlebarColor_(TColor(colors::clBlack)),
      activeTextColor_(TColor(colors::clWhite)),
      inactiveTextColor_(TColor(colors::clSilver)) {}

void TFlatTitlebar::setTitlebarColor(QColor color) {
  titlebarColor_ = color;
  update();
}

void TFlatTitlebar::setActiveTextColor(QColor color) {
  activeTextColor_ = color;
  update();
}

void TFlatTitlebar::setInactiveTextColor(QColor color) {
  inactiveTextColor_ = color;
  update();
}

void TFlatTitlebar::setText(const QString& text) {
  text_ = text;
  update();
}

QColor TFlatTitlebar::currentTextColor() const {
  return isActiveWindow() ? activeTextColor_ : inactiveTextColor_;
}

QSize TFlatTitlebar::sizeHint() const {
  return {fontMetrics().horizontalAdvance(text_) + 8, fontMetrics().height() + 6};
}

QSize TFlatTitlebar::minimumSizeHint() const {
  return {0, fontMetrics().height()};
}

void TFlatTitlebar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), titlebarColor_);
  if (text_.isEmpty()) return;
  // Centred by the full advance, so leading and trailing blanks shift the text
  // as they are meant to.
  const QFontMetrics metrics = fontMetrics();
  const int x = (width() - metrics.horizontalAdvance(text_)) / 2;
  const int baseline = (height() - metrics.height()) / 2 + metrics.ascent();
  painter.setFont(font());
  painter.setPen(currentTextColor());
  painter.drawText(QPoint(x, baseline), text_);
}

bool TFlatTitlebar::event(QEvent* event) {
  // A window passes its activation on to its children by these two events.
  if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) {
    update();
  }
  return QWidget::event(event);
}

void TFlatTitlebar::mousePressEvent(QMouseEvent* event) {
  // Presses on a child that does not take them (a label, the icon) reach the
  // strip too; only the free part moves the window.
  if (event->button() != Qt::LeftButton || childAt(event->position().toPoint()) != nullptr) {
    event->ignore();
    return;
  }
  event->accept();
  QWidget* const frame = window();
  if (QWindow* handle = frame->windowHandle(); handle != nullptr && handle->startSystemMove()) {
    return;
  }
  dragging_ = true;
  pressOffset_ = event->globalPosition().toPoint() - frame->pos();
}

void TFlatTitlebar::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_ || !(event->buttons() & Qt::LeftButton)) {
    event->ignore();
    return;
  }
  window()->move(event->globalPosition().toPoint() - pressOffset_);
  event->accept();
}

void TFlatTitlebar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && dragging_) {
    dragging_ = false;
    event->accept();
    return;
  }
  event->ignore();
}

}  // namespace gpa::flat
