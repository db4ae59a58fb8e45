/*
 * Chooses a screen for a new window, works out its centred corner and fixes its size. The first
 * two only compute and return; they move nothing. Fixing the size also leaves an event filter on
 * the window, which passes the resize step on whenever a native window appears.
 */
#include "ui/window/window_placement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace gpa {

QScreen* ScreenOfActiveWindow() {
  const QWidget* active = QApplication::activeWindow();
  return active != nullptr ? active->screen() : QGuiApplication::primaryScreen();
}

namespace {

// Hands the window's resize step to its native window as soon as there is
// one and before it is shown: the widget keeps the step to itself.
class FixedSizeHints : public QObject {
 public:
  FixedSizeHints(QWidget* window, QSize size) : QObject(window), size_(size) {
    window->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WinIdChange) {
      // The id also changes when the native window goes away, and then there is no handle.
      if (QWindow* handle = static_cast<QWidget*>(watched)->windowHandle()) {
        handle->setBaseSize(QSize(0, 0));
        handle->setSizeIncrement(size_);
      }
    }
    return false;
  }

 private:
  QSize size_;
};

}  // namespace

void SetFixedWindowSize(QWidget* window, QSize size) {
  window->setFixedSize(size);
  // The window, as parent, deletes the filter.
  new FixedSizeHints(window, size);
}

QPoint CentredCorner(const QRect& area, QSize size, Centring rule) {
  switch (rule) {
    case Centring::HalfTheSpare:
      return {area.x() + (area.width() - size.width()) / 2,
              area.y() + (area.height() - size.height()) / 2};
    case Centring::HalfTheSpareWithinArea:
      return {area.x() + std::max(0, (area.width() - size.width()) / 2),
              area.y() + std::max(0, (area.height() - size.height()) / 2)};
    // Can differ from half the spare by a pixel: area 101, window 50 gives 50 - 24 = 26, not 51 /
    // 2 = 25.
    case Centring::CentreOnCentre:
      return area.center() - QRect(QPoint(0, 0), size).center();
  }
  return area.topLeft();
}

}  // namespace gpa
