/*
 * Streams one sheet's rows out of content.xml rather than loading the whole document. Opening the
 * book makes a pass over the bytes just for the sheets' names; each Open starts again at the top
 * of content.xml and parses up to the wanted table. From there Next brings one row's cells at a
 * time into the grid, which applies the merges and fills the Record. row_ holds the number of
 * sheet rows dealt with so far and so fixes where repeated rows land. A sheet reads through its
 * book's archive, so the book must outlive it.
 */
#include "cli/tables/ods_reader.h"

#include <QXmlStreamReader>
#include <utility>
#include <vector>

#include "cli/tables/cell_number.h"
#include "cli/tables/input_error.h"
#include "cli/tables/sheet_grid.h"
#include "cli/tables/zip_entry.h"

namespace gpa::cli {
namespace {

// Content() also passes this limit as the text "1 GiB" for messages; change both together.
constexpr std::uint64_t kMaxContentXml = std::uint64_t{1} << 30;
const QString kContent = QStringLiteral("content.xml");

std::string Utf8(QStringView text) {
  return text.toUtf8().toStdString();
}

// A repeat or span count from the table: namespace. A missing, malformed, zero or negative value
// counts as 1, so callers can add it without a check of their own.
std::int64_t Count(const QXmlStreamAttributes& attributes, QLatin1String name) {
  const QStringView value = attributes.value(QLatin1String("table:") + name);
  if (value.isEmpty()) return 1;
  bool ok = false;
  const qlonglong count = value.toLongLong(&ok);
  return ok && count > 0 ? count : 1;
}

class OdsBook : public Sheets {
 public:
  OdsBook(const std::string& path, std::string name, const ReadOptions& options)
      : zip_(QString::fromStdString(path)), name_(std::move(name)), options_(options) {
    if (!zip_.open(QuaZip::mdUnzip)) Corrupt("it is no zip archive");
    ListSheets();
  }

  std::size_t Count() const override { return names_.size(); }
  std::string Name(std::size_t index) const override { return names_[index]; }
  std::unique_ptr<TableReader> Open(std::size_t index) override;

  [[noreturn]] void Corrupt(const std::string& why) const {
    throw InputError(name_, "a corrupt .ods spreadsheet: " + why);
  }
  // The entry's own failure goes first: a broken member also shows up as bad XML, which would hide
  // the cause.
  [[noreturn]] void Failed(const ZipEntry& entry, const std::string& why) const {
    if (!entry.Failure().empty()) throw InputError(name_, entry.Failure());
    Corrupt(why);
  }
  // Opens content.xml from its start on each call. ListSheets drops its entry before a sheet asks
  // for one, as the archive object has a single current file.
  std::unique_ptr<ZipEntry> Content() {
    auto entry = OpenZipEntry(zip_, kContent, kMaxContentXml, "1 GiB", name_);
    if (!entry) Corrupt("no content.xml");
    return entry;
  }
  const std::string& FileName() const { return name_; }
  char32_t Separator() const { return options_.decimalSeparator; }

 private:
  // The names of the sheets: a quick pass over the bytes for <table:table ...>.
  void ListSheets() {
    auto entry = Content();
    const bool read = ScanTags(*entry, "<table:table ", [this](std::string_view tag) {
      // 12 is the length of table:name=" so the name runs from there to the next quote. A tag
      // without a name still adds an empty one, to keep the indexes in step with the tags.
      const std::size_t name = tag.find("table:name=\"");
      names_.push_back(name == std::string_view::npos
                           ? std::string()
                           : Unescaped(std::string(
                                 tag.substr(name + 12, tag.find('"', name + 12) - name - 12))));
    });
    if (!read) Failed(*entry, "content.xml cannot be read");
    if (names_.empty()) Corrupt("no sheet");
  }

  static std::string Unescaped(std::string text) {
    // &amp; must come last: "&amp;lt;" stands for the text "&lt;", and decoding the ampersand
    // first would turn it into "<". The search goes on behind each replaced character, so its
    // result is not decoded twice.
    const std::pair<std::string_view, std::string_view> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, character] : entities) {
      for (std::size_t at = text.find(entity); at != std::string::npos;
           at = text.find(entity, at + character.size())) {
        text.replace(at, entity.size(), character);
      }
    }
    return text;
  }

  QuaZip zip_;
  std::string name_;
  ReadOptions options_;
  std::vector<std::string> names_;
};

class OdsSheet : public TableReader {
 public:
  OdsSheet(OdsBook& book, std::size_t index)
      : book_(book), grid_(book.FileName() + ":" + book.Name(index)), entry_(book.Content()) {
    xml_.setDevice(entry_.get());
    std::size_t seen = 0;
    while (!xml_.atEnd()) {
      xml_.readNext();
      // seen counts just the table starts, because && reaches it only after the name matched. For
      // index 1 the first table compares 0 and the second 1, and the reader stops inside that one.
      if (xml_.isStartElement() && xml_.qualifiedName() == u"table:table" && seen++ == index) {
        return;
      }
    }
    Check();
    book.Corrupt("a sheet that is not there");
  }

  void HeaderFound(std::size_t width) override { grid_.SetWidth(width); }
  std::uint64_t Consumed() const override { return entry_->Consumed(); }

  bool Next(Record& record) override {
    while (true) {
      // A repeated row is parsed once and replayed from repeated_. Each copy goes through the grid
      // again under its own row number, so merges and the header's width apply to it like to any
      // other row.
      if (repeats_ > 0) {
        --repeats_;
        grid_.StartRow(++row_);
        for (const auto& [column, text] : repeated_) grid_.SetCell(column, text);
        if (grid_.Finish(record)) return true;
        continue;
      }
      if (!ReadRow()) return false;
      if (grid_.Finish(record)) return true;
    }
  }

 private:
  // atEnd() is true after a parse error too, so a loop that ran out asks here before taking the
  // end as real.
  void Check() const {
    if (xml_.hasError()) {
      book_.Failed(*entry_, "content.xml at line " + std::to_string(xml_.lineNumber()) + ": " +
                                xml_.errorString().toStdString());
    }
  }

  // Reads the next row of the sheet into the grid; false at the sheet's end.
  bool ReadRow() {
    while (!xml_.atEnd()) {
      xml_.readNext();
      if (xml_.isEndElement() && xml_.qualifiedName() == u"table:table") return false;
      if (!xml_.isStartElement() || xml_.qualifiedName() != u"table:table-row") continue;
      const std::int64_t repeat = Count(xml_.attributes(), QLatin1String("number-rows-repeated"));
      // row_ moves on only after the cells are read; until then the current row is row_ + 1, also
      // in ReadCells and CellText.
      grid_.StartRow(row_ + 1);
      repeated_.clear();
      ReadCells();
      if (repeated_.empty()) {
        row_ = std::min(row_ + repeat, kMaxRows + 1);  // empty rows only move on
        grid_.StartRow(std::min(row_, kMaxRows));
        continue;
      }
      // With row_ at 4, a filled row repeated 3 times makes row_ 5 and leaves 2 copies for Next,
      // rows 6 and 7. An empty one would have moved row_ straight to 7.
      ++row_;
      repeats_ = repeat - 1;
      // Checked before the first copy is given, so a repeat that runs off the sheet fails at once
      // and not after many rows.
      if (row_ + repeats_ > kMaxRows) {
        throw InputError(grid_.Name(), row_, 0, "a row past 1,048,576, the last a sheet has");
      }
      return true;
    }
    Check();
    return false;
  }

  // The cells of the row whose start the reader stands on.
  void ReadCells() {
    std::int64_t column = 1;
    while (!xml_.atEnd()) {
      xml_.readNext();
      if (xml_.isEndElement() && xml_.qualifiedName() == u"table:table-row") return;
      if (!xml_.isStartElement()) continue;
      const bool covered = xml_.qualifiedName() == u"table:covered-table-cell";
      if (!covered && xml_.qualifiedName() != u"table:table-cell") continue;
      const QXmlStreamAttributes attributes = xml_.attributes();
      const std::int64_t repeat = Count(attributes, QLatin1String("number-columns-repeated"));
      // A covered cell lies under a span, so its own content is ignored and it just takes up its
      // columns.
      const std::string text = covered ? std::string() : CellText(attributes);
      if (!text.empty()) {
        const std::int64_t columns = Count(attributes, QLatin1String("number-columns-spanned"));
        const std::int64_t rows = Count(attributes, QLatin1String("number-rows-spanned"));
        if (columns > 1 || rows > 1) {
          // A cell in row 2, column 3 that spans 2 columns and 3 rows gives rows 2 to 4 and
          // columns 3 to 4. Spans are cut at the sheet's edge, since AddMerge refuses ranges
          // beyond it.
          grid_.AddMerge({row_ + 1, column, std::min(row_ + rows, kMaxRows),
                          std::min(column + columns - 1, kMaxColumns)});
        }
        // Tested for filled cells only: empty ones are often repeated up to the edge as padding.
        if (column + repeat - 1 > kMaxColumns) {
          throw InputError(grid_.Name(), row_ + 1, column, "cells past column 16,384");
        }
        for (std::int64_t k = 0; k < repeat; ++k) {
          grid_.SetCell(column + k, text);
          repeated_.emplace_back(column + k, text);
        }
      }
      // Stops one past the last column, where a later filled cell is still refused.
      column = std::min(column + repeat, kMaxColumns + 1);
    }
  }

  // The cell's value; the reader stands on its start and ends on its end.
  std::string CellText(const QXmlStreamAttributes& attributes) {
    const QStringView type = attributes.value(QLatin1String("office:value-type"));
    std::string text;
    if (type == u"float" || type == u"percentage" || type == u"currency") {
      text = GeneralNumberText(Utf8(attributes.value(QLatin1String("office:value"))),
                               book_.Separator());
    } else if (type == u"boolean") {
      text = attributes.value(QLatin1String("office:boolean-value")) == u"true" ? "TRUE" : "FALSE";
    }
    QString paragraphs;
    // Counts open elements, the cell itself being the first, so it falls to 0 at the cell's own
    // end tag.
    int depth = 1;
    int paragraph = 0;
    while (depth > 0 && !xml_.atEnd()) {
      xml_.readNext();
      if (xml_.isStartElement()) {
        ++depth;
        const QStringView name = xml_.qualifiedName();
        if (name == u"text:p") {
          // The break goes before each paragraph but the first: "a" and "b" give "a\nb" with no
          // break at the end.
          if (paragraph++ > 0) paragraphs += u'\n';
        } else if (name == u"text:s") {
          paragraphs += QString(static_cast<qsizetype>(std::min<std::int64_t>(
                                    Count(xml_.attributes(), QLatin1String("c")), 1000)),
                                u' ');
        } else if (name == u"text:tab") {
          paragraphs += u'\t';
        } else if (name == u"text:line-break") {
          paragraphs += u'\n';
        } else if (name == u"office:annotation") {
          // A comment's text is no part of the value. The skip also consumes the end tag, so the
          // depth added above is taken back by hand.
          xml_.skipCurrentElement();
          --depth;
        }
        if (paragraphs.size() > static_cast<qsizetype>(kMaxCellCharacters)) break;
      } else if (xml_.isEndElement()) {
        --depth;
      } else if (xml_.isCharacters()) {
        paragraphs += xml_.text();
        // The size is in UTF-16 units, at most two to a character, so more than 65,534 units are
        // surely over the limit. SetCell makes the finer check on the finished text.
        if (paragraphs.size() > static_cast<qsizetype>(kMaxCellCharacters) * 2) {
          throw InputError(grid_.Name(), row_ + 1, 0, "a cell of more than 32,767 characters");
        }
      }
    }
    return text.empty() ? Utf8(paragraphs) : text;
  }

  OdsBook& book_;
  SheetGrid grid_;
  // Declared before xml_, so that it is destroyed after the reader that uses it as its device.
  std::unique_ptr<ZipEntry> entry_;
  QXmlStreamReader xml_;
  std::int64_t row_ = 0;
  std::int64_t repeats_ = 0;  // copies of the last row still to give
  // Column and text of the filled cells in the last row read; empty when that row had none.
  std::vector<std::pair<std::int64_t, std::string>> repeated_;
};

std::unique_ptr<TableReader> OdsBook::Open(std::size_t index) {
  return std::make_unique<OdsSheet>(*this, index);
}

}  // namespace

std::unique_ptr<Sheets> OpenOds(const std::string& path, const std::string& name,
                                const ReadOptions& options) {
  return std::make_unique<OdsBook>(path, name, options);
}

}  // namespace gpa::cli
