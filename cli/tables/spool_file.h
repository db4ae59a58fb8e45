#pragma once

#include <cstdint>
#include <string>

namespace gpa::cli {

// A private temporary copy of a workbook read from a pipe, a FIFO or `<(…)`,
// which the workbook libraries must open by name. The file has no name in
// any folder (O_TMPFILE, or unlinked as soon as it is made), so that it is
// gone on every way out, a signal or a crash included; the libraries open it
// as /proc/self/fd/N.
class SpoolFile {
 public:
  // Copies `start` and then the rest of `fd` (up to `limit` bytes in all).
  // Throws InputError naming `name`.
  SpoolFile(int fd, const std::string& start, const std::string& name, std::uint64_t limit);
  ~SpoolFile();
  SpoolFile(const SpoolFile&) = delete;
  SpoolFile& operator=(const SpoolFile&) = delete;

  const std::string& Path() const { return path_; }
  std::uint64_t Size() const { return size_; }

 private:
  void Copy(int fd, const std::string& start, const std::string& name, std::uint64_t limit);

  int fd_ = -1;
  std::string path_;
  std::uint64_t size_ = 0;
};

}  // namespace gpa::cli
