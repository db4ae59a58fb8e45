/*
 * Gives title strips an accessible object whose name is picked in order: the widget's own
 * accessible name, its text as SpokenCaption returns it, then the name of its window.
 */
#include "ui/flat/tflattitlebar_accessible.h"

#include "ui/flat/container_accessible.h"
#include "ui/flat/spoken_caption.h"
#include "ui/flat/tflattitlebar.h"

namespace gpa::flat {

namespace {

class TitlebarAccessible : public ContainerAccessible {
 public:
  explicit TitlebarAccessible(TFlatTitlebar* strip)
      : ContainerAccessible(strip, QAccessible::StaticText) {}

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return ContainerAccessible::text(t);
    if (!widget()->accessibleName().isEmpty()) return widget()->accessibleName();
    const QString shown = SpokenCaption(static_cast<TFlatTitlebar*>(widget())->text());
    if (!shown.isEmpty()) return shown;
    if (QAccessibleInterface* window = QAccessible::queryAccessibleInterface(widget()->window())) {
      return window->text(QAccessible::Name);
    }
    return {};
  }
};

QAccessibleInterface* TitlebarFactory(const QString& className, QObject* object) {
  // Qt offers an object to the factories by class name; null for other names leaves it to the
  // other factories.
  if (className != QLatin1String(TFlatTitlebar::staticMetaObject.className())) return nullptr;
  return new TitlebarAccessible(static_cast<TFlatTitlebar*>(object));
}

}  // namespace

void InstallTFlatTitlebarAccessible() {
  // The static's initialiser runs on the first call only, so constructing more strips doesn't
  // register again.
  static const bool installed = (QAccessible::installFactory(&TitlebarFactory), true);
  Q_UNUSED(installed);
}

}  // namespace gpa::flat
