#pragma once

#include <QColor>
#include <QString>

#include "ui/flat/tflatpanel.h"

namespace gpa::flat {

// A panel with a caption: its one-pixel frame, all of one colour (ColorBorder), runs from the
// middle of the caption's line down, and the caption at its top left breaks the top edge.
class TFlatGroupBox : public TFlatPanel {
  Q_OBJECT
  Q_PROPERTY(QColor ColorBorder READ colorBorder WRITE setColorBorder)

 public:
  explicit TFlatGroupBox(QWidget* parent = nullptr);

  QString text() const { return text_; }
  void setText(const QString& caption);
  QColor colorBorder() const { return colorHighLight(); }
  void setColorBorder(const QColor& color);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  QRect frameRect() const override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
};

}  // namespace gpa::flat
