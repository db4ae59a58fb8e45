#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace gpa {

// A separator's UTF-8 bytes, kept off the heap; none for a value that is no
// Unicode scalar value.
class EncodedSeparator {
 public:
  explicit EncodedSeparator(char32_t c);
  std::string_view View() const { return {bytes_.data(), size_}; }
  std::size_t Size() const { return size_; }
  // The separator's one byte when it is a single byte that the grammar reads
  // nowhere but as the separator (not ' ', '+' or '-'), else -1, which no
  // byte equals. The short plain texts are read by this byte alone.
  int PlainByte() const { return plainByte_; }
  // Whether the text starts with the separator; compared in place, since it
  // is one to four bytes.
  bool Matches(std::string_view text) const {
    if (size_ == 0 || text.size() < size_) return false;
    for (std::size_t i = 0; i < size_; ++i) {
      if (text[i] != bytes_[i]) return false;
    }
    return true;
  }

 private:
  void Append(char32_t byte) { bytes_[size_++] = static_cast<char>(byte); }
  std::array<char, 4> bytes_{};
  std::size_t size_ = 0;
  int plainByte_ = -1;
};

}  // namespace gpa
