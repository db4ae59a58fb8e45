/*
 * Reads the tables of an HTML page as sheets of rows. OpenHtml gathers the input, HtmlPage picks
 * an encoding with HtmlEncoding, parses the bytes with libxml2 and lists the tables, and Open
 * makes an HtmlTable for one of them. HtmlTable walks the rows, places each cell past the columns
 * that earlier rowspans cover, and leaves merges and the finished record to a SheetGrid. Tables
 * and rows are pointers into the document HtmlPage owns, so a page must outlive the readers it
 * opened.
 */
#include "cli/tables/html_reader.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "cli/tables/input_error.h"
#include "cli/tables/sheet_grid.h"
#include "cli/tables/utf8.h"

namespace gpa::cli {
namespace {

constexpr long kMaxColumnSpan = 1000;  // as browsers cap colspan
constexpr long kMaxRowSpan = 65534;    // and rowspan

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

bool Named(const xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE &&
         xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

long Span(const xmlNode* cell, const char* attribute, long most) {
  xmlChar* value = xmlGetProp(cell, reinterpret_cast<const xmlChar*>(attribute));
  if (value == nullptr) return 1;
  const long span = std::strtol(reinterpret_cast<const char*>(value), nullptr, 10);
  xmlFree(value);
  // A value that is no number reads as 0 and becomes 1, as do negative ones; a colspan of 5000
  // becomes 1000.
  return std::clamp(span, 1L, most);
}

// A cell's text as a page shows it: runs of blanks (the no-break space of
// &nbsp; too) as one space, none at the ends.
std::string CellText(xmlNode* cell) {
  xmlChar* content = xmlNodeGetContent(cell);
  if (content == nullptr) return {};
  const std::string_view raw(reinterpret_cast<const char*>(content));
  std::string text;
  bool blank = false;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    const bool noBreak = c == '\xC2' && i + 1 < raw.size() && raw[i + 1] == '\xA0';
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || noBreak) {
      blank = true;
      if (noBreak) ++i;
      continue;
    }
    // A blank is written only once more text follows, so "  A   B  " becomes "A B".
    if (blank && !text.empty()) text += ' ';
    blank = false;
    text += c;
  }
  xmlFree(content);
  return text;
}

// The rows of a table, not those of tables inside it.
void CollectRows(xmlNode* node, std::vector<xmlNode*>& rows) {
  for (xmlNode* child = node->children; child != nullptr; child = child->next) {
    if (Named(child, "table")) continue;
    // A tr is not entered, so a table inside a cell is never reached; other elements, such as
    // thead and tbody, are searched through.
    if (Named(child, "tr")) {
      rows.push_back(child);
    } else {
      CollectRows(child, rows);
    }
  }
}

// Takes node and its following siblings, depth first, so an outer table is listed before the ones
// inside it. A null node, as from a document without a root, adds nothing.
void CollectTables(xmlNode* node, std::vector<xmlNode*>& tables) {
  for (xmlNode* child = node; child != nullptr; child = child->next) {
    if (Named(child, "table")) tables.push_back(child);
    if (child->children != nullptr) CollectTables(child->children, tables);
  }
}

class HtmlTable : public TableReader {
 public:
  HtmlTable(xmlNode* table, const std::string& name) : grid_(name) { CollectRows(table, rows_); }

  void HeaderFound(std::size_t width) override { grid_.SetWidth(width); }

  bool Next(Record& record) override {
    while (next_ < rows_.size()) {
      const auto row = static_cast<std::int64_t>(++next_);
      grid_.StartRow(row);
      std::size_t column = 0;
      for (xmlNode* cell = rows_[next_ - 1]->children; cell != nullptr; cell = cell->next) {
        if (!Named(cell, "td") && !Named(cell, "th")) continue;
        while (column < taken_.size() && taken_[column] > 0) ++column;
        const long columns = Span(cell, "colspan", kMaxColumnSpan);
        const long rows = Span(cell, "rowspan", kMaxRowSpan);
        // Checked before taken_ grows, so the limit bounds its size as well.
        if (column + static_cast<std::size_t>(columns) > static_cast<std::size_t>(kMaxColumns)) {
          throw InputError(grid_.Name(), row, 0, "a row of more than 16,384 cells");
        }
        const auto first = static_cast<std::int64_t>(column) + 1;
        if (columns > 1 || rows > 1) {
          // First row, first column, last row, last column, counted from 1 and inclusive: at row
          // 4, column 2, a colspan of 2 and a rowspan of 3 give 4, 2, 6, 3.
          grid_.AddMerge(
              {row, first, std::min<std::int64_t>(row + rows - 1, kMaxRows), first + columns - 1});
        }
        if (taken_.size() < column + static_cast<std::size_t>(columns)) {
          taken_.resize(column + static_cast<std::size_t>(columns));
        }
        // The count includes this row. A rowspan of 2 sets 2 and the step at the row's end leaves
        // 1, so the next row skips the column; the row after that finds 0 and may use it.
        for (long k = 0; k < columns; ++k) taken_[column + static_cast<std::size_t>(k)] = rows;
        std::string text = CellText(cell);
        // A page whose bytes do not fit the encoding it names can leave some
        // undecoded; such a cell is refused rather than passed on garbled.
        if (!IsUtf8(text)) {
          throw InputError(grid_.Name(), row, first,
                           "a cell that is not text in the page's encoding");
        }
        grid_.SetCell(first, std::move(text));
        column += static_cast<std::size_t>(columns);
      }
      for (long& left : taken_) left = std::max(0L, left - 1);
      // A row that yields no record is passed over but keeps its number, so messages count every
      // tr.
      if (grid_.Finish(record)) return true;
    }
    return false;
  }

 private:
  SheetGrid grid_;
  std::vector<xmlNode*> rows_;
  std::size_t next_ = 0;
  std::vector<long> taken_;  // rows still covered by a rowspan, per column
};

class HtmlPage : public Sheets {
 public:
  HtmlPage(const std::string& bytes, std::string name) : name_(std::move(name)) {
    const std::string encoding = HtmlEncoding(bytes);
    // HTML_PARSE_IGNORE_ENC keeps the page's own charset from overriding the encoding chosen
    // above, for example GB18030 for a page that says gb2312. HTML_PARSE_NONET keeps the parser
    // off the network, and HTML_PARSE_RECOVER accepts broken markup.
    document_ =
        htmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, encoding.c_str(),
                       HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR |
                           HTML_PARSE_NOWARNING | HTML_PARSE_IGNORE_ENC);
    if (document_ == nullptr) throw InputError(name_, "an HTML page that cannot be read");
    CollectTables(xmlDocGetRootElement(document_), tables_);
  }
  ~HtmlPage() override { xmlFreeDoc(document_); }

  std::size_t Count() const override { return tables_.size(); }
  std::string Name(std::size_t) const override { return {}; }
  bool FirstOnly() const override { return true; }
  std::unique_ptr<TableReader> Open(std::size_t index) override {
    return std::make_unique<HtmlTable>(tables_[index], name_);
  }

 private:
  std::string name_;
  htmlDocPtr document_ = nullptr;
  std::vector<xmlNode*> tables_;
};

}  // namespace

bool LooksLikeHtml(std::string_view start) {
  std::string_view rest = start;
  if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
  while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front()))) {
    rest.remove_prefix(1);
  }
  if (!rest.starts_with('<')) return false;
  // XML files start with '<' too, so one of these tags must also appear in the first 64 KiB.
  const std::string lower = Lower(rest.substr(0, std::size_t{64} << 10));
  return lower.find("<html") != std::string::npos || lower.find("<table") != std::string::npos;
}

// A byte order mark outweighs a charset in a meta tag, and that outweighs the guess from the
// bytes.
std::string HtmlEncoding(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return "UTF-8";
  if (bytes.starts_with("\xFF\xFE")) return "UTF-16LE";
  if (bytes.starts_with("\xFE\xFF")) return "UTF-16BE";
  const std::string head = Lower(bytes.substr(0, std::size_t{16} << 10));
  for (std::size_t at = head.find("<meta"); at != std::string::npos;
       at = head.find("<meta", at + 1)) {
    const std::string_view tag = std::string_view(head).substr(at, head.find('>', at) - at);
    const std::size_t charset = tag.find("charset=");
    if (charset == std::string_view::npos) continue;
    std::string_view value = tag.substr(charset + 8);
    if (value.starts_with('"') || value.starts_with('\'')) value.remove_prefix(1);
    std::size_t end = 0;
    while (end < value.size() && (std::isalnum(static_cast<unsigned char>(value[end])) ||
                                  value[end] == '-' || value[end] == '_')) {
      ++end;
    }
    const std::string named(value.substr(0, end));
    // GB18030 extends GBK, which extends GB2312, so decoding by it also reads characters beyond
    // the declared set.
    if (named == "gb2312" || named == "gbk" || named == "x-gbk" || named == "gb_2312-80" ||
        named == "euc-cn" || named == "cp936" || named == "gb18030") {
      return "GB18030";
    }
    if (!named.empty()) return named;
  }
  return LooksLikeUtf8(bytes) ? "UTF-8" : "GB18030";
}

// The parser is given the page whole, so it is gathered in memory, beginning with start, the bytes
// already read from fd. This function does not close fd. The options go unused, since cells are
// taken as the page writes them.
std::unique_ptr<Sheets> OpenHtml(int fd, std::string start, const std::string& name,
                                 const ReadOptions&) {
  std::string bytes = std::move(start);
  std::vector<char> chunk(std::size_t{1} << 16);
  while (true) {
    ssize_t got;
    do {
      got = ::read(fd, chunk.data(), chunk.size());
    } while (got < 0 && errno == EINTR);
    if (got < 0) throw InputError(name, std::string("cannot read: ") + std::strerror(errno));
    if (got == 0) break;
    // Tested before the append, so an endless input ends in an error instead of filling memory.
    if (bytes.size() + static_cast<std::size_t>(got) > kMaxHtmlBytes) {
      throw InputError(name, "an HTML page of more than 16 MiB");
    }
    bytes.append(chunk.data(), static_cast<std::size_t>(got));
  }
  return std::make_unique<HtmlPage>(bytes, name);
}

}  // namespace gpa::cli
