#include "cli/tables/xlsx_reader.h"

#include <QXmlStreamReader>
#include <cstdint>
#include <cstring>
#include <vector>

#include "cli/tables/cell_number.h"
#include "cli/tables/input_error.h"
#include "cli/tables/sheet_grid.h"
#include "cli/tables/zip_entry.h"

namespace gpa::cli {
namespace {

// Bounds of the members read. A sheet of 1,048,576 rows of ten cells is
// about 400 MiB of XML; the shared strings are held in memory, so their text
// is bounded more tightly.
constexpr std::uint64_t kMaxSheetXml = std::uint64_t{1} << 30;
constexpr std::uint64_t kMaxSharedXml = std::uint64_t{512} << 20;
constexpr std::uint64_t kMaxPartXml = std::uint64_t{16} << 20;
constexpr std::size_t kMaxSharedText = std::size_t{128} << 20;
constexpr std::size_t kMaxSharedStrings = std::size_t{1} << 23;
const QString kRelationships =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

std::string Utf8(QStringView text) {
  return text.toUtf8().toStdString();
}

// The column number of a cell reference such as "AB12" (28); 0 when none.
std::int64_t ColumnOf(std::string_view reference) {
  std::int64_t column = 0;
  for (char c : reference) {
    if (c < 'A' || c > 'Z') break;
    column = column * 26 + (c - 'A' + 1);
    if (column > 1'000'000) return -1;
  }
  return column;
}

std::int64_t ColumnOf(QStringView reference) {
  return ColumnOf(std::string_view(reference.toLatin1().constData()));
}

// "B3" as its row and column; false when it is no cell reference.
bool CellOf(std::string_view reference, std::int64_t& row, std::int64_t& column) {
  std::size_t letters = 0;
  while (letters < reference.size() && reference[letters] >= 'A' && reference[letters] <= 'Z') {
    ++letters;
  }
  if (letters == 0 || letters > 3 || letters == reference.size()) return false;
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

// Strings kept end to end in one buffer: far less memory than a string each.
class SharedStrings {
 public:
  void Add(std::string_view text) {
    text_.append(text);
    ends_.push_back(text_.size());
  }
  std::size_t Count() const { return ends_.size(); }
  std::size_t Bytes() const { return text_.size(); }
  std::string_view At(std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(text_).substr(begin, ends_[i] - begin);
  }

 private:
  std::string text_;
  std::vector<std::size_t> ends_;
};

// The text of an <si> or <is> element: its <t>, or the <t> of its runs;
// phonetic runs (<rPh>) are no part of it. The reader stands on the start.
QString ItemText(QXmlStreamReader& xml) {
  QString text;
  int depth = 1;
  bool phonetic = false;
  while (depth > 0 && !xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      ++depth;
      if (xml.name() == u"rPh") phonetic = true;
      if (xml.name() == u"t" && !phonetic) {
        text += xml.readElementText();
        --depth;
        // Runs add up: a text past a cell's limit is refused by the grid, or
        // below, without holding more of it.
        if (text.size() > static_cast<qsizetype>(kMaxCellCharacters) * 2) return text;
      }
    } else if (xml.isEndElement()) {
      --depth;
      if (xml.name() == u"rPh") phonetic = false;
    }
  }
  return text;
}

class Workbook : public Sheets {
 public:
  Workbook(const std::string& path, std::string name, const ReadOptions& options)
      : zip_(QString::fromStdString(path)), name_(std::move(name)), options_(options) {
    if (!zip_.open(QuaZip::mdUnzip)) Corrupt("it is no zip archive");
    ListSheets();
    ReadSharedStrings();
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

  std::string_view Shared(const QString& index) const {
    bool ok = false;
    const qulonglong i = index.toULongLong(&ok);
    if (!ok || i >= shared_.Count()) Corrupt("a shared string that is not there");
    return shared_.At(i);
  }

  const std::string& FileName() const { return name_; }
  char32_t Separator() const { return options_.decimalSeparator; }

 private:
  void ListSheets() {
    std::vector<std::pair<std::string, QString>> listed;  // name, relation id
    {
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
          target = target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
          targets.emplace_back(xml.attributes().value(QLatin1String("Id")).toString(), target);
        }
      }
      if (xml.hasError())
        Failed(*entry, "xl/_rels/workbook.xml.rels: " + xml.errorString().toStdString());
    }
    for (std::size_t i = 0; i < listed.size(); ++i) {
      QString member = QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1);
      for (const auto& [id, target] : targets) {
        if (id == listed[i].second) member = target;
      }
      sheets_.push_back({listed[i].first, member});
    }
  }

  void ReadSharedStrings() {
    auto entry = Entry(QStringLiteral("xl/sharedStrings.xml"), kMaxSharedXml, "512 MiB");
    if (!entry) return;
    QXmlStreamReader xml(entry.get());
    while (!xml.atEnd()) {
      xml.readNext();
      if (xml.isStartElement() && xml.name() == u"si") {
        const std::string text = Utf8(ItemText(xml));
        if (text.size() > kMaxCellCharacters && Utf8Characters(text) > kMaxCellCharacters) {
          throw InputError(name_, "a shared string of more than 32,767 characters");
        }
        shared_.Add(text);
        if (shared_.Bytes() > kMaxSharedText) {
          throw InputError(name_, "more than 128 MiB of shared strings");
        }
        if (shared_.Count() > kMaxSharedStrings) {
          throw InputError(name_, "more than 8,388,608 shared strings");
        }
      }
    }
    if (xml.hasError()) Failed(*entry, "xl/sharedStrings.xml: " + xml.errorString().toStdString());
  }

  QuaZip zip_;
  std::string name_;
  ReadOptions options_;
  std::vector<SheetPart> sheets_;
  SharedStrings shared_;
};

// The merged ranges of a sheet, which its XML lists after all the rows: a
// quick pass over the bytes for <mergeCell ref="A1:A9"/>.
std::vector<MergedRange> MergesOf(Workbook& book, const QString& member) {
  std::vector<MergedRange> merges;
  auto entry = book.Entry(member, kMaxSheetXml, "1 GiB for a sheet");
  if (!entry) return merges;
  std::string buffer;
  std::vector<char> chunk(std::size_t{1} << 16);
  constexpr std::string_view kTag = "mergeCell ";
  while (true) {
    const qint64 got = entry->read(chunk.data(), static_cast<qint64>(chunk.size()));
    if (got < 0) book.Failed(*entry, "cannot read " + member.toStdString());
    if (got == 0) break;
    buffer.append(chunk.data(), static_cast<std::size_t>(got));
    std::size_t at = 0;
    std::size_t from = buffer.size() > 256 ? buffer.size() - 256 : 0;  // kept for the next chunk
    while ((at = buffer.find(kTag, at)) != std::string::npos) {
      const std::size_t close = buffer.find('>', at);
      if (close == std::string::npos) {
        from = at;
        break;
      }
      from = std::max(from, close);
      const std::string_view tag = std::string_view(buffer).substr(at, close - at);
      const std::size_t ref = tag.find("ref=\"");
      if (ref != std::string_view::npos) {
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
      }
      at = close;
    }
    buffer.erase(0, from);
  }
  if (!entry->Failure().empty()) book.Failed(*entry, entry->Failure());
  return merges;
}

class XlsxSheet : public TableReader {
 public:
  XlsxSheet(Workbook& book, const SheetPart& part)
      : book_(book), grid_(book.FileName() + ":" + part.name), separator_(book.Separator()) {
    for (const MergedRange& range : MergesOf(book, part.member)) grid_.AddMerge(range);
    entry_ = book.Entry(part.member, kMaxSheetXml, "1 GiB for a sheet");
    if (!entry_) book.Corrupt("no " + part.member.toStdString());
    xml_.setDevice(entry_.get());
  }

  void HeaderFound(std::size_t width) override { grid_.SetWidth(width); }
  std::uint64_t Consumed() const override { return entry_->Consumed(); }

  bool Next(Record& record) override {
    while (!xml_.atEnd()) {
      xml_.readNext();
      if (!xml_.isStartElement() || xml_.name() != u"row") continue;
      const QStringView r = xml_.attributes().value(QLatin1String("r"));
      row_ = r.isEmpty() ? row_ + 1 : r.toLongLong();
      if (row_ <= 0) book_.Corrupt("a row numbered " + Utf8(r));
      grid_.StartRow(row_);
      ReadCells();
      if (grid_.Finish(record)) return true;
    }
    if (xml_.hasError()) {
      book_.Failed(*entry_, "the sheet's XML at line " + std::to_string(xml_.lineNumber()) + ": " +
                                xml_.errorString().toStdString());
    }
    return false;
  }

 private:
  // The cells of the row whose start the reader stands on.
  void ReadCells() {
    std::int64_t column = 0;
    while (!xml_.atEnd()) {
      xml_.readNext();
      if (xml_.isEndElement() && xml_.name() == u"row") return;
      if (!xml_.isStartElement() || xml_.name() != u"c") continue;
      const QStringView reference = xml_.attributes().value(QLatin1String("r"));
      column = reference.isEmpty() ? column + 1 : ColumnOf(reference);
      const QString type = xml_.attributes().value(QLatin1String("t")).toString();
      std::string text;
      while (!xml_.atEnd()) {
        xml_.readNext();
        if (xml_.isEndElement() && xml_.name() == u"c") break;
        if (!xml_.isStartElement()) continue;
        if (xml_.name() == u"is") {
          text = Utf8(ItemText(xml_));
        } else if (xml_.name() == u"v") {
          text = CellValue(type, xml_.readElementText());
        }
      }
      grid_.SetCell(column, std::move(text));
    }
  }

  std::string CellValue(const QString& type, const QString& value) {
    if (type == u"s") return std::string(book_.Shared(value));
    if (type.isEmpty() || type == u"n") return GeneralNumberText(Utf8(value), separator_);
    if (type == u"b") return value == u"1" ? "TRUE" : "FALSE";
    return Utf8(value);  // str (a formula's text), e (an error such as #N/A), d (a date)
  }

  Workbook& book_;
  SheetGrid grid_;
  char32_t separator_;
  std::unique_ptr<ZipEntry> entry_;
  QXmlStreamReader xml_;
  std::int64_t row_ = 0;
};

std::unique_ptr<TableReader> Workbook::Open(std::size_t index) {
  return std::make_unique<XlsxSheet>(*this, sheets_[index]);
}

}  // namespace

std::unique_ptr<Sheets> OpenXlsx(const std::string& path, const std::string& name,
                                 const ReadOptions& options) {
  return std::make_unique<Workbook>(path, name, options);
}

}  // namespace gpa::cli
