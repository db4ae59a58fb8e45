#pragma once

#include <QString>

#include "ui/flat/accelerator_key.h"
#include "ui/flat/tflatbuttonbase.h"

class QKeyEvent;

namespace gpa::flat {

// A flat push button: a one-pixel frame, filled and raised under the pointer
// or while focused, sunken while held. "&" in its caption marks the
// accelerator letter, drawn underlined; the window dispatches accelerators
// itself, so no Qt mnemonic shortcut is registered.
class TFlatButton : public TFlatButtonBase {
  Q_OBJECT

 public:
  explicit TFlatButton(QWidget* parent = nullptr);

  // Sets the caption; hides QAbstractButton::setText so that no Qt mnemonic is
  // grabbed. text() returns the caption with its "&".
  void setText(const QString& text);
  // The upper-case accelerator letter of the caption, or QChar() without one.
  QChar accelerator() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace gpa::flat
