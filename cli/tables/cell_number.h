#pragma once

#include <string>

namespace gpa::cli {

// The shortest decimal text that reads back to exactly `value` (as
// std::to_chars gives it: "86", "3.5", "1e+21"), with `decimalSeparator` in
// place of the point.
std::string ShortestNumberText(double value, char32_t decimalSeparator);

// A number stored as text in a workbook ("3.5", "86", "1E-3"), with
// `decimalSeparator` in place of the point; other characters are left alone.
std::string WithSeparator(std::string text, char32_t decimalSeparator);

}  // namespace gpa::cli
