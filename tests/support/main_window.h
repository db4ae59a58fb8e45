#pragma once

#include <QApplication>
#include <QDate>
#include <QLocale>
#include <QTest>
#include <memory>

#include "modal_watch.h"
#include "ui/main/untmain.h"
#include "ui/msg/untmsg.h"

namespace gpa::testing {

// A date outside the semester preset, and one inside it.
inline const QDate kOrdinaryDay{2010, 9, 1};
inline const QDate kPresetDay{2003, 5, 31};

// Pins the regional settings the window reads.
inline void PinLocale() {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

template <typename T>
T* Control(QWidget* window, const QString& name) {
  T* control = window->findChild<T*>(name);
  if (!control) qFatal("no control %s", qPrintable(name));
  return control;
}

// A shown and active main window created on the given day.
inline std::unique_ptr<Tfrmmain> ShowMainWindow(QDate day = kOrdinaryDay) {
  auto window = std::make_unique<Tfrmmain>(day);
  window->show();
  window->activateWindow();
  if (!QTest::qWaitForWindowActive(window.get())) qWarning("main window did not become active");
  return window;
}

}  // namespace gpa::testing
