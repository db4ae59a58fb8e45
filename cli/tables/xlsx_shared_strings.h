#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cli/tables/xml_push_parser.h"
#include "cli/tables/zip_entry.h"

namespace gpa::cli {

// Strings kept end to end in one buffer: far less memory than a string each.
class SharedStrings {
 public:
  void Add(std::string_view text) {
    text_.append(text);
    ends_.push_back(text_.size());
  }
  std::size_t Count() const { return ends_.size(); }
  std::size_t Bytes() const { return text_.size(); }
  std::string_view At(std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(text_).substr(begin, ends_[i] - begin);
  }

 private:
  std::string text_;
  std::vector<std::size_t> ends_;
};

// The text of an <si> or <is> element, told its parts as they come after
// its start: its <t>, or the <t> of its runs; phonetic runs (<rPh>) are no
// part of it. A text far past a cell's limit is not held beyond it: what is
// kept is still too long, and refused as such.
class ItemText {
 public:
  void Start() {
    text_.clear();
    inText_ = false;
    phonetic_ = 0;
  }
  void StartElement(std::string_view name) {
    if (name == "rPh") ++phonetic_;
    if (name == "t") inText_ = phonetic_ == 0;
  }
  void EndElement(std::string_view name) {
    if (name == "rPh" && phonetic_ > 0) --phonetic_;
    if (name == "t") inText_ = false;
  }
  void Text(std::string_view text);
  const std::string& Value() const { return text_; }

 private:
  std::string text_;
  bool inText_ = false;
  int phonetic_ = 0;
};

// Reads xl/sharedStrings.xml into `strings`. Throws InputError naming `file`
// past the limits of their number and size; returns what is wrong with the
// XML, empty when it is sound.
std::string ReadSharedStrings(ZipEntry& entry, const std::string& file, SharedStrings& strings);

}  // namespace gpa::cli
