#pragma once

#include <QImage>

#include "ui/flat/tflatbuttonbase.h"

namespace gpa::flat {

// A flat glyph button for title strips: never takes the keyboard focus. The
// glyph's bottom-left pixel gives its transparent colour.
class TFlatSpeedButton : public TFlatButtonBase {
  Q_OBJECT

 public:
  explicit TFlatSpeedButton(QWidget* parent = nullptr);

  // The glyph as given; it is drawn centred with its transparent colour removed, at its
  // logical size (a glyph with device pixel ratio 2 covers half its pixels), sharp at the
  // device pixel ratio of the screen.
  QImage glyph() const { return glyph_; }
  void setGlyph(const QImage& glyph);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QSize glyphSize() const;

  QImage glyph_;
  QImage keyedGlyph_;  // the glyph with its transparent colour removed
  QImage drawnGlyph_;  // that, with the device pixels of the last painting's ratio
};

}  // namespace gpa::flat
