#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "cli/tables/xlsx_row_scanner.h"
#include "cli/tables/xml_push_parser.h"

namespace gpa::cli {

// What reads a sheet's rows: an XmlHandler that can say whether a row is
// open and forget it, when the row scanner stopped within it for libxml2 to
// read it again from its start.
class RowHandler : public XmlHandler {
 public:
  virtual bool InRow() const = 0;
  virtual void ForgetOpenRow() = 0;
};

// A sheet's XML, fed chunk by chunk as to XmlPushParser, with the same calls
// of the handler: libxml2 reads all but the rows within <sheetData>, which the
// row scanner reads where it can. A row at a chunk's end, and everything from
// what the scanner leaves on, libxml2 reads, with the lines the scanner read
// counted, so that errors and their lines are those libxml2 alone gives.
class SheetXml {
 public:
  // `scan`: whether to read rows with the scanner at all.
  SheetXml(RowHandler& handler, bool scan);
  ~SheetXml();
  SheetXml(const SheetXml&) = delete;
  SheetXml& operator=(const SheetXml&) = delete;

  bool Feed(const char* data, std::size_t size, bool last);
  std::string Error() const { return parser_.Error(); }
  int Line() const { return parser_.Line(); }

 private:
  class SheetDataFinder;
  enum class Mode { kFinding, kScanning, kParsing };

  bool Start(const char* data, std::size_t size, bool last);
  bool Scan(const char* data, std::size_t size, bool last);
  // Where the row libxml2 reads from carry_ on ends: the bytes of `data` up
  // to there; kPartial or kLeftOver when it cannot tell.
  RowScanner::Stop CarriedRowEnd(const char* data, std::size_t size, std::size_t& within);
  // Feeds libxml2, after the lines and names the scanner read.
  bool Parse(const char* data, std::size_t size, bool last);

  RowHandler& handler_;
  XmlPushParser parser_;
  Mode mode_;
  std::unique_ptr<SheetDataFinder> finder_;
  std::unique_ptr<RowScanner> scanner_;
  std::uint64_t fed_ = 0;  // bytes before the current chunk
  std::string carry_;      // the row libxml2 reads while the scanner finds its end
  std::string joined_;     // carry_ and the next chunk's start
  std::size_t lines_ = 0;  // lines the scanner read that libxml2 has not counted
};

}  // namespace gpa::cli
