#pragma once

#include <string_view>

#include "sheet_calculation.h"

namespace gpa {

// The caption of the message window for the six notices of Calculate.
inline constexpr std::string_view kNoticeCaption = "提示";

// What the window shows for a fault, byte for byte: the notice's message, the
// plain box's text for the zero credit sum (with its blanks), and the error
// report's text for an overflow.
std::string_view SheetFaultMessage(SheetFault fault);

}  // namespace gpa
