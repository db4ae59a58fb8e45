/*
 * Draws a captioned panel by letting TFlatPanel paint first, then wiping a gap in the top edge and
 * writing the caption into it. The caption's font decides where the frame starts, so frameRect()
 * and paintEvent() must measure with the same font.
 */
#include "ui/flat/tflatgroupbox.h"

#include <QFontMetrics>
#include <QPainter>

#include "ui/flat/container_accessible.h"
#include "ui/flat/flatpaint.h"
#include "ui/flat/tcolor.h"

namespace gpa::flat {

namespace {
constexpr int kCaptionLeft = 8;  // where the caption starts on the top edge
constexpr int kCaptionGap = 2;   // blank edge on each side of the caption
}  // namespace

TFlatGroupBox::TFlatGroupBox(QWidget* parent) : TFlatPanel(parent) {
  setColorBorder(QColor(colors::kFlatBorder));
}

void TFlatGroupBox::setText(const QString& caption) {
  text_ = caption;
  update();
}

void TFlatGroupBox::setColorBorder(const QColor& color) {
  // Both edge colours are kept equal, which is why colorBorder() can read back just the highlight.
  setColorHighLight(color);
  setColorShadow(color);
}

QSize TFlatGroupBox::sizeHint() const {
  return {185, 105};
}

QSize TFlatGroupBox::minimumSizeHint() const {
  const QFontMetrics metrics(font());
  return {kCaptionLeft * 2 + metrics.horizontalAdvance(text_), metrics.height() + 2};
}

QRect TFlatGroupBox::frameRect() const {
  // A line height of 16 puts the top edge at y = 8, level with the caption's middle.
  const int top = QFontMetrics(font()).height() / 2;
  return {0, top, width(), height() - top};
}

void TFlatGroupBox::paintEvent(QPaintEvent* event) {
  TFlatPanel::paintEvent(event);
  if (text_.isEmpty()) return;

  // The caption breaks the top edge.
  QPainter painter(this);
  const QFontMetrics metrics(font());
  const int top = frameRect().top();
  const int textWidth = metrics.horizontalAdvance(text_);
  // A caption 40 pixels wide clears the edge from x = 6 to x = 49, two pixels beyond the text on
  // either side.
  PaintLine(painter, QPoint(kCaptionLeft - kCaptionGap, top),
            QPoint(kCaptionLeft + textWidth + kCaptionGap - 1, top), fill());
  painter.setFont(font());
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  painter.drawText(QRect(kCaptionLeft, 0, textWidth, metrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text_);
}

}  // namespace gpa::flat
