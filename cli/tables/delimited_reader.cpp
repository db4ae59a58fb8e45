#include "cli/tables/delimited_reader.h"

#include <emmintrin.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <utility>

#include "cli/tables/input_error.h"
#include "cli/tables/utf8.h"

namespace gpa::cli {
namespace {

constexpr std::size_t kChunk = std::size_t{64} << 10;

// The first delimiter or line feed at or after `from`, or `size`: sixteen
// bytes at a time (SSE2, which every x86-64 processor has).
std::size_t CellEnd(const char* data, std::size_t from, std::size_t size, char delimiter) {
  const __m128i delimiters = _mm_set1_epi8(delimiter);
  const __m128i lineFeeds = _mm_set1_epi8('\n');
  std::size_t at = from;
  for (; at + 16 <= size; at += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
    const __m128i found =
        _mm_or_si128(_mm_cmpeq_epi8(bytes, delimiters), _mm_cmpeq_epi8(bytes, lineFeeds));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(found));
    if (mask != 0) return at + static_cast<std::size_t>(std::countr_zero(mask));
  }
  while (at < size && data[at] != delimiter && data[at] != '\n') ++at;
  return at;
}

}  // namespace

DelimitedReader::DelimitedReader(int fd, bool ownsFd, std::string name, std::string start)
    : fd_(fd), ownsFd_(ownsFd), name_(std::move(name)), start_(std::move(start)) {
  struct stat info {};
  // Standard input may start anywhere in its file: only files opened here split.
  regular_ = ownsFd_ && ::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode);
}

DelimitedReader::DelimitedReader(const DelimitedReader& of, std::uint64_t start)
    : fd_(of.fd_),
      ownsFd_(false),
      name_(of.name_),
      delimiter_(of.delimiter_),
      headerCells_(of.headerCells_),
      firstRecord_(false),
      base_(start),
      readAt_(start),
      partStart_(start) {
  decoder_.ContinueUtf8();
}

TableParts* DelimitedReader::Parts() {
  // Bytes read as UTF-8 are the file's own, so that offsets in the text are
  // offsets in the file; GBK, or text not decided yet, is read on one thread.
  const bool utf8 = decoder_.Chosen() == TextDecoder::Encoding::Utf8;
  return (regular_ || partStart_ != 0) && utf8 && headerCells_ != 0 ? this : nullptr;
}

std::uint64_t DelimitedReader::Size() const {
  struct stat info {};
  return ::fstat(fd_, &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
}

std::unique_ptr<TableReader> DelimitedReader::PartFrom(std::uint64_t offset) {
  if (!regular_ || Parts() == nullptr) return nullptr;
  // The first line end at or after `offset`, within a record's greatest length.
  std::string block(kChunk, '\0');
  for (std::uint64_t at = offset; at < offset + kMaxRecordBytes;) {
    ssize_t got;
    do {
      got = ::pread(fd_, block.data(), block.size(), static_cast<off_t>(at));
    } while (got < 0 && errno == EINTR);
    if (got <= 0) return nullptr;
    const void* end = std::memchr(block.data(), '\n', static_cast<std::size_t>(got));
    if (end != nullptr) {
      const std::uint64_t start =
          at + static_cast<std::uint64_t>(static_cast<const char*>(end) - block.data()) + 1;
      if (start >= Size()) return nullptr;
      return std::unique_ptr<TableReader>(new DelimitedReader(*this, start));
    }
    at += static_cast<std::uint64_t>(got);
  }
  return nullptr;
}

void DelimitedReader::StopAt(std::vector<std::uint64_t> offsets) {
  stops_ = std::move(offsets);
  nextStop_ = 0;
}

void DelimitedReader::ResumeAt(std::uint64_t offset, std::int64_t line) {
  stoppedAt_.reset();
  line_ = line;
  // The stop there is passed, and those on the way.
  while (nextStop_ < stops_.size() && stops_[nextStop_] <= offset) ++nextStop_;
  if (offset == FileOffset(pos_)) return;
  buffer_.clear();
  pos_ = 0;
  base_ = offset;
  readAt_ = offset;
  inputEnded_ = false;
  decodeError_.clear();
  decoder_.ContinueUtf8();
}

DelimitedReader::~DelimitedReader() {
  if (ownsFd_) ::close(fd_);
}

void DelimitedReader::Fail(std::size_t at, const std::string& message) const {
  // The line and column of buffer_[at], counted from the record's start.
  std::int64_t line = line_;
  std::size_t lineStart = pos_;
  for (std::size_t i = pos_; i < at && i < buffer_.size(); ++i) {
    if (buffer_[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  const std::size_t end = std::min(at, buffer_.size());
  throw InputError(name_, line,
                   static_cast<std::int64_t>(Utf8Characters(
                       std::string_view(buffer_).substr(lineStart, end - lineStart))) +
                       1,
                   message);
}

bool DelimitedReader::Fill() {
  if (inputEnded_) return false;
  if (pos_ > 0) {
    buffer_.erase(0, pos_);
    base_ += pos_;
    pos_ = 0;
  }
  while (true) {
    bool last = false;
    std::string_view raw = start_;
    if (raw.empty()) {
      // Allocated once and never cleared: read() fills what is used.
      if (!chunk_) chunk_ = std::make_unique_for_overwrite<char[]>(kChunk);
      ssize_t got;
      do {
        got = readAt_ ? ::pread(fd_, chunk_.get(), kChunk, static_cast<off_t>(*readAt_))
                      : ::read(fd_, chunk_.get(), kChunk);
      } while (got < 0 && errno == EINTR);
      if (got < 0) throw InputError(name_, std::string("cannot read: ") + std::strerror(errno));
      if (readAt_) *readAt_ += static_cast<std::uint64_t>(got);
      raw = std::string_view(chunk_.get(), static_cast<std::size_t>(got));
      consumed_ += static_cast<std::uint64_t>(got);
      last = got == 0;
    }
    const std::size_t before = buffer_.size();
    const bool marked = decoder_.MarkDropped();
    const bool ok = decoder_.Decode(raw, last, buffer_);
    if (!marked && decoder_.MarkDropped()) base_ += 3;  // the mark's bytes precede buffer_[0]
    start_ = {};
    if (!ok) {
      decodeError_ = decoder_.Error();
      inputEnded_ = true;
      return buffer_.size() > before;
    }
    if (last) {
      inputEnded_ = true;
      return buffer_.size() > before;
    }
    if (buffer_.size() > before) return true;
  }
}

void DelimitedReader::ChooseDelimiter() {
  std::array<std::size_t, 3> counts{};
  constexpr std::array<char, 3> kCandidates = {'\t', ',', ';'};
  bool quoted = false;
  for (std::size_t i = pos_; i < buffer_.size(); ++i) {
    const char c = buffer_[i];
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n') {
      // A title row above the header holds no delimiter; the next line decides.
      if (counts[0] + counts[1] + counts[2] > 0) break;
      continue;
    }
    for (std::size_t k = 0; k < kCandidates.size(); ++k) counts[k] += c == kCandidates[k] ? 1 : 0;
  }
  delimiter_ = ',';
  std::size_t best = counts[1];
  if (counts[0] > best) {
    delimiter_ = '\t';
    best = counts[0];
  }
  if (counts[2] > best) delimiter_ = ';';
}

bool DelimitedReader::Scan(std::size_t& next, std::int64_t& newlines) {
  spans_.clear();
  newlines = 0;
  const char* const data = buffer_.data();
  const std::size_t size = buffer_.size();
  const char delimiter = delimiter_;
  std::size_t i = pos_;
  while (true) {
    // One cell starting at i.
    if (i < size && data[i] == '"') {
      const std::size_t open = i;
      std::size_t j = i + 1;
      while (true) {
        const void* quote = std::memchr(data + j, '"', size - j);
        if (quote == nullptr) {
          if (!inputEnded_) return false;
          if (!decodeError_.empty()) Fail(size, decodeError_);
          Fail(open, "a quote that is never closed");
        }
        j = static_cast<std::size_t>(static_cast<const char*>(quote) - data);
        if (j + 1 >= size && !inputEnded_) return false;
        if (j + 1 < size && data[j + 1] == '"') {
          j += 2;
          continue;
        }
        break;
      }
      newlines += std::count(data + open, data + j, '\n');
      spans_.push_back({open + 1, j, true});
      i = j + 1;
      if (i < size && data[i] != delimiter && data[i] != '\n' && data[i] != '\r') {
        Fail(i, "text after the closing quote of a cell");
      }
      if (i < size && data[i] == '\r' && (i + 1 >= size || data[i + 1] != '\n')) {
        if (i + 1 >= size && !inputEnded_) return false;
        if (i + 1 < size) Fail(i, "text after the closing quote of a cell");
      }
    } else {
      const std::size_t j = CellEnd(data, i, size, delimiter);
      if (j >= size && !inputEnded_) return false;
      std::size_t end = j;
      if ((j >= size || data[j] == '\n') && end > i && data[end - 1] == '\r') --end;
      spans_.push_back({i, end, false});
      i = j;
    }
    // After a cell: a delimiter, a line end or the end of the input.
    if (i < size && data[i] == '\r') ++i;  // only before '\n' or the end, checked above
    if (i >= size) {
      next = size;
      return true;
    }
    if (data[i] == '\n') {
      next = i + 1;
      ++newlines;
      return true;
    }
    ++i;  // the delimiter
    if (i >= size && !inputEnded_) return false;
  }
}

bool DelimitedReader::Next(Record& record) {
  while (true) {
    if (nextStop_ < stops_.size()) {
      // Stops passed inside a record are no record starts.
      const std::uint64_t at = FileOffset(pos_);
      while (nextStop_ < stops_.size() && stops_[nextStop_] < at) ++nextStop_;
      if (nextStop_ < stops_.size() && stops_[nextStop_] == at) {
        stoppedAt_ = stops_[nextStop_++];
        return false;
      }
    }
    if (pos_ >= buffer_.size() && !Fill()) {
      if (!decodeError_.empty()) Fail(pos_, decodeError_);
      return false;
    }
    if (delimiter_ == 0) {
      // The header line decides; it must be in the buffer whole.
      while (std::memchr(buffer_.data() + pos_, '\n', buffer_.size() - pos_) == nullptr &&
             buffer_.size() - pos_ <= kMaxRecordBytes && Fill()) {
      }
      ChooseDelimiter();
    }
    std::size_t next = 0;
    std::int64_t newlines = 0;
    // Scan asks for more only while the input goes on.
    while (!Scan(next, newlines)) {
      if (buffer_.size() - pos_ > kMaxRecordBytes) {
        Fail(pos_, "a line longer than 1 MiB: not a CSV or TSV table");
      }
      Fill();
    }
    // A record cut short by bytes that are no text is no record.
    if (next == buffer_.size() && !decodeError_.empty()) Fail(next, decodeError_);
    if (next - pos_ > kMaxRecordBytes)
      Fail(pos_, "a line longer than 1 MiB: not a CSV or TSV table");
    if (next == pos_) return false;

    const std::int64_t line = line_;
    // Cells in place: quoted cells lose their doubled quotes.
    record.cells.clear();
    bool allEmpty = true;
    for (const Span& span : spans_) {
      std::size_t end = span.end;
      if (span.quoted) {
        char* const data = buffer_.data();
        std::size_t out = span.begin;
        for (std::size_t k = span.begin; k < span.end; ++k) {
          data[out++] = data[k];
          if (data[k] == '"') ++k;
        }
        end = out;
      }
      record.cells.emplace_back(buffer_.data() + span.begin, end - span.begin);
      allEmpty = allEmpty && end == span.begin;
    }
    pos_ = next;
    line_ += newlines;
    record.line = line;
    if (allEmpty) continue;
    if (firstRecord_) {
      // Bytes that cannot be text so early mean a file that is no table at
      // all; say so rather than that its first line names no columns.
      if (!decodeError_.empty()) Fail(buffer_.size(), decodeError_);
      firstRecord_ = false;
    } else if (headerCells_ != 0 && record.cells.size() != headerCells_) {
      throw InputError(name_, line, 0,
                       std::to_string(record.cells.size()) + " cells where the header has " +
                           std::to_string(headerCells_));
    }
    return true;
  }
}

}  // namespace gpa::cli
