#pragma once

#include <cstddef>
#include <string_view>

namespace gpa::cli {

// UTF-8, checked in one place for every reader and fuzzer.

// The length of the valid UTF-8 character at the start of `s`: 0 when it is
// invalid, -1 when `s` ends inside a character that may still be valid.
int Utf8Length(std::string_view s);

// Whether `s` is valid UTF-8, allowing it to end inside a character.
bool LooksLikeUtf8(std::string_view s);

// Whether `s` is written in UTF-8, perhaps with a few bad bytes: it looks like UTF-8, or its
// characters past ASCII that are valid UTF-8 are at least eight times as many as the bytes that
// are not. GBK text makes a valid UTF-8 character only by chance, about one for each bad byte,
// so UTF-8 with a stray byte is not taken for GBK (which would read it all as other characters).
bool MostlyUtf8(std::string_view s);

// Whether `s` is valid UTF-8 throughout.
bool IsUtf8(std::string_view s);

// The character at `pos`, moving `pos` past it; a byte that starts no valid character is taken
// as a character of its own.
char32_t NextUtf8Character(std::string_view text, std::size_t& pos);

// The number of characters of UTF-8 text.
std::size_t Utf8Characters(std::string_view text);

}  // namespace gpa::cli
