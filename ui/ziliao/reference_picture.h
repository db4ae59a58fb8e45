#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

class QPainter;

namespace gpa {

struct ReferenceCell;

// The grade reference picture: the engine's reference table in black one-pixel
// lines on white, 303 x 306 logical pixels.
inline constexpr QSize kReferencePictureSize{303, 306};

// Paints the picture with its top-left corner at the painter's origin, in
// logical pixels, so that it stays sharp at any device pixel ratio.
void PaintGradeReferencePicture(QPainter& painter);

// Where a cell of the table lies in the picture, its frame lines included.
QRect ReferenceCellRect(const ReferenceCell& cell);

// A cell's text as it is read aloud, in the words a student would say: its
// lines joined, the blanks that space out Chinese characters dropped, a score
// range "100~90" read "100 到 90" and "<60" read "60 以下". The picture keeps
// the signs.
QString SpokenReferenceText(const ReferenceCell& cell);

// The picture as it is read aloud: one line per body row, each of its cells
// after its column's heading, cells joined from the row above repeated, blank
// cells left out ("百分制 100 到 90，五级制、两级制 优秀，绩点 4.0").
QString GradeReferenceTableText();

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
