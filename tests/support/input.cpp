/*
 * Clicks and keys go through the platform window, whose handle exists only once the window has
 * been created natively, while typed text is sent straight to the target widget.
 */
#include "input.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

namespace gpa::testing {

QPoint InWindow(const QWidget* widget, QPoint local) {
  return widget->window()->windowHandle()->mapFromGlobal(widget->mapToGlobal(local));
}

void ClickAt(QWidget* target, QPoint local, Qt::MouseButton button) {
  QTest::mouseClick(target->window()->windowHandle(), button, Qt::NoModifier,
                    InWindow(target, local));
}

void Click(QWidget* target, Qt::MouseButton button) {
  ClickAt(target, target->rect().center(), button);
}

void Key(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(window->windowHandle(), key, modifiers);
}

void Type(QWidget* target, const QString& text) {
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    const QString ch = text.mid(i, n);
    // ASCII letters get their key code through upper case, so 'a' gives 0x41, Qt::Key_A; from 0x80
    // up, surrogates included, the text alone identifies the character.
    const char16_t u = ch[0].toUpper().unicode();
    const auto key = u < 0x80 ? Qt::Key(u) : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Press, target, key, ch, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, target, key, ch, Qt::NoModifier);
    i += n;
  }
}

}  // namespace gpa::testing
