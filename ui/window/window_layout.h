#pragma once

#include <QColor>
#include <QCoreApplication>
#include <QString>
#include <string_view>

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

// A text the user sees or hears: UTF-8, marked where it is written with
// QT_TRANSLATE_NOOP under its context, translated where it is shown.
struct UiText {
  const char* context;
  const char* source;
};

inline QString Translated(const UiText& text) {
  return QCoreApplication::translate(text.context, text.source);
}

// A label that shows one text: fixed size, transparent, one colour.
struct LabelLayout {
  std::string_view name;
  Rect rect;
  Qt::Alignment alignment;
  FontStyle font;
  QRgb color;
};

}  // namespace gpa::layout
