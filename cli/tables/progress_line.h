#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace gpa::cli {

// One line on standard error while a large file is read: rows read and the
// rate in MB/s, rewritten in place and cleared when done. Shown only for
// files over kLargeFile bytes and only when standard error is a terminal.
class ProgressLine {
 public:
  static constexpr std::uint64_t kLargeFile = std::uint64_t{50} << 20;

  ProgressLine(std::string name, std::uint64_t fileSize, std::FILE* out, bool terminal);
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  // Called for each row; `bytes` is the input handled so far.
  void Row(std::uint64_t bytes) {
    if (!shown_) return;
    if ((++rows_ & 0xFFF) == 0) Update(bytes);
  }
  // The line as it would be written now.
  static std::string Text(const std::string& name, std::uint64_t rows, double megabytesPerSecond);

 private:
  void Update(std::uint64_t bytes);

  std::string name_;
  std::FILE* out_;
  bool shown_;
  bool written_ = false;
  std::uint64_t rows_ = 0;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  // So that the first update shows at once; later ones at most four a second.
  std::chrono::steady_clock::time_point last_ = start_ - std::chrono::seconds(1);
};

}  // namespace gpa::cli
