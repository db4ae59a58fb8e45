#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace gpa {
class Tfrmmsg;
}

namespace gpa::testing {

// What a modal window showed when it came up.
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

// Watches for the next modal window of the program. Once one is up, it notes what the window
// shows, runs `inside` on it from within the window's modal run, and then presses its OK button
// (a box's first button) if it is still open, so that the modal call always returns.
class ModalWatch : public QObject {
 public:
  using Inside = std::function<void(QWidget*)>;
  using Finder = std::function<QWidget*()>;

  explicit ModalWatch(Inside inside = {});
  // `find` names the window to wait for (the application's active modal window by default);
  // with `afterPaint` the window must have painted itself first.
  ModalWatch(Inside inside, Finder find, bool afterPaint = false);

  // Whether a modal window came up.
  bool seen() const { return report_.kind != ModalReport::Kind::None; }
  // What it showed when it came up.
  const ModalReport& report() const { return report_; }
  // Whether `inside` closed the window (or released it) itself.
  bool closedInside() const { return closedInside_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void poll();
  void note(QWidget* window);

  Inside inside_;
  Finder find_;
  bool afterPaint_ = false;
  bool painted_ = false;
  QPointer<QWidget> window_;
  QTimer timer_;
  ModalReport report_;
  bool closedInside_ = false;
};

// A watch on the next message window (`frmmsg`) alone.
class MessageWindowWatch : public ModalWatch {
 public:
  explicit MessageWindowWatch(std::function<void(Tfrmmsg*)> inside = {}, bool afterPaint = false);
};

}  // namespace gpa::testing
