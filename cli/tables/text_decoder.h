#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace gpa::encoding {
class IconvConverter;
}

namespace gpa::cli {

// Turns the bytes of a text file into UTF-8, chunk by chunk. A UTF-8
// byte-order mark is dropped. Text that is not UTF-8 is read as GBK: the
// choice is made at the first byte beyond ASCII (ASCII reads the same in
// both), from the bytes at hand then, where UTF-8 with a stray byte is still
// UTF-8 (MostlyUtf8); a byte that breaks the chosen encoding is an error,
// never a silent guess.
class TextDecoder {
 public:
  enum class Encoding { Undecided, Utf8, Gbk };

  TextDecoder();
  ~TextDecoder();
  TextDecoder(const TextDecoder&) = delete;
  TextDecoder& operator=(const TextDecoder&) = delete;

  // Appends the UTF-8 form of `raw` (the next bytes of the file; `last` for
  // the final chunk) to `out`. Returns false, with Error() set, at the first
  // byte that cannot be read; what came before it is appended.
  bool Decode(std::string_view raw, bool last, std::string& out);

  const std::string& Error() const { return error_; }
  Encoding Chosen() const { return encoding_; }
  // Whether a byte-order mark was dropped from the start.
  bool MarkDropped() const { return markDropped_; }
  // Goes on as UTF-8 from a character's start within a file whose start chose
  // UTF-8: for reading a part of it, or reading on from another place.
  void ContinueUtf8();

 private:
  bool DecodeUtf8(std::string_view raw, bool last, std::string& out);
  bool DecodeGbk(std::string_view raw, bool last, std::string& out);
  bool Fail(std::string message);

  Encoding encoding_ = Encoding::Undecided;
  bool started_ = false;
  bool markDropped_ = false;
  std::string pending_;                            // the start of a character split across chunks
  std::unique_ptr<encoding::IconvConverter> gbk_;  // opened when GBK is chosen
  std::string error_;
};

}  // namespace gpa::cli
