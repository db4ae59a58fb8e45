/*
 * Holds the colour settings the flat buttons share and paints their frame and face from them.
 * Setters and pointer crossings only schedule a repaint; the subclass's paintEvent then calls
 * paintBody and decides itself what counts as hot.
 */
#include "ui/flat/tflatbuttonbase.h"

#include <QPainter>

#include "ui/flat/flatpaint.h"
#include "ui/flat/tcolor.h"
#include "ui/flat/tflatbutton_accessible.h"

namespace gpa::flat {

TFlatButtonBase::TFlatButtonBase(QWidget* parent)
    : QAbstractButton(parent),
      colorFocused_(QColor(colors::kFlatButtonHot)),
      colorBorder_(QColor(colors::kFlatBorder)) {
  // Registered from the constructor, so the factory is in place before a button can be queried.
  InstallFlatButtonAccessible();
}

void TFlatButtonBase::setColorFocused(QColor color) {
  colorFocused_ = color;
  update();
}

void TFlatButtonBase::setColorBorder(QColor color) {
  colorBorder_ = color;
  update();
}

void TFlatButtonBase::setTransparentMode(TTransparentMode mode) {
  transparentMode_ = mode;
  update();
}

void TFlatButtonBase::setBackgroundColor(QColor color) {
  backgroundColor_ = color;
  update();
}

void TFlatButtonBase::paintBody(QPainter& painter, bool hot) const {
  // An unset colour is invalid and falls back to the palette, looked up at each paint so that
  // palette changes show.
  const QColor background =
      backgroundColor_.isValid() ? backgroundColor_ : palette().color(QPalette::Button);
  PaintFlatButtonBody(
      painter, rect(),
      LookOfFlatButton(hot, isDown(), transparentMode_, colorFocused_, colorBorder_, background));
}

void TFlatButtonBase::enterEvent(QEnterEvent* event) {
  QAbstractButton::enterEvent(event);
  update();
}

void TFlatButtonBase::leaveEvent(QEvent* event) {
  QAbstractButton::leaveEvent(event);
  update();
}

}  // namespace gpa::flat
