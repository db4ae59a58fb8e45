#pragma once

#include <QAbstractButton>
#include <QColor>

#include "ui/flat/ttransparentmode.h"

class QPainter;

namespace gpa::flat {

// What the pack's two button kinds share: the colour settings, and a body
// framed in ColorBorder, filled with ColorFocused and raised while hot,
// sunken while held.
class TFlatButtonBase : public QAbstractButton {
  Q_OBJECT
  Q_PROPERTY(QColor ColorFocused READ colorFocused WRITE setColorFocused)
  Q_PROPERTY(QColor ColorBorder READ colorBorder WRITE setColorBorder)
  Q_PROPERTY(
      gpa::flat::TTransparentMode TransparentMode READ transparentMode WRITE setTransparentMode)

 public:
  QColor colorFocused() const { return colorFocused_; }
  void setColorFocused(QColor color);
  QColor colorBorder() const { return colorBorder_; }
  void setColorBorder(QColor color);
  TTransparentMode transparentMode() const { return transparentMode_; }
  void setTransparentMode(TTransparentMode mode);
  // The face colour while the pointer is elsewhere (tmNone only).
  QColor backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(QColor color);

 protected:
  explicit TFlatButtonBase(QWidget* parent);

  // Paints the frame and the face; hot means under the pointer (or focused).
  void paintBody(QPainter& painter, bool hot) const;

  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QColor colorFocused_;
  QColor colorBorder_;
  QColor backgroundColor_;
  TTransparentMode transparentMode_ = TTransparentMode::tmNone;
};

}  // namespace gpa::flat
