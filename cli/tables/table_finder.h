#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cli/tables/progress_line.h"
#include "cli/tables/sheets.h"
#include "cli/tables/spool_file.h"

namespace gpa::cli {

// The rows of a file's table, found in its sheets: in each chosen sheet the
// header is the first of its first 50 rows that names a grade and a credit
// column; the first such header is handed out first, then the rows of every
// sheet with a header, in the first header's columns. Rows whose grade and
// credit are both empty are no courses (footers) and are left out. Where the
// header has 学年 and 学期 but no 学年学期, a last column 学年学期 joins them
// ("2021-2022" and "1" as "2021-2022-1"). A failure of any kind, running out
// of memory included, is an InputError naming the file.
// Where the text table can be read in parts, each part maps its rows the same way.
class TableFinder : public TableReader, public TableParts {
 public:
  static constexpr std::int64_t kHeaderRows = 50;

  TableFinder(std::unique_ptr<SpoolFile> spool, std::unique_ptr<Sheets> sheets, std::string file,
              const ReadOptions& options, std::uint64_t fileSize);
  ~TableFinder() override;

  bool Next(Record& record) override;
  TableParts* Parts() override;

  std::uint64_t Size() const override;
  std::unique_ptr<TableReader> PartFrom(std::uint64_t offset) override;
  std::uint64_t Start() const override;
  void StopAt(std::vector<std::uint64_t> offsets) override;
  std::optional<std::uint64_t> StoppedAt() const override;
  std::int64_t NextLine() const override;
  void ResumeAt(std::uint64_t offset, std::int64_t line) override;

 private:
  // A part of `whole`'s table read by `part`, in the columns of its header.
  TableFinder(const TableFinder& whole, std::unique_ptr<TableReader> part);

  bool NextRow(Record& record);
  // Opens the next chosen sheet that has a header; false when none is left.
  bool OpenNextSheet();
  void UseHeader(const Record& header);
  std::vector<std::size_t> ChosenSheets() const;
  [[noreturn]] void NoHeader() const;

  std::unique_ptr<SpoolFile> spool_;  // outlives the sheets read from it
  std::unique_ptr<Sheets> sheets_;    // null for a part
  std::string file_;
  ReadOptions options_;
  std::vector<std::size_t> chosen_;
  std::size_t next_ = 0;  // in chosen_
  std::unique_ptr<TableReader> sheet_;
  std::string sheetName_;
  std::vector<std::string> sheetsWithout_;  // sheets without a header, for the message

  bool headerGiven_ = false;
  std::vector<std::string> header_;  // the first header, the joined column included
  std::size_t width_ = 0;            // of the first header, without the joined column
  std::int64_t headerLine_ = 0;
  std::string headerSheet_;
  std::uint64_t consumedBefore_ = 0;  // by sheets read to their end
  std::vector<std::size_t> columns_;  // this sheet's column of each of the first header's
  bool columnsInPlace_ = false;       // each of them at its own place
  std::size_t grade_ = SIZE_MAX;      // in the first header
  std::size_t credit_ = SIZE_MAX;
  std::size_t year_ = SIZE_MAX;  // 学年 and 学期, when they are joined
  std::size_t term_ = SIZE_MAX;
  std::vector<std::string> firstRow_;  // a CSV's first row, when no row is a header
  std::int64_t firstLine_ = 0;
  std::string joined_;
  std::vector<std::string_view> cells_;
  Record row_;
  ProgressLine progress_;
};

}  // namespace gpa::cli
