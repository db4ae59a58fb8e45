#include "ui/main/accelerators.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>

#include "ui/flat/accelerator_key.h"
#include "ui/flat/tflatbutton.h"

namespace gpa {

bool FireAccelerator(const std::vector<flat::TFlatButton*>& buttons, QChar letter) {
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

bool AcceleratorDispatch::isButton(const QObject* object) const {
  return std::find(buttons_.begin(), buttons_.end(), object) != buttons_.end();
}

bool AcceleratorDispatch::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !window_ || !watched->isWidgetType()) return false;
  auto* receiver = static_cast<QWidget*>(watched);
  if (receiver->window() != window_) return false;
  // Fields take typed characters: there the letter alone is no accelerator.
  const QChar letter = flat::AcceleratorOfKey(*static_cast<QKeyEvent*>(event), isButton(receiver));
  return FireAccelerator(buttons_, letter);
}

}  // namespace gpa
