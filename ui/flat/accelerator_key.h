#pragma once

#include <QChar>

class QKeyEvent;

namespace gpa::flat {

// The accelerator a key press offers to the buttons of its window: the
// upper-case letter (A to Z) or digit pressed with Alt or, where
// `aloneCounts` (no control there takes typed characters), alone; Shift and
// the keypad make no difference, while Ctrl, Meta or AltGr (which types
// another character) make it no accelerator press. QChar() for any other
// press.
QChar AcceleratorOfKey(const QKeyEvent& event, bool aloneCounts);

// True when the press offers this accelerator (compared upper-case) where
// the key alone counts; never for a button without one (QChar()).
bool IsAcceleratorPress(const QKeyEvent& event, QChar accelerator);

}  // namespace gpa::flat
