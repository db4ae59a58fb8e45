/*
 * Draws the push button's caption over the body its base class paints, and decides which keys the
 * button keeps. The base repaints on pointer moves and the focus handlers here do so on focus
 * changes, because paintEvent reads both states to choose the hot look. Space goes to
 * QAbstractButton, while other keys are left ignored and travel on to the parent.
 */
#include "ui/flat/tflatbutton.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QPainter>

#include "ui/flat/spoken_caption.h"

namespace gpa::flat {

namespace {

constexpr int kTextFlags = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
}  // namespace

TFlatButton::TFlatButton(QWidget* parent) : TFlatButtonBase(parent) {
  // Click focus keeps the button out of the Tab order.
  setFocusPolicy(Qt::ClickFocus);
}

void TFlatButton::setText(const QString& text) {
  QAbstractButton::setText(text);
  // QAbstractButton grabs the caption's mnemonic as a shortcut; the window
  // offers its accelerators itself, so drop it.
  setShortcut(QKeySequence());
}

QChar TFlatButton::accelerator() const {
  return AcceleratorLetter(text());
}

QSize TFlatButton::sizeHint() const {
  // The flags keep the "&" mark out of the measured width. A caption measuring 40 by 14 gives a
  // hint of 56 by 24, and a minimum of 44 by 18.
  const QSize textSize = fontMetrics().size(kTextFlags, text());
  return {textSize.width() + 16, textSize.height() + 10};
}

QSize TFlatButton::minimumSizeHint() const {
  const QSize textSize = fontMetrics().size(kTextFlags, text());
  return {textSize.width() + 4, textSize.height() + 4};
}

void TFlatButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintBody(painter, isEnabled() && (underMouse() || hasFocus()));
  QRect textRect = rect();
  if (isDown()) textRect.translate(1, 1);
  painter.setFont(font());
  if (isEnabled()) {
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(textRect, kTextFlags, text());
  } else {
    painter.setPen(palette().color(QPalette::Light));
    // The light copy, one pixel down and right, goes first so that the darker text covers it and
    // looks engraved.
    painter.drawText(textRect.translated(1, 1), kTextFlags, text());
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Mid));
    painter.drawText(textRect, kTextFlags, text());
  }
}

void TFlatButton::keyPressEvent(QKeyEvent* event) {
  // Only Space presses the button; every other key goes on to the window,
  // which offers letters to the accelerators.
  if (event->key() == Qt::Key_Space) {
    QAbstractButton::keyPressEvent(event);
  } else {
    event->ignore();
  }
}

void TFlatButton::keyReleaseEvent(QKeyEvent* event) {
  // QAbstractButton clicks when Space is released, so the release must reach it just as the press
  // did.
  if (event->key() == Qt::Key_Space) {
    QAbstractButton::keyReleaseEvent(event);
  } else {
    event->ignore();
  }
}

void TFlatButton::focusInEvent(QFocusEvent* event) {
  QAbstractButton::focusInEvent(event);
  update();
}

void TFlatButton::focusOutEvent(QFocusEvent* event) {
  QAbstractButton::focusOutEvent(event);
  update();
}

}  // namespace gpa::flat
