#include "table_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryFile>
#include <cerrno>
#include <cstring>

#include "delimited_reader.h"
#include "input_error.h"
#include "xls_reader.h"
#include "xlsx_reader.h"

namespace gpa::cli {
namespace {

constexpr std::string_view kZipMark = "PK\x03\x04";
constexpr std::string_view kCompoundFileMark = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

std::string SystemError(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

// Reads up to `size` bytes, fewer only at the end of the input.
std::string ReadStart(int fd, std::size_t size, const std::string& name) {
  std::string bytes(size, '\0');
  std::size_t have = 0;
  while (have < size) {
    const ssize_t got = ::read(fd, bytes.data() + have, size - have);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw InputError(name, SystemError("cannot read"));
    if (got == 0) break;
    have += static_cast<std::size_t>(got);
  }
  bytes.resize(have);
  return bytes;
}

bool EndsWith(const std::string& path, std::string_view suffix) {
  if (path.size() < suffix.size()) return false;
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    const char c = path[path.size() - suffix.size() + i];
    if (std::tolower(static_cast<unsigned char>(c)) != suffix[i]) return false;
  }
  return true;
}

// A workbook piped to standard input is kept in a temporary file, since both
// libraries read workbooks from a file.
class SpooledWorkbook : public TableReader {
 public:
  SpooledWorkbook(int fd, const std::string& start, const std::string& name, bool zip,
                  const ReadOptions& options) {
    if (!file_.open()) throw InputError(name, "cannot create a temporary file");
    file_.write(start.data(), static_cast<qint64>(start.size()));
    std::string chunk(1 << 16, '\0');
    while (true) {
      const ssize_t got = ::read(fd, chunk.data(), chunk.size());
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) throw InputError(name, SystemError("cannot read"));
      if (got == 0) break;
      if (file_.write(chunk.data(), got) != got)
        throw InputError(name, "cannot spool the workbook");
    }
    file_.flush();
    const std::string path = file_.fileName().toStdString();
    inner_ = zip ? OpenXlsx(path, name, options) : OpenXls(path, name, options);
  }
  bool Next(Record& record) override { return inner_->Next(record); }

 private:
  QTemporaryFile file_;
  std::unique_ptr<TableReader> inner_;
};

}  // namespace

std::unique_ptr<TableReader> OpenTable(const std::string& path, const ReadOptions& options) {
  const bool standardInput = path == "-";
  const int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw InputError(path, SystemError("cannot open"));
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    throw InputError(path, "is a directory, not a table");
  }
  std::string start;
  try {
    // Enough to tell binary data from text before the header is read.
    start = ReadStart(fd, std::size_t{64} << 10, path);
  } catch (...) {
    if (!standardInput) ::close(fd);
    throw;
  }
  if (start.empty()) {
    if (!standardInput) ::close(fd);
    throw InputError(path, "an empty file: no header, no rows");
  }

  const bool zip = start.starts_with(kZipMark);
  const bool compound = start.starts_with(kCompoundFileMark);
  if (compound && EndsWith(path, ".xlsx")) {
    if (!standardInput) ::close(fd);
    // Excel keeps a password-protected .xlsx in a compound file.
    throw InputError(path, "an encrypted .xlsx workbook: save it without a password");
  }
  if (zip || compound) {
    if (standardInput) return std::make_unique<SpooledWorkbook>(fd, start, path, zip, options);
    ::close(fd);
    return zip ? OpenXlsx(path, path, options) : OpenXls(path, path, options);
  }
  return std::make_unique<DelimitedReader>(fd, !standardInput, path, std::move(start));
}

}  // namespace gpa::cli
