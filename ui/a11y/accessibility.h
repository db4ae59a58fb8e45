#pragma once

#include <QAccessible>
#include <QString>

#include "ui/flat/container_accessible.h"
#include "ui/flat/spoken_caption.h"
#include "ui/flat/tflatbutton_accessible.h"

class QWidget;

namespace gpa {

// The program on the bus as the application that lists only its windows on
// the screen. Each flat control and each window registers its own interface;
// interfaces are made once per object: start-up calls this before the
// application object exists and again after, and each window before it builds
// its controls.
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

using flat::AcceleratorKeyText;
using flat::HideFromAssistiveTechnology;
using flat::SpokenCaption;

// Tells assistive technology that the window has come up as an alert, so that
// its text, then its description, is read out at once.
void AnnounceAlert(QWidget* window);

// Also hands each announcement to the observer (none: nullptr). Qt drops
// events while no screen reader listens, and the offscreen platform never
// has one: this is how a test hears them.
using AnnouncementObserver = void (*)(QWidget* window, QAccessible::Event event);
void ObserveAnnouncements(AnnouncementObserver observer);

}  // namespace gpa
