#pragma once

#include <QAccessibleWidget>

namespace gpa::flat {

// A widget whose children are the child widgets a screen reader should meet:
// not windows, not what is hidden as decoration, not labels that show nothing.
class ContainerAccessible : public QAccessibleWidget {
 public:
  ContainerAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;

 private:
  QList<QWidget*> shownChildren() const;
};

// Keeps a widget that only decorates (a band, a frame) out of the accessible
// tree of the program's windows and panels.
void HideFromAssistiveTechnology(QWidget* decoration);

// Registers, once, the flat panel and group box as a pane and a grouping.
void InstallContainerAccessible();

}  // namespace gpa::flat
