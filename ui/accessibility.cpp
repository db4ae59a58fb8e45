#include "accessibility.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>

#include "flat/tflatbutton.h"
#include "flat/tflatcombobox.h"
#include "flat/tflatgroupbox.h"
#include "flat/tflatpanel.h"
#include "flat/tflatspeedbutton.h"
#include "flat/tflattitlebar.h"
#include "link_label.h"
#include "reference_picture.h"
#include "untmain.h"
#include "untmsg.h"
#include "untziliao.h"

namespace gpa {

namespace {

AnnouncementObserver announcementObserver = nullptr;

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

  QStringList actionNames() const override {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& action) override {
    if (action != pressAction()) return QAccessibleWidget::doAction(action);
    // Pressed later from the event loop, as Qt's buttons are: a command may
    // open a modal window, and the caller must not wait for it.
    if (button()->isEnabled()) button()->animateClick();
  }

  QStringList keyBindingsForAction(const QString& action) const override {
    const QString key = AcceleratorKeyText(button());
    if (action == pressAction() && !key.isEmpty()) return {key};
    return QAccessibleWidget::keyBindingsForAction(action);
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

// A title strip: named after its window unless it has a name of its own.
class TitlebarAccessible : public QAccessibleWidget {
 public:
  explicit TitlebarAccessible(QWidget* strip) : QAccessibleWidget(strip, QAccessible::TitleBar) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
      if (QAccessibleInterface* window =
              QAccessible::queryAccessibleInterface(widget()->window())) {
        return window->text(QAccessible::Name);
      }
    }
    return QAccessibleWidget::text(t);
  }
};

template <typename Kind>
bool Is(const QString& className) {
  return className == QLatin1String(Kind::staticMetaObject.className());
}

QAccessibleInterface* ProgramAccessibleFactory(const QString& className, QObject* object) {
  if (object == nullptr || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (Is<flat::TFlatButton>(className) || Is<flat::TFlatSpeedButton>(className) ||
      Is<LinkLabel>(className)) {
    return new FlatButtonAccessible(static_cast<QAbstractButton*>(widget));
  }
  if (Is<flat::TFlatComboBox>(className)) {
    return new FlatComboBoxAccessible(static_cast<QComboBox*>(widget));
  }
  if (Is<flat::TFlatTitlebar>(className)) return new TitlebarAccessible(widget);
  if (Is<flat::TFlatGroupBox>(className)) {
    return new QAccessibleWidget(widget, QAccessible::Grouping);
  }
  if (Is<flat::TFlatPanel>(className)) return new QAccessibleWidget(widget, QAccessible::Pane);
  if (Is<ReferencePicture>(className)) return new QAccessibleWidget(widget, QAccessible::Graphic);
  if (Is<Tfrmmsg>(className)) return new QAccessibleWidget(widget, QAccessible::AlertMessage);
  if (Is<Tfrmmain>(className) || Is<Tfrmziliao>(className)) {
    return new QAccessibleWidget(widget, QAccessible::Window);
  }
  return nullptr;
}

// Blank entries (separators, the empty credit) read as blank rather than as
// nothing, now and as entries are added.
void NameBlankEntries(QComboBox* box) {
  const auto name = [box](int first, int last) {
    for (int i = first; i <= last; ++i) {
      if (box->itemText(i).trimmed().isEmpty()) {
        box->setItemData(i, QStringLiteral("空白"), Qt::AccessibleTextRole);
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
  static const bool installed = [] {
    QAccessible::installFactory(&ProgramAccessibleFactory);
    return true;
  }();
  Q_UNUSED(installed);
}

void SetAccessibleText(QWidget* control, const QString& name, const QString& description) {
  control->setAccessibleName(name);
  control->setAccessibleDescription(description);
  if (auto* box = qobject_cast<QComboBox*>(control)) {
    if (QLineEdit* edit = box->lineEdit()) {
      edit->setAccessibleName(name);
      edit->setAccessibleDescription(description);
    }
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

void AnnounceAlert(QWidget* window) {
  if (announcementObserver != nullptr) announcementObserver(window, QAccessible::Alert);
  QAccessibleEvent event(window, QAccessible::Alert);
  QAccessible::updateAccessibility(&event);
}

void ObserveAnnouncements(AnnouncementObserver observer) {
  announcementObserver = observer;
}

}  // namespace gpa
