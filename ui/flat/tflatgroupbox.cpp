#include "tflatgroupbox.h"

#include <QFontMetrics>
#include <QPainter>

#include "flat/container_accessible.h"
#include "flatpaint.h"
#include "tcolor.h"

namespace gpa::flat {

namespace {
constexpr int kCaptionLeft = 8;  // where the caption starts on the top edge
constexpr int kCaptionGap = 2;   // blank edge on each side of the caption
}  // namespace

TFlatGroupBox::TFlatGroupBox(QWidget* parent)
    : QWidget(parent), colorBorder_(QColor(colors::kFlatBorder)) {
  InstallContainerAccessible();
}

void TFlatGroupBox::setText(const QString& caption) {
  text_ = caption;
  update();
}

void TFlatGroupBox::setColor(const QColor& color) {
  color_ = color;
  update();
}

void TFlatGroupBox::setColorBorder(const QColor& color) {
  colorBorder_ = color;
  update();
}

QSize TFlatGroupBox::sizeHint() const {
  return {185, 105};
}

QSize TFlatGroupBox::minimumSizeHint() const {
  const QFontMetrics metrics(font());
  return {kCaptionLeft * 2 + metrics.horizontalAdvance(text_), metrics.height() + 2};
}

void TFlatGroupBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor fill = color_.isValid() ? color_ : palette().color(QPalette::Window);
  painter.fillRect(rect(), fill);

  const QFontMetrics metrics(font());
  const int top = metrics.height() / 2;
  PaintFrame(painter, QRect(0, top, width(), height() - top), colorBorder_, colorBorder_);
  if (text_.isEmpty()) return;

  // The caption breaks the top edge.
  const int textWidth = metrics.horizontalAdvance(text_);
  PaintLine(painter, QPoint(kCaptionLeft - kCaptionGap, top),
            QPoint(kCaptionLeft + textWidth + kCaptionGap - 1, top), fill);
  painter.setFont(font());
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  painter.drawText(QRect(kCaptionLeft, 0, textWidth, metrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text_);
}

}  // namespace gpa::flat
