#pragma once

#include <string_view>

namespace gpa::cli {

// The text without the blanks around it: ASCII spaces, tabs, line breaks and
// the ideographic space U+3000 that Chinese spreadsheets pad cells with.
std::string_view WithoutBlanks(std::string_view text);

}  // namespace gpa::cli
