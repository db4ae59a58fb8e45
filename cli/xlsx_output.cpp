#include "cli/xlsx_output.h"

#include <dlfcn.h>
#include <xlsxwriter.h>

#include <set>
#include <stdexcept>

#include "cli/float_text.h"

namespace gpa::cli {
namespace {

// libxlsxwriter writes its archive through the system's minizip, whose
// zipOpen and friends QuaZip (which reads workbooks) exports under the same
// names with other arguments. Loaded with RTLD_DEEPBIND, the library binds
// to its own minizip first; linked the usual way, it would call QuaZip's.
class XlsxWriter {
 public:
  decltype(&workbook_new) workbookNew = nullptr;
  decltype(&workbook_add_worksheet) addWorksheet = nullptr;
  decltype(&worksheet_write_string) writeString = nullptr;
  decltype(&worksheet_write_number) writeNumber = nullptr;
  decltype(&workbook_close) close = nullptr;
  decltype(&lxw_strerror) errorText = nullptr;

  static const XlsxWriter& Get() {
    static const XlsxWriter library;
    if (library.handle_ == nullptr) {
      throw std::runtime_error("cannot load " GPA_XLSXWRITER_LIBRARY " to write .xlsx");
    }
    return library;
  }

 private:
  XlsxWriter() {
#ifdef GPA_SANITIZE
    // AddressSanitizer refuses RTLD_DEEPBIND, and without it the library
    // would call QuaZip's zipOpen: sanitizer builds write no workbooks.
    return;
#endif
    handle_ = dlopen(GPA_XLSXWRITER_LIBRARY, RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
    if (handle_ == nullptr) return;
    const bool found = Load(workbookNew, "workbook_new") &&
                       Load(addWorksheet, "workbook_add_worksheet") &&
                       Load(writeString, "worksheet_write_string") &&
                       Load(writeNumber, "worksheet_write_number") &&
                       Load(close, "workbook_close") && Load(errorText, "lxw_strerror");
    if (!found) handle_ = nullptr;
  }
  template <typename Function>
  bool Load(Function& function, const char* name) {
    function = reinterpret_cast<Function>(dlsym(handle_, name));
    return function != nullptr;
  }

  void* handle_ = nullptr;
};

// The columns whose cells are counts, written as numbers.
const std::set<std::string> kCountColumns = {"courses", "counted", "fault_line", "rank", "of"};

void WriteRow(lxw_worksheet* sheet, lxw_row_t row, const std::vector<std::string>& cells,
              const std::vector<bool>& numeric) {
  const XlsxWriter& library = XlsxWriter::Get();
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const auto column = static_cast<lxw_col_t>(i);
    if (cells[i].empty()) continue;
    if (numeric[i]) {
      library.writeNumber(sheet, row, column, std::stod(cells[i]), nullptr);
    } else {
      library.writeString(sheet, row, column, cells[i].c_str(), nullptr);
    }
  }
}

}  // namespace

void WriteWorkbook(const std::string& path, const std::vector<ReportLine>& lines,
                   const ReportLayout& layout) {
  const XlsxWriter& library = XlsxWriter::Get();
  lxw_workbook* book = library.workbookNew(path.c_str());
  if (book == nullptr) throw std::runtime_error("cannot write the workbook");
  lxw_worksheet* results = library.addWorksheet(book, "results");

  const std::vector<std::string> headings = ResultHeadings(layout);
  std::vector<bool> numeric;
  for (std::size_t i = 0; i < headings.size(); ++i) {
    // The --by columns come right after "group" and stay text, whatever their header.
    const bool key = i >= 1 && i <= layout.keyHeadings.size();
    numeric.push_back(!key && kCountColumns.contains(headings[i]));
  }
  WriteRow(results, 0, headings, std::vector<bool>(headings.size(), false));
  lxw_row_t row = 1;
  for (const ReportLine& line : lines) WriteRow(results, row++, ResultCells(line, layout), numeric);

  if (layout.details) {
    lxw_worksheet* details = library.addWorksheet(book, "details");
    const std::vector<bool> text(8, false);
    WriteRow(details, 0,
             {layout.groupHeading, "file", "line", "course", "grade", "credit", "point", "counted"},
             text);
    const std::vector<bool> lineNumber = {false, false, true, false, false, false, false, false};
    row = 1;
    for (const ReportLine& line : lines) {
      for (const DetailLine& detail : line.details) {
        std::string file = layout.files[detail.place.file];
        if (!detail.place.sheet.empty()) file += ":" + detail.place.sheet;
        WriteRow(details, row++,
                 {line.group, file, std::to_string(detail.place.line), detail.course, detail.grade,
                  detail.credit,
                  detail.gradePoint ? FloatText(*detail.gradePoint, layout.decimalSeparator) : "",
                  CountedText(detail)},
                 lineNumber);
      }
    }
  }
  const lxw_error error = library.close(book);
  if (error != LXW_NO_ERROR) throw std::runtime_error(library.errorText(error));
}

}  // namespace gpa::cli
