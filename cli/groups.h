#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "sheet_calculation.h"
#include "sheet_run.h"

namespace gpa::cli {

// Where a row came from: the file (an index into the caller's list of files)
// and its line there.
struct RowPlace {
  std::size_t file = 0;
  std::int64_t line = 0;
};

// One group's result: its key, its name (empty when its rows disagree), how
// many rows, the engine's outcome
// and, for a fault, where it lies (line 0 when the fault names no row).
struct GroupResult {
  std::string key;
  std::string name;
  std::int64_t courses = 0;
  CalcOutcome outcome;
  RowPlace place;
};

// The groups of a run, fed row by row. Each keeps a few numbers and its
// key, never its rows, so memory grows with the groups and not the rows.
class Groups {
 public:
  explicit Groups(char32_t decimalSeparator) : separator_(decimalSeparator) {}

  // The group of `key`, made at its first row; groups keep that order.
  std::size_t Find(std::string_view key, std::size_t file);
  // A group of its own, whatever its key (one per file when not grouping).
  std::size_t Make(std::string_view key, std::size_t file);

  // Adds a row to a group. Returns false when the group has as many rows as
  // the engine can number.
  bool Add(std::size_t group, std::string_view grade, std::string_view credit,
           std::string_view name, RowPlace place);

  // The results in the order the groups were made; the groups are spent.
  std::vector<GroupResult> TakeResults();

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  struct Group {
    std::string key;
    std::string name;
    bool namesDiffer = false;
    SheetRun run;
    std::size_t firstFile;
    // The places of the rows the outcome may name, by their row in the group.
    std::int64_t markedRows[2] = {0, 0};
    RowPlace markedPlaces[2];
  };

  char32_t separator_;
  std::deque<Group> groups_;  // grows without moving what it holds
  std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> index_;
  std::size_t last_ = SIZE_MAX;  // rows of one group tend to come together
};

}  // namespace gpa::cli
