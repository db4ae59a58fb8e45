/*
 * Passes chunks from a reading thread to the taker through a bounded queue, and emptied buffers
 * back again for reuse. One mutex guards the queues and flags, and one condition variable wakes
 * either side.
 */
#include "cli/tables/read_ahead.h"

#include <utility>

namespace gpa::cli {

// thread_ is the last member, so the mutex and queues exist before Run starts.
ReadAhead::ReadAhead(QIODevice& device, std::size_t chunkSize)
    : device_(device), chunkSize_(chunkSize), thread_([this] { Run(); }) {}

ReadAhead::~ReadAhead() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  // Waits for a read in progress; the device must stay alive until then.
  thread_.join();
}

void ReadAhead::Run() {
  while (true) {
    std::vector<char> chunk;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return stopping_ || ready_.size() < kChunksAhead; });
      if (stopping_) return;
      if (!spare_.empty()) {
        chunk = std::move(spare_.back());
        spare_.pop_back();
      }
    }
    chunk.resize(chunkSize_);
    // Read without the lock, so Take can go on meanwhile.
    const qint64 got = device_.read(chunk.data(), static_cast<qint64>(chunk.size()));
    chunk.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    {
      const std::lock_guard lock(mutex_);
      if (got < 0) failed_ = true;
      if (got <= 0) ended_ = true;
      if (got > 0) ready_.push_back(std::move(chunk));
    }
    changed_.notify_all();
    if (got <= 0) return;
  }
}

bool ReadAhead::Take(std::vector<char>& chunk) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !ready_.empty() || ended_; });
  if (!chunk.empty() || chunk.capacity() != 0) spare_.push_back(std::move(chunk));
  chunk.clear();
  if (!ready_.empty()) {
    chunk = std::move(ready_.front());
    ready_.pop_front();
    taken_ += chunk.size();
    lock.unlock();
    changed_.notify_all();
    return true;
  }
  // Reached once the queue is empty: chunks read before a failure are still handed out first.
  return !failed_;
}

}  // namespace gpa::cli
