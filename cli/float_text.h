#pragma once

#include <string>

namespace gpa::cli {

// A credit or grade point as the window writes one: the shortest decimal
// text that reads back to the same float ("3", "2.5", "3.7"), with the
// decimal separator of the run.
std::string FloatText(float value, char32_t decimalSeparator);

}  // namespace gpa::cli
