/*
 * Presents the chosen tables of one file as a single stream of rows: the first header found, then
 * the data rows of each sheet rearranged to that header's columns. Next hands out the header once
 * and leaves later calls to NextRow, which opens further sheets through OpenNextSheet as each one
 * ends. UseHeader records the column mapping that NextRow applies. Where the open sheet can be
 * read in parts, the finder passes positions and stops through to it, and PartFrom builds finders
 * that share the header already found.
 */
#include "cli/tables/table_finder.h"

#include <unistd.h>

#include <algorithm>
#include <new>

#include "cli/tables/columns.h"
#include "cli/tables/input_error.h"
#include "cli/tables/trim.h"

namespace gpa::cli {
namespace {

constexpr std::string_view kJoinedTerm = "学年学期";

std::string Listed(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) {
    if (!list.empty()) list += ", ";
    list += name.empty() ? "(unnamed)" : name;
  }
  return list;
}

bool AllDigits(const std::string& text) {
  return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Members are initialised in declaration order, so file_ has to be declared ahead of progress_,
// which is built from it because `file` has been moved from. Throws InputError when a requested
// sheet does not exist.
TableFinder::TableFinder(std::unique_ptr<SpoolFile> spool, std::unique_ptr<Sheets> sheets,
                         std::string file, const ReadOptions& options, std::uint64_t fileSize)
    : spool_(std::move(spool)),
      sheets_(std::move(sheets)),
      file_(std::move(file)),
      options_(options),
      progress_(file_, fileSize, stderr, ::isatty(STDERR_FILENO) == 1) {
  chosen_ = ChosenSheets();
}

// A finder for one part of the sheet `whole` has open. It has no sheets_, so NextRow ends with
// this sheet, and headerGiven_ starts true because the part holds data rows only. The file size of
// 0 keeps its progress line off.
TableFinder::TableFinder(const TableFinder& whole, std::unique_ptr<TableReader> part)
    : file_(whole.file_),
      options_(whole.options_),
      sheet_(std::move(part)),
      sheetName_(whole.sheetName_),
      headerGiven_(true),
      header_(whole.header_),
      width_(whole.width_),
      headerLine_(whole.headerLine_),
      headerSheet_(whole.headerSheet_),
      columns_(whole.columns_),
      columnsInPlace_(whole.columnsInPlace_),
      grade_(whole.grade_),
      credit_(whole.credit_),
      year_(whole.year_),
      term_(whole.term_),
      progress_(file_, 0, stderr, false) {}

// Null until Next has given the header, as parts copy the column mapping made then. The forwarding
// methods below use sheet_->Parts() unchecked, so call them only after this returned non-null and
// while the sheet is open.
TableParts* TableFinder::Parts() {
  return headerGiven_ && sheet_ && sheet_->Parts() != nullptr ? this : nullptr;
}

std::uint64_t TableFinder::Size() const {
  return sheet_->Parts()->Size();
}

std::unique_ptr<TableReader> TableFinder::PartFrom(std::uint64_t offset) {
  std::unique_ptr<TableReader> part = sheet_->Parts()->PartFrom(offset);
  if (!part) return nullptr;
  return std::unique_ptr<TableReader>(new TableFinder(*this, std::move(part)));
}

std::uint64_t TableFinder::Start() const {
  return sheet_->Parts()->Start();
}

void TableFinder::StopAt(std::vector<std::uint64_t> offsets) {
  sheet_->Parts()->StopAt(std::move(offsets));
}

// Also valid after the sheet has ended: NextRow drops sheet_ at its true end but keeps it at a
// stop, so no value here means there is nothing left to resume.
std::optional<std::uint64_t> TableFinder::StoppedAt() const {
  return sheet_ ? sheet_->Parts()->StoppedAt() : std::nullopt;
}

std::int64_t TableFinder::NextLine() const {
  return sheet_->Parts()->NextLine();
}

void TableFinder::ResumeAt(std::uint64_t offset, std::int64_t line) {
  sheet_->Parts()->ResumeAt(offset, line);
}

TableFinder::~TableFinder() {
  // The sheet reads through the workbook, and the workbook from the spool.
  sheet_.reset();
  sheets_.reset();
}

std::vector<std::size_t> TableFinder::ChosenSheets() const {
  std::vector<std::size_t> chosen;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < sheets_->Count(); ++i) names.push_back(sheets_->Name(i));
  if (options_.sheets.empty()) {
    for (std::size_t i = 0; i < names.size(); ++i) chosen.push_back(i);
    return chosen;
  }
  // A name wins over a number: "2" picks a sheet named 2 if there is one, else the second sheet,
  // index 1. Checking for fewer than six digits first keeps std::stoul within range.
  for (const std::string& wanted : options_.sheets) {
    auto named = std::ranges::find(names, wanted);
    if (named != names.end() && !wanted.empty()) {
      chosen.push_back(static_cast<std::size_t>(named - names.begin()));
    } else if (AllDigits(wanted) && wanted.size() < 6 && std::stoul(wanted) >= 1 &&
               std::stoul(wanted) <= names.size()) {
      chosen.push_back(std::stoul(wanted) - 1);
    } else {
      throw InputError(file_, "no sheet \"" + wanted + "\" (its sheets: " + Listed(names) + ")");
    }
  }
  // Sheets are read in file order and once each, whatever the order asked: indexes 2, 0, 2 become
  // 0, 2.
  std::sort(chosen.begin(), chosen.end());
  chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
  return chosen;
}

// Leaves sheet_ just past its header row and returns true, or returns false once the chosen sheets
// run out. Sheets without a header are passed over, unless the user asked for sheets by name or
// number.
bool TableFinder::OpenNextSheet() {
  const bool singleTable =
      sheets_->Count() == 1 && sheets_->Name(0).empty() && !sheets_->FirstOnly();
  while (next_ < chosen_.size()) {
    const std::size_t index = chosen_[next_++];
    if (sheet_) consumedBefore_ += sheet_->Consumed();
    sheet_.reset();
    sheetName_ = sheets_->Name(index);
    sheet_ = sheets_->Open(index);
    Record row;
    bool found = false;
    // The limit is on the row's line number, so blank rows that the reader skips count towards it.
    while (sheet_->Next(row) && row.line <= kHeaderRows) {
      if (NamesGradeAndCredit(row, options_.columns)) {
        found = true;
        break;
      }
      // Kept only for a lone unnamed table, so that Next can still offer a first row when no
      // header turns up.
      if (singleTable && firstRow_.empty()) {
        firstRow_.assign(row.cells.begin(), row.cells.end());
        firstLine_ = row.line;
      }
    }
    if (found) {
      // Must come before the next row is read: from here on the reader holds rows to this width,
      // while title rows above the header may differ.
      sheet_->HeaderFound(row.cells.size());
      UseHeader(row);
      return true;
    }
    sheet_.reset();
    sheetsWithout_.push_back(sheetName_);
    if (!options_.sheets.empty()) {
      throw InputError(file_ + ":" + sheetName_,
                       "no row among the first 50 names a grade and a credit column");
    }
  }
  return false;
}

// The first header fixes the output columns for the whole file; later ones only rebuild columns_.
// With a first header A, B, C and a later sheet B, A, C, columns_ becomes 1, 0, 2.
void TableFinder::UseHeader(const Record& header) {
  if (header_.empty()) {
    header_.assign(header.cells.begin(), header.cells.end());
    headerLine_ = header.line;
    headerSheet_ = sheetName_;
    width_ = header_.size();
    // grade_ and credit_ serve only to skip rows in NextRow, so reading can go on without them.
    try {
      const ColumnMap map = MapColumns(header, options_.columns, {}, file_);
      grade_ = map.grade;
      credit_ = map.credit;
    } catch (const InputError&) {
      // The caller maps the header itself and says what is wrong with it.
    }
    const auto year = FindColumn(header, "学年");
    const auto term = FindColumn(header, "学期");
    // The joined column is added only when no single column gives the term already. It lies at
    // index width_, past the columns read from the sheet.
    if (year && term && !FindColumn(header, kJoinedTerm) && !FindColumn(header, "开课学期")) {
      year_ = *year;
      term_ = *term;
      header_.emplace_back(kJoinedTerm);
    }
  }
  // This sheet's column of each of the first header's, by name.
  columns_.assign(width_, SIZE_MAX);
  columnsInPlace_ = true;
  for (std::size_t k = 0; k < width_; ++k) {
    // The same position is tried before the name, so that two columns sharing a name each keep
    // their own cells.
    if (k < header.cells.size() && header.cells[k] == header_[k]) {
      columns_[k] = k;
    } else if (auto column = FindColumn(header, header_[k])) {
      columns_[k] = *column;
    }
    columnsInPlace_ = columnsInPlace_ && columns_[k] == k;
  }
}

bool TableFinder::Next(Record& record) {
  try {
    if (headerGiven_) return NextRow(record);
    headerGiven_ = true;
    if (OpenNextSheet()) {
      cells_.assign(header_.begin(), header_.end());
      record.line = headerLine_;
    } else if (!firstRow_.empty()) {
      // No row is a header: the first is given, for the caller to say what it lacks.
      cells_.assign(firstRow_.begin(), firstRow_.end());
      record.line = firstLine_;
    } else if (sheets_->Count() == 1 && sheets_->Name(0).empty() && !sheets_->FirstOnly()) {
      return false;
    } else if (sheets_->FirstOnly()) {
      throw InputError(file_,
                       "no table has a row naming a grade and a credit column (成绩 and "
                       "学分) among its first 50");
    } else {
      throw InputError(file_,
                       "no sheet has a row naming a grade and a credit column (成绩 and "
                       "学分) among its first 50; its sheets: " +
                           Listed(sheetsWithout_));
    }
    record.cells = cells_;
    record.sheet = headerSheet_;
    return true;
  } catch (const InputError&) {
    // Already names its place, so it passes unchanged; this handler must precede the one for
    // std::exception, its base.
    throw;
  } catch (const std::bad_alloc&) {
    throw InputError(file_, "out of memory while reading it");
  } catch (const std::exception& error) {
    throw InputError(file_, error.what());
  }
}

bool TableFinder::NextRow(Record& record) {
  while (true) {
    if (!sheet_) {
      if (!sheets_ || sheets_->FirstOnly() || !OpenNextSheet()) return false;
      continue;
    }
    // Where this sheet's columns are the first header's, the sheet's row is
    // handed out as it is read, with no copy of its cells.
    const bool inPlace = columnsInPlace_;
    Record& row = inPlace ? record : row_;  // row_ is kept, so that its cells reuse their room
    if (!sheet_->Next(row)) {
      // Stopped where another part starts: the sheet is not done.
      if (sheet_->Parts() != nullptr && sheet_->Parts()->StoppedAt()) return false;
      consumedBefore_ += sheet_->Consumed();
      sheet_.reset();
      if (!sheets_ || sheets_->FirstOnly()) return false;
      continue;
    }
    progress_.Row(consumedBefore_ + sheet_->Consumed());
    std::vector<std::string_view>& cells = inPlace ? record.cells : cells_;
    if (inPlace) {
      // Also cuts cells beyond the first header's width, so that the joined term lands at index
      // width_.
      cells.resize(width_);  // a short row's missing cells read as empty
    } else {
      cells_.clear();
      for (std::size_t k = 0; k < width_; ++k) {
        const std::size_t column = columns_[k];
        // A column this sheet lacks is SIZE_MAX, which fails the test and reads as empty, as does
        // a cell missing from a short row.
        cells_.push_back(column < row.cells.size() ? row.cells[column] : std::string_view());
      }
    }
    if (year_ != SIZE_MAX) {
      const std::string_view year = TrimBlanks(cells[year_]);
      const std::string_view term = TrimBlanks(cells[term_]);
      // 2023-2024 and 1 give 2023-2024-1; with either one empty the other stands alone, without a
      // dash. The record only views joined_, so the text lasts until the next row is joined.
      joined_.assign(year);
      if (!year.empty() && !term.empty()) joined_ += '-';
      joined_ += term;
      cells.push_back(joined_);
    }
    if (grade_ != SIZE_MAX && credit_ != SIZE_MAX && cells[grade_].empty() &&
        cells[credit_].empty()) {
      continue;  // a footer, or a row between courses
    }
    if (!inPlace) {
      record.cells = cells_;
      record.line = row.line;
    }
    record.sheet = sheetName_;
    return true;
  }
}

}  // namespace gpa::cli
