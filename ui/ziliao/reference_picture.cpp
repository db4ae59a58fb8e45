#include "ui/ziliao/reference_picture.h"

#include <QFont>
#include <QPainter>
#include <QStringList>
#include <array>

#include "engine/grade_reference_table.h"
#include "ui/a11y/accessibility.h"
#include "ui/flat/flatpaint.h"
#include "ui/window/qt_text.h"
#include "ui/window/window_layout.h"
#include "ui/ziliao/reference_table_accessible.h"

namespace gpa {

namespace {

// Where the grid lines lie in the picture: the left edge of each column and
// the right edge of the last, the top of each row and the bottom of the last.
constexpr std::array<int, kReferenceColumns + 1> kColumnX{3, 91, 227, 299};
constexpr int kBodyTop = 55;
constexpr int kBodyRowHeight = 19;

constexpr int RowY(int row) {
  if (row == 0) return 3;
  if (row == 1) return 33;
  return kBodyTop + kBodyRowHeight * (row - kReferenceHeadingRows);
}
static_assert(RowY(kReferenceHeadingRows + kReferenceBodyRows) == 302);

QFont FontFor(ReferenceCellStyle style) {
  QFont font;
  switch (style) {
    case ReferenceCellStyle::Title:
      font.setFamilies({QStringLiteral("AR PL UKai CN"), QStringLiteral("KaiTi")});
      font.setPixelSize(21);
      // Sets the blank of "成 绩" wide, as a heading over two columns.
      font.setWordSpacing(36);
      break;
    case ReferenceCellStyle::Scale:
      font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("SimHei")});
      font.setPixelSize(14);
      font.setBold(true);
      break;
    case ReferenceCellStyle::Number:
      font.setFamilies({QStringLiteral("Arial"), QStringLiteral("sans-serif")});
      font.setPixelSize(13);
      font.setBold(true);
      break;
    case ReferenceCellStyle::Word:
      font.setFamilies({QStringLiteral("AR PL UMing CN"), QStringLiteral("SimSun")});
      font.setPixelSize(14);
      break;
  }
  return font;
}

QString TextOf(const ReferenceCell& cell) {
  return Text(cell.text);
}

const ReferenceCell* CellAt(int row, int column) {
  for (const ReferenceCell& cell : GradeReferenceTable()) {
    if (cell.firstRow <= row && row <= cell.lastRow && cell.firstColumn <= column &&
        column <= cell.lastColumn) {
      return &cell;
    }
  }
  return nullptr;
}

// The lettering: the headings in dark blue, the scales' names in dark green.
constexpr QRgb kTitleInk = 0x00008B;
constexpr QRgb kScaleInk = 0x006400;

QColor ColorFor(ReferenceCellStyle style) {
  switch (style) {
    case ReferenceCellStyle::Title:
      return QColor(kTitleInk);
    case ReferenceCellStyle::Scale:
      return QColor(kScaleInk);
    default:
      return Qt::black;
  }
}

}  // namespace

void PaintGradeReferencePicture(QPainter& painter) {
  painter.save();
  painter.fillRect(QRect(QPoint(0, 0), kReferencePictureSize), Qt::white);
  for (const ReferenceCell& cell : GradeReferenceTable()) {
    const QRect frame = ReferenceCellRect(cell);
    const int left = frame.left();
    const int right = frame.right();
    const int top = frame.top();
    const int bottom = frame.bottom();
    // Each cell draws its own outline; neighbours draw shared lines twice, and
    // a joined cell has no line inside it. Lines snapped to device pixels keep
    // one width at any device pixel ratio.
    const QColor black(Qt::black);
    flat::PaintLine(painter, QPoint(left, top), QPoint(right, top), black);
    flat::PaintLine(painter, QPoint(left, bottom), QPoint(right, bottom), black);
    flat::PaintLine(painter, QPoint(left, top), QPoint(left, bottom), black);
    flat::PaintLine(painter, QPoint(right, top), QPoint(right, bottom), black);
    if (cell.text.empty()) continue;
    painter.setFont(FontFor(cell.style));
    painter.setPen(ColorFor(cell.style));
    const QRect inside(left + 1, top + 1, right - left - 1, bottom - top - 1);
    painter.drawText(inside, Qt::AlignCenter, TextOf(cell));
  }
  painter.restore();
}

QRect ReferenceCellRect(const ReferenceCell& cell) {
  return QRect(QPoint(kColumnX[cell.firstColumn], RowY(cell.firstRow)),
               QPoint(kColumnX[cell.lastColumn + 1], RowY(cell.lastRow + 1)));
}

QString SpokenReferenceText(const ReferenceCell& cell) {
  // How a range ("60~69") and an upper bound ("<60") read aloud.
  static constexpr layout::UiText kTo{"ReferenceTable",
                                      QT_TRANSLATE_NOOP("ReferenceTable", " 到 ")};
  static constexpr layout::UiText kBelow{"ReferenceTable",
                                         QT_TRANSLATE_NOOP("ReferenceTable", " 以下")};
  const QString to = layout::Translated(kTo);
  QString text = TextOf(cell).remove(u'\n');
  text.replace(u'~', to).replace(u'～', to);
  if (text.startsWith(u'<')) {
    text = text.mid(1) + layout::Translated(kBelow);
  }
  return SpokenCaption(text);
}

QString GradeReferenceTableText() {
  QStringList lines;
  const int lastRow = kReferenceHeadingRows + kReferenceBodyRows - 1;
  for (int row = kReferenceHeadingRows; row <= lastRow; ++row) {
    QStringList cells;
    for (int column = 0; column < kReferenceColumns; ++column) {
      const ReferenceCell* cell = CellAt(row, column);
      const ReferenceCell* heading = CellAt(kReferenceHeadingRows - 1, column);
      if (cell == nullptr || cell->text.empty()) continue;
      const QString text = SpokenReferenceText(*cell);
      cells << (heading != nullptr ? SpokenReferenceText(*heading) + u' ' + text : text);
    }
    lines << cells.join(u'，');
  }
  return lines.join(u'\n');
}

ReferencePicture::ReferencePicture(QWidget* parent) : QWidget(parent) {
  InstallReferenceTableAccessible();
}

void ReferencePicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setClipRect(rect());
  PaintGradeReferencePicture(painter);
}

}  // namespace gpa
