#pragma once

#include <QColor>
#include <QLineEdit>
#include <cstdint>

namespace gpa::flat {

class GbkInputFilter;

// A single-line text field with a thin frame of its own, whose background turns white while it
// has the keyboard focus; its input limit counts GBK bytes.
class TFlatEdit : public QLineEdit {
  Q_OBJECT
  Q_PROPERTY(QColor ColorFlat READ colorFlat WRITE setColorFlat)
  Q_PROPERTY(QColor ColorFocused READ colorFocused WRITE setColorFocused)
  Q_PROPERTY(QColor ColorBorder READ colorBorder WRITE setColorBorder)

 public:
  explicit TFlatEdit(QWidget* parent = nullptr);

  QColor colorFlat() const { return colorFlat_; }
  void setColorFlat(const QColor& color);
  QColor colorFocused() const { return colorFocused_; }
  void setColorFocused(const QColor& color);
  QColor colorBorder() const { return colorBorder_; }
  void setColorBorder(const QColor& color);

  // Bounds typed and pasted text to `bytes` GBK bytes (0: no limit); setText sets in full.
  void setMaxGbkBytes(int bytes);
  int maxGbkBytes() const;

  // The Tag: an integer carried beside the text (the subject code of a course field).
  std::int32_t tag() const { return tag_; }
  void setTag(std::int32_t tag) { tag_ = tag; }

  // Height becomes the font's line height plus 6 (3 pixels above and below); the top stays.
  void adjustHeightToFont();

  // Whether anything listens to clicked(): what assistive technology may press.
  bool hasClickHandler() const;
  // Where the character at `offset` is drawn, in the field's coordinates; null past the text.
  QRect characterRect(int offset) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  // Left button pressed and released inside the field. A double-click gives clicked() for its
  // first press and release, then doubleClicked() on the second press, and no clicked() after.
  void clicked();
  void doubleClicked();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void applyBackground();

  QColor colorFlat_;
  QColor colorFocused_;
  QColor colorBorder_;
  std::int32_t tag_ = 0;
  bool leftPressed_ = false;
  GbkInputFilter* limit_ = nullptr;
};

}  // namespace gpa::flat
