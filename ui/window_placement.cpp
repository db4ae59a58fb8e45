/*
 * Picks the screen for a new window and computes the corner that centres it; the caller does the
 * moving.
 */
#include "window_placement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace gpa {

QScreen* ScreenOfActiveWindow() {
  const QWidget* active = QApplication::activeWindow();
  return active != nullptr ? active->screen() : QGuiApplication::primaryScreen();
}

QPoint CentredCorner(const QRect& area, QSize size, Centring rule) {
  switch (rule) {
    case Centring::HalfTheSpare:
      return {area.x() + (area.width() - size.width()) / 2,
              area.y() + (area.height() - size.height()) / 2};
    // An area 100 wide and a window 120 wide give -20 / 2 = -10, raised to 0, so the left edge
    // stays on the area.
    case Centring::HalfTheSpareWithinArea:
      return {area.x() + std::max(0, (area.width() - size.width()) / 2),
              area.y() + std::max(0, (area.height() - size.height()) / 2)};
    case Centring::CentreOnCentre:
      return area.center() - QRect(QPoint(0, 0), size).center();
  }
  return area.topLeft();
}

}  // namespace gpa
