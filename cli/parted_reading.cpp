#include "cli/parted_reading.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace gpa::cli {
namespace {

constexpr std::uint64_t kMinPartBytes = std::uint64_t{4} << 20;
constexpr std::size_t kMaxParts = 64;

// One part read on a thread of its own.
struct Part {
  Part(std::unique_ptr<TableReader> part, const FileRows& fileRows, const CourseRules& rules)
      : reader(std::move(part)),
        parts(reader->Parts()),
        start(parts->Start()),
        rows(fileRows),
        groups(rules, false) {}

  void Read(const std::atomic<bool>& cancel) {
    try {
      anyRow = rows.AddAll(*reader, groups, &cancel);
      stoppedAt = parts->StoppedAt();
      if (stoppedAt) nextLine = parts->NextLine();
      read = !cancel.load();
    } catch (...) {
      // The thread that reads on from here meets the same fault itself.
      read = false;
    }
  }

  std::unique_ptr<TableReader> reader;
  TableParts* parts;  // the reader's, which it keeps after its end
  std::uint64_t start;
  FileRows rows;
  Groups groups;
  bool read = false;
  bool anyRow = false;
  std::optional<std::uint64_t> stoppedAt;  // none: read to the end
  std::int64_t nextLine = 1;
  std::thread thread;
};

// The parts' threads, stopped and joined however reading ends.
class PartThreads {
 public:
  ~PartThreads() {
    cancel_.store(true);
    for (const std::unique_ptr<Part>& part : parts_) {
      if (part->thread.joinable()) part->thread.join();
    }
  }
  void Start(std::unique_ptr<Part> part) {
    Part& started = *part;
    parts_.push_back(std::move(part));
    try {
      started.thread = std::thread([&started, this] { started.Read(cancel_); });
    } catch (const std::system_error&) {
      // No thread to be had: this thread reads those rows itself.
    }
  }
  // The part that starts at `offset`, its thread finished; null when none does.
  Part* Finished(std::uint64_t offset) {
    for (const std::unique_ptr<Part>& part : parts_) {
      if (part->start != offset) continue;
      if (part->thread.joinable()) part->thread.join();
      return part.get();
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Part>>& All() const { return parts_; }

 private:
  std::atomic<bool> cancel_{false};
  std::vector<std::unique_ptr<Part>> parts_;
};

}  // namespace

PartPlan MachinePartPlan() {
  if (const char* bytes = std::getenv("GPA_CALC_PART_BYTES")) {
    const long long every = std::atoll(bytes);
    if (every > 0) return {kMaxParts, static_cast<std::uint64_t>(every), true};
  }
  cpu_set_t set;
  CPU_ZERO(&set);
  std::size_t processors = 1;
  if (::sched_getaffinity(0, sizeof set, &set) == 0) {
    processors = static_cast<std::size_t>(CPU_COUNT(&set));
  }
  return {std::clamp<std::size_t>(processors, 1, kMaxParts), kMinPartBytes};
}

bool PartsJoinable(const CalcSettings& settings) {
  return !settings.by.empty() && settings.rules.attempts == AttemptRule::All &&
         !settings.layout.details;
}

bool ReadInParts(TableReader& table, TableParts& parts, const PartPlan& plan, FileRows& rows,
                 Groups& groups, const CourseRules& rules) {
  const std::uint64_t size = parts.Size();
  const std::size_t count = static_cast<std::size_t>(
      std::min<std::uint64_t>(plan.parts, std::max<std::uint64_t>(1, size / plan.minBytes)));
  const std::uint64_t every = plan.exact ? plan.minBytes : size / count;
  PartThreads threads;
  std::vector<std::uint64_t> starts;
  {
    std::vector<std::unique_ptr<TableReader>> readers;
    for (std::size_t k = 1; k < count; ++k) {
      std::unique_ptr<TableReader> reader = parts.PartFrom(every * k);
      if (!reader) continue;
      const std::uint64_t start = reader->Parts()->Start();
      if (!starts.empty() && start <= starts.back()) continue;
      starts.push_back(start);
      readers.push_back(std::move(reader));
    }
    // Each part stops at the starts after its own.
    for (std::size_t k = 0; k < readers.size(); ++k) {
      readers[k]->Parts()->StopAt(
          {starts.begin() + static_cast<std::ptrdiff_t>(k) + 1, starts.end()});
      threads.Start(std::make_unique<Part>(std::move(readers[k]), rows, rules));
    }
  }
  parts.StopAt(starts);
  bool anyRow = rows.AddAll(table, groups);
  std::optional<std::uint64_t> at = parts.StoppedAt();
  std::int64_t line = at ? parts.NextLine() : 0;
  while (at) {
    // A record starts at `at`: the part read from there is right, if it read.
    Part* part = threads.Finished(*at);
    if (part != nullptr && part->read && groups.Append(std::move(part->groups), line - 1)) {
      anyRow = anyRow || part->anyRow;
      line += part->nextLine - 1;
      at = part->stoppedAt;
      continue;
    }
    parts.ResumeAt(*at, line);
    anyRow = rows.AddAll(table, groups) || anyRow;
    at = parts.StoppedAt();
    if (at) line = parts.NextLine();
  }
  return anyRow;
}

}  // namespace gpa::cli
