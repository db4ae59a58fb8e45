#pragma once

#include <string>

#include "sheet/sheet_controller.h"

namespace gpa {

// Shows Calculate's outcomes: the message window for the result and for the
// six notices (captioned "提示"), Qt's plain message box for the zero credit
// sum and its error box for an overflow, both titled with the program title.
// Every call is modal and returns once closed.
class MainPresenter : public SheetPresenter {
 public:
  void ShowFault(SheetFault fault) override;
  void ShowResult(const std::string& numberText) override;
};

}  // namespace gpa
