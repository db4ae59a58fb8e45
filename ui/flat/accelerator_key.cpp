/*
 * Reduces a key press to the accelerator it offers and compares that with a button's own.
 */
#include "ui/flat/accelerator_key.h"

#include <QKeyEvent>

namespace gpa::flat {

QChar AcceleratorOfKey(const QKeyEvent& event, bool aloneCounts) {
  const int key = event.key();
  // Qt's key codes of letters and digits are their upper-case characters.
  const bool letterOrDigit =
      (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);
  if (!letterOrDigit) return {};
  // Masking Shift and keypad first lets Alt+Shift+C count as plain Alt, while Ctrl+Alt+C equals
  // neither accepted state.
  const Qt::KeyboardModifiers held = event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
  const bool offered = held == Qt::AltModifier || (held == Qt::NoModifier && aloneCounts);
  return offered ? QChar(key) : QChar();
}

bool IsAcceleratorPress(const QKeyEvent& event, QChar accelerator) {
  // Without the null test, a press offering nothing would match a button without accelerator.
  return !accelerator.isNull() && AcceleratorOfKey(event, true) == accelerator.toUpper();
}

}  // namespace gpa::flat
