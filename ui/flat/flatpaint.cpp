#include "ui/flat/flatpaint.h"

#include <QImageReader>
#include <QPainter>
#include <QRect>
#include <algorithm>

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
  PaintFrame(painter, rect, topLeft, bottomRight);
}

namespace {

// Fills whole device pixels: the logical rectangle handed to the painter maps onto exactly
// their edges, which the raster engine's rounding keeps.
void FillDevicePixels(QPainter& painter, const QRect& device, const QColor& color) {
  if (device.isEmpty()) return;
  painter.fillRect(painter.deviceTransform().inverted().mapRect(QRectF(device)), color);
}

}  // namespace

QRect DeviceRectOf(const QPainter& painter, const QRect& logical) {
  // The raster engine rounds each edge of a fill to the nearest device pixel edge.
  const QRectF mapped = painter.deviceTransform().mapRect(QRectF(logical));
  return QRect(QPoint(qRound(mapped.left()), qRound(mapped.top())),
               QPoint(qRound(mapped.right()) - 1, qRound(mapped.bottom()) - 1));
}

int DeviceLineWidth(const QPainter& painter) {
  return std::max(1, qRound(painter.deviceTransform().m11()));
}

void PaintFrame(QPainter& painter, const QRect& rect, const QColor& topLeft,
                const QColor& bottomRight) {
  const QRect d = DeviceRectOf(painter, rect);
  const int w = std::min({DeviceLineWidth(painter), d.width(), d.height()});
  // The bottom and right lines lie on the device pixels of the last logical row and column
  // where they fit, so that they meet the frame of a control overlapping this one by a pixel.
  const QRect last = DeviceRectOf(painter, QRect(rect.bottomRight(), QSize(1, 1)));
  const int bottom = std::min(last.top(), d.bottom() - w + 1);
  const int right = std::min(last.left(), d.right() - w + 1);
  FillDevicePixels(painter, QRect(d.left(), d.top(), d.width(), w), topLeft);
  FillDevicePixels(painter, QRect(d.left(), d.top(), w, d.height()), topLeft);
  FillDevicePixels(painter, QRect(d.left(), bottom, d.width(), w), bottomRight);
  FillDevicePixels(painter, QRect(right, d.top(), w, d.height()), bottomRight);
}

void PaintLine(QPainter& painter, QPoint from, QPoint to, const QColor& color) {
  const int w = DeviceLineWidth(painter);
  const QRect first = DeviceRectOf(painter, QRect(from, QSize(1, 1)));
  const QRect last = DeviceRectOf(painter, QRect(to, QSize(1, 1)));
  const QPoint start(std::min(first.left(), last.left()), std::min(first.top(), last.top()));
  const QPoint end(std::max(first.left(), last.left()) + w, std::max(first.top(), last.top()) + w);
  QRect line(start, QSize(end.x() - start.x(), end.y() - start.y()));
  // A line on the last logical pixel inside the clip moves back to keep its width.
  if (painter.hasClipping()) {
    const QRect bounds = DeviceRectOf(painter, painter.clipBoundingRect().toAlignedRect());
    line.translate(std::min(0, bounds.right() - line.right()),
                   std::min(0, bounds.bottom() - line.bottom()));
  }
  FillDevicePixels(painter, line, color);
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

QImage ReadPngForRatio(const QString& resource, qreal ratio) {
  if (ratio > 1 && resource.endsWith(QStringLiteral(".png"))) {
    QString sibling = resource;
    sibling.insert(sibling.size() - 4, QStringLiteral("@2x"));
    QImage picture = ReadPng(sibling);
    if (!picture.isNull()) {
      picture.setDevicePixelRatio(2);
      return picture;
    }
  }
  return ReadPng(resource);
}

QImage AtDevicePixelRatio(const QImage& picture, qreal ratio) {
  if (picture.isNull() || picture.devicePixelRatio() == ratio) return picture;
  const QSizeF logical = picture.deviceIndependentSize();
  // Scaled in a true-colour format: smooth scaling of a palette picture crashes Qt 6.4.
  QImage scaled = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                      .scaled(qRound(logical.width() * ratio), qRound(logical.height() * ratio),
                              Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  scaled.setDevicePixelRatio(ratio);
  return scaled;
}

void DrawOnDevicePixels(QPainter& painter, const QRect& rect, const QImage& picture) {
  const QRect device = DeviceRectOf(painter, rect);
  painter.drawImage(painter.deviceTransform().inverted().mapRect(QRectF(device)), picture);
}

}  // namespace gpa::flat
