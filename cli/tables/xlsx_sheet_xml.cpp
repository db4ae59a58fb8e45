#include "cli/tables/xlsx_sheet_xml.h"

#include <algorithm>
#include <optional>

namespace gpa::cli {
namespace {

// Past these the scanner is not tried, or given up: a prolog this long, a
// row this long.
constexpr std::uint64_t kMaxProlog = std::uint64_t{16} << 20;
constexpr std::size_t kMaxCarry = std::size_t{4} << 20;
// How much of the next chunk is first tried for the end of a carried row.
constexpr std::size_t kJoinFirst = std::size_t{1} << 12;

}  // namespace

// A second libxml2 parser over the sheet's first chunks, stopped where
// <sheetData> opens: where the row scanner may take over.
class SheetXml::SheetDataFinder : public XmlHandler {
 public:
  SheetDataFinder() : parser_(*this) {}

  // The offset past the '>' of <sheetData …> when it is in this chunk.
  std::optional<std::uint64_t> Find(const char* data, std::size_t size, bool last) {
    const std::uint64_t before = fed_;
    fed_ += size;
    try {
      if (!parser_.Feed(data, static_cast<int>(size), last)) gaveUp_ = true;
    } catch (const Found&) {
      gaveUp_ = true;
      if (at_ >= before && at_ < fed_ && data[at_ - before] == '>') return at_ + 1;
    }
    if (fed_ > kMaxProlog) gaveUp_ = true;
    return std::nullopt;
  }
  bool GaveUp() const { return gaveUp_; }

  void StartElement(std::string_view name, const XmlAttributes& /*attributes*/) override {
    if (name != "sheetData") return;
    at_ = parser_.Offset();
    throw Found{};
  }
  void EndElement(std::string_view /*name*/) override {}
  void Text(std::string_view /*text*/) override {}

 private:
  struct Found {};

  XmlPushParser parser_;
  std::uint64_t fed_ = 0;
  std::uint64_t at_ = 0;
  bool gaveUp_ = false;
};

SheetXml::SheetXml(RowHandler& handler, bool scan)
    : handler_(handler),
      parser_(handler),
      mode_(scan ? Mode::kFinding : Mode::kParsing),
      finder_(scan ? std::make_unique<SheetDataFinder>() : nullptr) {}

SheetXml::~SheetXml() = default;

bool SheetXml::Feed(const char* data, std::size_t size, bool last) {
  switch (mode_) {
    case Mode::kFinding:
      return Start(data, size, last);
    case Mode::kScanning:
      return Scan(data, size, last);
    case Mode::kParsing:
      break;
  }
  return Parse(data, size, last);
}

bool SheetXml::Start(const char* data, std::size_t size, bool last) {
  const std::uint64_t before = fed_;
  fed_ += size;
  const std::optional<std::uint64_t> at = finder_->Find(data, size, last);
  if (!at) {
    if (finder_->GaveUp()) {
      finder_.reset();
      mode_ = Mode::kParsing;
    }
    return Parse(data, size, last);
  }
  finder_.reset();
  mode_ = Mode::kParsing;
  const auto split = static_cast<std::size_t>(*at - before);
  if (!Parse(data, split, false)) return false;
  // The scanner takes over only where libxml2 stands just within <sheetData>,
  // a child of the root, outside any row, in a document read as fed.
  if (!parser_.AllParsed() || parser_.Offset() != *at || parser_.Depth() != 2 ||
      !parser_.PlainUtf8() || handler_.InRow()) {
    return Parse(data + split, size - split, last);
  }
  scanner_ = std::make_unique<RowScanner>(parser_.BoundPrefixes());
  mode_ = Mode::kScanning;
  return Scan(data + split, size - split, last);
}

bool SheetXml::Scan(const char* data, std::size_t size, bool last) {
  std::size_t from = 0;
  if (!carry_.empty()) {
    const RowScanner::Stop stop = CarriedRowEnd(data, size, from);
    if (stop == RowScanner::Stop::kPartial && !last && carry_.size() + size <= kMaxCarry) {
      carry_.append(data, size);
      return Parse(data, size, false);
    }
    carry_.clear();
    if (stop != RowScanner::Stop::kEnd) {
      mode_ = Mode::kParsing;
      return Parse(data, size, last);
    }
    if (!Parse(data, from, false)) return false;
    if (!parser_.AllParsed() || parser_.Depth() != 2 || handler_.InRow()) {
      mode_ = Mode::kParsing;
      return Parse(data + from, size - from, last);
    }
  }
  const char* begin = data + from;
  const char* end = data + size;
  const RowScanner::Result read = scanner_->Rows(begin, end, handler_);
  lines_ += read.newlines;
  if (read.stop == RowScanner::Stop::kEnd) return last ? Parse(nullptr, 0, true) : true;
  if (handler_.InRow()) handler_.ForgetOpenRow();
  const auto left = static_cast<std::size_t>(end - read.at);
  if (read.stop == RowScanner::Stop::kPartial && !last) {
    carry_.assign(read.at, left);
  } else {
    mode_ = Mode::kParsing;
  }
  return Parse(read.at, left, last);
}

RowScanner::Stop SheetXml::CarriedRowEnd(const char* data, std::size_t size, std::size_t& within) {
  // Most rows end early in the next chunk: a short join is tried first.
  for (const std::size_t take : {std::min(size, kJoinFirst), size}) {
    joined_.assign(carry_);
    joined_.append(data, take);
    const RowScanner::Result end =
        scanner_->ItemEnd(joined_.data(), joined_.data() + joined_.size());
    if (end.stop == RowScanner::Stop::kEnd) {
      within = static_cast<std::size_t>(end.at - joined_.data()) - carry_.size();
      return end.stop;
    }
    if (end.stop == RowScanner::Stop::kLeftOver || take == size) return end.stop;
  }
  return RowScanner::Stop::kPartial;
}

bool SheetXml::Parse(const char* data, std::size_t size, bool last) {
  if (lines_ > 0) {
    parser_.SkipLines(lines_);
    lines_ = 0;
  }
  if (scanner_ != nullptr) parser_.Intern(scanner_->TakeNewNames());
  if (size == 0 && !last) return true;
  return parser_.Feed(data, static_cast<int>(size), last);
}

}  // namespace gpa::cli
