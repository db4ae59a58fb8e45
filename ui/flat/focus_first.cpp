#include "ui/flat/focus_first.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <vector>

namespace gpa::flat {

namespace {

// A held caret or selection event, kept by value: Qt's own lives on the stack.
struct HeldTextEvent {
  QAccessible::Event type;
  int cursor;
  int selectionStart;
  int selectionEnd;
};

QAccessible::UpdateHandler previousHandler = nullptr;
QPointer<QWidget> holding;
std::vector<HeldTextEvent> held;

void Handle(QAccessibleEvent* event);

// What Qt does with an event when no handler is installed (or what the
// handler before this one does).
void Forward(QAccessibleEvent* event) {
  if (previousHandler != nullptr) {
    previousHandler(event);
    return;
  }
  QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(&Handle);
}

void Release() {
  QPointer<QWidget> field = holding;
  std::vector<HeldTextEvent> events;
  events.swap(held);
  holding = nullptr;
  if (field.isNull()) return;
  for (const HeldTextEvent& e : events) {
    if (e.type == QAccessible::TextCaretMoved) {
      QAccessibleTextCursorEvent caret(field.data(), e.cursor);
      Forward(&caret);
    } else {
      QAccessibleTextSelectionEvent selection(field.data(), e.selectionStart, e.selectionEnd);
      selection.setCursorPosition(e.cursor);
      Forward(&selection);
    }
  }
}

void Handle(QAccessibleEvent* event) {
  if (holding.isNull() || event->object() != holding.data()) {
    Forward(event);
    return;
  }
  switch (event->type()) {
    case QAccessible::TextCaretMoved:
      held.push_back(
          {event->type(), static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition(), 0, 0});
      return;
    case QAccessible::TextSelectionChanged: {
      auto* selection = static_cast<QAccessibleTextSelectionEvent*>(event);
      held.push_back({event->type(), selection->cursorPosition(), selection->selectionStart(),
                      selection->selectionEnd()});
      return;
    }
    case QAccessible::Focus:
      Forward(event);
      Release();
      return;
    default:
      Forward(event);
      return;
  }
}

}  // namespace

void HoldTextEventsUntilFocusReported(QWidget* field) {
  static const bool installed =
      (previousHandler = QAccessible::installUpdateHandler(&Handle), true);
  Q_UNUSED(installed);
  if (!holding.isNull() && holding.data() != field) Release();
  holding = field;
  // A focus change Qt does not report (the widget was given the event by
  // hand) must not keep the field's events for good.
  QTimer::singleShot(0, field, [field] {
    if (holding.data() == field) Release();
  });
}

}  // namespace gpa::flat
