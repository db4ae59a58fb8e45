// Reads any bytes as a number text with the separators '.' and ',' and checks
// what every reading must satisfy, and that the quick reading of short plain
// texts agrees with the general one.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/engine_internal.h"
#include "engine/number_text.h"

namespace {

// Reads the input with ParseNumberText once per separator and aborts through Require when a rule
// fails. CheckReading compares a reading with those of two related texts: the value spelt out
// again by PlainSpelling, and the same text between blanks. The entry point then compares the two
// separators with each other.
void Require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

bool SameReading(gpa::ParsedNumber a, gpa::ParsedNumber b) {
  return a.kind == b.kind && std::memcmp(&a.value, &b.value, sizeof a.value) == 0;
}

// "%.9g" without the locale: nine significant digits give every float back.
std::string PlainSpelling(float value, char separator) {
  char buffer[64];
  // The longest spellings, such as -1.17549435e-38, take 15 characters, so the buffer always
  // suffices. to_chars writes '.' in every locale; the loop below turns 1.5 into 1,5 for a comma.
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 9);
  std::string text(buffer, result.ptr);
  for (char& c : text) {
    if (c == '.') c = separator;
  }
  return text;
}

void CheckReading(std::string_view text, char separator) {
  const gpa::ParsedNumber parsed = gpa::ParseNumberText(text, static_cast<char32_t>(separator));
  if (parsed.kind == gpa::NumberKind::Number) {
    Require(std::isfinite(parsed.value), "a number is finite");
    const gpa::ParsedNumber again = gpa::ParseNumberText(PlainSpelling(parsed.value, separator),
                                                         static_cast<char32_t>(separator));
    Require(SameReading(parsed, again), "a number spelt out reads back to the same bits");
  } else {
    Require(parsed.value == 0, "no value without a number");
  }

  const gpa::internal::EncodedSeparator encoded(static_cast<char32_t>(separator));
  Require(SameReading(parsed, gpa::internal::ParseNumberTextGeneral(text, encoded)),
          "the quick reading agrees with the general one");

  // Blanks around a text change nothing.
  const std::string padded = " " + std::string(text) + "  ";
  Require(SameReading(parsed, gpa::ParseNumberText(padded, static_cast<char32_t>(separator))),
          "blanks around change nothing");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string original(reinterpret_cast<const char*>(data), size);
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  CheckReading(text, '.');
  CheckReading(text, ',');
  // A text holding either character is left out, as the two readings may then rightly differ.
  if (text.find_first_of(".,") == std::string_view::npos) {
    Require(SameReading(gpa::ParseNumberText(text, U'.'), gpa::ParseNumberText(text, U',')),
            "the separator matters only where it occurs");
  }

  // The view looks at the fuzzer's own bytes, so comparing it with the earlier copy reveals a
  // write into them.
  Require(text == original, "the text is unchanged");
  return 0;
}
