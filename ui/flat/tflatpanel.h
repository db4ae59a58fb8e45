#pragma once

#include <QColor>
#include <QRect>
#include <QWidget>

namespace gpa::flat {

// A plain area that fills itself with its colour inside a one-pixel frame: ColorHighLight on
// top and left, ColorShadow on bottom and right. It shows no text.
class TFlatPanel : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QColor ColorHighLight READ colorHighLight WRITE setColorHighLight)
  Q_PROPERTY(QColor ColorShadow READ colorShadow WRITE setColorShadow)

 public:
  explicit TFlatPanel(QWidget* parent = nullptr);

  QColor color() const { return color_; }
  void setColor(const QColor& color);
  QColor colorHighLight() const { return colorHighLight_; }
  void setColorHighLight(const QColor& color);
  QColor colorShadow() const { return colorShadow_; }
  void setColorShadow(const QColor& color);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  // What fills the area: its colour, else the palette's window colour.
  QColor fill() const;
  // Where the frame runs: the whole area.
  virtual QRect frameRect() const { return rect(); }
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor color_;
  QColor colorHighLight_;
  QColor colorShadow_;
};

}  // namespace gpa::flat
