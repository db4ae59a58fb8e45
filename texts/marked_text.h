#pragma once

#include <QCoreApplication>
#include <QString>

// The texts of the windows' layout tables and of their controls, in the namespace the tables
// are written in.
namespace gpa::layout {

// A text the user sees or hears: UTF-8, marked where it is written with
// QT_TRANSLATE_NOOP under its context, translated where it is shown.
struct UiText {
  const char* context;
  const char* source;
};

inline QString Translated(const UiText& text) {
  return QCoreApplication::translate(text.context, text.source);
}

}  // namespace gpa::layout
