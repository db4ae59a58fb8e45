#pragma once

// What assistive technology sees of a window: its accessible tree, walked
// from the window's interface down through child(), as a screen reader does.
// Interfaces answer whether or not a screen reader is listening, so the
// offscreen platform (which never has one) serves.

#include <QAccessible>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <QtTest>
#include <vector>

namespace gpa::testing {

// Every interface reachable from the window's, in tree order (the window's first).
inline std::vector<QAccessibleInterface*> AccessibleTree(QWidget* window) {
  std::vector<QAccessibleInterface*> tree;
  QSet<QAccessibleInterface*> seen;
  std::vector<QAccessibleInterface*> pending{QAccessible::queryAccessibleInterface(window)};
  while (!pending.empty()) {
    QAccessibleInterface* node = pending.back();
    pending.pop_back();
    if (node == nullptr || !node->isValid() || seen.contains(node)) continue;
    seen.insert(node);
    tree.push_back(node);
    for (int i = node->childCount() - 1; i >= 0; --i) pending.push_back(node->child(i));
  }
  return tree;
}

// The interface of the widget of that objectName in the tree; null when the
// tree does not reach it.
inline QAccessibleInterface* FindInTree(const std::vector<QAccessibleInterface*>& tree,
                                        const QString& objectName) {
  for (QAccessibleInterface* node : tree) {
    if (node->object() != nullptr && node->object()->objectName() == objectName) return node;
  }
  return nullptr;
}

// As FindInTree, for a control the test relies on: stops the test when the
// tree does not reach it.
inline QAccessibleInterface* RequireInTree(const std::vector<QAccessibleInterface*>& tree,
                                           const QString& objectName) {
  QAccessibleInterface* found = FindInTree(tree, objectName);
  if (found == nullptr) qFatal("the accessible tree does not reach %s", qPrintable(objectName));
  return found;
}

// Something the user can operate or put the focus on: it must say what it is.
inline bool IsInteractive(const QAccessibleInterface* node) {
  switch (node->role()) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Link:
    case QAccessible::List:
    case QAccessible::ListItem:
    case QAccessible::MenuItem:
    case QAccessible::PageTab:
      return true;
    default:
      return node->state().focusable;
  }
}

// The text field of a drop-down list: a part of the list, read as its value.
inline bool IsTextFieldOfList(const QAccessibleInterface* node) {
  const QAccessibleInterface* parent = node->parent();
  return node->role() == QAccessible::EditableText && parent != nullptr &&
         parent->role() == QAccessible::ComboBox;
}

// A line for each interactive element without a name: role and objectName.
inline QStringList UnnamedInteractive(const std::vector<QAccessibleInterface*>& tree) {
  QStringList unnamed;
  for (QAccessibleInterface* node : tree) {
    if (!IsInteractive(node) || IsTextFieldOfList(node) ||
        !node->text(QAccessible::Name).trimmed().isEmpty()) {
      continue;
    }
    const QObject* object = node->object();
    const QAccessibleInterface* parent = node->parent();
    unnamed << QStringLiteral("role %1, %2 \"%3\" in \"%4\"")
                   .arg(node->role())
                   .arg(object ? object->metaObject()->className() : "(no object)",
                        object ? object->objectName() : QString(),
                        parent ? parent->text(QAccessible::Name) : QString());
  }
  return unnamed;
}

// A line for each place where a child does not lead back to its parent.
inline QStringList BrokenLinks(const std::vector<QAccessibleInterface*>& tree) {
  QStringList broken;
  for (QAccessibleInterface* node : tree) {
    for (int i = 0; i < node->childCount(); ++i) {
      QAccessibleInterface* child = node->child(i);
      if (child == nullptr) {
        broken << QStringLiteral("%1: child %2 is null").arg(node->text(QAccessible::Name)).arg(i);
      } else if (node->indexOfChild(child) != i || child->parent() != node) {
        broken << QStringLiteral("%1: child %2 (%3) does not lead back")
                      .arg(node->text(QAccessible::Name))
                      .arg(i)
                      .arg(child->text(QAccessible::Name));
      }
    }
  }
  return broken;
}

// A line for each node a screen reader would meet without a word to say: no
// name, no description, no children (the window, table cells and the text
// field of a list aside), or a name padded with blanks.
inline QStringList MeaninglessNodes(const std::vector<QAccessibleInterface*>& tree) {
  QStringList found;
  for (QAccessibleInterface* node : tree) {
    const QString name = node->text(QAccessible::Name);
    const QObject* object = node->object();
    const QString where = object ? QString::fromLatin1(object->metaObject()->className()) + u' ' +
                                       object->objectName()
                                 : QStringLiteral("(no object)");
    if (name != name.trimmed()) found << QStringLiteral("padded name \"%1\": %2").arg(name, where);
    if (node->role() == QAccessible::Cell || IsTextFieldOfList(node)) continue;
    if (name.isEmpty() && node->text(QAccessible::Description).isEmpty()) {
      found << QStringLiteral("unnamed role %1: %2").arg(node->role()).arg(where);
    }
  }
  return found;
}

// Fails the test with one line per finding.
#define VERIFY_NONE(findings)                                 \
  do {                                                        \
    const QStringList found = (findings);                     \
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n'))); \
  } while (false)

}  // namespace gpa::testing
