#pragma once

class QWidget;

namespace gpa::flat {

// Qt reports a widget's focus to assistive technology only after the widget
// has taken it, and so after the caret and selection events that taking it
// caused. A screen reader follows such a caret into the field silently and
// then hears the focus as one it already has. Called as `field` starts to
// take the focus: its caret and selection events are held back until Qt's
// focus report for it is out (at the latest until control returns to the
// event loop), then sent in their order. Nothing else is held or dropped.
void HoldTextEventsUntilFocusReported(QWidget* field);

}  // namespace gpa::flat
