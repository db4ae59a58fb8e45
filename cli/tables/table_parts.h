#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace gpa::cli {

class TableReader;

// A table read in parts, each on a thread of its own: only a CSV or TSV
// table in UTF-8, from a file opened by its name, once its header is read.
// A part starts where a line seems to start; whether a record really starts
// there is known only when the reader before it stops exactly there (a
// quoted cell may hold line ends), so a part is a guess until then.
class TableParts {
 public:
  virtual ~TableParts() = default;

  // The file's size in bytes, for choosing where parts start.
  virtual std::uint64_t Size() const = 0;
  // A reader of the records from the first line start after `offset` (its
  // rows numbered from line 1), with that start as Start(); nothing when no
  // line starts there, or for a reader that is a part itself.
  virtual std::unique_ptr<TableReader> PartFrom(std::uint64_t offset) = 0;
  // Where this part starts; 0 for the whole table.
  virtual std::uint64_t Start() const = 0;
  // From now on Next returns false, with StoppedAt() set, instead of reading
  // a record that starts at one of `offsets` (ascending).
  virtual void StopAt(std::vector<std::uint64_t> offsets) = 0;
  virtual std::optional<std::uint64_t> StoppedAt() const = 0;
  // The line of the record Next would read.
  virtual std::int64_t NextLine() const = 0;
  // Reads on from the record starting at `offset`, a record start at or
  // after where it stopped, numbering it `line`.
  virtual void ResumeAt(std::uint64_t offset, std::int64_t line) = 0;
};

}  // namespace gpa::cli
