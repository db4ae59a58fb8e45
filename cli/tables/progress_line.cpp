/*
 * Rewrites one terminal line in place, at two brakes: Row passes on one call in 4096, and Update
 * drops those that come within 250 ms of the last write.
 */
#include "cli/tables/progress_line.h"

#include <array>

namespace gpa::cli {

ProgressLine::ProgressLine(std::string name, std::uint64_t fileSize, std::FILE* out, bool terminal)
    : name_(std::move(name)), out_(out), shown_(terminal && fileSize > kLargeFile) {}

ProgressLine::~ProgressLine() {
  // If nothing was written, nothing is cleared, so other output on the line stays.
  if (written_) {
    std::fputs("\r\033[K", out_);
    std::fflush(out_);
  }
}

std::string ProgressLine::Text(const std::string& name, std::uint64_t rows,
                               double megabytesPerSecond) {
  std::array<char, 96> figures{};
  std::snprintf(figures.data(), figures.size(), ": %llu rows, %.1f MB/s",
                static_cast<unsigned long long>(rows), megabytesPerSecond);
  return name + figures.data();
}

void ProgressLine::Update(std::uint64_t bytes) {
  const auto now = std::chrono::steady_clock::now();
  if (now - last_ < std::chrono::milliseconds(250)) return;
  last_ = now;
  const double seconds = std::chrono::duration<double>(now - start_).count();
  // The average since construction, in millions of bytes: 120,000,000 bytes after 4 seconds show
  // as 30.0 MB/s.
  const double rate = seconds > 0 ? static_cast<double>(bytes) / 1e6 / seconds : 0;
  std::fputs(("\r\033[K" + Text(name_, rows_, rate)).c_str(), out_);
  std::fflush(out_);
  written_ = true;
}

}  // namespace gpa::cli
