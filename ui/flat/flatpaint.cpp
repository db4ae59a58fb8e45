#include "flat/flatpaint.h"

#include <QImageReader>
#include <QPainter>
#include <QRect>

namespace gpa::flat {

FlatButtonLook LookOfFlatButton(bool hot, bool down, TTransparentMode mode, QColor colorFocused,
                                QColor colorBorder, QColor background) {
  FlatButtonLook look;
  look.border = colorBorder;
  if (down) {
    look.face = colorFocused;
    look.relief = FlatRelief::Sunken;
  } else if (hot) {
    look.face = colorFocused;
    look.relief = FlatRelief::Raised;
  } else if (mode == TTransparentMode::tmNone) {
    look.face = background;
  }
  return look;
}

void PaintFlatButtonBody(QPainter& painter, const QRect& rect, const FlatButtonLook& look) {
  if (look.face.isValid()) painter.fillRect(rect, look.face);
  const QColor white(Qt::white);
  QColor topLeft = look.border;
  QColor bottomRight = look.border;
  if (look.relief == FlatRelief::Raised) topLeft = white;
  if (look.relief == FlatRelief::Sunken) bottomRight = white;
  // One-pixel lines as filled rectangles, so they stay one logical pixel wide
  // at any device pixel ratio.
  const int l = rect.left(), t = rect.top(), w = rect.width(), h = rect.height();
  painter.fillRect(QRect(l, t, w, 1), topLeft);
  painter.fillRect(QRect(l, t, 1, h), topLeft);
  painter.fillRect(QRect(l, t + h - 1, w, 1), bottomRight);
  painter.fillRect(QRect(l + w - 1, t, 1, h), bottomRight);
}

QImage WithBottomLeftTransparent(const QImage& picture) {
  if (picture.isNull()) return picture;
  QImage result = picture.convertToFormat(QImage::Format_ARGB32);
  const QRgb key = result.pixel(0, result.height() - 1);
  for (int y = 0; y < result.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
    for (int x = 0; x < result.width(); ++x) {
      if (line[x] == key) line[x] = qRgba(0, 0, 0, 0);
    }
  }
  return result;
}

QImage ReadPng(const QString& resource) {
  QImageReader reader(resource, "png");
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

}  // namespace gpa::flat
