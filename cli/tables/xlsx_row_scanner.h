#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/tables/xml_push_parser.h"

namespace gpa::cli {

// The rows of a sheet's <sheetData> read without libxml2, several times as
// fast, telling a handler the same element starts, ends and texts libxml2
// would. It reads whole <row> elements and comments between them; within a
// row: names of ASCII letters, digits and "_-." with a prefix bound where
// <sheetData> opens, attributes in any order and either quote, character and
// predefined entity references, CDATA sections, comments and UTF-8 text.
// Whatever it is not sure libxml2 reads as sound XML the same way it leaves
// unread, at the start of the row: a processing instruction, any other
// entity, a carriage return in text, a tab or line end in an attribute value
// (which libxml2 turns into spaces), a namespace declaration, a name past 64
// bytes, more than 64 distinct names, <sheetData>'s own end.
class RowScanner {
 public:
  enum class Stop {
    kEnd,       // at the end of the bytes, between rows
    kPartial,   // at a row or comment that goes on past the end of the bytes
    kLeftOver,  // at what libxml2 is to read
  };
  struct Result {
    Stop stop = Stop::kEnd;
    const char* at = nullptr;
    std::size_t newlines = 0;  // in the bytes read, before `at`
  };

  // `prefixes`: the namespace prefixes bound where <sheetData> opens.
  explicit RowScanner(std::vector<std::string> prefixes);

  // Reads rows and comments from `begin` on, telling `handler` what is in
  // the rows. A row it stops within may have been told in part.
  Result Rows(const char* begin, const char* end, XmlHandler& handler);
  // Where the row or comment at `begin` ends, telling no one.
  Result ItemEnd(const char* begin, const char* end);

  // The names read for the first time since the last call, each element's
  // and attribute's prefix and local name apart, as libxml2 keeps them.
  std::vector<std::string> TakeNewNames();

 private:
  class Reader;

  // Whether `name` is one of at most 64 names; false past that.
  bool Known(std::string_view name);
  bool KnownSlowly(std::string_view name);
  bool Bound(std::string_view prefix) const;

  std::vector<std::string> prefixes_;
  std::vector<std::string> names_;
  std::size_t taken_ = 0;
  std::array<std::uint64_t, 256> keys_{};  // short names known, by a hash of them
};

}  // namespace gpa::cli
