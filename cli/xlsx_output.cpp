#include "xlsx_output.h"

#include <xlsxwriter.h>

#include <set>
#include <stdexcept>

#include "float_text.h"

namespace gpa::cli {
namespace {

// The columns whose cells are counts, written as numbers.
const std::set<std::string> kCountColumns = {"courses", "counted", "fault_line", "rank", "of"};

void WriteRow(lxw_worksheet* sheet, lxw_row_t row, const std::vector<std::string>& cells,
              const std::vector<bool>& numeric) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const auto column = static_cast<lxw_col_t>(i);
    if (cells[i].empty()) continue;
    if (numeric[i]) {
      worksheet_write_number(sheet, row, column, std::stod(cells[i]), nullptr);
    } else {
      worksheet_write_string(sheet, row, column, cells[i].c_str(), nullptr);
    }
  }
}

}  // namespace

void WriteWorkbook(const std::string& path, const std::vector<ReportLine>& lines,
                   const ReportLayout& layout) {
  lxw_workbook* book = workbook_new(path.c_str());
  if (book == nullptr) throw std::runtime_error("cannot write the workbook");
  lxw_worksheet* results = workbook_add_worksheet(book, "results");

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
    lxw_worksheet* details = workbook_add_worksheet(book, "details");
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
  const lxw_error error = workbook_close(book);
  if (error != LXW_NO_ERROR) throw std::runtime_error(lxw_strerror(error));
}

}  // namespace gpa::cli
