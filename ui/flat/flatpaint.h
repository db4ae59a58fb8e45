#pragma once

#include <QColor>
#include <QImage>
#include <cstdint>

#include "ui/flat/ttransparentmode.h"

class QPainter;
class QPoint;
class QRect;

namespace gpa::flat {

enum class FlatRelief { Flat, Raised, Sunken };

// What a flat button shows in its state: hot is "under the pointer, or focused
// where focus counts", down is "held".
struct FlatButtonLook {
  QColor face;  // invalid: no face, the parent shows through
  QColor border;
  FlatRelief relief = FlatRelief::Flat;
};

FlatButtonLook LookOfFlatButton(bool hot, bool down, TTransparentMode mode, QColor colorFocused,
                                QColor colorBorder, QColor background);

// Fills the face (if any) and draws the one-pixel frame of a flat button:
// flat in the border colour, raised (white top and left) or sunken (white
// bottom and right).
void PaintFlatButtonBody(QPainter& painter, const QRect& rect, const FlatButtonLook& look);

// Lines one logical pixel wide that stay whole and even at any device pixel ratio: each is
// max(1, round(ratio)) device pixels wide and lies on whole device pixels. The painter's
// transform must be a scale and a translation, as on a widget.

// The device pixels a fill of the logical rectangle covers.
QRect DeviceRectOf(const QPainter& painter, const QRect& logical);

// The width of a one-pixel line in device pixels.
int DeviceLineWidth(const QPainter& painter);

// A one-pixel frame just inside the rectangle: top and left in one colour, bottom and right
// (which win the two corners they share) in the other. At any ratio the frame lies inside
// the device pixels that a fill of the rectangle covers.
void PaintFrame(QPainter& painter, const QRect& rect, const QColor& topLeft,
                const QColor& bottomRight);

// A one-pixel horizontal or vertical line through the logical pixels from `from` to `to`, both
// included, as a cosmetic pen draws it at ratio 1; a horizontal line reaches over the whole
// width of a vertical line drawn at `to`, so grid lines meet without notches.
void PaintLine(QPainter& painter, QPoint from, QPoint to, const QColor& color);

// A copy of the picture in ARGB32 with every pixel of its bottom-left pixel's
// colour made transparent; a null picture stays null.
QImage WithBottomLeftTransparent(const QImage& picture);

// One of the program's own PNG pictures; naming the format spares the first
// read from loading every image format plugin to probe the file.
QImage ReadPng(const QString& resource);

// The picture to show at the device pixel ratio: above ratio 1 the "@2x" sibling of the
// resource (twice its pixels, device pixel ratio 2) where there is one, else the resource.
QImage ReadPngForRatio(const QString& resource, qreal ratio);

// The picture with as many pixels as it covers at the device pixel ratio, scaled smoothly
// where its own ratio differs; its logical size stays. A null picture stays null.
QImage AtDevicePixelRatio(const QImage& picture, qreal ratio);

// Draws the picture over the device pixels the logical rectangle covers, pixel for pixel when
// it has as many, so that it stays sharp where the rectangle falls between device pixels.
void DrawOnDevicePixels(QPainter& painter, const QRect& rect, const QImage& picture);

}  // namespace gpa::flat
