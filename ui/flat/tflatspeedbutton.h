#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QImage>

#include "flat/ttransparentmode.h"

namespace gpa::flat {

// A flat glyph button for title strips: never takes the keyboard focus. The
// glyph's bottom-left pixel gives its transparent colour.
class TFlatSpeedButton : public QAbstractButton {
  Q_OBJECT
  Q_PROPERTY(QColor ColorFocused READ colorFocused WRITE setColorFocused)
  Q_PROPERTY(QColor ColorBorder READ colorBorder WRITE setColorBorder)
  Q_PROPERTY(
      gpa::flat::TTransparentMode TransparentMode READ transparentMode WRITE setTransparentMode)

 public:
  explicit TFlatSpeedButton(QWidget* parent = nullptr);

  QColor colorFocused() const { return colorFocused_; }
  void setColorFocused(QColor color);
  QColor colorBorder() const { return colorBorder_; }
  void setColorBorder(QColor color);
  TTransparentMode transparentMode() const { return transparentMode_; }
  void setTransparentMode(TTransparentMode mode);
  // The face colour while the pointer is elsewhere (tmNone only).
  QColor backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(QColor color);

  // The glyph as given; it is drawn centred with its transparent colour removed.
  QImage glyph() const { return glyph_; }
  void setGlyph(const QImage& glyph);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QColor colorFocused_;
  QColor colorBorder_;
  QColor backgroundColor_;
  TTransparentMode transparentMode_ = TTransparentMode::tmNone;
  QImage glyph_;
  QImage drawnGlyph_;
};

}  // namespace gpa::flat
