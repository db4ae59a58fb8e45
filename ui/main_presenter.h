#pragma once

#include <QString>
#include <string>

#include "sheet_controller.h"

namespace gpa {

// Shows Calculate's outcomes: the message window for results and notices, and
// Qt's message boxes titled with the application title for the zero credit
// sum and the overflow. Every call is modal and returns once closed.
class MainPresenter : public SheetPresenter {
 public:
  void ShowMsg(const std::string& caption, const std::string& text) override;
  void ShowResult(const std::string& numberText) override;
  void ShowPlainMessage(const std::string& text) override;
  void ShowOverflowError() override;
};

// The plain message box: the application title, the text, no icon, one "OK"
// button, centred on the screen; application-modal.
void ShowPlainMessageBox(const QString& text);

// The application's error report for a value beyond the 32-bit float range:
// "Floating point overflow." with the error icon and an OK button.
void ShowOverflowReport();

}  // namespace gpa
