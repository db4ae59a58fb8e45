#pragma once

#include <QIODevice>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace gpa::cli {

// Reads a device on a thread of its own, a few chunks ahead of the one who
// takes them, so that inflating a zip member and parsing it share two cores.
// The device is the thread's alone until it has handed over its last chunk.
class ReadAhead {
 public:
  ReadAhead(QIODevice& device, std::size_t chunkSize);
  ~ReadAhead();
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // The next chunk: empty at the device's end; false when a read failed.
  bool Take(std::vector<char>& chunk);
  // Bytes taken so far.
  std::uint64_t Taken() const { return taken_; }

 private:
  static constexpr std::size_t kChunksAhead = 4;

  void Run();

  QIODevice& device_;
  std::size_t chunkSize_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::vector<char>> ready_;
  std::vector<std::vector<char>> spare_;
  bool ended_ = false;
  bool failed_ = false;
  bool stopping_ = false;
  std::uint64_t taken_ = 0;
  std::thread thread_;
};

}  // namespace gpa::cli
