#include "cell_number.h"

#include <array>
#include <charconv>

#include "number_text.h"

namespace gpa::cli {

std::string WithSeparator(std::string text, char32_t decimalSeparator) {
  if (decimalSeparator == U'.') return text;
  const std::size_t point = text.find('.');
  const std::string separator = SeparatorUtf8(decimalSeparator);
  // A separator that is no character leaves the point, as the window does.
  if (point != std::string::npos && !separator.empty()) text.replace(point, 1, separator);
  return text;
}

std::string ShortestNumberText(double value, char32_t decimalSeparator) {
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return WithSeparator(std::string(buffer.data(), result.ptr), decimalSeparator);
}

}  // namespace gpa::cli
