#include "xls_reader.h"

#include <freexl.h>

#include <string>

#include "cell_number.h"
#include "input_error.h"
#include "sheet_grid.h"

namespace gpa::cli {
namespace {

class XlsReader : public TableReader {
 public:
  XlsReader(const std::string& path, std::string name, const ReadOptions& options)
      : name_(std::move(name)), grid_(name_), separator_(options.decimalSeparator) {
    if (freexl_open(path.c_str(), &handle_) != FREEXL_OK) {
      handle_ = nullptr;
      throw InputError(name_, "not a readable .xls workbook (corrupt, or not BIFF)");
    }
    unsigned int password = 0;
    if (freexl_get_info(handle_, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK &&
        password == FREEXL_BIFF_OBFUSCATED) {
      Close();
      throw InputError(name_, "an encrypted .xls workbook: save it without a password");
    }
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(handle_, 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle_, &rows_, &columns) != FREEXL_OK) {
      Close();
      throw InputError(name_, "an .xls workbook without a readable first sheet");
    }
    columns_ = columns;
  }
  ~XlsReader() override { Close(); }

  bool Next(Record& record) override {
    while (row_ < rows_) {
      grid_.StartRow(static_cast<std::int64_t>(row_) + 1);
      for (unsigned short column = 0; column < columns_; ++column) {
        FreeXL_CellValue cell;
        if (freexl_get_cell_value(handle_, row_, column, &cell) != FREEXL_OK) {
          throw InputError(name_, static_cast<std::int64_t>(row_) + 1, column + 1,
                           "a cell that cannot be read");
        }
        grid_.SetCell(column + 1, Text(cell));
      }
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
        return ShortestNumberText(cell.value.double_value, separator_);
      case FREEXL_CELL_TEXT:
      case FREEXL_CELL_SST_TEXT:
      case FREEXL_CELL_DATE:
      case FREEXL_CELL_DATETIME:
      case FREEXL_CELL_TIME:
        return cell.value.text_value != nullptr ? cell.value.text_value : "";
      default:
        return {};
    }
  }

  void Close() {
    if (handle_ != nullptr) freexl_close(handle_);
    handle_ = nullptr;
  }

  std::string name_;
  SheetGrid grid_;
  char32_t separator_;
  const void* handle_ = nullptr;
  unsigned int rows_ = 0;
  unsigned short columns_ = 0;
  unsigned int row_ = 0;
};

}  // namespace

std::unique_ptr<TableReader> OpenXls(const std::string& path, const std::string& name,
                                     const ReadOptions& options) {
  return std::make_unique<XlsReader>(path, name, options);
}

}  // namespace gpa::cli
