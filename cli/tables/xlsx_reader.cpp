#include "cli/tables/xlsx_reader.h"

#include <QXmlStreamReader>
#include <charconv>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "cli/tables/cell_number.h"
#include "cli/tables/input_error.h"
#include "cli/tables/read_ahead.h"
#include "cli/tables/sheet_grid.h"
#include "cli/tables/xlsx_shared_strings.h"
#include "cli/tables/xlsx_sheet_xml.h"
#include "cli/tables/zip_entry.h"

namespace gpa::cli {
namespace {

// Bounds of the members read. A sheet of 1,048,576 rows of ten cells is
// about 400 MiB of XML.
constexpr std::uint64_t kMaxSheetXml = std::uint64_t{1} << 30;
// The calls to Entry spell these limits out again as text ("512 MiB", "16 MiB"), so the two must
// change together.
constexpr std::uint64_t kMaxSharedXml = std::uint64_t{512} << 20;
constexpr std::uint64_t kMaxPartXml = std::uint64_t{16} << 20;
// What the sheet's XML is read in.
constexpr std::size_t kChunk = std::size_t{1} << 18;
// The r:id attribute of a sheet element is found by this namespace, whatever prefix the workbook
// gives it.
const QString kRelationships =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

std::string Utf8(QStringView text) {
  return text.toUtf8().toStdString();
}

// The column number of a cell reference such as "AB12" (28); 0 when none.
std::int64_t ColumnOf(std::string_view reference) {
  // Letters count in base 26 with A as 1: for "AB12", A gives 1, B gives 1 * 26 + 2 = 28, and the
  // digit ends the loop.
  std::int64_t column = 0;
  for (char c : reference) {
    if (c < 'A' || c > 'Z') break;
    column = column * 26 + (c - 'A' + 1);
    // Stops a long run of letters before the number can overflow; -1 marks it as out of range.
    if (column > 1'000'000) return -1;
  }
  return column;
}

// "B3" as its row and column; false when it is no cell reference.
bool CellOf(std::string_view reference, std::int64_t& row, std::int64_t& column) {
  std::size_t letters = 0;
  while (letters < reference.size() && reference[letters] >= 'A' && reference[letters] <= 'Z') {
    ++letters;
  }
  // At least one letter and something after it are needed, so "B", "3" and "$B$3" are refused.
  if (letters == 0 || letters > 3 || letters == reference.size()) return false;
  // Written before the row is checked, so both outputs may have changed when false is returned.
  column = ColumnOf(reference);
  row = 0;
  for (char c : reference.substr(letters)) {
    if (c < '0' || c > '9' || row > kMaxRows) return false;
    row = row * 10 + (c - '0');
  }
  return true;
}

struct SheetPart {
  std::string name;
  QString member;
};

class Workbook : public Sheets {
 public:
  Workbook(const std::string& path, std::string name, const ReadOptions& options, XlsxRows rows)
      : zip_(QString::fromStdString(path)),
        name_(std::move(name)),
        options_(options),
        scanRows_(rows == XlsxRows::kScanned) {
    if (!zip_.open(QuaZip::mdUnzip)) Corrupt("it is no zip archive");
    ListSheets();
    LoadSharedStrings();
  }

  std::size_t Count() const override { return sheets_.size(); }
  std::string Name(std::size_t index) const override { return sheets_[index].name; }
  std::unique_ptr<TableReader> Open(std::size_t index) override;

  [[noreturn]] void Corrupt(const std::string& why) const {
    throw InputError(name_, "a corrupt .xlsx workbook: " + why);
  }

  // Throws the entry's own failure when there is one, else `why`.
  [[noreturn]] void Failed(const ZipEntry& entry, const std::string& why) const {
    if (!entry.Failure().empty()) throw InputError(name_, entry.Failure());
    Corrupt(why);
  }

  std::unique_ptr<ZipEntry> Entry(const QString& member, std::uint64_t limit,
                                  const std::string& limitText) {
    return OpenZipEntry(zip_, member, limit, limitText, name_);
  }

  // The shared string at a cell's zero-based index. from_chars skips no blanks, so they are
  // trimmed first, and the whole text must be a number: " 7 " gives index 7, while "7x", an empty
  // text, or 7 when there are just seven strings is refused. The view points into shared_, which
  // does not change after construction.
  std::string_view Shared(std::string_view index) const {
    while (!index.empty() && IsBlank(index.front())) index.remove_prefix(1);
    while (!index.empty() && IsBlank(index.back())) index.remove_suffix(1);
    std::size_t i = 0;
    const auto [end, error] = std::from_chars(index.data(), index.data() + index.size(), i);
    if (index.empty() || error != std::errc() || end != index.data() + index.size() ||
        i >= shared_.Count()) {
      Corrupt("a shared string that is not there");
    }
    return shared_.At(i);
  }

  const std::string& FileName() const { return name_; }
  char32_t Separator() const { return options_.decimalSeparator; }
  bool ScanRows() const { return scanRows_; }

 private:
  void ListSheets() {
    std::vector<std::pair<std::string, QString>> listed;  // name, relation id
    {
      // The enclosing block ends this entry's life before the relations part is opened from the
      // same QuaZip.
      auto entry = Entry(QStringLiteral("xl/workbook.xml"), kMaxPartXml, "16 MiB");
      if (!entry) Corrupt("no xl/workbook.xml");
      QXmlStreamReader xml(entry.get());
      while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"sheet") {
          listed.emplace_back(
              Utf8(xml.attributes().value(QLatin1String("name"))),
              xml.attributes().value(kRelationships, QLatin1String("id")).toString());
        }
      }
      // An error also ends the loop above, so it has to be looked for here.
      if (xml.hasError()) Failed(*entry, "xl/workbook.xml: " + xml.errorString().toStdString());
    }
    if (listed.empty()) Corrupt("the workbook lists no sheet");
    std::vector<std::pair<QString, QString>> targets;  // id, member
    if (auto entry = Entry(QStringLiteral("xl/_rels/workbook.xml.rels"), kMaxPartXml, "16 MiB")) {
      QXmlStreamReader xml(entry.get());
      while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"Relationship") {
          QString target = xml.attributes().value(QLatin1String("Target")).toString();
          // A target given from the archive's root loses its slash; others are relative to xl/.
          // Both "/xl/worksheets/sheet1.xml" and "worksheets/sheet1.xml" become
          // "xl/worksheets/sheet1.xml".
          target = target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
          targets.emplace_back(xml.attributes().value(QLatin1String("Id")).toString(), target);
        }
      }
      if (xml.hasError())
        Failed(*entry, "xl/_rels/workbook.xml.rels: " + xml.errorString().toStdString());
    }
    for (std::size_t i = 0; i < listed.size(); ++i) {
      // The name by position, sheet1.xml for the first, stands unless a relation with the sheet's
      // id names another; among relations with equal ids the last wins.
      QString member = QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1);
      for (const auto& [id, target] : targets) {
        if (id == listed[i].second) member = target;
      }
      sheets_.push_back({listed[i].first, member});
    }
  }

  void LoadSharedStrings() {
    auto entry = Entry(QStringLiteral("xl/sharedStrings.xml"), kMaxSharedXml, "512 MiB");
    // A workbook may have no shared strings. A cell that still asks for one is refused by Shared,
    // since the count is 0.
    if (!entry) return;
    const std::string error = ReadSharedStrings(*entry, name_, shared_);
    if (!error.empty()) Failed(*entry, "xl/sharedStrings.xml: " + error);
  }

  static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

  QuaZip zip_;
  std::string name_;
  ReadOptions options_;
  bool scanRows_;
  std::vector<SheetPart> sheets_;
  SharedStrings shared_;
};

// The merged ranges of a sheet, which its XML lists after all the rows: a
// quick pass over the bytes for <mergeCell ref="A1:A9"/>.
std::vector<MergedRange> MergesOf(Workbook& book, const QString& member) {
  std::vector<MergedRange> merges;
  auto entry = book.Entry(member, kMaxSheetXml, "1 GiB for a sheet");
  // A missing member is no error here; the sheet reader reports it when it opens the rows.
  if (!entry) return merges;
  // The blank after the name keeps the enclosing mergeCells element from matching.
  const bool read = ScanTags(*entry, "mergeCell ", [&](std::string_view tag) {
    const std::size_t ref = tag.find("ref=\"");
    if (ref == std::string_view::npos) return;
    // Five is the length of ref=" with its quote. In mergeCell ref="A1:A9"/ the attribute starts
    // at 10 and the closing quote is at 20, so 20 - 10 - 5 leaves the five characters A1:A9.
    const std::string_view value = tag.substr(ref + 5, tag.find('"', ref + 5) - ref - 5);
    const std::size_t colon = value.find(':');
    MergedRange range;
    if (colon != std::string_view::npos &&
        CellOf(value.substr(0, colon), range.firstRow, range.firstColumn) &&
        CellOf(value.substr(colon + 1), range.lastRow, range.lastColumn)) {
      merges.push_back(range);
      if (merges.size() > kMaxMergedRanges) {
        throw InputError(book.FileName(), "more than " + std::to_string(kMaxMergedRanges) +
                                              " merged ranges in one sheet");
      }
    }
  });
  if (!read) book.Failed(*entry, "cannot read " + member.toStdString());
  return merges;
}

// A sheet's rows as its XML passes through the parser. A chunk of XML holds
// many rows: they wait here, cell by cell, until Next hands them on through
// the grid one at a time. The XML is parsed on a thread of its own, a chunk or
// two ahead of Next, which takes its rows chunk by chunk, in order, and what
// parsing a chunk threw only after the rows of the chunks before it.
class XlsxSheet : public TableReader, RowHandler {
 public:
  XlsxSheet(Workbook& book, const SheetPart& part)
      : book_(book),
        grid_(book.FileName() + ":" + part.name),
        separator_(book.Separator()),
        xml_(*this, book.ScanRows()) {
    for (const MergedRange& range : MergesOf(book, part.member)) grid_.AddMerge(range);
    entry_ = book.Entry(part.member, kMaxSheetXml, "1 GiB for a sheet");
    if (!entry_) book.Corrupt("no " + part.member.toStdString());
    // Inflating takes another core, and parsing a third, while this one
    // hands the rows on.
    readAhead_ = std::make_unique<ReadAhead>(*entry_, kChunk);
    parsing_ = std::thread([this] { Parse(); });
  }

  ~XlsxSheet() override {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    parsing_.join();
  }

  void HeaderFound(std::size_t width) override { grid_.SetWidth(width); }
  std::uint64_t Consumed() const override { return consumed_; }

  bool Next(Record& record) override {
    while (true) {
      if (batch_ != nullptr) {
        while (nextRow_ < batch_->rows.size()) {
          const PendingRow& row = batch_->rows[nextRow_++];
          grid_.StartRow(row.number);
          for (std::size_t i = row.firstCell; i < row.endCell; ++i) {
            grid_.SetCell(batch_->cells[i].column, std::move(batch_->cells[i].text));
          }
          if (grid_.Finish(record)) return true;
        }
        if (batch_->last) return false;
      }
      NextBatch();
    }
  }

 private:
  struct PendingRow {
    std::int64_t number = 0;
    std::size_t firstCell = 0;
    std::size_t endCell = 0;
  };
  struct PendingCell {
    std::int64_t column = 0;
    std::string text;
  };
  // The rows one chunk of XML ended, handed from the parsing thread to Next.
  struct Batch {
    std::vector<PendingRow> rows;
    std::vector<PendingCell> cells;
    std::uint64_t taken = 0;   // bytes of XML taken once the chunk was parsed
    bool last = false;         // the chunk was the sheet's end
    std::exception_ptr error;  // what parsing the chunk threw instead
  };
  static constexpr std::size_t kBatchesAhead = 2;

  // The parsing thread: a batch for each chunk, until the sheet's end, an
  // error or the reader's end.
  void Parse() {
    while (std::unique_ptr<Batch> batch = SpareBatch()) {
      try {
        KeepOpenRow();
        ParseChunk();
        batch->rows.assign(rows_.begin(), rows_.begin() + static_cast<std::ptrdiff_t>(endedRows_));
        const std::size_t cells = endedRows_ == 0 ? 0 : rows_[endedRows_ - 1].endCell;
        if (batch->cells.size() < cells) batch->cells.resize(cells);
        for (std::size_t i = 0; i < cells; ++i) {
          batch->cells[i].column = cells_[i].column;
          batch->cells[i].text.swap(cells_[i].text);
        }
        batch->taken = readAhead_->Taken();
        batch->last = ended_;
      } catch (...) {
        batch->rows.clear();
        batch->error = std::current_exception();
      }
      const bool done = batch->last || batch->error;
      {
        const std::lock_guard lock(mutex_);
        ready_.push_back(std::move(batch));
      }
      changed_.notify_all();
      if (done) return;
    }
  }

  // A batch to fill once fewer than kBatchesAhead wait; null when stopping.
  std::unique_ptr<Batch> SpareBatch() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return stopping_ || ready_.size() < kBatchesAhead; });
    if (stopping_) return nullptr;
    if (spare_.empty()) return std::make_unique<Batch>();
    std::unique_ptr<Batch> batch = std::move(spare_.back());
    spare_.pop_back();
    return batch;
  }

  // Takes the next batch, throwing what parsing its chunk threw.
  void NextBatch() {
    if (failed_) std::rethrow_exception(failed_);
    {
      std::unique_lock lock(mutex_);
      if (batch_ != nullptr) spare_.push_back(std::move(batch_));
      changed_.wait(lock, [this] { return !ready_.empty(); });
      batch_ = std::move(ready_.front());
      ready_.pop_front();
    }
    changed_.notify_all();
    nextRow_ = 0;
    consumed_ = batch_->taken;
    if (batch_->error) {
      failed_ = batch_->error;
      std::rethrow_exception(failed_);
    }
  }

  // Moves the row the last chunk left open, if any, to the front.
  void KeepOpenRow() {
    if (!inRow_) {
      rowCount_ = cellCount_ = 0;
    } else {
      const PendingRow open = rows_[rowCount_ - 1];
      for (std::size_t i = open.firstCell; i < cellCount_; ++i) {
        std::swap(cells_[i - open.firstCell], cells_[i]);
      }
      cellCount_ -= open.firstCell;
      rows_[0] = {open.number, 0, 0};
      rowCount_ = 1;
    }
    endedRows_ = 0;
  }

  void ParseChunk() {
    if (!readAhead_->Take(chunk_)) book_.Failed(*entry_, "cannot read the sheet");
    ended_ = chunk_.empty();
    if (!xml_.Feed(chunk_.data(), chunk_.size(), ended_)) {
      book_.Failed(*entry_,
                   "the sheet's XML at line " + std::to_string(xml_.Line()) + ": " + xml_.Error());
    }
  }

  void StartElement(std::string_view name, const XmlAttributes& attributes) override {
    // This test comes first: inside an inline string an element belongs to item_, even if it is
    // named like a cell's own parts.
    if (inItem_) {
      item_.StartElement(name);
    } else if (name == "row" && !inRow_) {
      StartRow(attributes.Value("r"));
    } else if (!inRow_) {
      return;
    } else if (name == "c") {
      const std::string_view reference = attributes.Value("r");
      // A cell without a reference follows the one before it; column_ is 0 at a row's start, so
      // the first is column 1.
      column_ = reference.empty() ? column_ + 1 : ColumnOf(reference);
      type_ = attributes.Value("t");
      inCell_ = true;
      // A cell with neither a value nor an inline string must come out empty, not with text left
      // from another.
      cellText_.clear();
    } else if (inCell_ && name == "is") {
      inItem_ = true;
      item_.Start();
    } else if (inCell_ && name == "v") {
      inValue_ = true;
      value_.clear();
    }
  }

  void EndElement(std::string_view name) override {
    if (inItem_) {
      if (name != "is") {
        item_.EndElement(name);
        return;
      }
      inItem_ = false;
      cellText_ = item_.Value();
    } else if (inValue_ && name == "v") {
      inValue_ = false;
      CellValue();
    } else if (inCell_ && name == "c") {
      inCell_ = false;
      PendingCell& cell = NewCell();
      cell.column = column_;
      cell.text = std::move(cellText_);
    } else if (inRow_ && name == "row") {
      inRow_ = false;
      rows_[rowCount_ - 1].endCell = cellCount_;
      // Only now may Next hand the row on; a row still open at a chunk's end is carried over by
      // KeepOpenRow.
      endedRows_ = rowCount_;
    }
  }

  void Text(std::string_view text) override {
    if (inItem_) {
      item_.Text(text);
    } else if (inValue_) {
      // Appended, as the parser may deliver one text in several pieces.
      value_.append(text);
    }
  }

  void StartRow(std::string_view r) {
    std::int64_t number = row_ + 1;
    if (!r.empty()) {
      const auto [end, error] = std::from_chars(r.data(), r.data() + r.size(), number);
      if (error != std::errc() || end != r.data() + r.size()) number = 0;
    }
    if (number <= 0) book_.Corrupt("a row numbered " + std::string(r));
    rowBefore_ = row_;
    row_ = number;
    if (rows_.size() <= rowCount_) rows_.resize(rowCount_ + 1);
    rows_[rowCount_++] = {row_, cellCount_, cellCount_};
    inRow_ = true;
    column_ = 0;
  }

  bool InRow() const override { return inRow_; }

  void ForgetOpenRow() override {
    --rowCount_;
    cellCount_ = rows_[rowCount_].firstCell;
    row_ = rowBefore_;
    inRow_ = inCell_ = inValue_ = inItem_ = false;
  }

  // The reference holds only until the next call, which may resize cells_ and move its slots.
  PendingCell& NewCell() {
    if (cells_.size() <= cellCount_) cells_.resize(cellCount_ + 1);
    return cells_[cellCount_++];
  }

  // The cell's <v> as a spreadsheet shows it, by the cell's type.
  void CellValue() {
    if (type_ == "s") {
      cellText_ = book_.Shared(value_);
    } else if (type_.empty() || type_ == "n") {
      cellText_ = GeneralNumberText(value_, separator_);
    } else if (type_ == "b") {
      cellText_ = value_ == "1" ? "TRUE" : "FALSE";
    } else {
      cellText_ = value_;  // str (a formula's text), e (an error such as #N/A), d (a date)
    }
  }

  Workbook& book_;
  SheetGrid grid_;
  char32_t separator_;
  std::unique_ptr<ZipEntry> entry_;
  std::unique_ptr<ReadAhead> readAhead_;  // ends before the entry
  SheetXml xml_;
  std::vector<char> chunk_;
  bool ended_ = false;

  std::vector<PendingRow> rows_;
  std::size_t rowCount_ = 0;
  std::size_t endedRows_ = 0;  // rows whose end has been read
  std::vector<PendingCell> cells_;
  std::size_t cellCount_ = 0;

  // Where the parser stands.
  std::int64_t row_ = 0;
  std::int64_t rowBefore_ = 0;  // row_ before the open row
  std::int64_t column_ = 0;
  bool inRow_ = false;
  bool inCell_ = false;
  bool inValue_ = false;
  bool inItem_ = false;
  // A copy, as the attribute's view is good only during StartElement, while the type is needed at
  // the value's end.
  std::string type_;
  std::string value_;
  std::string cellText_;
  ItemText item_;

  // Between the threads.
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::unique_ptr<Batch>> ready_;
  std::vector<std::unique_ptr<Batch>> spare_;
  bool stopping_ = false;
  // Next's own.
  std::unique_ptr<Batch> batch_;
  std::size_t nextRow_ = 0;
  std::uint64_t consumed_ = 0;
  std::exception_ptr failed_;
  std::thread parsing_;  // last: it starts once all else is there
};

std::unique_ptr<TableReader> Workbook::Open(std::size_t index) {
  return std::make_unique<XlsxSheet>(*this, sheets_[index]);
}

}  // namespace

std::unique_ptr<Sheets> OpenXlsx(const std::string& path, const std::string& name,
                                 const ReadOptions& options, XlsxRows rows) {
  return std::make_unique<Workbook>(path, name, options, rows);
}

}  // namespace gpa::cli
