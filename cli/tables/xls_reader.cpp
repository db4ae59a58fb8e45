/*
 * Reads an .xls workbook through libfreexl and hands out a table reader for a chosen sheet. The
 * book opens the file, takes the sheet names and merged ranges, and keeps the one freexl handle
 * until it is destroyed; sheet readers borrow that handle, so the book must outlive them. Opening
 * a sheet makes it the handle's active one, and cells come from whichever is active, so one sheet
 * is read through before the next is opened. Rows pass through a SheetGrid, whose Finish tells
 * whether a row gave a record.
 */
#include "cli/tables/xls_reader.h"

#include <freexl.h>

#include <string>
#include <vector>

#include "cli/tables/cell_number.h"
#include "cli/tables/input_error.h"
#include "cli/tables/sheet_grid.h"
#include "cli/tables/xls_merges.h"

namespace gpa::cli {
namespace {

class XlsBook : public Sheets {
 public:
  XlsBook(const std::string& path, std::string name, const ReadOptions& options)
      : name_(std::move(name)), separator_(options.decimalSeparator) {
    if (freexl_open(path.c_str(), &handle_) != FREEXL_OK) {
      handle_ = nullptr;
      throw InputError(name_, "not a readable .xls workbook (corrupt, or not BIFF)");
    }
    unsigned int password = 0;
    if (freexl_get_info(handle_, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK &&
        password == FREEXL_BIFF_OBFUSCATED) {
      // A constructor that throws never reaches the destructor, so the handle is closed here
      // first.
      Close();
      throw InputError(name_, "an encrypted .xls workbook: save it without a password");
    }
    unsigned int count = 0;
    if (freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK || count == 0) {
      Close();
      throw InputError(name_, "an .xls workbook without a readable sheet");
    }
    for (unsigned short i = 0; i < count; ++i) {
      const char* sheet = nullptr;
      freexl_get_worksheet_name(handle_, i, &sheet);
      // A name freexl does not give is kept as empty text, so that positions in names_ stay
      // freexl's sheet indexes.
      names_.emplace_back(sheet != nullptr ? sheet : "");
    }
    merges_ = XlsMerges(path, name_);
  }
  ~XlsBook() override { Close(); }

  std::size_t Count() const override { return names_.size(); }
  std::string Name(std::size_t index) const override { return names_[index]; }
  std::unique_ptr<TableReader> Open(std::size_t index) override;

  const void* Handle() const { return handle_; }
  const std::string& FileName() const { return name_; }
  char32_t Separator() const { return separator_; }
  // Null when there are fewer lists of ranges than sheets, as when XlsMerges returns none; the
  // sheet is then read without merges.
  const std::vector<MergedRange>* MergesOf(std::size_t index) const {
    return index < merges_.size() ? &merges_[index] : nullptr;
  }

 private:
  void Close() {
    if (handle_ != nullptr) freexl_close(handle_);
    handle_ = nullptr;
  }

  std::string name_;
  char32_t separator_;
  const void* handle_ = nullptr;
  std::vector<std::string> names_;
  std::vector<std::vector<MergedRange>> merges_;
};

class XlsSheet : public TableReader {
 public:
  XlsSheet(const XlsBook& book, std::size_t index)
      : book_(book), grid_(book.FileName() + ":" + book.Name(index)) {
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(book.Handle(), static_cast<unsigned short>(index)) !=
            FREEXL_OK ||
        freexl_worksheet_dimensions(book.Handle(), &rows_, &columns) != FREEXL_OK) {
      throw InputError(grid_.Name(), "a sheet that cannot be read");
    }
    columns_ = columns;
    if (const auto* merges = book.MergesOf(index)) {
      for (const MergedRange& range : *merges) grid_.AddMerge(range);
    }
  }

  void HeaderFound(std::size_t width) override { grid_.SetWidth(width); }

  bool Next(Record& record) override {
    while (row_ < rows_) {
      // freexl counts rows and columns from 0, the grid and the error messages from 1.
      grid_.StartRow(static_cast<std::int64_t>(row_) + 1);
      for (unsigned short column = 0; column < columns_; ++column) {
        FreeXL_CellValue cell;
        if (freexl_get_cell_value(book_.Handle(), row_, column, &cell) != FREEXL_OK) {
          throw InputError(grid_.Name(), static_cast<std::int64_t>(row_) + 1, column + 1,
                           "a cell that cannot be read");
        }
        grid_.SetCell(column + 1, Text(cell));
      }
      // Advanced before Finish, so the next call goes on after a returned row, and a row that
      // gives no record is passed over.
      ++row_;
      if (grid_.Finish(record)) return true;
    }
    return false;
  }

 private:
  std::string Text(const FreeXL_CellValue& cell) const {
    switch (cell.type) {
      case FREEXL_CELL_INT:
        return std::to_string(cell.value.int_value);
      case FREEXL_CELL_DOUBLE:
        return GeneralNumberText(cell.value.double_value, book_.Separator());
      case FREEXL_CELL_TEXT:
      case FREEXL_CELL_SST_TEXT:
      // freexl has already made text of dates and times, so they are taken like other text.
      case FREEXL_CELL_DATE:
      case FREEXL_CELL_DATETIME:
      case FREEXL_CELL_TIME:
        return cell.value.text_value != nullptr ? cell.value.text_value : "";
      default:
        // Empty cells end up here and read as empty text.
        return {};
    }
  }

  const XlsBook& book_;
  SheetGrid grid_;
  unsigned int rows_ = 0;
  unsigned short columns_ = 0;
  unsigned int row_ = 0;
};

std::unique_ptr<TableReader> XlsBook::Open(std::size_t index) {
  return std::make_unique<XlsSheet>(*this, index);
}

}  // namespace

std::unique_ptr<Sheets> OpenXls(const std::string& path, const std::string& name,
                                const ReadOptions& options) {
  return std::make_unique<XlsBook>(path, name, options);
}

}  // namespace gpa::cli
