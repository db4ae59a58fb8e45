#include "xlsx_reader.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QXmlStreamReader>
#include <cstdint>
#include <vector>

#include "cell_number.h"
#include "input_error.h"
#include "sheet_grid.h"

namespace gpa::cli {
namespace {

// More text than any class's sheet holds; a larger table of shared strings
// is refused rather than held in memory.
constexpr std::size_t kMaxSharedBytes = std::size_t{256} << 20;
const QString kRelationships =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

std::string Utf8(QStringView text) {
  return text.toUtf8().toStdString();
}

// The column number of a cell reference such as "AB12" (28); 0 when none.
std::int64_t ColumnOf(QStringView reference) {
  std::int64_t column = 0;
  for (QChar c : reference) {
    if (c < u'A' || c > u'Z') break;
    column = column * 26 + (c.unicode() - u'A' + 1);
    if (column > 1'000'000) return -1;
  }
  return column;
}

class Workbook {
 public:
  Workbook(const std::string& path, std::string name)
      : zip_(QString::fromStdString(path)), name_(std::move(name)) {
    if (!zip_.open(QuaZip::mdUnzip)) Corrupt("it is no zip archive");
  }

  [[noreturn]] void Corrupt(const std::string& why) const {
    throw InputError(name_, "a corrupt .xlsx workbook: " + why);
  }

  // Opens a member for reading; false when the workbook has none of that name.
  bool Open(const QString& member, QuaZipFile& file) {
    if (!zip_.setCurrentFile(member, QuaZip::csInsensitive)) return false;
    file.setZip(&zip_);
    if (!file.open(QIODevice::ReadOnly)) Corrupt("cannot read " + member.toStdString());
    return true;
  }

  // The member holding the first sheet, from the workbook and its relations.
  QString FirstSheet() {
    QString id;
    {
      QuaZipFile file;
      if (!Open(QStringLiteral("xl/workbook.xml"), file)) Corrupt("no xl/workbook.xml");
      QXmlStreamReader xml(&file);
      while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"sheet") {
          id = xml.attributes().value(kRelationships, QLatin1String("id")).toString();
          break;
        }
      }
      if (xml.hasError()) Corrupt("xl/workbook.xml: " + xml.errorString().toStdString());
    }
    if (id.isEmpty()) Corrupt("the workbook lists no sheet");
    QuaZipFile file;
    if (!Open(QStringLiteral("xl/_rels/workbook.xml.rels"), file)) {
      return QStringLiteral("xl/worksheets/sheet1.xml");
    }
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
      xml.readNext();
      if (xml.isStartElement() && xml.name() == u"Relationship" &&
          xml.attributes().value(QLatin1String("Id")) == id) {
        QString target = xml.attributes().value(QLatin1String("Target")).toString();
        if (target.startsWith(u'/')) return target.mid(1);
        return QStringLiteral("xl/") + target;
      }
    }
    if (xml.hasError()) Corrupt("xl/_rels/workbook.xml.rels: " + xml.errorString().toStdString());
    Corrupt("the first sheet has no part in the archive");
  }

  // The text of an <si> or <is> element: its <t>, or the <t> of its runs;
  // phonetic runs (<rPh>) are no part of it. The reader stands on the start.
  static QString ItemText(QXmlStreamReader& xml) {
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
        }
      } else if (xml.isEndElement()) {
        --depth;
        if (xml.name() == u"rPh") phonetic = false;
      }
    }
    return text;
  }

  std::vector<std::string> SharedStrings() {
    std::vector<std::string> strings;
    QuaZipFile file;
    if (!Open(QStringLiteral("xl/sharedStrings.xml"), file)) return strings;
    QXmlStreamReader xml(&file);
    std::size_t bytes = 0;
    while (!xml.atEnd()) {
      xml.readNext();
      if (xml.isStartElement() && xml.name() == u"si") {
        strings.push_back(Utf8(ItemText(xml)));
        bytes += strings.back().size() + sizeof(std::string);
        if (bytes > kMaxSharedBytes) Corrupt("more than 256 MiB of shared strings");
      }
    }
    if (xml.hasError()) Corrupt("xl/sharedStrings.xml: " + xml.errorString().toStdString());
    return strings;
  }

  QuaZip zip_;
  std::string name_;
};

class XlsxReader : public TableReader {
 public:
  XlsxReader(const std::string& path, std::string name, const ReadOptions& options)
      : workbook_(path, name), grid_(name), separator_(options.decimalSeparator) {
    shared_ = workbook_.SharedStrings();
    const QString sheet = workbook_.FirstSheet();
    if (!workbook_.Open(sheet, file_)) workbook_.Corrupt("no " + sheet.toStdString());
    xml_.setDevice(&file_);
  }

  bool Next(Record& record) override {
    while (!xml_.atEnd()) {
      xml_.readNext();
      if (!xml_.isStartElement() || xml_.name() != u"row") continue;
      const QStringView r = xml_.attributes().value(QLatin1String("r"));
      row_ = r.isEmpty() ? row_ + 1 : r.toLongLong();
      if (row_ <= 0) workbook_.Corrupt("a row numbered " + Utf8(r));
      grid_.StartRow(row_);
      ReadCells();
      if (grid_.Finish(record)) return true;
    }
    if (xml_.hasError()) {
      workbook_.Corrupt("the sheet's XML at line " + std::to_string(xml_.lineNumber()) + ": " +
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
          text = Utf8(Workbook::ItemText(xml_));
        } else if (xml_.name() == u"v") {
          text = CellValue(type, xml_.readElementText());
        }
      }
      grid_.SetCell(column, std::move(text));
    }
  }

  std::string CellValue(const QString& type, const QString& value) {
    if (type == u"s") {
      bool ok = false;
      const qulonglong index = value.toULongLong(&ok);
      if (!ok || index >= shared_.size()) workbook_.Corrupt("a shared string that is not there");
      return shared_[index];
    }
    if (type.isEmpty() || type == u"n") return WithSeparator(Utf8(value), separator_);
    if (type == u"b") return value == u"1" ? "TRUE" : "FALSE";
    return Utf8(value);  // str (a formula's text), e (an error such as #N/A), d (a date)
  }

  Workbook workbook_;
  SheetGrid grid_;
  char32_t separator_;
  std::vector<std::string> shared_;
  QuaZipFile file_;
  QXmlStreamReader xml_;
  std::int64_t row_ = 0;
};

}  // namespace

std::unique_ptr<TableReader> OpenXlsx(const std::string& path, const std::string& name,
                                      const ReadOptions& options) {
  return std::make_unique<XlsxReader>(path, name, options);
}

}  // namespace gpa::cli
