/*
 * Handles a modal window from inside its own event loop, while the call that opened it is still
 * blocked. A zero-interval timer set up before that call keeps polling until the finder yields a
 * visible window, optionally waiting for a paint event. The watch then stops polling, records the
 * window's contents, runs the callback and closes whatever is still open, so each watch serves one
 * window.
 */
#include "modal_watch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QLabel>

#include "ui/msg/untmsg.h"

namespace gpa::testing {
namespace {

QString LabelText(const QWidget* window, const char* name) {
  const auto* label = window->findChild<QLabel*>(QLatin1String(name));
  // A missing label reads as an empty string.
  return label ? label->text() : QString();
}

QWidget* ActiveModal() {
  return QApplication::activeModalWidget();
}

bool IsOpen(const QPointer<QWidget>& window) {
  return window && window->isVisible();
}

// The message window's OK button, or the box's first button.
QAbstractButton* OkButton(QWidget* window) {
  if (auto* box = qobject_cast<QMessageBox*>(window)) {
    const QList<QAbstractButton*> buttons = box->buttons();
    return buttons.isEmpty() ? nullptr : buttons.constFirst();
  }
  return window->findChild<QAbstractButton*>(QStringLiteral("FlatButton1"));
}

}  // namespace

ModalWatch::ModalWatch(Inside inside) : ModalWatch(std::move(inside), ActiveModal) {}

ModalWatch::ModalWatch(Inside inside, Finder find, bool afterPaint)
    : inside_(std::move(inside)), find_(std::move(find)), afterPaint_(afterPaint) {
  // Polled from every turn of the event loop, the modal run's included.
  timer_.setInterval(0);
  connect(&timer_, &QTimer::timeout, this, &ModalWatch::poll);
  timer_.start();
}

bool ModalWatch::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::Paint) painted_ = true;
  return false;
}

void ModalWatch::poll() {
  if (!window_) {
    QWidget* candidate = find_();
    if (candidate == nullptr || !candidate->isVisible()) return;
    window_ = candidate;
    if (afterPaint_) {
      window_->installEventFilter(this);
      // The window may have painted before the filter was installed, so another paint is requested
      // for the filter to see.
      window_->update();
    }
  }
  if (afterPaint_ && !painted_) return;
  // Stopped before the callback, which may spin the event loop itself and would otherwise re-enter
  // poll().
  timer_.stop();
  note(window_);
  if (inside_) inside_(window_);
  // Taken before the fallback below, so it credits only the callback; a deleted window nulls the
  // QPointer and counts as closed.
  closedInside_ = !IsOpen(window_);
  if (!IsOpen(window_)) return;
  if (QAbstractButton* ok = OkButton(window_)) ok->click();
  // Should OK fail, the window is closed anyway so that the modal call returns.
  if (IsOpen(window_)) window_->close();
}

void ModalWatch::note(QWidget* window) {
  report_.geometry = window->frameGeometry();
  report_.modality = window->windowModality();
  if (auto* box = qobject_cast<QMessageBox*>(window)) {
    report_.kind = ModalReport::Kind::MessageBox;
    report_.title = box->windowTitle();
    report_.message = box->text();
    report_.icon = box->icon();
    for (QAbstractButton* button : box->buttons()) report_.buttons << button->text();
    return;
  }
  report_.kind = ModalReport::Kind::MessageWindow;
  report_.caption = LabelText(window, "lblcaption");
  report_.message = LabelText(window, "lblmsg");
  report_.value = LabelText(window, "lblyjd");
}

MessageWindowWatch::MessageWindowWatch(std::function<void(Tfrmmsg*)> inside, bool afterPaint)
    : ModalWatch(
          [inside = std::move(inside)](QWidget* window) {
            if (inside) inside(static_cast<Tfrmmsg*>(window));
          },
          [] { return static_cast<QWidget*>(frmmsg.data()); }, afterPaint) {}

}  // namespace gpa::testing
