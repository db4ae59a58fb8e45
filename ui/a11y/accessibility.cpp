#include "ui/a11y/accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleObject>
#include <QApplication>
#include <QComboBox>
#include <QWindow>

#include "texts/marked_text.h"
#include "ui/a11y/atspi_announcement.h"

namespace gpa {

namespace {

AnnouncementObserver announcementObserver = nullptr;

// How a blank entry of a drop-down list reads.
constexpr layout::UiText kBlankEntry{"Accessibility", QT_TRANSLATE_NOOP("Accessibility", "空白")};

const char* const kWindowRoleProperty = "gpaAccessibleRole";
const char* const kWindowModalProperty = "gpaAccessibleModal";

// A window of the program, in the role it declares. A modeless window is
// active while it holds the focus: when the focus leaves a window, Qt asks the
// window whether it is active while it is still the application's active
// window (and a tool window shares the activation of the active one); the
// bridge then reports the window's deactivation as one more activation,
// before every message, reference window and list. A modal window keeps the
// focus until it closes: Qt's own answer stands.
class WindowAccessible : public flat::ContainerAccessible {
 public:
  explicit WindowAccessible(QWidget* window) : ContainerAccessible(window, RoleOf(window)) {}

  // Asked each time: a window may change what it is.
  QAccessible::Role role() const override { return RoleOf(widget()); }

  QAccessible::State state() const override {
    QAccessible::State state = ContainerAccessible::state();
    if (widget()->property(kWindowModalProperty).toBool()) {
      state.modal = true;
    } else {
      const QWindow* focus = QGuiApplication::focusWindow();
      state.active = focus != nullptr && focus == widget()->windowHandle();
    }
    return state;
  }

  static bool IsDeclared(const QWidget* window) {
    return window->isWindow() && window->property(kWindowRoleProperty).isValid();
  }

 private:
  static QAccessible::Role RoleOf(const QWidget* window) {
    return static_cast<QAccessible::Role>(window->property(kWindowRoleProperty).toInt());
  }
};

// The program on the bus: its windows that are on the screen. Qt lists every
// top-level window that has ever been shown, the hidden ones too (the hint
// pop-up, closed windows not yet released).
class ApplicationAccessible : public QAccessibleApplication {
 public:
  int childCount() const override { return static_cast<int>(shownWindows().size()); }

  QAccessibleInterface* child(int index) const override {
    const QList<QAccessibleInterface*> windows = shownWindows();
    return index >= 0 && index < windows.size() ? windows.at(index) : nullptr;
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    return static_cast<int>(shownWindows().indexOf(const_cast<QAccessibleInterface*>(child)));
  }

 private:
  QList<QAccessibleInterface*> shownWindows() const {
    QList<QAccessibleInterface*> shown;
    for (int i = 0; i < QAccessibleApplication::childCount(); ++i) {
      QAccessibleInterface* window = QAccessibleApplication::child(i);
      auto* widget = window != nullptr ? qobject_cast<QWidget*>(window->object()) : nullptr;
      if (widget == nullptr || widget->isVisible()) shown << window;
    }
    return shown;
  }
};

QAccessibleInterface* ApplicationFactory(const QString& className, QObject* object) {
  if (object == nullptr || object != QCoreApplication::instance() ||
      className != QLatin1String("QApplication")) {
    return nullptr;
  }
  return new ApplicationAccessible;
}

QAccessibleInterface* WindowFactory(const QString&, QObject* object) {
  if (object == nullptr || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  return WindowAccessible::IsDeclared(widget) ? new WindowAccessible(widget) : nullptr;
}

// Blank entries (separators, the empty credit) read as blank rather than as
// nothing, and padded ones without their blanks, now and as entries are added.
void NameBlankEntries(QComboBox* box) {
  const auto name = [box](int first, int last) {
    for (int i = first; i <= last; ++i) {
      const QString text = box->itemText(i);
      const QString spoken = text.trimmed();
      if (spoken.isEmpty()) {
        box->setItemData(i, layout::Translated(kBlankEntry), Qt::AccessibleTextRole);
      } else if (spoken != text) {
        box->setItemData(i, spoken, Qt::AccessibleTextRole);
      }
    }
  };
  name(0, box->count() - 1);
  QObject::connect(box->model(), &QAbstractItemModel::rowsInserted, box,
                   [name](const QModelIndex& parent, int first, int last) {
                     if (!parent.isValid()) name(first, last);
                   });
}

}  // namespace

void InstallAccessibility() {
  // The factory installed last is asked first, and the application object
  // installs Qt's own: this one goes before it.
  QAccessible::removeFactory(&ApplicationFactory);
  QAccessible::installFactory(&ApplicationFactory);
}

void DeclareAccessibleWindow(QWidget* window, QAccessible::Role role, bool modal) {
  static const bool installed = (QAccessible::installFactory(&WindowFactory), true);
  Q_UNUSED(installed);
  window->setProperty(kWindowRoleProperty, static_cast<int>(role));
  window->setProperty(kWindowModalProperty, modal);
}

void SetAccessibleText(QWidget* control, const QString& name, const QString& description) {
  control->setAccessibleName(name);
  control->setAccessibleDescription(description);
  if (auto* box = qobject_cast<QComboBox*>(control)) {
    // The list's own text field goes unnamed, as a part of the list: a screen
    // reader reads it as the list's value, and would read an empty one by its
    // name, the list's name a second time.
    box->view()->setAccessibleName(name);
    box->view()->setAccessibleDescription(description);
    NameBlankEntries(box);
  }
}

void AnnounceAlert(QWidget* window) {
  if (announcementObserver != nullptr) announcementObserver(window, QAccessible::Alert);
  QAccessibleEvent event(window, QAccessible::Alert);
  QAccessible::updateAccessibility(&event);
  // Qt 6.4's bridge drops the event above: the bus hears it from here.
  if (QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(window)) {
    const QString name = alert->text(QAccessible::Name);
    const QString description = alert->text(QAccessible::Description);
    SendAtspiAnnouncement(alert, description.isEmpty() ? name : name + u'，' + description);
  }
}

void ObserveAnnouncements(AnnouncementObserver observer) {
  announcementObserver = observer;
}

}  // namespace gpa
