#pragma once

#include <QColor>
#include <cstdint>

namespace gpa::flat {

// The toolkit's 32-bit colour values keep red in the lowest byte, then green,
// then blue; the program's colour constants are written that way.
constexpr QRgb TColorRgb(std::uint32_t value) {
  return qRgb(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}
inline QColor TColor(std::uint32_t value) {
  return QColor::fromRgb(TColorRgb(value));
}

// The named colours the windows use.
namespace colors {
inline constexpr std::uint32_t clBlack = 0x000000;
inline constexpr std::uint32_t clWhite = 0xFFFFFF;
inline constexpr std::uint32_t clGreen = 0x008000;
inline constexpr std::uint32_t clNavy = 0x800000;
inline constexpr std::uint32_t clRed = 0x0000FF;
inline constexpr std::uint32_t clBlue = 0xFF0000;
inline constexpr std::uint32_t clYellow = 0x00FFFF;
inline constexpr std::uint32_t clSilver = 0xC0C0C0;
inline constexpr std::uint32_t clSkyBlue = 0xF0CAA6;
// The title strips' text while their window is not the active one.
inline constexpr std::uint32_t kInactiveTitleText = 8559266;  // #A29A82
}  // namespace colors

}  // namespace gpa::flat
