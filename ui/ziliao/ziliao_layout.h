#pragma once

#include "ui/window/dialog_layout.h"

// The reference window's design: places, sizes, fonts, colours and texts of
// its controls, as data.
namespace gpa::ziliaolayout {

using flat::colors::kSilver;
using flat::colors::kSkyBlue;

inline constexpr int kClientWidth = 298;
inline constexpr int kClientHeight = 371;
// The system's window colour.
inline constexpr QPalette::ColorRole kWindowFace = QPalette::Base;
// Every reference window opens here, from the corner of the available area.
inline constexpr int kOpeningOffset = 13;

inline constexpr layout::UiText kWindowTitle{"Tfrmziliao", QT_TRANSLATE_NOOP("Tfrmziliao", "资料")};

inline constexpr titlestrip::Layout kTitleStrip{
    .name = "FlatTitlebar1",
    .rect = {-1, 0, 299, 25},
    .color = flat::colors::kGreen,
    .inactiveTextColor = titlestrip::kInactiveText,
    .font = layout::FontStyle{"MS Sans Serif", 15},
    .text = layout::UiText{"Tfrmziliao", QT_TRANSLATE_NOOP("Tfrmziliao", "资   料")},
    .minimizeButton = titlestrip::MinimizeButton({250, 0, 25, 25}, kSkyBlue, kSilver),
    .closeButton = titlestrip::CloseButton({274, 0, 25, 25}, kSkyBlue, kSilver),
    .icon = titlestrip::Icon{{0, 0, 25, 25}},
};

// The grade reference picture, not stretched, cut off at the box's edges.
inline constexpr layout::Rect kPicture{-2, 23, 300, 309};
inline constexpr layout::UiText kPictureName{"Tfrmziliao",
                                             QT_TRANSLATE_NOOP("Tfrmziliao", "成绩与绩点对照表")};
// Read as the window comes up, before the table's rows.
inline constexpr layout::UiText kTableHeading{
    "Tfrmziliao", QT_TRANSLATE_NOOP("Tfrmziliao", "成绩与绩点对照表：")};

// The black band across the bottom, over the picture's last rows.
inline constexpr layout::Rect kBand{0, 328, 302, 45};
inline constexpr QRgb kBandColor = flat::colors::kBlack;

inline constexpr layout::Rect kOkButton{104, 336, dialoglayout::kOkButtonWidth,
                                        dialoglayout::kOkButtonHeight};
inline constexpr QRgb kOkTextColor = flat::colors::kRed;
inline constexpr QRgb kOkColorFocused = flat::colors::kMainWindowFace;
inline constexpr QRgb kOkColorBorder = 0x454545;

}  // namespace gpa::ziliaolayout
