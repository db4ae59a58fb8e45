#pragma once

#include "engine/sheet_calculation.h"
#include "texts/translate.h"

// What Calculate's faults show, byte for byte. Shown through Tr.
namespace gpa::texts {

// The caption of the message window for the six notices of Calculate.
inline constexpr const char* kNoticeCaption = QT_TRANSLATE_NOOP("gpa::texts", "提示");

// The text a fault shows: the notice's message, the plain box's text for the
// zero credit sum (two blanks before it, one after), or the error report's
// text for an overflow.
const char* SheetFaultMessage(SheetFault fault);

}  // namespace gpa::texts
