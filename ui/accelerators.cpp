/*
 * Turns key presses in one window into clicks on its flat buttons. An application-wide filter
 * narrows each press to that window, derives a letter from key and modifiers, and clicks the first
 * enabled button carrying it. A press that fires is consumed; any other is left to its receiver.
 */
#include "accelerators.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>

#include "flat/tflatbutton.h"

namespace gpa {

bool FireAccelerator(const std::vector<flat::TFlatButton*>& buttons, QChar letter) {
  // A null letter would otherwise match a button whose accelerator is null.
  if (letter.isNull()) return false;
  const QChar wanted = letter.toUpper();
  for (flat::TFlatButton* button : buttons) {
    if (button->isEnabled() && button->accelerator() == wanted) {
      button->click();
      return true;
    }
  }
  return false;
}

AcceleratorDispatch::AcceleratorDispatch(QWidget* window, std::vector<flat::TFlatButton*> buttons)
    : QObject(window), window_(window), buttons_(std::move(buttons)) {
  // Keys go to the focus widget, which may be any field of the window: the
  // application filter sees them before the field does.
  qApp->installEventFilter(this);
}

// Shift is ignored, so Alt+Shift+C still yields u'A' + 2 = 'C', while Ctrl+Alt+C yields nothing. A
// bare letter counts only on a button, so fields can still be typed in.
QChar AcceleratorDispatch::AcceleratorLetter(const QKeyEvent& event, bool receiverIsButton) {
  const int key = event.key();
  if (key < Qt::Key_A || key > Qt::Key_Z) return {};
  const Qt::KeyboardModifiers mods =
      event.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier);
  const bool offered = mods == Qt::AltModifier || (mods == Qt::NoModifier && receiverIsButton);
  return offered ? QChar(u'A' + (key - Qt::Key_A)) : QChar();
}

bool AcceleratorDispatch::isButton(const QObject* object) const {
  return std::find(buttons_.begin(), buttons_.end(), object) != buttons_.end();
}

bool AcceleratorDispatch::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !window_ || !watched->isWidgetType()) return false;
  auto* receiver = static_cast<QWidget*>(watched);
  if (receiver->window() != window_) return false;
  const QChar letter = AcceleratorLetter(*static_cast<QKeyEvent*>(event), isButton(receiver));
  return FireAccelerator(buttons_, letter);
}

}  // namespace gpa
