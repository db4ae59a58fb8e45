#pragma once

#include <QAbstractButton>
#include <QAccessibleWidget>

namespace gpa::flat {

// A flat button, glyph button or link as a push button. Qt's own button
// interface finds no accelerator on them: they carry no Qt mnemonic shortcut,
// since their windows dispatch accelerators themselves.
class FlatButtonAccessible : public QAccessibleWidget {
 public:
  explicit FlatButtonAccessible(QAbstractButton* button)
      : QAccessibleWidget(button, QAccessible::Button) {}

  QString text(QAccessible::Text t) const override;
  QAccessible::State state() const override;
  // Press only: the buttons are no tab stops, and Qt's bridge would give a
  // focus action the press action's key as well.
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override;
  QStringList keyBindingsForAction(const QString& action) const override;

 private:
  QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

// The key that presses a flat button, as assistive technology spells it
// ("Alt+C"); empty for a button without an accelerator.
QString AcceleratorKeyText(const QWidget* button);

// Registers, once, the flat and glyph buttons as FlatButtonAccessible.
void InstallFlatButtonAccessible();

}  // namespace gpa::flat
