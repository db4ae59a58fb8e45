#pragma once

#include <libxml/parser.h>

#include <exception>
#include <string>
#include <string_view>

namespace gpa::cli {

// The attributes of an element as libxml2 hands them over: for each, its
// local name, prefix, namespace, value and the value's end.
class XmlAttributes {
 public:
  XmlAttributes(const xmlChar** data, int count) : data_(data), count_(count) {}
  // The value of the attribute of that local name; empty when there is none.
  std::string_view Value(std::string_view name) const;

 private:
  const xmlChar** data_;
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
