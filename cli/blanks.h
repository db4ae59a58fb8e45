#pragma once

#include <string_view>

namespace gpa::cli {

// The text without the blanks around it: ASCII spaces, tabs, line breaks and
// the ideographic space U+3000 that Chinese spreadsheets pad cells with.
std::string_view TrimmedOfBlanks(std::string_view text);

// The same, in line for the texts of nearly every cell, which neither start
// with a blank or the ideographic space's first byte (E3) nor end with a
// blank or its last byte (80); others are trimmed.
inline std::string_view WithoutBlanks(std::string_view text) {
  const auto blankAtEdge = [](unsigned char c, unsigned char ideographic) {
    return c == ' ' || (c >= '\t' && c <= '\r') || c == ideographic;
  };
  if (text.empty() || (!blankAtEdge(static_cast<unsigned char>(text.front()), 0xE3) &&
                       !blankAtEdge(static_cast<unsigned char>(text.back()), 0x80))) {
    return text;
  }
  return TrimmedOfBlanks(text);
}

}  // namespace gpa::cli
