/*
 * Drives libxml2's push parser and turns its SAX2 events into calls on an XmlHandler. Feed hands
 * over a chunk, and libxml2 calls back OnStart, OnEnd and OnText with the parser object as user
 * data. Each runs the handler through Guarded, which parks an exception in thrown_ until Feed can
 * rethrow it. The functions from Offset on read or adjust the libxml2 context directly, so that a
 * scanner can stand in for part of the input.
 */
#include "cli/tables/xml_push_parser.h"

#include <libxml/SAX2.h>
#include <libxml/dict.h>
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
  // A null list_ means libxml2's layout. In both layouts the first match wins, and a missing name
  // looks the same as an empty value.
  if (list_ != nullptr) {
    for (int i = 0; i < count_; ++i) {
      const std::string_view listed = list_[i].name;
      // Names of a byte or two: compared here rather than through memcmp.
      if (listed.size() != name.size()) continue;
      std::size_t same = 0;
      while (same < name.size() && listed[same] == name[same]) ++same;
      if (same == name.size()) return list_[i].value;
    }
    return {};
  }
  // Five pointers per attribute: for i = 2 the name is data_[10] and the value runs from data_[13]
  // to data_[14]. The value has no terminating null, so its length must come from the two
  // pointers.
  for (int i = 0; i < count_; ++i) {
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
  // After a throw the handler gets no further event until Feed has rethrown, so the first
  // exception is the one kept.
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
  // This mark makes libxml2 use the namespace-aware callbacks, which report local names apart from
  // their prefixes. The table must be filled before the context is created from it.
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
  // Comes before the status check, since a stopped parse would otherwise pass for unsound XML. The
  // exchange clears thrown_, so one exception is not thrown twice.
  if (thrown_) std::rethrow_exception(std::exchange(thrown_, nullptr));
  return status == XML_ERR_OK && context_->wellFormed != 0;
}

std::string XmlPushParser::Error() const {
  const xmlError* error = context_ == nullptr ? nullptr : xmlCtxtGetLastError(context_);
  if (error == nullptr || error->message == nullptr) return "unsound XML";
  std::string message = error->message;
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  return message;
}

int XmlPushParser::Line() const {
  return context_ == nullptr ? 0 : xmlSAX2GetLineNumber(context_);
}

std::uint64_t XmlPushParser::Offset() const {
  const xmlParserInputPtr input = context_->input;
  // Bytes already dropped from the front of libxml2's buffer, plus those read in what remains.
  return input->consumed + static_cast<std::uint64_t>(input->cur - input->base);
}

bool XmlPushParser::AllParsed() const {
  return context_->input->cur == context_->input->end;
}

int XmlPushParser::Depth() const {
  return context_->nameNr;
}

bool XmlPushParser::PlainUtf8() const {
  // With an encoder, libxml2's buffer would hold converted bytes, and Offset would not match the
  // bytes fed.
  return context_->inputNr == 1 && context_->input->buf != nullptr &&
         context_->input->buf->encoder == nullptr && context_->charset == XML_CHAR_ENCODING_UTF8 &&
         context_->intSubName == nullptr && context_->attsDefault == nullptr &&
         context_->attsSpecial == nullptr;
}

std::vector<std::string> XmlPushParser::BoundPrefixes() const {
  std::vector<std::string> prefixes;
  // nsTab holds prefix and URI in turn, hence the step of two; a null prefix becomes "".
  for (int i = 0; i + 1 < context_->nsNr; i += 2) {
    prefixes.emplace_back(std::string(View(context_->nsTab[i])));
  }
  return prefixes;
}

void XmlPushParser::SkipLines(std::size_t lines) {
  context_->input->line += static_cast<int>(lines);
}

void XmlPushParser::Intern(const std::vector<std::string>& names) {
  // The lookup adds a name the dictionary lacks; its result is not needed.
  for (const std::string& name : names) {
    xmlDictLookup(context_->dict, reinterpret_cast<const xmlChar*>(name.data()),
                  static_cast<int>(name.size()));
  }
}

}  // namespace gpa::cli
