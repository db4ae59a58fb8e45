#include "accessibility.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QWindow>

#include "atspi_announcement.h"
#include "flat/tflatbutton.h"
#include "flat/tflatcombobox.h"
#include "flat/tflatgroupbox.h"
#include "flat/tflatpanel.h"
#include "flat/tflatspeedbutton.h"
#include "flat/tflattitlebar.h"
#include "link_label.h"
#include "reference_picture.h"
#include "reference_table_accessible.h"
#include "window_layout.h"

namespace gpa {

namespace {

AnnouncementObserver announcementObserver = nullptr;

// How a blank entry of a drop-down list reads.
constexpr layout::UiText kBlankEntry{"Accessibility", QT_TRANSLATE_NOOP("Accessibility", "空白")};

bool IsAscii(QChar c) {
  return c.unicode() < 0x80;
}

// A flat button, glyph button or link as a push button. Qt's own button
// interface finds no accelerator on them: they carry no Qt mnemonic shortcut,
// since their windows dispatch accelerators themselves.
class FlatButtonAccessible : public QAccessibleWidget {
 public:
  explicit FlatButtonAccessible(QAbstractButton* button)
      : QAccessibleWidget(button, QAccessible::Button) {}

  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name:
        return widget()->accessibleName().isEmpty() ? SpokenCaption(button()->text())
                                                    : widget()->accessibleName();
      case QAccessible::Accelerator:
        return AcceleratorKeyText(button());
      default:
        return QAccessibleWidget::text(t);
    }
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.pressed = button()->isDown();
    return state;
  }

  // Press only: the buttons are no tab stops, and Qt's bridge would give a
  // focus action the press action's key as well.
  QStringList actionNames() const override { return {pressAction()}; }

  void doAction(const QString& action) override {
    if (action != pressAction()) return;
    // Pressed later from the event loop, as Qt's buttons are: a command may
    // open a modal window, and the caller must not wait for it.
    if (button()->isEnabled()) button()->animateClick();
  }

  QStringList keyBindingsForAction(const QString& action) const override {
    const QString key = AcceleratorKeyText(button());
    if (action == pressAction() && !key.isEmpty()) return {key};
    return {};
  }

 private:
  QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

// A flat drop-down list. Qt's own interface names an editable list by its
// text on Linux, which would call a credit box "3" instead of its row and
// column.
class FlatComboBoxAccessible : public QAccessibleWidget {
 public:
  explicit FlatComboBoxAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return comboBox()->currentText();
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = comboBox()->isEditable();
    state.expandable = true;
    state.expanded = comboBox()->view()->isVisible();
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
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& action) override {
    if (action != showMenuAction() && action != pressAction()) {
      return QAccessibleWidget::doAction(action);
    }
    if (comboBox()->view()->isVisible()) {
      comboBox()->hidePopup();
    } else {
      comboBox()->showPopup();
    }
  }

 private:
  QComboBox* comboBox() const { return static_cast<QComboBox*>(widget()); }
};

const char* const kHiddenProperty = "gpaHiddenFromAssistiveTechnology";

// Left out of the tree: what is marked as decoration, and labels that show
// nothing (an empty caption, the number of a message without one).
bool IsLeftOut(const QWidget* widget) {
  if (widget->isWindow() || widget->property(kHiddenProperty).toBool()) return true;
  const auto* label = qobject_cast<const QLabel*>(widget);
  return label != nullptr && label->text().isEmpty() && label->pixmap().isNull();
}

// A widget whose children are the child widgets a screen reader should meet.
class ContainerAccessible : public QAccessibleWidget {
 public:
  ContainerAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

  int childCount() const override { return static_cast<int>(shownChildren().size()); }

  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> children = shownChildren();
    if (index < 0 || index >= children.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(children.at(index));
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr || child->object() == nullptr || !child->object()->isWidgetType()) {
      return -1;
    }
    return static_cast<int>(shownChildren().indexOf(static_cast<QWidget*>(child->object())));
  }

 private:
  QList<QWidget*> shownChildren() const {
    QList<QWidget*> shown;
    for (QObject* object : widget()->children()) {
      auto* child = qobject_cast<QWidget*>(object);
      if (child != nullptr && !IsLeftOut(child)) shown << child;
    }
    return shown;
  }
};

const char* const kWindowRoleProperty = "gpaAccessibleRole";
const char* const kWindowModalProperty = "gpaAccessibleModal";

// A window of the program, in the role it declares. A modeless window is
// active while it holds the focus: when the focus leaves a window, Qt asks the
// window whether it is active while it is still the application's active
// window (and a tool window shares the activation of the active one); the
// bridge then reports the window's deactivation as one more activation,
// before every message, reference window and list. A modal window keeps the
// focus until it closes: Qt's own answer stands.
class WindowAccessible : public ContainerAccessible {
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

// A title strip reads as the text it shows: the window's title, or the
// message window's caption; named after its window when it shows none. (Qt
// would call it "text" and give it no text.)
class TitlebarAccessible : public ContainerAccessible {
 public:
  explicit TitlebarAccessible(flat::TFlatTitlebar* strip)
      : ContainerAccessible(strip, QAccessible::StaticText) {}

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return ContainerAccessible::text(t);
    if (!widget()->accessibleName().isEmpty()) return widget()->accessibleName();
    const QString shown = SpokenCaption(static_cast<flat::TFlatTitlebar*>(widget())->text());
    if (!shown.isEmpty()) return shown;
    if (QAccessibleInterface* window = QAccessible::queryAccessibleInterface(widget()->window())) {
      return window->text(QAccessible::Name);
    }
    return {};
  }
};

template <typename Kind>
bool Is(const QString& className) {
  return className == QLatin1String(Kind::staticMetaObject.className());
}

QAccessibleInterface* ProgramAccessibleFactory(const QString& className, QObject* object) {
  if (object != nullptr && object == QCoreApplication::instance() &&
      className == QLatin1String("QApplication")) {
    return new ApplicationAccessible;
  }
  if (object == nullptr || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  // The hint pop-up: a plain widget of the flat pack that shows a hint.
  if (widget->isWindow() && widget->windowType() == Qt::ToolTip) {
    return new QAccessibleWidget(widget, QAccessible::ToolTip);
  }
  if (Is<flat::TFlatButton>(className) || Is<flat::TFlatSpeedButton>(className) ||
      Is<LinkLabel>(className)) {
    return new FlatButtonAccessible(static_cast<QAbstractButton*>(widget));
  }
  if (Is<flat::TFlatComboBox>(className)) {
    return new FlatComboBoxAccessible(static_cast<QComboBox*>(widget));
  }
  if (Is<flat::TFlatTitlebar>(className)) {
    return new TitlebarAccessible(static_cast<flat::TFlatTitlebar*>(widget));
  }
  if (Is<flat::TFlatGroupBox>(className)) {
    return new ContainerAccessible(widget, QAccessible::Grouping);
  }
  if (Is<flat::TFlatPanel>(className)) return new ContainerAccessible(widget, QAccessible::Pane);
  if (Is<ReferencePicture>(className)) {
    return new ReferenceTableAccessible(static_cast<ReferencePicture*>(widget));
  }
  if (WindowAccessible::IsDeclared(widget)) return new WindowAccessible(widget);
  return nullptr;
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
  // The factory installed last is asked first. The application object
  // installs Qt's own factory for its widget kinds, which would describe the
  // hint pop-up (a plain widget) as a blank area: this one goes before it.
  QAccessible::removeFactory(&ProgramAccessibleFactory);
  QAccessible::installFactory(&ProgramAccessibleFactory);
}

void DeclareAccessibleWindow(QWidget* window, QAccessible::Role role, bool modal) {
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

QString SpokenCaption(const QString& caption) {
  QString text = caption;
  // "(&X)" after the words names only the accelerator, which is read apart.
  if (text.size() >= 4 && text.endsWith(u')') && text[text.size() - 4] == u'(' &&
      text[text.size() - 3] == u'&' && text[text.size() - 2] != u'&') {
    text.chop(4);
  }
  QString unmarked;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'&' && i + 1 < text.size()) ++i;
    unmarked += text[i];
  }
  unmarked = unmarked.simplified();
  QString spoken;
  for (qsizetype i = 0; i < unmarked.size(); ++i) {
    const bool spacer = unmarked[i] == u' ' && i > 0 && !IsAscii(unmarked[i - 1]) &&
                        i + 1 < unmarked.size() && !IsAscii(unmarked[i + 1]);
    if (!spacer) spoken += unmarked[i];
  }
  return spoken;
}

QString AcceleratorKeyText(const QWidget* button) {
  const auto* flatButton = qobject_cast<const flat::TFlatButton*>(button);
  if (flatButton == nullptr || flatButton->accelerator().isNull()) return {};
  const QKeySequence key(
      QKeyCombination(Qt::AltModifier, Qt::Key(flatButton->accelerator().unicode())));
  return key.toString(QKeySequence::PortableText);
}

void HideFromAssistiveTechnology(QWidget* decoration) {
  decoration->setProperty(kHiddenProperty, true);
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
