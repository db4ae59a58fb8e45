#pragma once

#include <QColor>
#include <QImage>
#include <cstdint>

#include "flat/ttransparentmode.h"

class QPainter;
class QRect;

namespace gpa::flat {

// The pack's colours for a button that sets none of its own (toolkit values).
inline constexpr std::uint32_t kFlatDefaultColorFocused = 0xFFFFFF;
inline constexpr std::uint32_t kFlatDefaultColorBorder = 0x8396A0;

enum class FlatRelief { Flat, Raised, Sunken };

// What a flat button shows in its state: hot is "under the pointer, or focused
// where focus counts", down is "held".
struct FlatButtonLook {
  QColor face;  // invalid: no face, the parent shows through
  QColor border;
  FlatRelief relief = FlatRelief::Flat;
};

FlatButtonLook LookOfFlatButton(bool hot, bool down, TTransparentMode mode, QColor colorFocused,
                                QColor colorBorder, QColor background);

// Fills the face (if any) and draws the one-pixel frame of a flat button:
// flat in the border colour, raised (white top and left) or sunken (white
// bottom and right).
void PaintFlatButtonBody(QPainter& painter, const QRect& rect, const FlatButtonLook& look);

// A copy of the picture in ARGB32 with every pixel of its bottom-left pixel's
// colour made transparent; a null picture stays null.
QImage WithBottomLeftTransparent(const QImage& picture);

// One of the program's own PNG pictures; naming the format spares the first
// read from loading every image format plugin to probe the file.
QImage ReadPng(const QString& resource);

}  // namespace gpa::flat
