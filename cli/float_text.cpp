/*
 * Formats with std::to_chars, which ignores the locale; adding 0.0f first turns -0 into 0, so no
 * minus sign is written.
 */
#include "cli/float_text.h"

#include <array>
#include <charconv>

#include "cli/tables/cell_number.h"

namespace gpa::cli {

std::string FloatText(float value, char32_t decimalSeparator) {
  std::array<char, 64> buffer{};
  const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value + 0.0f);
  return WithSeparator(std::string(buffer.data(), written.ptr), decimalSeparator);
}

}  // namespace gpa::cli
