/*
 * Writes a double as text with the chosen decimal separator.
 */
#include "cell_number.h"

#include <array>
#include <charconv>

#include "number_text.h"

namespace gpa::cli {

std::string WithSeparator(std::string text, char32_t decimalSeparator) {
  return WithDecimalSeparator(text, decimalSeparator);
}

std::string ShortestNumberText(double value, char32_t decimalSeparator) {
  std::array<char, 64> buffer{};
  // Without a precision, to_chars gives the shortest text that reads back as the same double,
  // whatever the locale.
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return WithSeparator(std::string(buffer.data(), result.ptr), decimalSeparator);
}

}  // namespace gpa::cli
