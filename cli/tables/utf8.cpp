/*
 * Checks and walks UTF-8 text by byte patterns, keeping no state between calls. The whole-text
 * checks and the character reader step over ASCII themselves and leave longer sequences to one
 * strict length check, whose result separates a broken character from one merely cut short.
 */
#include "cli/tables/utf8.h"

#include <algorithm>
#include <cstdint>

namespace gpa::cli {

int Utf8Length(std::string_view s) {
  const auto b0 = static_cast<unsigned char>(s[0]);
  int length = 0;
  std::uint32_t low = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
    low = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    low = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    low = 0x10000;
  } else {
    // ASCII lands here too, so callers must handle bytes below 0x80 first; `s` must not be empty.
    return 0;
  }
  std::uint32_t c = b0 & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    if (static_cast<std::size_t>(i) >= s.size()) return -1;
    const auto b = static_cast<unsigned char>(s[static_cast<std::size_t>(i)]);
    if ((b & 0xC0) != 0x80) return 0;
    // After the second byte, c is the final value without its low 6 bits (three bytes) or 12
    // (four), so the early bounds are shifted alike: 0xD800 >> 6 is 0x360.
    c = (c << 6) | (b & 0x3F);
    // Reject overlong forms, surrogates and values past U+10FFFF early, so
    // that a truncated character is only ever a possible one.
    if (i == 1 && ((length == 3 && c < 0x20) || (length == 4 && (c < 0x10 || c > 0x10F)) ||
                   (length == 3 && c >= 0x360 && c < 0x380))) {
      return 0;
    }
  }
  if (c < low || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return length;
}

bool LooksLikeUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
      continue;
    }
    const int n = Utf8Length(s.substr(i));
    if (n < 0) return true;
    if (n == 0) return false;
    i += static_cast<std::size_t>(n);
  }
  return true;
}

bool MostlyUtf8(std::string_view s) {
  constexpr std::size_t kValidForEachBadByte = 8;
  std::size_t valid = 0;
  std::size_t bad = 0;
  for (std::size_t i = 0; i < s.size();) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
      continue;
    }
    const int n = Utf8Length(s.substr(i));
    // A character cut off by the end counts neither as valid nor as bad.
    if (n < 0) break;
    if (n == 0) {
      ++bad;
      // Moves one byte only, so a good character right after a bad byte is still counted.
      ++i;
      continue;
    }
    ++valid;
    i += static_cast<std::size_t>(n);
  }
  // One bad byte needs eight valid characters; with none bad, even zero valid passes.
  return valid >= kValidForEachBadByte * bad;
}

bool IsUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
      continue;
    }
    const int n = Utf8Length(s.substr(i));
    if (n <= 0) return false;
    i += static_cast<std::size_t>(n);
  }
  return true;
}

char32_t NextUtf8Character(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  const int length = lead < 0x80 ? 1 : Utf8Length(text.substr(pos));
  // Broken and cut characters alike advance one byte, so a loop over the text always ends.
  if (length <= 1) {
    ++pos;
    return lead;
  }
  char32_t c = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i)
    c = (c << 6) | (static_cast<unsigned char>(text[pos + i]) & 0x3F);
  pos += static_cast<std::size_t>(length);
  return c;
}

std::size_t Utf8Characters(std::string_view text) {
  // Counts the bytes that are not continuation bytes, so a stray continuation byte adds nothing
  // here, though NextUtf8Character returns it as a character.
  return static_cast<std::size_t>(std::ranges::count_if(
      text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace gpa::cli
