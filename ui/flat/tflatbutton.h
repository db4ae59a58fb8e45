#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>

#include "flat/ttransparentmode.h"

class QKeyEvent;

namespace gpa::flat {

// A flat push button: a one-pixel frame, filled and raised under the pointer
// or while focused, sunken while held. "&" in its caption marks the
// accelerator letter, drawn underlined; the window dispatches accelerators
// itself, so no Qt mnemonic shortcut is registered.
class TFlatButton : public QAbstractButton {
  Q_OBJECT
  Q_PROPERTY(QColor ColorFocused READ colorFocused WRITE setColorFocused)
  Q_PROPERTY(QColor ColorBorder READ colorBorder WRITE setColorBorder)
  Q_PROPERTY(
      gpa::flat::TTransparentMode TransparentMode READ transparentMode WRITE setTransparentMode)

 public:
  explicit TFlatButton(QWidget* parent = nullptr);

  QColor colorFocused() const { return colorFocused_; }
  void setColorFocused(QColor color);
  QColor colorBorder() const { return colorBorder_; }
  void setColorBorder(QColor color);
  TTransparentMode transparentMode() const { return transparentMode_; }
  void setTransparentMode(TTransparentMode mode);
  // The face colour while the pointer is elsewhere (tmNone only).
  QColor backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(QColor color);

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
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  QColor colorFocused_;
  QColor colorBorder_;
  QColor backgroundColor_;
  TTransparentMode transparentMode_ = TTransparentMode::tmNone;
};

// True when the key press types the accelerator letter, alone or with Alt
// (either case; Ctrl or Meta make it no accelerator).
bool IsAcceleratorPress(const QKeyEvent& event, QChar accelerator);

}  // namespace gpa::flat
