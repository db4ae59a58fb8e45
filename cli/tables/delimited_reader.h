#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cli/tables/table_reader.h"
#include "cli/tables/text_decoder.h"

namespace gpa::cli {

// A CSV or TSV table streamed from a file descriptor. The delimiter is the
// one of tab, comma and semicolon that the header line holds most often (a
// comma on a tie). Quotes follow RFC 4180; a record ends at LF or CRLF. Every
// record after the header must have as many cells as it. A record longer than
// kMaxRecordBytes is refused, so that no input makes memory grow unbounded.
class DelimitedReader : public TableReader {
 public:
  static constexpr std::size_t kMaxRecordBytes = std::size_t{1} << 20;

  // Reads from `fd` (owned when `ownsFd`) after the bytes in `start`, which
  // were read from it already.
  DelimitedReader(int fd, bool ownsFd, std::string name, std::string start);
  ~DelimitedReader() override;

  bool Next(Record& record) override;
  void HeaderFound(std::size_t width) override { headerCells_ = width; }
  std::uint64_t Consumed() const override { return consumed_; }

 private:
  struct Span {
    std::size_t begin;
    std::size_t end;
    bool quoted;
  };

  // Reads and decodes more input; false at the end of the input.
  bool Fill();
  // Finds the record starting at pos_: its cells' spans and the offset past
  // its line end. False when the buffer ends first.
  bool Scan(std::size_t& next, std::int64_t& newlines);
  void ChooseDelimiter();
  [[noreturn]] void Fail(std::size_t at, const std::string& message) const;

  int fd_;
  bool ownsFd_;
  std::string name_;
  std::string start_;  // bytes read before the reader was made
  std::unique_ptr<char[]> chunk_;
  std::string buffer_;  // decoded UTF-8; records start at pos_
  std::size_t pos_ = 0;
  bool inputEnded_ = false;
  std::string decodeError_;  // met after the end of buffer_
  TextDecoder decoder_;
  char delimiter_ = 0;
  std::size_t headerCells_ = 0;  // 0 until the header is found
  bool firstRecord_ = true;
  std::uint64_t consumed_ = 0;
  std::int64_t line_ = 1;  // line of buffer_[pos_]
  std::vector<Span> spans_;
};

}  // namespace gpa::cli
