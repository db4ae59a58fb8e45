#include "cli/tables/cell_number.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/number_text.h"

namespace gpa::cli {

std::string WithSeparator(std::string text, char32_t decimalSeparator) {
  return WithDecimalSeparator(text, decimalSeparator);
}

std::string GeneralNumberText(double value, char32_t decimalSeparator) {
  if (!std::isfinite(value)) return "#NUM!";
  // 15 significant digits, as spreadsheets keep them: 84.69999999999999
  // (0.3 * 82 + 0.7 * 86) shows as 84.7.
  std::array<char, 64> rounded{};
  std::snprintf(rounded.data(), rounded.size(), "%.15g", value);
  const double shown = std::strtod(rounded.data(), nullptr);
  const double magnitude = std::fabs(shown);
  std::array<char, 400> buffer{};
  const bool fixed = magnitude == 0 || (magnitude >= 1e-9 && magnitude < 1e21);
  const auto result = fixed ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), shown,
                                            std::chars_format::fixed)
                            : std::to_chars(buffer.data(), buffer.data() + buffer.size(), shown);
  std::string text(buffer.data(), result.ptr);
  if (text == "-0") text = "0";
  return WithSeparator(std::move(text), decimalSeparator);
}

namespace {

// Whether `stored` already reads as General format shows its value: digits
// without a leading zero ("0" alone, or "0." with at most nine decimals, so
// never below 1e-9), a fraction without a trailing zero, at most 15
// significant digits. Most cells of a class's sheet are such, and are then
// passed on as they stand.
bool AlreadyGeneral(std::string_view stored) {
  const std::size_t point = stored.find('.');
  const std::string_view whole = stored.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : stored.substr(point + 1);
  const auto digits = [](std::string_view text) {
    for (char c : text) {
      if (c < '0' || c > '9') return false;
    }
    return true;
  };
  if (whole.empty() || !digits(whole) || !digits(fraction)) return false;
  if (point != std::string_view::npos && (fraction.empty() || fraction.back() == '0')) return false;
  if (whole == "0") return point == std::string_view::npos || fraction.size() <= 9;
  return whole.front() != '0' && whole.size() + fraction.size() <= 15;
}

}  // namespace

std::string GeneralNumberText(std::string_view stored, char32_t decimalSeparator) {
  if (AlreadyGeneral(stored)) return WithSeparator(std::string(stored), decimalSeparator);
  double value = 0;
  std::string_view digits = stored;
  if (digits.starts_with('+')) digits.remove_prefix(1);
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || result.ec != std::errc() || result.ptr != digits.data() + digits.size()) {
    return WithSeparator(std::string(stored), decimalSeparator);
  }
  return GeneralNumberText(value, decimalSeparator);
}

}  // namespace gpa::cli
