#pragma once

#include <QFont>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <string_view>

#include "ui/window/qt_text.h"
#include "ui/window/window_layout.h"

class QLabel;

// The few steps every window takes to turn a layout table's row into a control.
namespace gpa {

inline QFont MakeFont(const layout::FontStyle& style) {
  return FontOf(Text(style.face), style.pixelSize);
}

inline void Place(QWidget* widget, const layout::Rect& rect) {
  widget->setGeometry(rect.left, rect.top, rect.width, rect.height);
}

// A control of its kind, named and placed on its parent; `arguments` go to its constructor
// after the parent.
template <typename Widget, typename... Arguments>
Widget* Create(QWidget* parent, std::string_view name, const layout::Rect& rect,
               const Arguments&... arguments) {
  auto* widget = new Widget(parent, arguments...);
  widget->setObjectName(Text(name));
  Place(widget, rect);
  return widget;
}

void SetTextColor(QWidget* widget, QColor color);

// A plain-text label as its layout describes it; Label is QLabel or a subclass.
template <typename Label>
Label* CreateLabel(QWidget* parent, const layout::LabelLayout& layout, const QFont& font) {
  auto* label = Create<Label>(parent, layout.name, layout.rect);
  label->setAlignment(layout.alignment);
  label->setTextFormat(Qt::PlainText);
  label->setFont(font);
  SetTextColor(label, QColor(layout.color));
  return label;
}

// The picture for the device pixel ratio, with the colour of its bottom-left
// pixel made transparent.
QPixmap TransparentPicture(const QString& resource, qreal ratio);

}  // namespace gpa
