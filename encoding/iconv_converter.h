#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gpa::encoding {

// One conversion between two encodings through the C library's iconv, for one thread at a time.
class IconvConverter {
 public:
  // Names as iconv knows them ("UTF-8", "GBK"). A pair the system cannot convert leaves the
  // converter closed: IsOpen() is false and every Convert is Invalid.
  IconvConverter(const char* to, const char* from);
  ~IconvConverter();
  IconvConverter(const IconvConverter&) = delete;
  IconvConverter& operator=(const IconvConverter&) = delete;

  bool IsOpen() const;

  enum class Stop {
    Done,        // all of the input converted
    Incomplete,  // the input ends inside a character, which the next input may complete
    Invalid,     // a byte sequence with no form in the target, or none in the source
  };

  // Appends the conversion of `in` to `out`, and sets `consumed` to the bytes of `in` converted:
  // all of them when Done, those before the incomplete or invalid character otherwise.
  Stop Convert(std::string_view in, std::string& out, std::size_t& consumed);

  // Back to the initial state, for an input that is not the continuation of the last one.
  void Reset();

 private:
  void* descriptor_;  // iconv_t, kept out of this header
};

}  // namespace gpa::encoding
