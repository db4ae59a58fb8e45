#pragma once

#include <QFont>
#include <QString>
#include <string_view>

namespace gpa {

// The window-free code keeps its texts as UTF-8; the windows show them as QString.
inline QString Text(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// A face at a character height in pixels; where the system lacks the face,
// fontconfig substitutes one with the glyphs the text needs.
inline QFont FontOf(const QString& family, int pixelSize) {
  QFont font(family);
  font.setPixelSize(pixelSize);
  return font;
}

}  // namespace gpa
