#pragma once

#include <QRgb>
#include <optional>
#include <string_view>

#include "ui/flat/tcolor.h"
#include "ui/window/window_layout.h"

class QLabel;
class QWidget;

namespace gpa {

namespace flat {
class TFlatSpeedButton;
class TFlatTitlebar;
}  // namespace flat

// The title strip of a borderless window and what may lie on it, as data:
// glyph buttons to minimize and close, the program icon and a caption label.
namespace titlestrip {

// The strips' text while their window is not the active one.
inline constexpr QRgb kInactiveText = 0xA29A82;

inline constexpr layout::UiText kMinimizeName{"TitleStrip",
                                              QT_TRANSLATE_NOOP("TitleStrip", "最小化")};
inline constexpr layout::UiText kCloseName{"TitleStrip", QT_TRANSLATE_NOOP("TitleStrip", "关闭")};
inline constexpr layout::UiText kIconName{"TitleStrip",
                                          QT_TRANSLATE_NOOP("TitleStrip", "程序图标")};

inline constexpr std::string_view kMinimizeGlyph = ":/gpa/min_glyph.png";
inline constexpr std::string_view kCloseGlyph = ":/gpa/close_glyph.png";
inline constexpr std::string_view kIconPicture = ":/gpa/title_icon.png";

// A glyph button on the strip; it shows its face only under the pointer.
struct GlyphButton {
  std::string_view name;
  layout::Rect rect;
  std::string_view glyph;
  layout::UiText accessibleName;
  QRgb colorFocused;
  QRgb colorBorder;
};

// The strip's buttons: each named as in every window, with its glyph and name.
inline constexpr GlyphButton MinimizeButton(layout::Rect rect, QRgb colorFocused,
                                            QRgb colorBorder) {
  return {"FlatSBmin", rect, kMinimizeGlyph, kMinimizeName, colorFocused, colorBorder};
}
inline constexpr GlyphButton CloseButton(layout::Rect rect, QRgb colorFocused, QRgb colorBorder) {
  return {"FlatSBclose", rect, kCloseGlyph, kCloseName, colorFocused, colorBorder};
}

// The program icon, "Image", its picture stretched over its box.
struct Icon {
  layout::Rect rect;
};

struct Layout {
  std::string_view name;
  layout::Rect rect;
  QRgb color;
  QRgb activeTextColor = flat::colors::kWhite;
  QRgb inactiveTextColor = flat::colors::kSilver;
  std::optional<layout::FontStyle> font = std::nullopt;  // none: the window's
  std::optional<layout::UiText> text =
      std::nullopt;  // drawn centred; none: the window sets its own
  // Created in this order: minimize, close, icon, caption.
  std::optional<GlyphButton> minimizeButton = std::nullopt;
  std::optional<GlyphButton> closeButton = std::nullopt;
  std::optional<Icon> icon = std::nullopt;
  // Shows a caption the window sets; the strip reads it, not the label.
  std::optional<layout::LabelLayout> caption = std::nullopt;
};

// What the builder made; a part the layout leaves out is null.
struct Parts {
  flat::TFlatTitlebar* strip = nullptr;
  flat::TFlatSpeedButton* minimizeButton = nullptr;
  flat::TFlatSpeedButton* closeButton = nullptr;
  QLabel* icon = nullptr;
  QLabel* caption = nullptr;
};

// Builds the strip on the window as the layout describes it. The window
// connects the buttons.
Parts Build(QWidget* window, const Layout& layout);

}  // namespace titlestrip
}  // namespace gpa
