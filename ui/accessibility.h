#pragma once

#include <QAccessible>
#include <QString>

class QWidget;

namespace gpa {

// Registers the accessible interfaces of the program's own widget kinds with
// Qt: flat buttons, glyph buttons and the link label as push buttons that
// name their accelerator, flat drop-down lists named by their accessible name
// (not by their text), title strips, column boxes, the panel, the windows that
// declare themselves, the reference picture, the hint pop-up and the
// application, which lists only the windows on the screen. Interfaces are made
// once per object: start-up calls this before the application object exists
// and again after, and each window before it builds its controls.
void InstallAccessibility();

// Declares what a window of the program is to assistive technology: its role,
// and whether it is modal (it keeps every other window from input). A window
// declares itself before anything can ask about it, and again when what it is
// changes; it is then read as a container of its shown controls.
void DeclareAccessibleWindow(QWidget* window, QAccessible::Role role, bool modal = false);

// Gives a control its accessible name and description. A drop-down list's
// list takes the same, its blank entries, now and later, read "空白", and its
// own text field stays unnamed: it reads as the list's value.
void SetAccessibleText(QWidget* control, const QString& name, const QString& description = {});

// A caption as it is read aloud: without its "(&X)" accelerator suffix, its
// "&" marks ("&&" reads "&") and the blanks that space out Chinese characters
// ("计  算(&C)" reads "计算"); blanks between Latin words stay single.
QString SpokenCaption(const QString& caption);

// The key that presses a flat button, as assistive technology spells it
// ("Alt+C"); empty for a button without an accelerator.
QString AcceleratorKeyText(const QWidget* button);

// Keeps a widget that only decorates (a band, a frame) out of the accessible
// tree of the program's windows and panels.
void HideFromAssistiveTechnology(QWidget* decoration);

// Tells assistive technology that the window has come up as an alert, so that
// its text, then its description, is read out at once.
void AnnounceAlert(QWidget* window);

// Also hands each announcement to the observer (none: nullptr). Qt drops
// events while no screen reader listens, and the offscreen platform never
// has one: this is how a test hears them.
using AnnouncementObserver = void (*)(QWidget* window, QAccessible::Event event);
void ObserveAnnouncements(AnnouncementObserver observer);

}  // namespace gpa
