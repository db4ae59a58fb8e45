/*
 * Lays out and paints the label's text itself, with a new QTextLayout per paint, so that linePitch
 * rather than the font's own spacing sets the distance between lines.
 */
#include "ui/msg/message_label.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

namespace gpa {

MessageLabel::MessageLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
}

int MessageLabel::linePitch() const {
  const QFontMetrics metrics(font());
  // With a height of 14 and a leading of -2 the line spacing is 12; the larger value, 14, wins.
  return std::max(metrics.lineSpacing(), metrics.height());
}

void MessageLabel::paintEvent(QPaintEvent*) {
  QFont face = font();
  // Only at the font's own pixel size do its bitmaps exist; scaled up, the
  // antialiased outlines read better than jagged ones.
  if (devicePixelRatioF() == 1.0) face.setStyleStrategy(QFont::NoAntialias);

  QString shown = text();
  // QTextLayout breaks a line at a line separator, not at a newline character.
  shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
  QTextLayout layout(shown, face, this);
  QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
  option.setWrapMode(wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
  layout.setTextOption(option);

  const QRect area = contentsRect();
  const int pitch = linePitch();
  int top = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // The width decides where this line wraps, so it must be set before the next createLine.
    line.setLineWidth(area.width());
    line.setPosition(QPointF(0, top));
    top += pitch;
  }
  layout.endLayout();

  QPainter painter(this);
  painter.setPen(palette().color(foregroundRole()));
  layout.draw(&painter, area.topLeft());
}

}  // namespace gpa
