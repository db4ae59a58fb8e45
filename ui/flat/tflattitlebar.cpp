#include "ui/flat/tflattitlebar.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QWindow>

#include "ui/flat/tcolor.h"
#include "ui/flat/tflattitlebar_accessible.h"

namespace gpa::flat {

TFlatTitlebar::TFlatTitlebar(QWidget* parent)
    : QWidget(parent),
      titlebarColor_(QColor(colors::kBlack)),
      activeTextColor_(QColor(colors::kWhite)),
      inactiveTextColor_(QColor(colors::kSilver)) {
  InstallTFlatTitlebarAccessible();
}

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
  // Nothing moves yet: a click or a tap must leave the window where it is.
  drag_ = Drag::Pressed;
  pressGlobal_ = event->globalPosition().toPoint();
  pressWindowPos_ = window()->pos();
}

void TFlatTitlebar::mouseMoveEvent(QMouseEvent* event) {
  if (drag_ == Drag::None || !(event->buttons() & Qt::LeftButton)) {
    drag_ = Drag::None;
    event->ignore();
    return;
  }
  event->accept();
  const QPoint moved = event->globalPosition().toPoint() - pressGlobal_;
  if (drag_ == Drag::Pressed) {
    if (moved.manhattanLength() < QGuiApplication::styleHints()->startDragDistance()) return;
    // Where the window system places windows, the move is handed to it. Elsewhere the window
    // is moved here, which follows the pointer exactly from the press and cannot leave a move
    // of the window manager running once the button is up.
    if (systemMove_) {
      drag_ = Drag::None;
      if (QWindow* handle = window()->windowHandle();
          handle != nullptr && handle->startSystemMove()) {
        return;
      }
    }
    drag_ = Drag::Moving;
  }
  window()->move(pressWindowPos_ + moved);
}

void TFlatTitlebar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && drag_ != Drag::None) {
    drag_ = Drag::None;
    event->accept();
    return;
  }
  event->ignore();
}

}  // namespace gpa::flat
