/*
 * Colours widget text and prepares pictures for the controls that windows build from layout rows.
 */
#include "ui/window/widget_factory.h"

#include <QPalette>

#include "ui/flat/flatpaint.h"

namespace gpa {

void SetTextColor(QWidget* widget, QColor color) {
  // Changes a copy, so the widget's other colours stay.
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, color);
  widget->setPalette(palette);
}

QPixmap TransparentPicture(const QString& resource, qreal ratio) {
  return QPixmap::fromImage(
      flat::WithBottomLeftTransparent(flat::ReadPngForRatio(resource, ratio)));
}

}  // namespace gpa
