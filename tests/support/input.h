#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

class QWidget;

namespace gpa::testing {

// A click on the middle of `target` (or on `local` in it) through its window's platform window,
// as the user's would come, so that modality and the window's own handling apply.
void Click(QWidget* target, Qt::MouseButton button = Qt::LeftButton);
void ClickAt(QWidget* target, QPoint local, Qt::MouseButton button = Qt::LeftButton);

// A key press and release through the platform window of `window`.
void Key(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Types `text` into `target` as a keyboard does: one press and release per character (a
// surrogate pair as one), each carrying its text.
void Type(QWidget* target, const QString& text);

// `local` of `widget` in the coordinates of its window's platform window.
QPoint InWindow(const QWidget* widget, QPoint local);

}  // namespace gpa::testing
