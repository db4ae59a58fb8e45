#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

class QWidget;

namespace gpa {

namespace flat {
class TFlatButton;
}

// Presses the first enabled button, in the order given, whose accelerator is
// the letter (compared upper-case); none when no enabled button has it.
// Returns whether one fired.
bool FireAccelerator(const std::vector<flat::TFlatButton*>& buttons, QChar letter);

// A window's accelerator keys, by the flat buttons' rule (AcceleratorOfKey):
// Alt+letter anywhere in the window, or the letter alone while one of the
// buttons has the focus, offered to the buttons in their order. Qt's
// mnemonics would move the focus between two buttons sharing a letter instead
// of pressing one.
class AcceleratorDispatch : public QObject {
  Q_OBJECT

 public:
  AcceleratorDispatch(QWidget* window, std::vector<flat::TFlatButton*> buttons);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool isButton(const QObject* object) const;

  QPointer<QWidget> window_;
  std::vector<flat::TFlatButton*> buttons_;
};

}  // namespace gpa
