#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "untmain.h"
#include "untmsg.h"

namespace gpa::testing {

// A date outside the semester preset, and one inside it.
inline const QDate kOrdinaryDay{2010, 9, 1};
inline const QDate kPresetDay{2003, 5, 31};

// What a modal window showed before it was closed.
struct ModalReport {
  enum class Kind { None, MessageWindow, MessageBox };
  Kind kind = Kind::None;
  QString title;    // the box's window title
  QString caption;  // the message window's caption label
  QString message;  // the message label, or the box's text
  QString value;    // the message window's number label
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  QRect geometry;
  Qt::WindowModality modality = Qt::NonModal;
};

// Watches for the next modal window of the program; once one is up, notes what
// it shows and presses its OK button, so that a modal call returns.
class ModalCloser : public QObject {
 public:
  ModalCloser() {
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, &ModalCloser::poll);
    timer_.start();
  }
  // Runs `inspect` on the modal window before it is closed.
  explicit ModalCloser(std::function<void(QWidget*)> inspect) : ModalCloser() {
    inspect_ = std::move(inspect);
  }

  const ModalReport& report() const { return report_; }
  bool seen() const { return report_.kind != ModalReport::Kind::None; }

 private:
  void poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    timer_.stop();
    if (inspect_) inspect_(modal);
    report_.geometry = modal->frameGeometry();
    report_.modality = modal->windowModality();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      report_.kind = ModalReport::Kind::MessageBox;
      report_.title = box->windowTitle();
      report_.message = box->text();
      report_.icon = box->icon();
      for (QAbstractButton* button : box->buttons()) report_.buttons << button->text();
      box->buttons().constFirst()->click();
      return;
    }
    report_.kind = ModalReport::Kind::MessageWindow;
    report_.caption = labelText(modal, "lblcaption");
    report_.message = labelText(modal, "lblmsg");
    report_.value = labelText(modal, "lblyjd");
    if (auto* ok = modal->findChild<QAbstractButton*>(QStringLiteral("FlatButton1"))) ok->click();
  }

  static QString labelText(QWidget* window, const char* name) {
    const auto* label = window->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QString();
  }

  QTimer timer_;
  ModalReport report_;
  std::function<void(QWidget*)> inspect_;
};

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
