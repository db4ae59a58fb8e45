// The table-reading library on files shaped like real exports, made at test
// time by make_workbooks.py: each case is a file and the rows it reads as,
// the header first, one line a row ("sheet:line: cell|cell|…"), or the
// message it is refused with.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/tables/html_reader.h"
#include "cli/tables/input_error.h"
#include "cli/tables/progress_line.h"
#include "cli/tables/table_reader.h"

namespace gpa::cli::test {
namespace {

std::string Workbook(const std::string& file) {
  const char* folder = std::getenv("GPA_WORKBOOKS");
  return std::string(folder != nullptr ? folder : ".") + "/" + file;
}

struct TableCase {
  const char* name;
  const char* file;
  std::vector<std::string> sheets;  // --sheet
  std::string rows;                 // as read, or empty when refused
  std::string error = "";           // contained in the message
};

void PrintTo(const TableCase& c, std::ostream* os) {
  *os << c.name;
}

std::string ReadAll(const std::string& path, const std::vector<std::string>& sheets) {
  ReadOptions options;
  options.sheets = sheets;
  const auto table = OpenTable(path, options);
  std::string rows;
  Record record;
  while (table->Next(record)) {
    rows += std::string(record.sheet) + ":" + std::to_string(record.line) + ":";
    for (std::size_t i = 0; i < record.cells.size(); ++i) {
      rows += (i == 0 ? " " : "|") + std::string(record.cells[i]);
    }
    rows += "\n";
  }
  return rows;
}

class TablesTest : public testing::TestWithParam<TableCase> {};

TEST_P(TablesTest, ReadsAsASpreadsheetShows) {
  const TableCase& c = GetParam();
  const std::string path = Workbook(c.file);
  if (c.error.empty()) {
    EXPECT_EQ(ReadAll(path, c.sheets), c.rows);
    return;
  }
  try {
    ReadAll(path, c.sheets);
    ADD_FAILURE() << "no error";
  } catch (const InputError& error) {
    EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
    EXPECT_EQ(std::string(error.what()).rfind(path, 0), 0u) << "names the file: " << error.what();
  }
}

// Title rows skipped; 学号 and 姓名 merged down a student's rows; a numeric
// 学号 and grades in General format; a trailing blank kept; footers dropped.
const std::string kTitled =
    "成绩单:3: 学号|姓名|课程名称|成绩|学分\n"
    "成绩单:4: 2021000000|张三|高等数学|85|4\n"
    "成绩单:5: 2021000000|张三|英语|92.5|0.5\n"
    "成绩单:6: 2021000001 |李四|高等数学|合格|2\n";

INSTANTIATE_TEST_SUITE_P(
    Exports, TablesTest,
    testing::Values(
        TableCase{"TitledXlsx", "titled.xlsx", {}, kTitled},
        TableCase{"GnumericOds", "gnumeric.ods", {}, kTitled},
        TableCase{"GnumericXls", "gnumeric.xls", {}, kTitled},
        TableCase{"TitledCsv", "titled.csv", {}, ":3: 学号|成绩|学分\n:4: 2021001|90|3\n"},
        // A first sheet of notes is passed over; the second class's columns
        // come in the first header's order.
        TableCase{"TwoSheets",
                  "sheets.xlsx",
                  {},
                  "一班:1: 学号|课程|成绩|学分\n一班:2: 2021001|数学|90|3\n"
                  "二班:2: 2021101|英语|80|2\n"},
        TableCase{"SheetByName",
                  "sheets.xlsx",
                  {"二班"},
                  "二班:1: 课程|学号|学分|成绩\n"
                  "二班:2: 英语|2021101|2|80\n"},
        TableCase{"SheetByNumber",
                  "sheets.xlsx",
                  {"3"},
                  "二班:1: 课程|学号|学分|成绩\n"
                  "二班:2: 英语|2021101|2|80\n"},
        // 学年 merged down a term's rows and joined with 学期 in a last column.
        TableCase{"MergedYearXls",
                  "terms.xls",
                  {},
                  "成绩:1: 学号|学年|学期|课程|成绩|学分|学年学期\n"
                  "成绩:2: 2021000000|2021-2022|1|高等数学|85|4|2021-2022-1\n"
                  "成绩:3: 2021000000|2021-2022|2|英语|92.5|0.5|2021-2022-2\n"},
        // "Excel 9" HTML in GB2312 under an .xls name: rowspan fills, &nbsp;
        // is a blank, the footer row goes.
        TableCase{"HtmlAsXls",
                  "zhengfang.xls",
                  {},
                  ":2: 学年学期|学号|课程名称|成绩|学分\n"
                  ":3: 2021-2022-1|2021001|高等数学|85|4.0\n"
                  ":4: 2021-2022-1|2021001|形势与政策|合格|0.5\n"
                  ":5: 2021-2022-2|2021002|瑄 课|75|1\n"},
        TableCase{"NoSheetHasAHeader",
                  "notes.xlsx",
                  {},
                  "",
                  "no sheet has a row naming a grade and a credit column (成绩 and 学分) among "
                  "its first 50; its sheets: 说明, 附表"},
        TableCase{"ChosenSheetWithoutHeader",
                  "sheets.xlsx",
                  {"说明"},
                  "",
                  "sheets.xlsx:说明: no row among the first 50 names a grade and a credit column"},
        TableCase{"NoSuchSheet",
                  "sheets.xlsx",
                  {"9"},
                  "",
                  "no sheet \"9\" (its sheets: 说明, 一班, 二班)"},
        // Hostile archives end at once, with the limit they pass.
        TableCase{"SheetOfGigabytes",
                  "bomb.xlsx",
                  {},
                  "",
                  "xl/worksheets/grades.xml expands to 3071 MiB, past 1 GiB for a sheet"},
        TableCase{"CellOf512MiB",
                  "huge_cell.xlsx",
                  {},
                  "",
                  "more than 1 MiB in one cell or tag (a cell holds at most 32,767 characters)"},
        TableCase{"MoreThanDeclared", "lying.xlsx", {}, "", "a corrupt .xlsx workbook"}),
    [](const testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

// The encoding an HTML page is read in.
TEST(HtmlEncodingTest, MarkThenMetaThenContent) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"\xEF\xBB\xBF<html><meta charset=gbk>", "UTF-8"},
      {"<html><meta http-equiv=Content-Type content=\"text/html; charset=gb2312\">", "GB18030"},
      {"<HTML><META CHARSET=\"GBK\">", "GB18030"},
      {"<html><meta charset='utf-8'>", "utf-8"},
      {"<table><tr><td>\xB3\xC9\xBC\xA8</td></tr></table>", "GB18030"},
      {"<table><tr><td>成绩</td></tr></table>", "UTF-8"},
  };
  for (const auto& [page, encoding] : cases) EXPECT_EQ(HtmlEncoding(page), encoding) << page;
}

TEST(HtmlEncodingTest, ContentDecidesTheReader) {
  EXPECT_TRUE(LooksLikeHtml("\xEF\xBB\xBF  <!DOCTYPE html><html>"));
  EXPECT_TRUE(LooksLikeHtml("<table><tr><td>成绩</td></tr></table>"));
  EXPECT_FALSE(LooksLikeHtml("成绩,学分\n<b>,3\n"));
  EXPECT_FALSE(LooksLikeHtml("<not a page>,3\n"));
}

}  // namespace
}  // namespace gpa::cli::test

namespace gpa::cli::test {
namespace {

struct ProgressCase {
  const char* name;
  std::uint64_t fileSize;
  bool terminal;
  std::string written;
};

void PrintTo(const ProgressCase& c, std::ostream* os) {
  *os << c.name;
}

class ProgressTest : public testing::TestWithParam<ProgressCase> {};

// A large file read on a terminal shows one line, rewritten and then
// cleared; anywhere else nothing at all.
TEST_P(ProgressTest, OneLineOnATerminalForLargeFiles) {
  const ProgressCase& c = GetParam();
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  {
    ProgressLine progress("big.xlsx", c.fileSize, out, c.terminal);
    for (int row = 0; row < 4096; ++row) progress.Row(std::uint64_t{1} << 20);
  }
  std::rewind(out);
  std::string written;
  for (int ch = std::fgetc(out); ch != EOF; ch = std::fgetc(out)) written += static_cast<char>(ch);
  std::fclose(out);
  if (c.written.empty()) {
    EXPECT_EQ(written, "");
  } else {
    EXPECT_TRUE(written.starts_with(c.written)) << written;
    EXPECT_TRUE(written.ends_with("\r\033[K")) << "cleared when done";
  }
}

INSTANTIATE_TEST_SUITE_P(Files, ProgressTest,
                         testing::Values(ProgressCase{"LargeOnTerminal", 60'000'000, true,
                                                      "\r\033[Kbig.xlsx: 4096 rows, "},
                                         ProgressCase{"SmallOnTerminal", 1'000'000, true, ""},
                                         ProgressCase{"LargeNotTerminal", 60'000'000, false, ""}),
                         [](const testing::TestParamInfo<ProgressCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace gpa::cli::test
