/*
 * Builds the accessible children of container widgets by filtering their direct child widgets. The
 * factory gives Qt a ContainerAccessible for a flat group box or panel; its count, lookup and
 * index queries each rebuild the same filtered list, so indexes agree only while the children stay
 * unchanged. Decorations carry their mark as a dynamic property, which the filter reads on each
 * query.
 */
#include "ui/flat/container_accessible.h"

#include <QLabel>

#include "ui/flat/tflatgroupbox.h"
#include "ui/flat/tflatpanel.h"

namespace gpa::flat {

namespace {

const char* const kHiddenProperty = "gpaHiddenFromAssistiveTechnology";

// Left out of the tree: what is marked as decoration, and labels that show
// nothing (an empty caption, the number of a message without one).
bool IsLeftOut(const QWidget* widget) {
  if (widget->isWindow() || widget->property(kHiddenProperty).toBool()) return true;
  const auto* label = qobject_cast<const QLabel*>(widget);
  return label != nullptr && label->text().isEmpty() && label->pixmap().isNull();
}

QAccessibleInterface* ContainerFactory(const QString& className, QObject* object) {
  if (className == QLatin1String(TFlatGroupBox::staticMetaObject.className())) {
    return new ContainerAccessible(static_cast<QWidget*>(object), QAccessible::Grouping);
  }
  if (className == QLatin1String(TFlatPanel::staticMetaObject.className())) {
    return new ContainerAccessible(static_cast<QWidget*>(object), QAccessible::Pane);
  }
  // Null lets Qt go on to other factories and then to the base class name, so subclasses of both
  // widgets are matched too.
  return nullptr;
}

}  // namespace

int ContainerAccessible::childCount() const {
  return static_cast<int>(shownChildren().size());
}

QAccessibleInterface* ContainerAccessible::child(int index) const {
  const QList<QWidget*> children = shownChildren();
  if (index < 0 || index >= children.size()) return nullptr;
  return QAccessible::queryAccessibleInterface(children.at(index));
}

int ContainerAccessible::indexOfChild(const QAccessibleInterface* child) const {
  if (child == nullptr || child->object() == nullptr || !child->object()->isWidgetType()) {
    return -1;
  }
  // A child widget that the filter leaves out gives -1, like a stranger.
  return static_cast<int>(shownChildren().indexOf(static_cast<QWidget*>(child->object())));
}

QList<QWidget*> ContainerAccessible::shownChildren() const {
  QList<QWidget*> shown;
  for (QObject* object : widget()->children()) {
    auto* child = qobject_cast<QWidget*>(object);
    if (child != nullptr && !IsLeftOut(child)) shown << child;
  }
  return shown;
}

void HideFromAssistiveTechnology(QWidget* decoration) {
  decoration->setProperty(kHiddenProperty, true);
}

void InstallContainerAccessible() {
  // The static's initialiser runs on the first call only; the comma operator gives the void call a
  // value.
  static const bool installed = (QAccessible::installFactory(&ContainerFactory), true);
  Q_UNUSED(installed);
}

}  // namespace gpa::flat
