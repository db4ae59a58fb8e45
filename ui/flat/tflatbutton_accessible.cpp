/*
 * Presents the flat buttons to assistive technology as push buttons. Qt's accessibility layer
 * calls the registered factory with a class name and gets an interface for the two button classes.
 * That interface reads name, state and key from the live widget at each query, so it keeps no copy
 * that could go stale.
 */
#include "ui/flat/tflatbutton_accessible.h"

#include <QKeySequence>

#include "ui/flat/spoken_caption.h"
#include "ui/flat/tflatbutton.h"
#include "ui/flat/tflatspeedbutton.h"

namespace gpa::flat {

namespace {

QAccessibleInterface* FlatButtonFactory(const QString& className, QObject* object) {
  // Qt tries an object's own class name first and then its base classes, so subclasses are covered
  // as well; null lets Qt go on looking.
  if (className == QLatin1String(TFlatButton::staticMetaObject.className()) ||
      className == QLatin1String(TFlatSpeedButton::staticMetaObject.className())) {
    return new FlatButtonAccessible(static_cast<QAbstractButton*>(object));
  }
  return nullptr;
}

}  // namespace

QString FlatButtonAccessible::text(QAccessible::Text t) const {
  switch (t) {
    case QAccessible::Name:
      // A name set on the widget wins over the one derived from the caption.
      return widget()->accessibleName().isEmpty() ? SpokenCaption(button()->text())
                                                  : widget()->accessibleName();
    case QAccessible::Accelerator:
      return AcceleratorKeyText(button());
    default:
      return QAccessibleWidget::text(t);
  }
}

QAccessible::State FlatButtonAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.pressed = button()->isDown();
  return state;
}

void FlatButtonAccessible::doAction(const QString& action) {
  if (action != pressAction()) return;
  // Pressed later from the event loop, as Qt's buttons are: a command may
  // open a modal window, and the caller must not wait for it.
  if (button()->isEnabled()) button()->animateClick();
}

QStringList FlatButtonAccessible::keyBindingsForAction(const QString& action) const {
  const QString key = AcceleratorKeyText(button());
  if (action == pressAction() && !key.isEmpty()) return {key};
  return {};
}

QString AcceleratorKeyText(const QWidget* button) {
  // Null and widgets of other classes both end here with an empty key.
  const auto* flatButton = qobject_cast<const TFlatButton*>(button);
  if (flatButton == nullptr) return {};
  // PortableText keeps the spelling the same in every language: "&Copy" gives "Alt+C".
  return QKeySequence::mnemonic(flatButton->text()).toString(QKeySequence::PortableText);
}

void InstallFlatButtonAccessible() {
  // A function-local static is initialised once, so later calls register nothing; the comma
  // supplies a value, as installFactory returns none.
  static const bool installed = (QAccessible::installFactory(&FlatButtonFactory), true);
  Q_UNUSED(installed);
}

}  // namespace gpa::flat
