#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace gpa::flat {

// A box that fills itself with its colour and draws a one-pixel frame whose top edge is broken
// by the caption at its top left.
class TFlatGroupBox : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QColor ColorBorder READ colorBorder WRITE setColorBorder)

 public:
  explicit TFlatGroupBox(QWidget* parent = nullptr);

  QString text() const { return text_; }
  void setText(const QString& caption);
  QColor color() const { return color_; }
  void setColor(const QColor& color);
  QColor colorBorder() const { return colorBorder_; }
  void setColorBorder(const QColor& color);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  QColor color_;
  QColor colorBorder_;
};

}  // namespace gpa::flat
