#pragma once

#include <libxml/parser.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace gpa::cli {

// An attribute's local name and value as the row scanner reads them.
struct XmlAttribute {
  std::string_view name;
  std::string_view value;
};

// The attributes of an element as libxml2 hands them over (for each, its
// local name, prefix, namespace, value and the value's end) or as the row
// scanner does.
class XmlAttributes {
 public:
  XmlAttributes(const xmlChar** data, int count) : data_(data), count_(count) {}
  XmlAttributes(const XmlAttribute* list, int count) : list_(list), count_(count) {}
  // The value of the attribute of that local name; empty when there is none.
  std::string_view Value(std::string_view name) const;

 private:
  const xmlChar** data_ = nullptr;
  const XmlAttribute* list_ = nullptr;
  int count_;
};

// What a workbook part's reader does with the parts of its XML. Element
// names are local names: a writer's namespace prefixes do not matter.
class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  virtual void StartElement(std::string_view name, const XmlAttributes& attributes) = 0;
  virtual void EndElement(std::string_view name) = 0;
  virtual void Text(std::string_view text) = 0;
};

// libxml2's push parser: XML fed chunk by chunk, the handler called as it
// goes, with nothing kept of what has passed. Entities a document declares
// itself are not expanded, and nothing is fetched from the network. What a
// handler throws stops the parsing and comes out of Feed, never passing
// through libxml2's own frames.
class XmlPushParser {
 public:
  explicit XmlPushParser(XmlHandler& handler);
  ~XmlPushParser();
  XmlPushParser(const XmlPushParser&) = delete;
  XmlPushParser& operator=(const XmlPushParser&) = delete;

  // Parses the next chunk (the last one with `last`); false once the XML is
  // found unsound.
  bool Feed(const char* data, int size, bool last);
  // What was wrong with the XML, and the line it was found on.
  std::string Error() const;
  int Line() const;

  // For the row scanner, which reads a sheet's rows past the parser. The
  // bytes before the parser's place (within a handler's call: the end of the
  // tag just read), whether it has parsed all it was fed, how many elements
  // are open there, whether the document reads as it is fed (UTF-8, no
  // document type declaration), and the namespace prefixes bound there ("" for
  // the default namespace).
  std::uint64_t Offset() const;
  bool AllParsed() const;
  int Depth() const;
  bool PlainUtf8() const;
  std::vector<std::string> BoundPrefixes() const;
  // Counts lines the scanner read, so that later errors name their own line;
  // keeps the names it read as libxml2 would, within the same limits.
  void SkipLines(std::size_t lines);
  void Intern(const std::vector<std::string>& names);

 private:
  // Runs a handler's call, keeping what it throws for Feed.
  template <typename Call>
  void Guarded(Call call) noexcept;

  static void OnStart(void* self, const xmlChar* name, const xmlChar* prefix, const xmlChar* uri,
                      int namespaceCount, const xmlChar** namespaces, int attributeCount,
                      int defaulted, const xmlChar** attributes);
  static void OnEnd(void* self, const xmlChar* name, const xmlChar* prefix, const xmlChar* uri);
  static void OnText(void* self, const xmlChar* text, int size);

  XmlHandler& handler_;
  std::exception_ptr thrown_;
  xmlSAXHandler sax_{};
  xmlParserCtxtPtr context_ = nullptr;
};

}  // namespace gpa::cli
