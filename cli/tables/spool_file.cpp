/*
 * Copies a workbook from a pipe into a temporary file without a name, so that it can be opened by
 * path and read at any position. The bytes already taken from the pipe are written first, then the
 * rest up to its end. path_ leads through this process's own descriptor and works only while the
 * object lives.
 */
#include "cli/tables/spool_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <cerrno>
#include <cstring>
#include <vector>

#include "cli/tables/input_error.h"

namespace gpa::cli {
namespace {

// write() may take just part of the data, so it is repeated for the rest; a signal's interruption
// is no failure.
bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t put = ::write(fd, data, size);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    data += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

int PrivateFile() {
  const std::string folder = QDir::tempPath().toStdString();
  int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
  // Filesystems without O_TMPFILE: a name only for the moment it takes to unlink it.
  std::string pattern = folder + "/gpa-calculator-XXXXXX";
  fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  // The open descriptor keeps the file alive without its name, and its space is freed on closing
  // even after a crash.
  if (fd >= 0) ::unlink(pattern.c_str());
  return fd;
}

}  // namespace

SpoolFile::SpoolFile(int fd, const std::string& start, const std::string& name,
                     std::uint64_t limit) {
  fd_ = PrivateFile();
  if (fd_ < 0) {
    throw InputError(name, std::string("cannot make a temporary file: ") + std::strerror(errno));
  }
  path_ = "/proc/self/fd/" + std::to_string(fd_);
  // A constructor that throws gets no destructor call, so the descriptor is closed here.
  try {
    Copy(fd, start, name, limit);
  } catch (...) {
    ::close(fd_);
    throw;
  }
}

void SpoolFile::Copy(int fd, const std::string& start, const std::string& name,
                     std::uint64_t limit) {
  std::vector<char> chunk(std::size_t{1} << 16);
  // The first round writes start; later rounds point data at the chunk just read.
  const char* data = start.data();
  std::size_t size = start.size();
  while (true) {
    size_ += size;
    // Counted before writing, so the file does not grow past the limit. A size equal to the limit
    // is accepted.
    if (size_ > limit) {
      throw InputError(
          name, "a workbook of more than " + std::to_string(limit >> 20) + " MiB from a pipe");
    }
    if (!WriteAll(fd_, data, size)) {
      throw InputError(name, std::string("cannot copy the workbook: ") + std::strerror(errno));
    }
    ssize_t got;
    do {
      got = ::read(fd, chunk.data(), chunk.size());
    } while (got < 0 && errno == EINTR);
    if (got < 0) throw InputError(name, std::string("cannot read: ") + std::strerror(errno));
    if (got == 0) break;
    data = chunk.data();
    size = static_cast<std::size_t>(got);
  }
}

SpoolFile::~SpoolFile() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace gpa::cli
