/*
 * Presents a TFlatEdit to assistive technology as editable text with an optional press action. The
 * interface holds no state of its own: its calls read or change the widget directly, so the
 * answers follow the field. Reads, selections and edits use character offsets with an exclusive
 * end, which are turned into the start and length that QLineEdit and QString expect. The edit's
 * constructor calls the install function, which registers the factory and then drops an interface
 * of another type already held for that edit.
 */
#include "ui/flat/tflatedit_accessible.h"

#include <QAccessibleWidget>

#include "ui/flat/tflatedit.h"

namespace gpa::flat {

namespace {

// Qt's own line edit interface is private to Qt and cannot take an action:
// this one gives the same text and editable text over the public QLineEdit.
class TFlatEditAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
 public:
  explicit TFlatEditAccessible(TFlatEdit* edit)
      : QAccessibleWidget(edit, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The result travels as void*, and the caller casts it straight to the interface it asked for.
    // Each base sits at its own address inside the object, so the static_cast must pick the
    // matching base first; returning plain `this` would give a wrong pointer.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) {
      return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return edit()->text();
    return QAccessibleWidget::text(t);
  }

  void setText(QAccessible::Text t, const QString& text) override {
    if (t == QAccessible::Value) {
      edit()->setText(text);
    } else {
      QAccessibleWidget::setText(t, text);
    }
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = edit()->isReadOnly();
    state.editable = !state.readOnly;
    state.selectableText = true;
    return state;
  }

  // Press first where a click does something: the assistive path to it.
  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    // Offered only while the field is enabled and clicked() has a listener, so the list can change
    // during the field's life.
    if (offersPress()) names.prepend(pressAction());
    return names;
  }

  void doAction(const QString& action) override {
    if (action != pressAction()) return QAccessibleWidget::doAction(action);
    // Checked again here, because the field may have been disabled since the names were read. The
    // signal is emitted directly: no mouse event runs, so the caret and focus stay put.
    if (offersPress()) emit edit()->clicked();
  }

  QStringList keyBindingsForAction(const QString& action) const override {
    if (action == pressAction()) return {};
    return QAccessibleWidget::keyBindingsForAction(action);
  }

  // Text: the field's whole text, its caret and its one selection.
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !edit()->hasSelectedText()) return;
    *startOffset = static_cast<int>(edit()->selectionStart());
    *endOffset = *startOffset + static_cast<int>(edit()->selectionLength());
  }
  int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
  void addSelection(int startOffset, int endOffset) override {
    setSelection(0, startOffset, endOffset);
  }
  void removeSelection(int selectionIndex) override {
    if (selectionIndex == 0) edit()->deselect();
  }
  void setSelection(int selectionIndex, int startOffset, int endOffset) override {
    // Offsets 2 and 5 become start 2, length 3. The field holds one selection, so addSelection()
    // lands here too and replaces the current one.
    if (selectionIndex == 0) edit()->setSelection(startOffset, endOffset - startOffset);
  }
  int cursorPosition() const override { return edit()->cursorPosition(); }
  void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
  QString text(int startOffset, int endOffset) const override {
    if (startOffset > endOffset) return {};
    return edit()->text().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(edit()->text().size()); }
  QRect characterRect(int offset) const override {
    const QRect local = edit()->characterRect(offset);
    return local.isNull() ? local : QRect(edit()->mapToGlobal(local.topLeft()), local.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
  }
  // QLineEdit scrolls to keep its caret in view, so moving the caret to the end of the range
  // brings that end into sight; a selection is lost by it.
  void scrollToSubstring(int, int endIndex) override { edit()->setCursorPosition(endIndex); }
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = offset;
    return {};
  }

  // Editing from assistive technology writes the text as code does.
  void deleteText(int startOffset, int endOffset) override {
    replaceText(startOffset, endOffset, {});
  }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  // Deleting and inserting both come through here: deleting passes an empty text, inserting an
  // empty range. On "abcd", replacing 1 to 3 with "X" gives "aXd". Because setText() writes the
  // result, the GBK limit does not cut it and the undo history is cleared.
  void replaceText(int startOffset, int endOffset, const QString& text) override {
    QString whole = edit()->text();
    whole.replace(startOffset, endOffset - startOffset, text);
    edit()->setText(whole);
  }

 private:
  TFlatEdit* edit() const { return static_cast<TFlatEdit*>(widget()); }

  bool offersPress() const { return edit()->isEnabled() && edit()->hasClickHandler(); }
};

QAccessibleInterface* TFlatEditFactory(const QString& className, QObject* object) {
  if (className != QLatin1String(TFlatEdit::staticMetaObject.className())) return nullptr;
  return new TFlatEditAccessible(static_cast<TFlatEdit*>(object));
}

}  // namespace

void InstallTFlatEditAccessible(TFlatEdit* edit) {
  // The factory has to be registered before the query below, which may itself create the interface
  // through it.
  static const bool installed = (QAccessible::installFactory(&TFlatEditFactory), true);
  Q_UNUSED(installed);
  // Qt makes and keeps its own line edit interface when the line edit reports
  // something while it is being built, before it is a TFlatEdit.
  QAccessibleInterface* made = QAccessible::queryAccessibleInterface(edit);
  // With the wrong interface deleted, the next query finds none held for this edit and builds one
  // through the factory.
  if (made != nullptr && dynamic_cast<TFlatEditAccessible*>(made) == nullptr) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
  }
}

}  // namespace gpa::flat
