/*
 * Builds a window's title strip from a layout description and returns pointers to the parts. The
 * strip comes first because the buttons, icon and caption are its children; each of those is made
 * only when the layout holds it. Clicks are not connected here: the returned buttons let the
 * caller do that.
 */
#include "ui/window/title_strip.h"

#include <QLabel>

#include "ui/a11y/accessibility.h"
#include "ui/flat/flatpaint.h"
#include "ui/flat/tflatspeedbutton.h"
#include "ui/flat/tflattitlebar.h"
#include "ui/window/platform_capabilities.h"
#include "ui/window/widget_factory.h"

namespace gpa::titlestrip {

namespace {

// The strip is the parent, so the layout's rectangle counts from the strip's corner; the window
// only supplies the pixel ratio for the glyph.
flat::TFlatSpeedButton* BuildButton(QWidget* window, flat::TFlatTitlebar* strip,
                                    const GlyphButton& layout) {
  auto* button = Create<flat::TFlatSpeedButton>(strip, layout.name, layout.rect);
  button->setGlyph(flat::ReadPngForRatio(Text(layout.glyph), window->devicePixelRatio()));
  button->setTransparentMode(flat::TTransparentMode::tmNotFocused);
  button->setColorFocused(QColor(layout.colorFocused));
  button->setColorBorder(QColor(layout.colorBorder));
  SetAccessibleText(button, layout::Translated(layout.accessibleName));
  return button;
}

}  // namespace

Parts Build(QWidget* window, const Layout& layout) {
  Parts parts;
  parts.strip = Create<flat::TFlatTitlebar>(window, layout.name, layout.rect);
  parts.strip->setTitlebarColor(QColor(layout.color));
  parts.strip->setActiveTextColor(QColor(layout.activeTextColor));
  parts.strip->setInactiveTextColor(QColor(layout.inactiveTextColor));
  // True on Wayland, where the compositor ignores a program's own moves.
  parts.strip->setSystemMove(!ProgramPlacesItsWindows());
  if (layout.font) parts.strip->setFont(MakeFont(*layout.font));
  if (layout.text) parts.strip->setText(layout::Translated(*layout.text));

  // Tested before it is dereferenced, as are the other optional parts below.
  if (layout.minimizeButton) {
    parts.minimizeButton = BuildButton(window, parts.strip, *layout.minimizeButton);
  }
  if (layout.closeButton) parts.closeButton = BuildButton(window, parts.strip, *layout.closeButton);
  if (layout.icon) {
    // The object name is fixed, unlike the strip's and the buttons', which come from the layout.
    parts.icon = Create<QLabel>(parts.strip, "Image", layout.icon->rect);
    parts.icon->setScaledContents(true);
    parts.icon->setPixmap(TransparentPicture(Text(kIconPicture), window->devicePixelRatio()));
    SetAccessibleText(parts.icon, layout::Translated(kIconName));
  }
  if (layout.caption) {
    parts.caption =
        CreateLabel<QLabel>(parts.strip, *layout.caption, MakeFont(layout.caption->font));
    HideFromAssistiveTechnology(parts.caption);
  }
  return parts;
}

}  // namespace gpa::titlestrip
