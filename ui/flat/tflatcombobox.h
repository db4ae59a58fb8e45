#pragma once

#include <QColor>
#include <QComboBox>
#include <QFont>

namespace gpa::flat {

class GbkInputFilter;

// An editable drop-down list drawn flat (a frame in ColorBorder on the window colour) that
// completes typed text to the first entry it begins (case ignored) and reports picks.
class TFlatComboBox : public QComboBox {
  Q_OBJECT
  Q_PROPERTY(QColor ColorBorder READ colorBorder WRITE setColorBorder)
  Q_PROPERTY(QColor ColorArrow READ colorArrow WRITE setColorArrow)
  Q_PROPERTY(QColor ColorArrowBackground READ colorArrowBackground WRITE setColorArrowBackground)

 public:
  explicit TFlatComboBox(QWidget* parent = nullptr);
  // A box in `font` from the start: its text part is never laid out in the parent's font, which
  // would load a font the box does not show.
  TFlatComboBox(QWidget* parent, const QFont& font);

  QColor colorBorder() const { return colorBorder_; }
  void setColorBorder(const QColor& color);
  QColor colorArrow() const { return colorArrow_; }
  void setColorArrow(const QColor& color);
  QColor colorArrowBackground() const { return colorArrowBackground_; }
  void setColorArrowBackground(const QColor& color);

  // Bounds typed and pasted text to `bytes` GBK bytes (0: no limit); texts set by code pass.
  void setMaxGbkBytes(int bytes);
  int maxGbkBytes() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  // An entry was picked: in the open list with the mouse, by moving the selection with the
  // arrow keys, or by typing that completed to an entry other than the selected one. Never
  // fired for texts written by code.
  void picked();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TFlatComboBox(QWidget* parent, const QFont* font);

  void completeTypedText();
  void selectNoEntryKeepingText();
  void moveListSelection(int row);

  QColor colorBorder_;
  QColor colorArrow_;
  QColor colorArrowBackground_;
  GbkInputFilter* limit_ = nullptr;
  bool typing_ = false;
};

}  // namespace gpa::flat
