/*
 * Paints a button's text as a bare line and, when the first label is constructed, registers the
 * factory that gives labels their accessible object.
 */
#include "ui/main/link_label.h"

#include <QPainter>

#include "ui/flat/tflatbutton_accessible.h"

namespace gpa {

namespace {

// A link reads as a push button, as the flat buttons do.
QAccessibleInterface* LinkLabelFactory(const QString& className, QObject* object) {
  // Null for other class names leaves those objects to the other factories.
  if (className != QLatin1String(LinkLabel::staticMetaObject.className())) return nullptr;
  return new flat::FlatButtonAccessible(static_cast<LinkLabel*>(object));
}

}  // namespace

LinkLabel::LinkLabel(QWidget* parent) : QAbstractButton(parent) {
  // Runs once, however many labels are constructed.
  static const bool installed = (QAccessible::installFactory(&LinkLabelFactory), true);
  Q_UNUSED(installed);
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
}

QSize LinkLabel::sizeHint() const {
  const QFontMetrics metrics = fontMetrics();
  return {metrics.horizontalAdvance(text()), metrics.height()};
}

QSize LinkLabel::minimumSizeHint() const {
  // The minimum equals the hint, so a layout that honours it doesn't cut the text off.
  return sizeHint();
}

void LinkLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text());
}

}  // namespace gpa
