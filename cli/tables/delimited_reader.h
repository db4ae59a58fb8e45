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
// A UTF-8 table from a file opened by its name can be read in parts.
class DelimitedReader : public TableReader, public TableParts {
 public:
  static constexpr std::size_t kMaxRecordBytes = std::size_t{1} << 20;

  // Reads from `fd` (owned when `ownsFd`) after the bytes in `start`, which
  // were read from it already.
  DelimitedReader(int fd, bool ownsFd, std::string name, std::string start);
  ~DelimitedReader() override;

  bool Next(Record& record) override;
  void HeaderFound(std::size_t width) override { headerCells_ = width; }
  std::uint64_t Consumed() const override { return consumed_; }
  TableParts* Parts() override;

  std::uint64_t Size() const override;
  std::unique_ptr<TableReader> PartFrom(std::uint64_t offset) override;
  std::uint64_t Start() const override { return partStart_; }
  void StopAt(std::vector<std::uint64_t> offsets) override;
  std::optional<std::uint64_t> StoppedAt() const override { return stoppedAt_; }
  std::int64_t NextLine() const override { return line_; }
  void ResumeAt(std::uint64_t offset, std::int64_t line) override;

 private:
  // A part of `of`'s file from `start`, a line start, on.
  DelimitedReader(const DelimitedReader& of, std::uint64_t start);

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
  // The file offset of buffer_[at]; only while the text is UTF-8, which
  // reads as the file's own bytes.
  std::uint64_t FileOffset(std::size_t at) const { return base_ + at; }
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

  bool regular_ = false;    // a regular file opened by its name
  std::uint64_t base_ = 0;  // the file offset of buffer_[0]
  std::optional<std::uint64_t>
      readAt_;                        // where the next read() starts, when not at fd_'s own offset
  std::uint64_t partStart_ = 0;       // of a part
  std::vector<std::uint64_t> stops_;  // ascending; those behind us are dropped
  std::size_t nextStop_ = 0;
  std::optional<std::uint64_t> stoppedAt_;
};

}  // namespace gpa::cli
