#include "cell_number.h"

#include <array>
#include <charconv>

namespace gpa::cli {
namespace {

std::string Utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

}  // namespace

std::string WithSeparator(std::string text, char32_t decimalSeparator) {
  if (decimalSeparator == U'.') return text;
  const std::size_t point = text.find('.');
  if (point != std::string::npos) text.replace(point, 1, Utf8(decimalSeparator));
  return text;
}

std::string ShortestNumberText(double value, char32_t decimalSeparator) {
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return WithSeparator(std::string(buffer.data(), result.ptr), decimalSeparator);
}

}  // namespace gpa::cli
