/*
 * Describes the flat combo box to assistive technology as a combo box with a list and, when
 * editable, a text field. Values and states come from the live box at each query. The child
 * methods share one numbering, list 0 and field 1, which childCount, child, indexOfChild and
 * focusChild must keep in step.
 */
#include "ui/flat/tflatcombobox_accessible.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QLineEdit>

#include "ui/flat/tflatcombobox.h"

namespace gpa::flat {

namespace {

class FlatComboBoxAccessible : public QAccessibleWidget {
 public:
  explicit FlatComboBoxAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

  QString text(QAccessible::Text t) const override {
    // For an editable box this is the text in its field, even when it matches no entry.
    if (t == QAccessible::Value) return comboBox()->currentText();
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = comboBox()->isEditable();
    state.expandable = true;
    state.expanded = comboBox()->view()->isVisible();
    // The two flags are kept opposite, so a client sees the list as either open or closed.
    state.collapsed = !state.expanded;
    return state;
  }

  // The list first, then the text field, as Qt orders them.
  int childCount() const override { return comboBox()->isEditable() ? 2 : 1; }

  QAccessibleInterface* child(int index) const override {
    if (index == 0) return QAccessible::queryAccessibleInterface(comboBox()->view());
    if (index == 1 && comboBox()->isEditable()) {
      return QAccessible::queryAccessibleInterface(comboBox()->lineEdit());
    }
    return nullptr;
  }

  // The inverse of child(). It compares the underlying objects, not the interface pointers, and
  // gives -1 for null or a stranger.
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr) return -1;
    if (child->object() == comboBox()->view()) return 0;
    if (comboBox()->isEditable() && child->object() == comboBox()->lineEdit()) return 1;
    return -1;
  }

  // The list takes the keyboard focus for its text field.
  QAccessibleInterface* focusChild() const override {
    return comboBox()->isEditable() ? child(1) : nullptr;
  }

  QStringList actionNames() const override {
    // Both names added here lead to the same toggle in doAction; the widget's own actions follow
    // them.
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& action) override {
    if (action != showMenuAction() && action != pressAction()) {
      return QAccessibleWidget::doAction(action);
    }
    // Visibility decides the direction: the same action opens a closed list and closes an open
    // one.
    if (comboBox()->view()->isVisible()) {
      comboBox()->hidePopup();
    } else {
      comboBox()->showPopup();
    }
  }

 private:
  QComboBox* comboBox() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* FlatComboBoxFactory(const QString& className, QObject* object) {
  // The name is checked before the cast, which has no check of its own; null leaves other classes
  // to other factories.
  if (className != QLatin1String(TFlatComboBox::staticMetaObject.className())) return nullptr;
  return new FlatComboBoxAccessible(static_cast<QComboBox*>(object));
}

}  // namespace

void InstallTFlatComboBoxAccessible() {
  // The static makes repeated calls harmless: the factory is added on the first call only.
  static const bool installed = (QAccessible::installFactory(&FlatComboBoxFactory), true);
  Q_UNUSED(installed);
}

}  // namespace gpa::flat
