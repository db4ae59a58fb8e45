// Workbooks as office programs write them, made at test time by
// make_workbooks.py (openpyxl, xlwt) into the folder GPA_WORKBOOKS names.
#include <gtest/gtest.h>

#include <QFile>
#include <cstdlib>
#include <string>
#include <vector>

#include "run_program.h"

namespace gpa::cli::test {
namespace {

// Runs the program on ready-made workbooks and compares its exit status and exact standard output
// with what each case expects, while standard error need only contain the case's text. Each case
// goes through one parameterized test, which starts the program inside the workbook folder. A
// separate test feeds the same class workbook through standard input. Both formats and the
// standard input run share one expected JSON text, so they must agree in everything but the file
// and sheet named in the fault.
QString Workbooks() {
  return QString::fromLocal8Bit(std::getenv("GPA_WORKBOOKS"));
}

// Shared by the JSON and the plain table expectations. ClassJson pastes it between quotes without
// escaping, so it must hold no double quote or backslash.
const std::string kIllegalGrade = "您填写的成绩中有非法数据，请点击资料查看！";

struct WorkbookCase {
  const char* name;
  std::vector<std::string> arguments;
  // 0 when every group has its average, 1 when a group carries a fault though the others are still
  // printed, 2 when the workbook is refused.
  int status;
  std::string out;
  // Searched for as a substring of standard error, so an empty string accepts whatever is printed
  // there.
  std::string err;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WorkbookCase; without it a failure would dump the raw bytes of the struct.
void PrintTo(const WorkbookCase& c, std::ostream* os) {
  *os << c.name;
}

class WorkbookTest : public testing::TestWithParam<WorkbookCase> {};

TEST_P(WorkbookTest, ReadsTheFirstSheet) {
  // An unset variable gives a null QString. RunProgram would then leave the working directory
  // alone and every case would fail on a missing file, so the test stops here with the real cause.
  ASSERT_FALSE(Workbooks().isEmpty()) << "GPA_WORKBOOKS is not set";
  const WorkbookCase& c = GetParam();
  QStringList arguments;
  for (const std::string& argument : c.arguments) arguments << QString::fromStdString(argument);
  // The workbook folder is the working directory, which lets cases pass bare file names and expect
  // the same bare names back in faults and messages.
  const Ran ran = RunProgram(arguments, Workbooks());
  EXPECT_EQ(ran.status, c.status) << ran.err;
  EXPECT_EQ(ran.out, c.out);
  EXPECT_NE(ran.err.find(c.err), std::string::npos) << ran.err;
}

// The class as JSON, its fault placed in `file` and, for a workbook, its `sheet`.
std::string ClassJson(const std::string& file, const std::string& sheet) {
  // One JSON object a line for each student. The second has a fault, so its average, credits and
  // counted are null while courses still counts both rows.
  return "{\"group\":\"2023001\",\"name\":\"张三\",\"courses\":2,\"average\":\"3.820\",\"fault\":"
         "null,\"keys\":{\"学号\":\"2023001\"},\"credits\":\"5\",\"counted\":2}\n"
         "{\"group\":\"2023002\",\"name\":\"李四\",\"courses\":2,\"average\":null,\"fault\":{"
         "\"message\":\"" +
         kIllegalGrade + "\",\"file\":\"" + file + "\",\"sheet\":\"" + sheet +
         "\",\"line\":5,\"grade\":\"abc\"},\"keys\":{\"学号\":\"2023002\"},\"credits\":null,"
         "\"counted\":null}\n"
         "{\"group\":\"2023003\",\"name\":\"王五\",\"courses\":1,\"average\":\"0.000\",\"fault\":"
         "null,\"keys\":{\"学号\":\"2023003\"},\"credits\":\"1.5\",\"counted\":1}\n";
}

INSTANTIATE_TEST_SUITE_P(
    Formats, WorkbookTest,
    testing::Values(WorkbookCase{"Xlsx",
                                 {"calc", "--by", "学号", "--format", "json", "class.xlsx"},
                                 1,
                                 ClassJson("class.xlsx", "Sheet"),
                                 ""},
                    WorkbookCase{"Xls",
                                 {"calc", "--by", "学号", "--format", "json", "class.xls"},
                                 1,
                                 ClassJson("class.xls", "成绩"),
                                 ""},
                    WorkbookCase{"XlsxByStudentAndTerm",
                                 {"calc", "--by", "学号,学期", "--sort", "class.xlsx"},
                                 1,
                                 "rank  of  学号/学期       name  courses  average\n"
                                 "   1   4  2023001/2024春  张三        1  4.000\n"
                                 "   1   4  2023002/2023秋  李四        1  4.000\n"
                                 "   3   4  2023001/2023秋  张三        1  3.700\n"
                                 "   4   4  2023003/2023秋  王五        1  0.000\n"
                                 "   -   -  2023002/2024春  李四        1  class.xlsx:Sheet:5: " +
                                     kIllegalGrade +
                                     " (成绩 \"abc\"; --word abc=skip, =pass or =POINT names "
                                     "it)\n",
                                 ""},
                    // Inline and rich-text strings as they stand (a phonetic run is no
                    // part of the text), cells never written as empty, the header on
                    // sheet row 2, a number kept with seventeen digits.
                    WorkbookCase{"XlsxByHand",
                                 {"calc", "--by", "课程", "--format", "csv", "by_hand.xlsx"},
                                 0,
                                 "group,课程,name,courses,average,credits,counted,fault_message,"
                                 "fault_file,fault_line\n"
                                 "高等数学,高等数学,,1,3.700,3,1,,,\n"
                                 "英语,英语,,1,4.000,0.3,1,,,\n"
                                 ",,,1,3.000,2,1,,,\n",
                                 ""},
                    WorkbookCase{"XlsxByHandWhole",
                                 {"calc", "by_hand.xlsx"},
                                 0,
                                 "file          courses  average\nby_hand.xlsx        3  3.453\n",
                                 ""},
                    WorkbookCase{"XlsxDecimalComma",
                                 {"calc", "--decimal", ",", "by_hand.xlsx"},
                                 0,
                                 "file          courses  average\nby_hand.xlsx        3  3,453\n",
                                 ""},
                    WorkbookCase{"CorruptXlsx",
                                 {"calc", "corrupt.xlsx"},
                                 2,
                                 "",
                                 "corrupt.xlsx: a corrupt .xlsx workbook"},
                    WorkbookCase{
                        "EncryptedXlsx",
                        {"calc", "encrypted.xlsx"},
                        2,
                        "",
                        "encrypted.xlsx: an encrypted .xlsx workbook: save it without a password"},
                    WorkbookCase{"NotBiffXls",
                                 {"calc", "not_biff.xls"},
                                 2,
                                 "",
                                 "not_biff.xls: not a readable .xls workbook"}),
    [](const testing::TestParamInfo<WorkbookCase>& info) { return std::string(info.param.name); });

TEST(WorkbookInputTest, XlsxFromStandardInput) {
  QFile file(Workbooks() + QStringLiteral("/class.xlsx"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // No folder is passed, so the workbook reaches the program only as bytes on its standard input,
  // and the "-" argument stands where a file name would.
  const Ran ran =
      RunProgram({QStringLiteral("calc"), QStringLiteral("--by"), QStringLiteral("学号"),
                  QStringLiteral("--format"), QStringLiteral("json"), QStringLiteral("-")},
                 {}, file.readAll());
  EXPECT_EQ(ran.status, 1) << ran.err;
  // The fault names the file as "-", just as it was given, while the sheet name still comes from
  // the workbook.
  EXPECT_EQ(ran.out, ClassJson("-", "Sheet"));
}

}  // namespace
}  // namespace gpa::cli::test
