/*
 * Wraps libxml2's SAX2 push parser so that C++ handlers get string views and may throw. Feed hands
 * a chunk to libxml2, which calls the static callbacks with the parser object as user data, and
 * these pass the event on through Guarded. An exception waits in thrown_ until libxml2 has
 * returned, and Feed rethrows it. The views given to a handler point into libxml2's memory and are
 * good only during the call.
 */
#include "cli/tables/xml_push_parser.h"

#include <libxml/SAX2.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

#include <utility>

namespace gpa::cli {
namespace {

std::string_view View(const xmlChar* text) {
  return text == nullptr ? std::string_view()
                         : std::string_view(reinterpret_cast<const char*>(text));
}

// Errors are read from the context once parsing stops, not printed.
void Quiet(void* /*user*/, const char* /*message*/, ...) {}

}  // namespace

std::string_view XmlAttributes::Value(std::string_view name) const {
  for (int i = 0; i < count_; ++i) {
    // Five pointers an attribute: the second one's name is at data_[5], its value from data_[8] to
    // data_[9]. The value has no terminating zero, hence the length from two pointers.
    const xmlChar* const* attribute = data_ + 5 * i;
    if (View(attribute[0]) == name) {
      return std::string_view(reinterpret_cast<const char*>(attribute[3]),
                              static_cast<std::size_t>(attribute[4] - attribute[3]));
    }
  }
  return {};
}

template <typename Call>
void XmlPushParser::Guarded(Call call) noexcept {
  // Calls that still come after an exception are dropped, so the first one is the one kept.
  if (thrown_) return;
  try {
    call();
  } catch (...) {
    thrown_ = std::current_exception();
    xmlStopParser(context_);
  }
}

void XmlPushParser::OnStart(void* self, const xmlChar* name, const xmlChar* /*prefix*/,
                            const xmlChar* /*uri*/, int /*namespaceCount*/,
                            const xmlChar** /*namespaces*/, int attributeCount, int /*defaulted*/,
                            const xmlChar** attributes) {
  auto* parser = static_cast<XmlPushParser*>(self);
  parser->Guarded([&] {
    parser->handler_.StartElement(View(name), XmlAttributes(attributes, attributeCount));
  });
}

void XmlPushParser::OnEnd(void* self, const xmlChar* name, const xmlChar* /*prefix*/,
                          const xmlChar* /*uri*/) {
  auto* parser = static_cast<XmlPushParser*>(self);
  parser->Guarded([&] { parser->handler_.EndElement(View(name)); });
}

void XmlPushParser::OnText(void* self, const xmlChar* text, int size) {
  auto* parser = static_cast<XmlPushParser*>(self);
  parser->Guarded([&] {
    parser->handler_.Text(
        std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)));
  });
}

XmlPushParser::XmlPushParser(XmlHandler& handler) : handler_(handler) {
  // Without this mark libxml2 would not use the namespace-aware element callbacks. Callbacks not
  // set here stay null from sax_{}, so no document tree is built.
  sax_.initialized = XML_SAX2_MAGIC;
  sax_.startElementNs = OnStart;
  sax_.endElementNs = OnEnd;
  sax_.characters = OnText;
  sax_.cdataBlock = OnText;
  sax_.warning = Quiet;
  sax_.error = Quiet;
  context_ = xmlCreatePushParserCtxt(&sax_, this, nullptr, 0, nullptr);
  if (context_ != nullptr) xmlCtxtUseOptions(context_, XML_PARSE_NONET);
}

XmlPushParser::~XmlPushParser() {
  if (context_ != nullptr) xmlFreeParserCtxt(context_);
}

bool XmlPushParser::Feed(const char* data, int size, bool last) {
  if (context_ == nullptr) return false;
  const int status = xmlParseChunk(context_, data, size, last ? 1 : 0);
  // Looked at before the status, so that the handler's own exception comes out rather than a parse
  // error; the exchange empties thrown_, so it is thrown once.
  if (thrown_) std::rethrow_exception(std::exchange(thrown_, nullptr));
  return status == XML_ERR_OK && context_->wellFormed != 0;
}

std::string XmlPushParser::Error() const {
  const xmlError* error = context_ == nullptr ? nullptr : xmlCtxtGetLastError(context_);
  if (error == nullptr || error->message == nullptr) return "unsound XML";
  // libxml2 ends its messages with a line break, which would split the longer message this becomes
  // part of.
  std::string message = error->message;
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  return message;
}

int XmlPushParser::Line() const {
  return context_ == nullptr ? 0 : xmlSAX2GetLineNumber(context_);
}

}  // namespace gpa::cli
