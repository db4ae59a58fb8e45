#pragma once

#include <QColor>
#include <QString>
#include <string_view>

#include "texts/marked_text.h"

// What the windows' layout tables are written in. Positions are pixels of the
// design (96 dpi), relative to the control's parent; colours are #RRGGBB.
namespace gpa::layout {

struct Rect {
  int left;
  int top;
  int width;
  int height;
};

// A face and its character height in pixels (the em size).
struct FontStyle {
  std::string_view face;
  int pixelSize;
};

// A label that shows one text: fixed size, transparent, one colour.
struct LabelLayout {
  std::string_view name;
  Rect rect;
  Qt::Alignment alignment;
  FontStyle font;
  QRgb color;
};

}  // namespace gpa::layout
