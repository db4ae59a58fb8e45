/*
 * Opens an input, tells its format from its first 64 KiB and hands it to the matching reader,
 * whose sheets a TableFinder then presents as one table. Delimited and HTML readers go on from the
 * same descriptor and receive the bytes already read. Workbooks are opened again by name, so one
 * that arrives through a pipe is first copied into a SpoolFile. OpenTable wraps all this so that
 * standard exceptions leave as InputError.
 */
#include "cli/tables/table_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "cli/tables/delimited_reader.h"
#include "cli/tables/html_reader.h"
#include "cli/tables/input_error.h"
#include "cli/tables/ods_reader.h"
#include "cli/tables/spool_file.h"
#include "cli/tables/table_finder.h"
#include "cli/tables/xls_reader.h"
#include "cli/tables/xlsx_reader.h"

namespace gpa::cli {
namespace {

constexpr std::string_view kZipMark = "PK\x03\x04";
constexpr std::string_view kCompoundFileMark = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr std::string_view kOdsType = "application/vnd.oasis.opendocument.spreadsheet";
// A workbook from a pipe is copied to disk up to this size.
constexpr std::uint64_t kMaxSpooled = std::uint64_t{4} << 30;

// Reads errno, so it belongs straight after the call that failed.
std::string SystemError(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

// Reads up to `size` bytes, fewer only at the end of the input.
std::string ReadStart(int fd, std::size_t size, const std::string& name) {
  std::string bytes(size, '\0');
  std::size_t have = 0;
  while (have < size) {
    // A pipe may deliver fewer bytes than asked for, so one read is not enough to judge the
    // format; an interrupted read is repeated.
    const ssize_t got = ::read(fd, bytes.data() + have, size - have);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw InputError(name, SystemError("cannot read"));
    if (got == 0) break;
    have += static_cast<std::size_t>(got);
  }
  bytes.resize(have);
  return bytes;
}

// Lowers the path's letters but not the suffix's, so `suffix` must be given in lower case: ".XLSX"
// matches ".xlsx".
bool EndsWith(const std::string& path, std::string_view suffix) {
  if (path.size() < suffix.size()) return false;
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    const char c = path[path.size() - suffix.size() + i];
    if (std::tolower(static_cast<unsigned char>(c)) != suffix[i]) return false;
  }
  return true;
}

enum class Kind { Delimited, Xlsx, Ods, Xls, Html };

// Binary marks are tested before the text formats. Any zip without the OpenDocument type in its
// first 256 bytes counts as .xlsx, and whatever matches nothing is taken as delimited text, so
// this function itself reports no unknown format.
Kind KindOf(const std::string& start) {
  if (start.starts_with(kZipMark)) {
    // The first member of an OpenDocument file is its type, stored as it is.
    return start.substr(0, 256).find(kOdsType) != std::string::npos ? Kind::Ods : Kind::Xlsx;
  }
  if (start.starts_with(kCompoundFileMark)) return Kind::Xls;
  return LooksLikeHtml(start) ? Kind::Html : Kind::Delimited;
}

// The CSV or TSV table of a file: one table, with no name.
class DelimitedSheets : public Sheets {
 public:
  explicit DelimitedSheets(std::unique_ptr<TableReader> reader) : reader_(std::move(reader)) {}
  std::size_t Count() const override { return 1; }
  // One table with an empty name is how TableFinder recognises a delimited file.
  std::string Name(std::size_t) const override { return {}; }
  // Gives the reader away, so a second call would return null; TableFinder opens each chosen index
  // once.
  std::unique_ptr<TableReader> Open(std::size_t) override { return std::move(reader_); }

 private:
  std::unique_ptr<TableReader> reader_;
};

// Closes the descriptor on every way out of Open, exceptions included, unless it is standard input
// or has been released to a reader.
class Descriptor {
 public:
  Descriptor(int fd, bool owned) : fd_(fd), owned_(owned) {}
  ~Descriptor() {
    if (owned_ && fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  // Hands the descriptor on, closed by its new owner.
  int Release() {
    owned_ = false;
    return fd_;
  }

 private:
  int fd_;
  bool owned_;
};

std::unique_ptr<TableReader> Open(const std::string& path, const ReadOptions& options) {
  const bool standardInput = path == "-";
  Descriptor fd(standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC),
                !standardInput);
  if (fd.Get() < 0) throw InputError(path, SystemError("cannot open"));
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) throw InputError(path, SystemError("cannot open"));
  if (S_ISDIR(info.st_mode)) throw InputError(path, "is a directory, not a table");
  // Pipes, FIFOs and `<(…)` cannot be opened again by name, nor read twice.
  const bool regular = S_ISREG(info.st_mode) && !standardInput;
  // Zero stands for a size not known; for a spooled workbook it is replaced below by the size of
  // the copy.
  std::uint64_t size = regular ? static_cast<std::uint64_t>(info.st_size) : 0;

  // Enough to tell binary data from text before the header is read.
  std::string start = ReadStart(fd.Get(), std::size_t{64} << 10, path);
  if (start.empty()) throw InputError(path, "an empty file: no header, no rows");

  const Kind kind = KindOf(start);
  if (kind == Kind::Xls && EndsWith(path, ".xlsx")) {
    // Excel keeps a password-protected .xlsx in a compound file.
    throw InputError(path, "an encrypted .xlsx workbook: save it without a password");
  }
  std::unique_ptr<Sheets> sheets;
  std::unique_ptr<SpoolFile> spool;
  if (kind == Kind::Delimited) {
    const bool owned = !standardInput;
    // The descriptor now stands after `start`, so the reader needs both to see the whole file.
    // With owned true it also takes over closing; standard input stays open.
    sheets = std::make_unique<DelimitedSheets>(std::make_unique<DelimitedReader>(
        owned ? fd.Release() : fd.Get(), owned, path, std::move(start)));
  } else if (kind == Kind::Html) {
    // The descriptor remains with `fd`, which closes a file when this function returns, so
    // OpenHtml has to take what it needs from it during the call.
    sheets = OpenHtml(fd.Get(), std::move(start), path, options);
  } else {
    // The libraries open `readable`, while messages keep naming `path` as the user wrote it.
    std::string readable = path;
    if (!regular) {
      // The bytes in `start` are gone from the pipe, so the copy has to begin with them.
      spool = std::make_unique<SpoolFile>(fd.Get(), start, path, kMaxSpooled);
      readable = spool->Path();
      size = spool->Size();
    }
    if (kind == Kind::Xlsx) sheets = OpenXlsx(readable, path, options);
    if (kind == Kind::Ods) sheets = OpenOds(readable, path, options);
    if (kind == Kind::Xls) sheets = OpenXls(readable, path, options);
  }
  // The finder takes the spool along with the sheets, because rows are read from it long after
  // this function has returned.
  return std::make_unique<TableFinder>(std::move(spool), std::move(sheets), path, options, size);
}

}  // namespace

// Covers failures while opening; those met later, while reading rows, are converted in
// TableFinder::Next.
std::unique_ptr<TableReader> OpenTable(const std::string& path, const ReadOptions& options) {
  try {
    return Open(path, options);
  } catch (const InputError&) {
    throw;
  } catch (const std::bad_alloc&) {
    throw InputError(path, "out of memory while opening it");
  } catch (const std::exception& error) {
    throw InputError(path, error.what());
  }
}

}  // namespace gpa::cli
