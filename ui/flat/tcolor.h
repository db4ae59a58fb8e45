#pragma once

#include <QColor>

// Colours as #RRGGBB, red first, in the order people read them; each one is
// written once here and named by what it is or what it colours.
namespace gpa::flat::colors {

// The plain colours the windows use.
inline constexpr QRgb kBlack = 0x000000;
inline constexpr QRgb kWhite = 0xFFFFFF;
inline constexpr QRgb kGreen = 0x008000;
inline constexpr QRgb kNavy = 0x000080;
inline constexpr QRgb kRed = 0xFF0000;
inline constexpr QRgb kBlue = 0x0000FF;
inline constexpr QRgb kYellow = 0xFFFF00;
inline constexpr QRgb kSilver = 0xC0C0C0;
inline constexpr QRgb kGrey = 0x808080;
inline constexpr QRgb kSkyBlue = 0xA6CAF0;

// The main window's face (its panel, boxes and fields too); the reference
// window's OK button takes it under the pointer.
inline constexpr QRgb kMainWindowFace = 0xFFDF80;

// The flat controls' own colours, for a control that sets none.
inline constexpr QRgb kFlatBorder = 0xA09683;         // frames of buttons, fields, lists, boxes
inline constexpr QRgb kFlatButtonHot = kWhite;        // a button's face under the pointer
inline constexpr QRgb kFlatEditFace = 0xEBEAE1;       // a field without the focus
inline constexpr QRgb kFlatListArrowFace = 0xD4D0C8;  // the arrow strip of a drop-down list
inline constexpr QRgb kFlatHintArrowFace = 0xFFD253;  // the arrow strip of the hint pop-up
inline constexpr QRgb kFlatPanelShadow = kGrey;       // a panel's lower and right edges

}  // namespace gpa::flat::colors
