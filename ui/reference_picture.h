#pragma once

#include <QSize>
#include <QWidget>

class QPainter;

namespace gpa {

// The grade reference picture: the engine's reference table in black one-pixel
// lines on white, 303 x 306 logical pixels.
inline constexpr QSize kReferencePictureSize{303, 306};

// Paints the picture with its top-left corner at the painter's origin, in
// logical pixels, so that it stays sharp at any device pixel ratio.
void PaintGradeReferencePicture(QPainter& painter);

// A picture box that shows the picture at its natural size from its top-left
// corner, cut off at its edges.
class ReferencePicture : public QWidget {
  Q_OBJECT

 public:
  explicit ReferencePicture(QWidget* parent = nullptr);

  QSize sizeHint() const override { return kReferencePictureSize; }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace gpa
