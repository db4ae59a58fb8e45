// The command line as a user runs it: the program's binary with arguments,
// no display, files in a scratch folder named as the user would name them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <string>
#include <vector>

#include "program_case.h"

namespace gpa::cli::test {
namespace {

const std::string kClass =
    "学号,姓名,学期,课程,成绩,学分\n"
    "2023001,张三,2023秋,高等数学,86,3\n"
    "2023001,张三,2024春,英语,优秀,2\n"
    "2023002,李四,2023秋,高等数学,92.5,4\n"
    "2023002,李四,2024春,英语,abc,2\n"
    "2023003,王五,2023秋,高等数学,75,2\n"
    "2023004,赵六,2023秋,高等数学,86,5\n"
    "2023004,赵六,2024春,英语,良,0\n";
// The bare message, without the hint that IllegalGrade appends. JSON expectations use it alone
// because there the cell travels in a separate grade field; table expectations use it with the
// hint.
const std::string kIllegalGrade = "您填写的成绩中有非法数据，请点击资料查看！";
// The leading and trailing spaces belong to the expected text and reach both the JSON string and
// the CSV cell, so trimming this constant would break those cases. This fault comes from a whole
// group's sum and not from one row, which is why the expectations pair it with a file but a null
// or empty line.
const std::string kZeroCreditSum = "  平均学分绩点的分母为零，请正确填写！ ";

// The illegal-grade message with the cell and how to name it.
std::string IllegalGrade(const std::string& cell, const std::string& word) {
  // For abc and abc this appends (成绩 "abc"; --word abc=skip, =pass or =POINT names it) to the
  // message. The two arguments are separate because they can differ: a cell holding a tab and 86
  // is quoted with its tab, while the suggested word is plain 86. The place prefix, such as
  // class.csv:5:, and the line end are left to the caller. The CSV case can't use this function,
  // since quotes inside a quoted CSV cell are doubled, and so spells the hint out itself.
  return kIllegalGrade + " (成绩 \"" + cell + "\"; --word " + word +
         "=skip, =pass or =POINT names it)";
}

// Carries no state of its own; it only ties the parameter type to the suites below, which all feed
// the same test body. The cases share one convention for the exit status: 0 when every group got
// an average, 1 when results were printed but at least one group holds a fault, and 2 when the
// input or the command line was refused and standard output stays empty. A new case should be
// placed in the suite whose status and output it resembles.
class ProgramTest : public testing::TestWithParam<ProgramCase> {};

// Runs once for each ProgramCase of each suite, under a name made of the suite prefix and the case
// name, for example Groups/ProgramTest.PrintsAndExits/RankedTable, which can be given to a test
// filter to run one case alone.
TEST_P(ProgramTest, PrintsAndExits) {
  // The whole case goes to the shared helper, so a new behaviour normally needs a new ProgramCase
  // and no new code here. The values in a case are positional: name, files, arguments, status,
  // standard output, then standard error and standard input where given. StandardInput therefore
  // has to write an empty standard error before it can supply its input.
  ExpectRunAsCase(GetParam());
}

// Turns a case's name into the std::string that googletest expects from a name generator; the
// lambda at the end of each suite calls it. The names become part of test names, so they must be
// unique within a suite, not empty, and are best kept to ASCII letters and digits.
std::string Named(const char* name) {
  // The conversion builds a std::string from the pointer and so needs a non-null, terminated name.
  return name;
}

// How rows become groups, and how groups are printed. Without --by each file is one group; with
// it, rows with equal keys join even across files, and columns are found by header, not position:
// student 1 has 90 and 60 at 2 credits each in two differently ordered files, so (4.0*2 + 1.0*2) /
// 4 = 2.500. With --sort equal averages share a rank and the next rank skips, giving 1, 1, 3, 3,
// 5; faulty groups come last, unranked and not counted in "of". Table padding counts a Chinese
// character as two columns, so spaces in the expected text matter.
INSTANTIATE_TEST_SUITE_P(
    Groups, ProgramTest,
    testing::Values(
        ProgramCase{"OneResultPerFile",
                    {{"class.csv", kClass}},
                    {"calc", "class.csv"},
                    1,
                    "file       courses  average\n"
                    "class.csv        7  class.csv:5: " +
                        IllegalGrade("abc", "abc") + "\n"},
        ProgramCase{"OnePerFileOfSeveral",
                    {{"a.csv", "成绩,学分\n86,3\n"}, {"b.csv", "成绩,学分\n90,1\n66,1\n"}},
                    {"calc", "a.csv", "b.csv"},
                    0,
                    "file   courses  average\n"
                    "a.csv        1  3.700\n"
                    "b.csv        2  2.850\n"},
        ProgramCase{"ByStudent",
                    {{"class.csv", kClass}},
                    {"calc", "--by", "学号", "class.csv"},
                    1,
                    "学号     name  courses  average\n"
                    "2023001  张三        2  3.820\n"
                    "2023002  李四        2  class.csv:5: " +
                        IllegalGrade("abc", "abc") +
                        "\n"
                        "2023003  王五        1  2.700\n"
                        "2023004  赵六        2  3.700\n"},
        ProgramCase{"ByStudentAcrossFiles",
                    {{"autumn.csv", "学号,成绩,学分\n1,90,2\n2,80,2\n"},
                     {"spring.csv", "学分,学号,成绩\n2,1,60\n"}},
                    {"calc", "--by", "学号", "--format", "json", "autumn.csv", "spring.csv"},
                    0,
                    "{\"group\":\"1\",\"name\":\"\",\"courses\":2,\"average\":\"2.500\","
                    "\"fault\":null,\"keys\":{\"学号\":\"1\"},\"credits\":\"4\",\"counted\":2}\n"
                    "{\"group\":\"2\",\"name\":\"\",\"courses\":1,\"average\":\"3.000\","
                    "\"fault\":null,\"keys\":{\"学号\":\"2\"},\"credits\":\"2\",\"counted\":1}\n"},
        ProgramCase{"ByStudentAndTermAsJson",
                    {{"class.csv", kClass}},
                    {"calc", "--by", "学号,学期", "--format", "json", "class.csv"},
                    1,
                    "{\"group\":\"2023001/2023秋\",\"name\":\"张三\",\"courses\":1,\"average\":"
                    "\"3.700\",\"fault\":null,\"keys\":{\"学号\":\"2023001\",\"学期\":\"2023秋\"},"
                    "\"credits\":\"3\",\"counted\":1}\n"
                    "{\"group\":\"2023001/2024春\",\"name\":\"张三\",\"courses\":1,\"average\":"
                    "\"4.000\",\"fault\":null,\"keys\":{\"学号\":\"2023001\",\"学期\":\"2024春\"},"
                    "\"credits\":\"2\",\"counted\":1}\n"
                    "{\"group\":\"2023002/2023秋\",\"name\":\"李四\",\"courses\":1,\"average\":"
                    "\"4.000\",\"fault\":null,\"keys\":{\"学号\":\"2023002\",\"学期\":\"2023秋\"},"
                    "\"credits\":\"4\",\"counted\":1}\n"
                    "{\"group\":\"2023002/2024春\",\"name\":\"李四\",\"courses\":1,\"average\":"
                    "null,\"fault\":{\"message\":\"" +
                        kIllegalGrade +
                        "\",\"file\":\"class.csv\",\"line\":5,\"grade\":\"abc\"},"
                        "\"keys\":{\"学号\":\"2023002\",\"学期\":\"2024春\"},\"credits\":null,"
                        "\"counted\":null}\n"
                        "{\"group\":\"2023003/2023秋\",\"name\":\"王五\",\"courses\":1,\"average\":"
                        "\"2.700\",\"fault\":null,\"keys\":{\"学号\":\"2023003\",\"学期\":"
                        "\"2023秋\"},\"credits\":\"2\",\"counted\":1}\n"
                        "{\"group\":\"2023004/2023秋\",\"name\":\"赵六\",\"courses\":1,\"average\":"
                        "\"3.700\",\"fault\":null,\"keys\":{\"学号\":\"2023004\",\"学期\":"
                        "\"2023秋\"},\"credits\":\"5\",\"counted\":1}\n"
                        "{\"group\":\"2023004/2024春\",\"name\":\"赵六\",\"courses\":1,"
                        "\"average\":null,\"fault\":{\"message\":\"" +
                        kZeroCreditSum +
                        "\",\"file\":\"class.csv\",\"line\":null},"
                        "\"keys\":{\"学号\":\"2023004\",\"学期\":\"2024春\"},\"credits\":null,"
                        "\"counted\":null}\n"},
        ProgramCase{
            "RankedWithSharedRanksAsCsv",
            {{"class.csv", kClass}},
            {"calc", "--by", "student,term", "--sort", "--format", "csv", "class.csv"},
            1,
            "group,学号,学期,name,courses,average,credits,counted,fault_message,fault_file,"
            "fault_line,rank,of\n"
            "2023001/2024春,2023001,2024春,张三,1,4.000,2,1,,,,1,5\n"
            "2023002/2023秋,2023002,2023秋,李四,1,4.000,4,1,,,,1,5\n"
            "2023001/2023秋,2023001,2023秋,张三,1,3.700,3,1,,,,3,5\n"
            "2023004/2023秋,2023004,2023秋,赵六,1,3.700,5,1,,,,3,5\n"
            "2023003/2023秋,2023003,2023秋,王五,1,2.700,2,1,,,,5,5\n"
            "2023002/2024春,2023002,2024春,李四,1,,,,\"" +
                kIllegalGrade +
                " (成绩 \"\"abc\"\"; --word abc=skip, =pass or =POINT names it)\",class.csv,5,,\n"
                "2023004/2024春,2023004,2024春,赵六,1,,,," +
                kZeroCreditSum + ",class.csv,,,\n"},
        ProgramCase{"RankedTable",
                    {{"class.csv", kClass}},
                    {"calc", "--by", "学号", "--sort", "class.csv"},
                    1,
                    "rank  of  学号     name  courses  average\n"
                    "   1   3  2023001  张三        2  3.820\n"
                    "   2   3  2023004  赵六        2  3.700\n"
                    "   3   3  2023003  王五        1  2.700\n"
                    "   -   -  2023002  李四        2  class.csv:5: " +
                        IllegalGrade("abc", "abc") + "\n"},
        ProgramCase{
            "RankedJsonCarriesRanks",
            {{"a.csv", "学号,成绩,学分\n1,abc,1\n2,90,1\n"}},
            {"calc", "--by", "学号", "--sort", "--format", "json", "a.csv"},
            1,
            "{\"group\":\"2\",\"name\":\"\",\"courses\":1,\"average\":\"4.000\","
            "\"fault\":null,\"keys\":{\"学号\":\"2\"},\"credits\":\"1\",\"counted\":1,"
            "\"rank\":1,\"of\":1}\n"
            "{\"group\":\"1\",\"name\":\"\",\"courses\":1,\"average\":null,\"fault\":{"
            "\"message\":\"" +
                kIllegalGrade +
                "\",\"file\":\"a.csv\",\"line\":2,\"grade\":\"abc\"},\"keys\":{\"学号\":\"1\"},"
                "\"credits\":null,\"counted\":null,\"rank\":null,\"of\":null}\n"},
        ProgramCase{
            "OtherHeadersByOption",
            {{"a.csv", "课号,最终,学时\nX1,86,3\n"}},
            {"calc", "--grade-column", "最终", "--credit-column", "学时", "--by", "课号", "a.csv"},
            0,
            "课号  courses  average\n"
            "X1          1  3.700\n"},
        ProgramCase{"EnglishHeadersAnyCase",
                    {{"a.csv", "Student, Name ,Grade,CREDIT\n7,Li,优秀,2\n"}},
                    {"calc", "--by", "student", "a.csv"},
                    0,
                    "student  name  courses  average\n"
                    "7        Li          1  4.000\n"}),
    [](const testing::TestParamInfo<ProgramCase>& info) { return Named(info.param.name); });

// Text tables in every spelling people's programs give them.
INSTANTIATE_TEST_SUITE_P(
    Spellings, ProgramTest,
    testing::Values(
        ProgramCase{"Utf8WithMarkAndCrlf",
                    {{"a.csv", "\xEF\xBB\xBF成绩,学分\r\n86,3\r\n90,1\r\n"}},
                    {"calc", "a.csv"},
                    0,
                    "file   courses  average\na.csv        2  3.775\n"},
        ProgramCase{"Gbk",
                    {{"a.csv", "\xB3\xC9\xBC\xA8,\xD1\xA7\xB7\xD6\n\xD3\xC5\xD0\xE3,2\n86,2\n"}},
                    {"calc", "a.csv"},
                    0,
                    "file   courses  average\na.csv        2  3.850\n"},
        ProgramCase{"GbkAfterManyAsciiLines",
                    {{"a.csv", "grade,credit\n" +
                                   [] {
                                     // Built by a lambda called on the spot, so that the long text
                                     // can stand inside the case's initializer.
                                     std::string lines;
                                     for (int i = 0; i < 70000; ++i) lines += "90,1\n";
                                     // One more row follows these, hence 70001 courses in the
                                     // expected table. Its credit is 0, so it is counted as a
                                     // course but can't move the average away from 4.000.
                                     return lines;
                                   }() +
                                   "\xD3\xC5\xD0\xE3,0\n"}},
                    {"calc", "a.csv"},
                    0,
                    "file   courses  average\na.csv    70001  4.000\n"},
        ProgramCase{"Tsv",
                    {{"a.tsv", "成绩\t学分\t课程\n86\t3\t高等数学, 上\n"}},
                    {"calc", "a.tsv"},
                    0,
                    "file   courses  average\na.tsv        1  3.700\n"},
        ProgramCase{"Semicolons",
                    {{"a.csv", "成绩;学分\n86,5;3\n"}},
                    {"calc", "--decimal", ",", "a.csv"},
                    0,
                    "file   courses  average\na.csv        1  3,700\n"},
        ProgramCase{"QuotedCellsKeepTheirText",
                    {{"a.csv", "课程,成绩,学分\n\"数学, \"\"上\"\"\",\"86\",\"3\"\n"}},
                    {"calc", "--by", "课程", "--format", "json", "a.csv"},
                    0,
                    "{\"group\":\"数学, \\\"上\\\"\",\"name\":\"\",\"courses\":1,\"average\":"
                    "\"3.700\",\"fault\":null,\"keys\":{\"课程\":\"数学, \\\"上\\\"\"},"
                    "\"credits\":\"3\",\"counted\":1}\n"},
        ProgramCase{"CellsAreNotTrimmed",
                    {{"a.csv", "成绩,学分\n\t86,3\n"}},
                    {"calc", "a.csv"},
                    1,
                    "file   courses  average\na.csv        1  a.csv:2: " +
                        IllegalGrade("\t86", "86") + "\n"},
        ProgramCase{"BlankLinesAreNoRows",
                    {{"a.csv", "成绩,学分\n\n86,3\n,\n"}},
                    {"calc", "a.csv"},
                    0,
                    "file   courses  average\na.csv        1  3.700\n"},
        ProgramCase{"DecimalComma",
                    {{"a.csv", "成绩;学分\n89,9;1,5\n95;0,5\n"}},
                    {"calc", "--decimal", ",", "a.csv"},
                    0,
                    "file   courses  average\na.csv        2  3,775\n"},
        ProgramCase{
            "StandardInput",
            {},
            {"calc", "--format", "csv", "-"},
            0,
            "group,name,courses,average,credits,counted,fault_message,fault_file,fault_line\n"
            "-,,1,3.700,3,1,,,\n",
            "",
            "成绩,学分\n86,3\n"}),
    [](const testing::TestParamInfo<ProgramCase>& info) { return Named(info.param.name); });

// Every fault of the engine, placed at its row.
INSTANTIATE_TEST_SUITE_P(
    Faults, ProgramTest,
    testing::Values(
        // A row with neither grade nor credit is no course (a footer, a gap).
        ProgramCase{"NothingFilled",
                    {{"a.csv", "课程,成绩,学分\n数学,,\n"}},
                    {"calc", "--format", "json", "a.csv"},
                    2,
                    "",
                    "a.csv:1: a header and no rows under it\n"},
        ProgramCase{"ColumnEmpty",
                    {{"a.csv", "课程,成绩,学分\n数学,,3\n"}},
                    {"calc", "a.csv"},
                    1,
                    "file   courses  average\na.csv        1  a.csv: "
                    "成绩和学分栏是必须的，某一栏您一个数据都没有填写，请填写完整！\n"},
        ProgramCase{"HalfFilledRowAtItsLine",
                    {{"a.csv", "课程,成绩,学分\n数学,abc,3\n英语,90,3\n物理,80,\n"}},
                    {"calc", "a.csv"},
                    1,
                    "file   courses  average\na.csv        3  a.csv:4: "
                    "您在某一行填写了成绩或绩点，但是相应的绩点或成绩没有填写！\n"},
        ProgramCase{"IllegalCredit",
                    {{"a.csv", "成绩,学分\n90,3\n80,x\n"}},
                    {"calc", "a.csv"},
                    1,
                    "file   courses  average\na.csv        2  a.csv:3: "
                    "很抱歉，但是您填写的学分中有非法字符！\n"},
        ProgramCase{"ScoreOutOfRange",
                    {{"a.csv", "成绩,学分\n150,3\n"}},
                    {"calc", "a.csv"},
                    1,
                    "file   courses  average\na.csv        1  a.csv:2: "
                    "很抱歉，您输入的成绩超出范围（0～100），请正确填写！\n"},
        ProgramCase{"GradeOverflowAtItsRow",
                    {{"a.csv", "成绩,学分\n90,1\n1e39,3\n"}},
                    {"calc", "a.csv"},
                    1,
                    "file   courses  average\na.csv        2  a.csv:3: Floating point overflow.\n"},
        ProgramCase{"SumOverflowHasNoRow",
                    {{"a.csv", "成绩,学分\n50,3e38\n50,3e38\n"}},
                    {"calc", "--format", "json", "a.csv"},
                    1,
                    "{\"group\":\"a.csv\",\"name\":\"\",\"courses\":2,\"average\":null,\"fault\":"
                    "{\"message\":\"Floating point overflow.\",\"file\":\"a.csv\",\"line\":"
                    "null},\"credits\":null,\"counted\":null}\n"},
        ProgramCase{"QuotedLineBreakCountsLines",
                    {{"a.csv", "课程,成绩,学分\n\"两\n行\",90,3\nx,abc,1\n"}},
                    {"calc", "a.csv"},
                    1,
                    "file   courses  average\na.csv        2  a.csv:4: " +
                        IllegalGrade("abc", "abc") + "\n"}),
    [](const testing::TestParamInfo<ProgramCase>& info) { return Named(info.param.name); });

// Input that is no sound table: a message naming the place, status 2, and
// nothing on standard output.
INSTANTIATE_TEST_SUITE_P(
    BadInput, ProgramTest,
    testing::Values(
        ProgramCase{"UnterminatedQuote",
                    {{"a.csv", "成绩,学分\n90,3\n80,\"3\n"}},
                    {"calc", "a.csv"},
                    2,
                    "",
                    "a.csv:3:4: a quote that is never closed"},
        ProgramCase{"TextAfterClosingQuote",
                    {{"a.csv", "成绩,学分\n\"90\"x,3\n"}},
                    {"calc", "a.csv"},
                    2,
                    "",
                    "a.csv:2:5: text after the closing quote of a cell"},
        ProgramCase{"RaggedRow",
                    {{"a.csv", "成绩,学分\n90,3\n80,3,extra\n"}},
                    {"calc", "a.csv"},
                    2,
                    "",
                    "a.csv:3: 3 cells where the header has 2"},
        ProgramCase{"NoGradeColumn",
                    {{"a.csv", "分数,学分\n90,3\n"}},
                    {"calc", "a.csv"},
                    2,
                    "",
                    "a.csv:1: no grade column"},
        ProgramCase{"NoCreditColumn",
                    {{"a.csv", "成绩,课程\n90,数学\n"}},
                    {"calc", "a.csv"},
                    2,
                    "",
                    "a.csv:1: no credit column"},
        ProgramCase{"TwoGradeColumns",
                    {{"a.csv", "成绩,总评成绩,学分\n90,90,3\n"}},
                    {"calc", "a.csv"},
                    2,
                    "",
                    "a.csv:1: two grade columns, 1 and 2; name one with --grade-column"},
        ProgramCase{"UnknownGroupColumn",
                    {{"a.csv", "成绩,学分\n90,3\n"}},
                    {"calc", "--by", "班级", "a.csv"},
                    2,
                    "",
                    "a.csv:1: no column \"班级\" to group by"},
        ProgramCase{"HeaderOnly",
                    {{"a.csv", "成绩,学分\n"}},
                    {"calc", "a.csv"},
                    2,
                    "",
                    "a.csv:1: a header and no rows under it"},
        ProgramCase{"EmptyFile", {{"a.csv", ""}}, {"calc", "a.csv"}, 2, "", "a.csv: an empty file"},
        ProgramCase{"Directory", {}, {"calc", "."}, 2, "", ".: is a directory, not a table"},
        ProgramCase{"MissingFile",
                    {},
                    {"calc", "none.csv"},
                    2,
                    "",
                    "none.csv: cannot open: No such file or directory"},
        // Reading the process's own memory at address 0 fails even for root.
        ProgramCase{"UnreadableFile",
                    {},
                    {"calc", "/proc/self/mem"},
                    2,
                    "",
                    "/proc/self/mem: cannot read: Input/output error"},
        ProgramCase{"BinaryGarbage",
                    {{"a.csv", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)}},
                    {"calc", "a.csv"},
                    2,
                    "",
                    "a.csv:3:1: a NUL byte: binary data, not a text table"},
        ProgramCase{"NeitherUtf8NorGbk",
                    {{"a.csv", "成绩,学分\n\xFF\xFF,3\n"}},
                    {"calc", "a.csv"},
                    2,
                    "",
                    "a.csv:2:1: text that is neither UTF-8 nor GBK"},
        // The whole file would read as GBK too, every name as other characters.
        ProgramCase{"StrayByteInUtf8IsNotTakenForGbk",
                    {{"a.csv",
                      "name,grade,credit\n张三,90,1\n李四,85,1\n王五,70,1\n赵六,60,1\n"
                      "李\xB0"
                      "A,80,1\n"}},
                    {"calc", "a.csv"},
                    2,
                    "",
                    "a.csv:6:2: text that is neither UTF-8 throughout nor GBK"},
        ProgramCase{"BrokenUtf8FarIntoTheFile",
                    {{"a.csv", "成绩,学分\n" +
                                   [] {
                                     // Starts empty and receives only whole rows with their line
                                     // ends, so the broken row appended after the call begins at
                                     // column 1 of its own line.
                                     std::string lines;
                                     for (int i = 0; i < 100000; ++i) lines += "90,1\n";
                                     // About 500,000 bytes of good rows come before the bad byte,
                                     // yet the case expects empty standard output: a fault this
                                     // late must still be found before any result is printed.
                                     return lines;
                                   }() +
                                   "9\xFF,1\n"}},
                    {"calc", "a.csv"},
                    2,
                    "",
                    "a.csv:100002:2: text that is neither UTF-8 throughout nor GBK"},
        ProgramCase{"Utf16",
                    {{"a.csv", "\xFF\xFE\x10\x62"}},
                    {"calc", "a.csv"},
                    2,
                    "",
                    "a.csv:1:1: UTF-16 text is not read"},
        ProgramCase{"EndlessLine",
                    {},
                    {"calc", "-"},
                    2,
                    "",
                    "-:1:1: a line longer than 1 MiB",
                    std::string(std::size_t{3} << 20, 'a')},
        ProgramCase{"SecondFileBadFirstFileFine",
                    {{"a.csv", "成绩,学分\n90,3\n"}, {"b.csv", "x\n"}},
                    {"calc", "a.csv", "b.csv"},
                    2,
                    "",
                    "b.csv:1: no grade column"}),
    [](const testing::TestParamInfo<ProgramCase>& info) { return Named(info.param.name); });

// Faults of the command line itself, apart from the version case, which succeeds with status 0.
// The cases create no files, although several name a.csv: the complaint expected is about the
// option or command and not about a missing file, so arguments have to be checked before any file
// is opened. Messages start with the program and command, as in "gpa-calculator calc:", once calc
// is recognised, and with the program alone before that. An unknown option is refused even next to
// -h, so asking for help doesn't hide a mistyped option.
INSTANTIATE_TEST_SUITE_P(
    Usage, ProgramTest,
    testing::Values(
        ProgramCase{"NoFile", {}, {"calc"}, 2, "", "gpa-calculator calc: no FILE given"},
        ProgramCase{"UnknownOption",
                    {},
                    {"calc", "--fast", "a.csv"},
                    2,
                    "",
                    "gpa-calculator calc: Unknown option 'fast'."},
        ProgramCase{"UnknownFormat",
                    {},
                    {"calc", "--format", "xml", "a.csv"},
                    2,
                    "",
                    "unknown format 'xml' (table, json or csv)"},
        ProgramCase{"LongSeparator",
                    {},
                    {"calc", "--decimal", "..", "a.csv"},
                    2,
                    "",
                    "--decimal takes one character"},
        ProgramCase{"UnknownCommand",
                    {},
                    {"average", "a.csv"},
                    2,
                    "",
                    "gpa-calculator: unknown command 'average'"},
        ProgramCase{"ShortHelpWithUnknownOption",
                    {},
                    {"-h", "--fast"},
                    2,
                    "",
                    "gpa-calculator: Unknown option 'fast'."},
        ProgramCase{"Version", {}, {"--version"}, 0, "gpa-calculator 1.0.0\n", ""}),
    [](const testing::TestParamInfo<ProgramCase>& info) { return Named(info.param.name); });

// Help is checked by fragments instead of as a full text, so descriptions and their layout can
// change without touching this test. Only the usage lines are pinned word for word. Both runs need
// no input files, so no folder is passed to RunProgram.
TEST(ProgramHelpTest, NamesTheCommandAndItsOptions) {
  // The result holds the exit status and both output streams of one finished run, so the checks
  // below look at the same run.
  const Ran top = RunProgram({QStringLiteral("--help")});
  // Help that was asked for is a success and is expected on standard output, unlike the usage
  // faults above, which end with 2 and write to standard error.
  EXPECT_EQ(top.status, 0);
  // The line end inside the literal pins the whole first line: anything added after [command]
  // fails here. The full output is streamed so that a failure shows what was printed.
  EXPECT_TRUE(top.out.starts_with("Usage: gpa-calculator [options] [command]\n")) << top.out;
  EXPECT_NE(top.out.find("calc"), std::string::npos);
  // Placed after the command, --help must give that command's own help, with a different usage
  // line from the one above.
  const Ran calc = RunProgram({QStringLiteral("calc"), QStringLiteral("--help")});
  // No FILE is given here, and calc alone would end with status 2; help therefore has to be
  // handled before the check for files.
  EXPECT_EQ(calc.status, 0);
  // FILE... at the end of the usage line tells the user that several files are accepted, and the
  // line end again pins the line completely.
  EXPECT_TRUE(calc.out.starts_with("Usage: gpa-calculator calc [options] FILE...\n")) << calc.out;
  // This list is kept by hand. An option added to the program isn't noticed here until its name is
  // added, while renaming or dropping a listed one fails the test. Several of them, such as
  // --attempts and --retake-cap, appear in no case above, so for those this file checks only that
  // the help mentions them.
  for (const char* option :
       {"--by", "--format", "--sort", "--decimal", "--grade-column", "--credit-column",
        "--name-column", "--word", "--only", "--except", "--attempts", "--course-column",
        "--retake-column", "--retake-cap", "--rank-within", "--output", "--details"}) {
    // An expectation and not an assertion, so the loop goes on and one run reports every option
    // that is absent; the streamed name tells which one it was.
    EXPECT_NE(calc.out.find(option), std::string::npos) << option;
  }
}

// A file of a gigabyte is refused at its first bytes, without reading it all:
// a sparse file takes no room on the disk.
TEST(ProgramLimitsTest, GigabyteFileIsRefusedAtOnce) {
  // The folder and what is in it are removed when this object goes out of scope, also when an
  // assertion below returns early. It is declared before the file so that the file object is
  // destroyed, and thus closed, first.
  QTemporaryDir folder;
  // The file is created through its full path, since the test process itself doesn't work inside
  // the scratch folder.
  QFile file(folder.filePath(QStringLiteral("big.csv")));
  // Asserted because the remaining steps mean nothing without the file: the program would report a
  // missing file instead.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // 1 << 30 is 1,073,741,824 bytes. Nothing is written, so the added range reads back as zeros and
  // the very first byte is already a NUL, which the message below depends on. The size is asserted
  // too, as a file left empty would produce the empty-file message instead.
  ASSERT_TRUE(file.resize(qint64{1} << 30));
  // Closed before the program starts, so that the test holds no open handle while another process
  // reads the file.
  file.close();
  // The folder is passed along so that the relative name big.csv is found there. Messages repeat
  // the name as the user typed it, so an absolute path here would change the expected error.
  const Ran ran = RunProgram({QStringLiteral("calc"), QStringLiteral("big.csv")}, folder.path());
  // The same status as for other input that is no table, so size brings no exit status of its own.
  EXPECT_EQ(ran.status, 2);
  // Standard output must stay empty, without even a table header, so that a consumer of the output
  // never takes a refused file for a result.
  EXPECT_EQ(ran.out, "");
  // Compared in full, with its line end, so a second message or a stray warning on standard error
  // fails the test. The place is 1:1 because the first byte is the NUL; in BinaryGarbage two line
  // breaks come before the first NUL, and the same message points to 3:1.
  EXPECT_EQ(ran.err, "big.csv:1:1: a NUL byte: binary data, not a text table\n");
}

}  // namespace
}  // namespace gpa::cli::test
