/*
 * Turns the shared strings part into a SharedStrings list. ReadSharedStrings feeds the entry's
 * bytes in chunks to an XML parser, whose handler gathers the text of an si element in an ItemText
 * and adds it at the element's end. Unsound XML comes back as a returned message, while a passed
 * limit is thrown and comes out through Feed.
 */
#include "cli/tables/xlsx_shared_strings.h"

#include "cli/tables/input_error.h"
#include "cli/tables/sheet_grid.h"

namespace gpa::cli {
namespace {

// The shared strings are held in memory, so their text is bounded tightly.
constexpr std::size_t kMaxSharedText = std::size_t{128} << 20;
constexpr std::size_t kMaxSharedStrings = std::size_t{1} << 23;
// Four bytes a character at most: past this, a text has too many.
constexpr std::size_t kMaxItemBytes = 4 * kMaxCellCharacters + 4;

class SharedStringsHandler : public XmlHandler {
 public:
  SharedStringsHandler(const std::string& file, SharedStrings& strings)
      : file_(file), strings_(strings) {}

  void StartElement(std::string_view name, const XmlAttributes& /*attributes*/) override {
    if (name == "si") {
      inItem_ = true;
      item_.Start();
    } else if (inItem_) {
      item_.StartElement(name);
    }
  }

  void EndElement(std::string_view name) override {
    if (!inItem_) return;
    if (name != "si") {
      item_.EndElement(name);
      return;
    }
    inItem_ = false;
    const std::string& text = item_.Value();
    // A text has no more characters than bytes, so they are counted only when the bytes are past
    // the limit.
    if (text.size() > kMaxCellCharacters && Utf8Characters(text) > kMaxCellCharacters) {
      throw InputError(file_, "a shared string of more than 32,767 characters");
    }
    // Empty texts are added too, since cells refer to strings by position and a gap would shift
    // those after it.
    strings_.Add(text);
    if (strings_.Bytes() > kMaxSharedText) {
      throw InputError(file_, "more than 128 MiB of shared strings");
    }
    if (strings_.Count() > kMaxSharedStrings) {
      throw InputError(file_, "more than 8,388,608 shared strings");
    }
  }

  void Text(std::string_view text) override {
    if (inItem_) item_.Text(text);
  }

 private:
  const std::string& file_;
  SharedStrings& strings_;
  ItemText item_;
  bool inItem_ = false;
};

}  // namespace

void ItemText::Text(std::string_view text) {
  if (!inText_ || text_.size() > kMaxItemBytes) return;
  // text_ holds at most kMaxItemBytes here, so the room left is at least 1 and cannot wrap.
  text_.append(text.substr(0, kMaxItemBytes + 1 - text_.size()));
}

std::string ReadSharedStrings(ZipEntry& entry, const std::string& file, SharedStrings& strings) {
  SharedStringsHandler handler(file, strings);
  XmlPushParser parser(handler);
  std::vector<char> chunk(std::size_t{1} << 18);
  while (true) {
    const qint64 got = entry.read(chunk.data(), static_cast<qint64>(chunk.size()));
    if (got < 0) return "cannot be read";
    // The empty read at the end is fed as the last chunk, so that XML cut short is found.
    if (!parser.Feed(chunk.data(), static_cast<int>(got), got == 0)) return parser.Error();
    if (got == 0) return {};
  }
}

}  // namespace gpa::cli
