#pragma once

#include <QLabel>

namespace gpa {

// A top-aligned label of wrapped plain text in a small Song face, drawn as the
// system's own text drawing sets it: lines one character height apart (the
// font's negative line gap would let two lines touch), and at a device pixel
// ratio of 1 the glyphs from the font's bitmaps for its size, drawn without
// antialiasing, whose strokes are solid where greyed outlines wash out.
class MessageLabel : public QLabel {
  Q_OBJECT

 public:
  explicit MessageLabel(QWidget* parent = nullptr);

  // The distance from one line's top to the next one's.
  int linePitch() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace gpa
