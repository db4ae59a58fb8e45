#pragma once

#include "ui/window/dialog_layout.h"

// The message window's design: places, sizes, fonts, colours and texts of its
// controls, as data.
namespace gpa::msglayout {

using flat::colors::kBlack;
using flat::colors::kSilver;
using flat::colors::kWhite;

inline constexpr int kClientWidth = 360;
inline constexpr int kClientHeight = 131;
// The system's button face.
inline constexpr QPalette::ColorRole kWindowFace = QPalette::Button;

inline constexpr titlestrip::Layout kTitleStrip{
    .name = "FlatTitlebar1",
    .rect = {0, 0, 360, 20},
    .color = kBlack,
    .closeButton = titlestrip::CloseButton({340, 0, 20, 20}, kSilver, kSilver),
    .caption = layout::LabelLayout{.name = "lblcaption",
                                   .rect = {4, 4, 97, 16},
                                   .alignment = Qt::AlignLeft | Qt::AlignTop,
                                   .font = {"MS Sans Serif", 13},
                                   .color = kWhite},
};

// The musical notes, drawn at their natural size at the box's top-left corner.
inline constexpr layout::Rect kIcon{8, 28, 37, 37};
inline constexpr std::string_view kIconPicture = ":/gpa/notes_icon.png";
inline constexpr layout::UiText kIconName{"Tfrmmsg", QT_TRANSLATE_NOOP("Tfrmmsg", "音符图标")};

// The number of the result form; empty otherwise.
inline constexpr layout::LabelLayout kValueLabel{.name = "lblyjd",
                                                 .rect = {124, 48, 109, 45},
                                                 .alignment = Qt::AlignHCenter | Qt::AlignTop,
                                                 .font = {"Arial", 37},
                                                 .color = flat::colors::kBlue};
// The message, wrapped to the label's width; "宋体" is the Song face.
inline constexpr layout::LabelLayout kMessageLabel{.name = "lblmsg",
                                                   .rect = {52, 36, 281, 51},
                                                   .alignment = Qt::AlignLeft | Qt::AlignTop,
                                                   .font = {"宋体", 14},
                                                   .color = flat::colors::kNavy};

inline constexpr layout::Rect kOkButton{132, 96, dialoglayout::kOkButtonWidth,
                                        dialoglayout::kOkButtonHeight};

// The window's name when it shows neither a message nor a caption.
inline constexpr layout::UiText kUntitledName{"Tfrmmsg", QT_TRANSLATE_NOOP("Tfrmmsg", "消息")};

}  // namespace gpa::msglayout
