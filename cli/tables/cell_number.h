#pragma once

#include <string>
#include <string_view>

namespace gpa::cli {

// A number as a spreadsheet's General format shows it: rounded to the 15
// significant digits a spreadsheet keeps, then the shortest text of that
// value without an exponent ("2021000000", "85", "92.5", "0.5"; an exponent
// only below 1e-9 or from 1e21 on), with `decimalSeparator` for the point.
std::string GeneralNumberText(double value, char32_t decimalSeparator);

// The same for a number a workbook stores as text ("85.0", "2.021E9");
// text that is no number is given back as it stands.
std::string GeneralNumberText(std::string_view stored, char32_t decimalSeparator);

// A number stored as text in a workbook ("3.5", "86", "1E-3"), with
// `decimalSeparator` in place of the point; other characters are left alone.
std::string WithSeparator(std::string text, char32_t decimalSeparator);

}  // namespace gpa::cli
