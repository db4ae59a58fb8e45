#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

namespace gpa {

// The screen a window opened now belongs on: the one that holds the active
// window, or the primary screen when no window is active; null without screens.
QScreen* ScreenOfActiveWindow();

// How a window is centred on an area of the screen.
enum class Centring {
  // Half the spare room on each side, rounded toward zero; a window
  // larger than the area overhangs it on both sides.
  HalfTheSpare,
  // The same, but never above or left of the area.
  HalfTheSpareWithinArea,
  // The window's centre pixel on the area's centre pixel, as Qt centres a rectangle.
  CentreOnCentre,
};

// The top-left corner that centres a window of that size on the area.
QPoint CentredCorner(const QRect& area, QSize size, Centring rule);

// Gives a window one size that the user cannot change. Under a fractional
// scale Qt offers the window manager a resize step of two device pixels from
// a base of -2, and a window manager that keeps to steps (metacity) then
// grows a window of an odd device size by a pixel; a step of the whole size
// from a base of nothing keeps every size exact.
void SetFixedWindowSize(QWidget* window, QSize size);

}  // namespace gpa
