/*
 * Paints a button's text as a bare line, sized by the text's advance and the font's height; clicks
 * come from QAbstractButton.
 */
#include "link_label.h"

#include <QPainter>

namespace gpa {

LinkLabel::LinkLabel(QWidget* parent) : QAbstractButton(parent) {
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
}

QSize LinkLabel::sizeHint() const {
  const QFontMetrics metrics = fontMetrics();
  return {metrics.horizontalAdvance(text()), metrics.height()};
}

QSize LinkLabel::minimumSizeHint() const {
  return sizeHint();
}

void LinkLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Being enabled alone picks the colour group, so the text keeps its colour when the window loses
  // activation.
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text());
}

}  // namespace gpa
