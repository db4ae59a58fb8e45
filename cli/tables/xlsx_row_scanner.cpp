#include "cli/tables/xlsx_row_scanner.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "cli/tables/utf8.h"

namespace gpa::cli {
namespace {

constexpr int kMaxDepth = 16;
constexpr int kMaxAttributes = 32;
constexpr std::size_t kMaxNameBytes = 64;
constexpr std::size_t kMaxNames = 64;

// Why a piece of XML was not read: the bytes ran out, or libxml2 is to read it.
enum class Fault { kNone, kShort, kLeave };

// What each byte may be, looked up rather than compared in the loops over
// every byte of a sheet.
enum : unsigned char {
  kPlain = 1,       // text that needs no second look
  kSpace = 2,       // white space between the parts of a tag
  kNameStart = 4,   // may start a name
  kNameChar = 8,    // may be in a name
  kValueChar = 16,  // may be in an attribute value the scanner reads
};

constexpr std::array<unsigned char, 256> kClasses = [] {
  std::array<unsigned char, 256> classes{};
  for (int c = 0x20; c < 0x80; ++c) {
    if (c != '<' && c != '&' && c != ']') classes[c] |= kPlain;
    if (c != '<' && c != '&' && c != 0x7F) classes[c] |= kValueChar;
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    if (letter) classes[c] |= kNameStart | kNameChar;
    if ((c >= '0' && c <= '9') || c == '-' || c == '.') classes[c] |= kNameChar;
  }
  classes['\t'] |= kPlain;
  for (const char c : {' ', '\t', '\n', '\r'}) classes[static_cast<unsigned char>(c)] |= kSpace;
  return classes;
}();

bool Is(char c, unsigned char what) {
  return (kClasses[static_cast<unsigned char>(c)] & what) != 0;
}

bool IsNameStart(unsigned char c) {
  return (kClasses[c] & kNameStart) != 0;
}

bool IsXmlChar(std::uint32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The length of the UTF-8 character at `p` that XML allows; 0 when it is no
// such character, -1 when the bytes end within it.
int XmlCharacterLength(const char* p, const char* end) {
  const int length = Utf8Length(std::string_view(p, static_cast<std::size_t>(end - p)));
  // U+FFFE and U+FFFF are valid UTF-8 but no XML characters.
  if (length == 3 && static_cast<unsigned char>(p[0]) == 0xEF &&
      static_cast<unsigned char>(p[1]) == 0xBF && static_cast<unsigned char>(p[2]) >= 0xBE) {
    return 0;
  }
  return length;
}

int Utf8Encode(std::uint32_t c, char* out) {
  if (c < 0x80) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = static_cast<char>(0xC0 | (c >> 6));
    out[1] = static_cast<char>(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (c >> 12));
    out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (c & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (c >> 18));
  out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (c & 0x3F));
  return 4;
}

struct QName {
  std::string_view prefix;
  std::string_view local;
  std::string_view whole;
};

// Names are a few bytes long: compared here rather than through memcmp.
bool SameBytes(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

}  // namespace

inline bool RowScanner::Known(std::string_view name) {
  if (name.size() >= 8) return KnownSlowly(name);
  // A short name as a number, its length first: one comparison for most names.
  std::uint64_t key = name.size();
  for (const char c : name) key = key << 8 | static_cast<unsigned char>(c);
  const std::size_t slot = (key * 0x9E3779B97F4A7C15u) >> 56;
  if (keys_[slot] == key) return true;
  if (!KnownSlowly(name)) return false;
  keys_[slot] = key;
  return true;
}

bool RowScanner::KnownSlowly(std::string_view name) {
  for (const std::string& known : names_) {
    if (SameBytes(known, name)) return true;
  }
  if (names_.size() == kMaxNames) return false;
  names_.emplace_back(name);
  return true;
}

// One pass over the bytes, a row or comment at a time.
class RowScanner::Reader {
 public:
  Reader(RowScanner& scanner, const char* begin, const char* end, XmlHandler* handler)
      : p(begin), scanner_(scanner), end_(end), handler_(handler) {}

  const char* p;
  std::size_t newlines = 0;

  bool Spaces() {
    const char* start = p;
    while (p < end_ && Is(*p, kSpace)) {
      newlines += *p == '\n' ? 1 : 0;
      ++p;
    }
    return p != start;
  }

  // A row or a comment, at its '<'.
  Fault Item() {
    if (end_ - p < 2) return Fault::kShort;
    if (p[1] == '!') {
      if (const Fault f = Literal("<!--"); f != Fault::kNone) return f;
      return Comment();
    }
    if (!IsNameStart(static_cast<unsigned char>(p[1]))) return Fault::kLeave;
    return Element();
  }

 private:
  // Whether the bytes at p start with `literal`, which is then passed.
  Fault Literal(std::string_view literal) {
    const auto left = static_cast<std::size_t>(end_ - p);
    const std::size_t n = std::min(left, literal.size());
    if (std::memcmp(p, literal.data(), n) != 0) return Fault::kLeave;
    if (n < literal.size()) return Fault::kShort;
    p += n;
    return Fault::kNone;
  }

  // `known`: the name of an open element, which needs no counting.
  Fault Name(QName& name, bool known = false) {
    const char* start = p;
    if (p == end_) return Fault::kShort;
    if (!IsNameStart(static_cast<unsigned char>(*p))) return Fault::kLeave;
    while (++p < end_ && Is(*p, kNameChar)) {
    }
    if (p == end_) return Fault::kShort;
    const char* local = start;
    if (*p == ':') {
      local = ++p;
      if (p == end_) return Fault::kShort;
      if (!IsNameStart(static_cast<unsigned char>(*p))) return Fault::kLeave;
      while (++p < end_ && Is(*p, kNameChar)) {
      }
      if (p == end_) return Fault::kShort;
      if (*p == ':') return Fault::kLeave;
    }
    const auto size = static_cast<std::size_t>(p - start);
    if (size > kMaxNameBytes) return Fault::kLeave;
    name.whole = std::string_view(start, size);
    name.local = std::string_view(local, static_cast<std::size_t>(p - local));
    name.prefix = local == start ? std::string_view()
                                 : name.whole.substr(0, name.whole.size() - name.local.size() - 1);
    if (known) return Fault::kNone;
    if (!name.prefix.empty() && !scanner_.Known(name.prefix)) return Fault::kLeave;
    return scanner_.Known(name.local) ? Fault::kNone : Fault::kLeave;
  }

  // An element and all within it; at depth 0 it must be a row.
  Fault Element() {
    int depth = 0;
    do {
      if (p == end_) return Fault::kShort;
      if (*p != '<') {
        if (const Fault f = Text(); f != Fault::kNone) return f;
        continue;
      }
      if (end_ - p < 2) return Fault::kShort;
      const char next = p[1];
      Fault f = Fault::kNone;
      if (next == '/') {
        f = EndTag(open_[static_cast<std::size_t>(--depth)]);
      } else if (next == '!') {
        if (end_ - p < 3) return Fault::kShort;
        const bool comment = p[2] == '-';
        f = Literal(comment ? "<!--" : "<![CDATA[");
        if (f == Fault::kNone) f = comment ? Comment() : CData();
      } else if (depth == kMaxDepth) {
        return Fault::kLeave;
      } else {
        bool empty = false;
        QName name;
        f = StartTag(depth == 0, name, empty);
        if (!empty) open_[static_cast<std::size_t>(depth++)] = name.whole;
      }
      if (f != Fault::kNone) return f;
    } while (depth > 0);
    return Fault::kNone;
  }

  Fault StartTag(bool row, QName& name, bool& empty) {
    ++p;
    if (const Fault f = Name(name); f != Fault::kNone) return f;
    if ((name.local == "row") != row || (!name.prefix.empty() && !scanner_.Bound(name.prefix))) {
      return Fault::kLeave;
    }
    std::array<XmlAttribute, kMaxAttributes>& attributes = attributes_;
    int count = 0;
    while (true) {
      const bool spaced = Spaces();
      if (p == end_) return Fault::kShort;
      if (*p == '>') {
        ++p;
        break;
      }
      if (*p == '/') {
        if (end_ - p < 2) return Fault::kShort;
        if (p[1] != '>') return Fault::kLeave;
        p += 2;
        empty = true;
        break;
      }
      if (!spaced || count == kMaxAttributes) return Fault::kLeave;
      QName attribute;
      if (const Fault f = Name(attribute); f != Fault::kNone) return f;
      if (attribute.whole == "xmlns" || attribute.prefix == "xmlns") return Fault::kLeave;
      const bool space = attribute.prefix == "xml";
      if (space ? attribute.local != "space"
                : !attribute.prefix.empty() && !scanner_.Bound(attribute.prefix)) {
        return Fault::kLeave;
      }
      Spaces();
      if (p == end_) return Fault::kShort;
      if (*p != '=') return Fault::kLeave;
      ++p;
      Spaces();
      if (p == end_) return Fault::kShort;
      const char quote = *p;
      if (quote != '"' && quote != '\'') return Fault::kLeave;
      const char* value = ++p;
      // References and the white space libxml2 turns into spaces are left to it.
      while (p < end_ && *p != quote && Is(*p, kValueChar)) ++p;
      if (p == end_) return Fault::kShort;
      if (*p != quote) return Fault::kLeave;
      const std::string_view text(value, static_cast<std::size_t>(p - value));
      ++p;
      // libxml2 warns of any other value.
      if (space && text != "preserve" && text != "default") return Fault::kLeave;
      for (int i = 0; i < count; ++i) {
        if (SameBytes(attributes[static_cast<std::size_t>(i)].name, attribute.local)) {
          return Fault::kLeave;
        }
      }
      attributes[static_cast<std::size_t>(count++)] = {attribute.local, text};
    }
    if (handler_ != nullptr) {
      handler_->StartElement(name.local, XmlAttributes(attributes.data(), count));
      if (empty) handler_->EndElement(name.local);
    }
    return Fault::kNone;
  }

  Fault EndTag(std::string_view open) {
    p += 2;
    QName name;
    if (const Fault f = Name(name, true); f != Fault::kNone) return f;
    if (!SameBytes(name.whole, open)) return Fault::kLeave;
    Spaces();
    if (p == end_) return Fault::kShort;
    if (*p != '>') return Fault::kLeave;
    ++p;
    if (handler_ != nullptr) handler_->EndElement(name.local);
    return Fault::kNone;
  }

  void Tell(const char* begin, const char* end) {
    if (handler_ != nullptr && begin != end) {
      handler_->Text(std::string_view(begin, static_cast<std::size_t>(end - begin)));
    }
  }

  // Character data up to the next '<'.
  Fault Text() {
    const char* start = p;
    while (true) {
      while (p < end_ && Is(*p, kPlain)) ++p;
      if (p == end_) break;
      const auto c = static_cast<unsigned char>(*p);
      if (c == '<') break;
      if (c == '\n') {
        ++newlines;
        ++p;
      } else if (c == ']') {
        if (end_ - p < 3) return Fault::kShort;
        if (p[1] == ']' && p[2] == '>') return Fault::kLeave;  // not allowed in text
        ++p;
      } else if (c == '&') {
        Tell(start, p);
        if (const Fault f = Reference(); f != Fault::kNone) return f;
        start = p;
      } else if (c >= 0x80) {
        if (const Fault f = PastAscii(); f != Fault::kNone) return f;
      } else {
        return Fault::kLeave;  // a carriage return, or no character XML allows
      }
    }
    if (p == end_) return Fault::kShort;
    Tell(start, p);
    return Fault::kNone;
  }

  // A character reference or one of the five predefined entities, at '&'.
  Fault Reference() {
    ++p;
    if (p == end_) return Fault::kShort;
    char text[4];
    int size = 0;
    if (*p == '#') {
      ++p;
      const bool hex = p < end_ && *p == 'x';
      if (hex) ++p;
      std::uint32_t value = 0;
      int digits = 0;
      for (; p < end_; ++p, ++digits) {
        const char c = *p;
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) break;
        if (digits == 8) return Fault::kLeave;
        value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
      }
      if (p == end_) return Fault::kShort;
      if (*p != ';' || digits == 0 || !IsXmlChar(value)) return Fault::kLeave;
      size = Utf8Encode(value, text);
    } else {
      const char* name = p;
      while (p < end_ && p - name < 5 && *p >= 'a' && *p <= 'z') ++p;
      if (p == end_) return Fault::kShort;
      if (*p != ';') return Fault::kLeave;
      const std::string_view entity(name, static_cast<std::size_t>(p - name));
      static constexpr std::pair<std::string_view, char> kPredefined[] = {
          {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"apos", '\''}, {"quot", '"'}};
      for (const auto& [known, c] : kPredefined) {
        if (entity == known) text[size++] = c;
      }
      if (size == 0) return Fault::kLeave;
    }
    ++p;
    Tell(text, text + size);
    return Fault::kNone;
  }

  // Characters up to `close`, which cannot be in them, for a comment or a
  // CDATA section, after its start.
  Fault Comment() {
    while (true) {
      if (p == end_) return Fault::kShort;
      const auto c = static_cast<unsigned char>(*p);
      if (c == '-') {
        if (end_ - p < 3) return Fault::kShort;
        if (p[1] == '-') {
          if (p[2] != '>') return Fault::kLeave;  // "--" within a comment
          p += 3;
          return Fault::kNone;
        }
        ++p;
      } else if (const Fault f = Character(c); f != Fault::kNone) {
        return f;
      }
    }
  }

  Fault CData() {
    const char* start = p;
    while (true) {
      if (p == end_) return Fault::kShort;
      const auto c = static_cast<unsigned char>(*p);
      if (c == ']') {
        if (end_ - p < 3) return Fault::kShort;
        if (p[1] == ']' && p[2] == '>') {
          Tell(start, p);
          p += 3;
          return Fault::kNone;
        }
        ++p;
      } else if (c == '\r') {
        return Fault::kLeave;  // libxml2 ends the line as "\n"
      } else if (const Fault f = Character(c); f != Fault::kNone) {
        return f;
      }
    }
  }

  // One character XML allows, passed.
  Fault Character(unsigned char c) {
    if (c >= 0x20 && c < 0x80) {
      ++p;
    } else if (c == '\n' || c == '\t' || c == '\r') {
      if (c == '\n') ++newlines;
      ++p;
    } else if (c >= 0x80) {
      return PastAscii();
    } else {
      return Fault::kLeave;
    }
    return Fault::kNone;
  }

  // Steps over the character past ASCII at p, which must be one XML allows; kShort when the
  // chunk ends inside it.
  Fault PastAscii() {
    const int length = XmlCharacterLength(p, end_);
    if (length < 0) return Fault::kShort;
    if (length == 0) return Fault::kLeave;
    p += length;
    return Fault::kNone;
  }

  RowScanner& scanner_;
  const char* end_;
  XmlHandler* handler_;
  // Kept here rather than made anew for each element.
  std::array<std::string_view, kMaxDepth> open_;
  std::array<XmlAttribute, kMaxAttributes> attributes_;
};

RowScanner::RowScanner(std::vector<std::string> prefixes) : prefixes_(std::move(prefixes)) {}

RowScanner::Result RowScanner::Rows(const char* begin, const char* end, XmlHandler& handler) {
  Reader reader(*this, begin, end, &handler);
  while (true) {
    reader.Spaces();
    if (reader.p == end) return {Stop::kEnd, end, reader.newlines};
    const Result here{Stop::kLeftOver, reader.p, reader.newlines};
    if (*reader.p != '<') return here;
    const Fault fault = reader.Item();
    if (fault == Fault::kShort) return {Stop::kPartial, here.at, here.newlines};
    if (fault == Fault::kLeave) return here;
  }
}

RowScanner::Result RowScanner::ItemEnd(const char* begin, const char* end) {
  Reader reader(*this, begin, end, nullptr);
  switch (reader.Item()) {
    case Fault::kNone:
      return {Stop::kEnd, reader.p, reader.newlines};
    case Fault::kShort:
      return {Stop::kPartial, begin, 0};
    case Fault::kLeave:
      break;
  }
  return {Stop::kLeftOver, begin, 0};
}

std::vector<std::string> RowScanner::TakeNewNames() {
  std::vector<std::string> names(names_.begin() + static_cast<std::ptrdiff_t>(taken_),
                                 names_.end());
  taken_ = names_.size();
  return names;
}

bool RowScanner::Bound(std::string_view prefix) const {
  for (const std::string& bound : prefixes_) {
    if (bound == prefix) return true;
  }
  return false;
}

}  // namespace gpa::cli
