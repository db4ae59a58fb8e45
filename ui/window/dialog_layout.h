#pragma once

#include <QPalette>
#include <string_view>

#include "ui/flat/tcolor.h"
#include "ui/window/title_strip.h"
#include "ui/window/window_layout.h"

// What the message window and the reference window share: their font, their
// OK button and how the user closes them.
namespace gpa::dialoglayout {

inline constexpr layout::FontStyle kWindowFont{"MS Sans Serif", 11};

// OK: the accelerator O presses it, with or without Alt.
inline constexpr std::string_view kOkButtonName = "FlatButton1";
inline constexpr layout::UiText kOkCaption{"Dialog", QT_TRANSLATE_NOOP("Dialog", "确    定(&O)")};
inline constexpr int kOkButtonWidth = 97;
inline constexpr int kOkButtonHeight = 25;

// Read when a dialog comes up: nothing in it takes the focus.
inline constexpr layout::UiText kHowToClose{"Dialog", QT_TRANSLATE_NOOP("Dialog", "按 Alt+O 关闭")};

}  // namespace gpa::dialoglayout
