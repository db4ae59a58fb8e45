#pragma once

#include <string_view>

namespace gpa::cli {

// `text` without the blanks around it: spaces, tabs and the ideographic
// space U+3000 that Chinese input methods type.
inline std::string_view TrimBlanks(std::string_view text) {
  constexpr std::string_view kIdeographic = "\xE3\x80\x80";
  while (true) {
    if (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
      text.remove_prefix(1);
    } else if (text.starts_with(kIdeographic)) {
      text.remove_prefix(kIdeographic.size());
    } else {
      break;
    }
  }
  while (true) {
    if (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
      text.remove_suffix(1);
    } else if (text.ends_with(kIdeographic)) {
      text.remove_suffix(kIdeographic.size());
    } else {
      break;
    }
  }
  return text;
}

}  // namespace gpa::cli
