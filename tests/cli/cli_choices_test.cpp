// The run's choices as a user makes them: words beyond the scale, which rows
// count, which attempt counts, rankings, details and output files.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <string>
#include <vector>

#include "program_case.h"

namespace gpa::cli::test {
namespace {

// Runs the calculator's calc command on small CSV texts and compares exit status, table and
// message with exact expected values. Most checks are rows of data: each suite below lists
// ProgramCase values, Calc builds their arguments, and the one ChoiceTest body runs them. The last
// test stands apart because it must read back the file that -o wrote. Across the cases, status 0
// comes with an average, 1 with a table that shows a grade fault in place of the average, and 2
// with a message and no table.
const std::string kIllegalGrade = "您填写的成绩中有非法数据，请点击资料查看！";

// A transcript with a pass/fail course, a deferred exam and a make-up.
const std::string kTranscript =
    "学号,课程代码,课程名称,课程性质,成绩,学分,补考成绩\n"
    "1,A1,高等数学,必修,50,4,75\n"
    "1,B2,形势与政策,必修,合格,1,\n"
    "1,C3,电影赏析,任意选修（人文）,95,2,\n"
    "1,D4,体育,必修,缓考,1,\n"
    "1,A1,高等数学,必修,66,4,\n";

// Has no state of its own; it only gives TEST_P a fixture whose parameter is a ProgramCase. Every
// suite instantiated on it runs the same body, so a new choice needs a new case, not a new test.
class ChoiceTest : public testing::TestWithParam<ProgramCase> {};

TEST_P(ChoiceTest, PrintsAndExits) {
  ExpectRunAsCase(GetParam());
}

// Puts the options between the subcommand and the input file, so a case lists only what it is
// about. The vector is taken by value because it is changed and returned. An option that takes a
// value must bring it along, as t.csv follows directly after the last one. The case must also
// supply its sheet under the name t.csv.
std::vector<std::string> Calc(std::vector<std::string> options) {
  options.insert(options.begin(), "calc");
  options.push_back("t.csv");
  return options;
}

INSTANTIATE_TEST_SUITE_P(
    Words, ChoiceTest,
    testing::Values(
        ProgramCase{"AWordNotOfTheScaleShowsItsCell",
                    {{"t.csv", kTranscript}},
                    Calc({"--word", "合格=pass"}),
                    1,
                    "file   courses  average\n"
                    "t.csv        5  t.csv:5: " +
                        kIllegalGrade +
                        " (成绩 \"缓考\"; --word 缓考=skip, =pass or =POINT names it)\n"},
        ProgramCase{"PassAndSkip",
                    {{"t.csv", kTranscript}},
                    Calc({"--word", "合格=pass", "--word", "缓考=skip", "--format", "csv"}),
                    0,
                    "group,name,courses,average,credits,counted,fault_message,fault_file,"
                    "fault_line\n"
                    "t.csv,,4,1.480,10,3,,,\n"},
        ProgramCase{"APoint",
                    {{"t.csv", kTranscript}},
                    Calc({"--word", "合格=4", "--word", "缓考=0", "--format", "csv"}),
                    0,
                    "group,name,courses,average,credits,counted,fault_message,fault_file,"
                    "fault_line\n"
                    "t.csv,,5,1.567,12,5,,,\n"},
        ProgramCase{"BadWord",
                    {{"t.csv", kTranscript}},
                    Calc({"--word", "缓考=later"}),
                    2,
                    "",
                    "--word 缓考=later: the meaning is pass, skip or a grade point"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Filters, ChoiceTest,
    testing::Values(
        ProgramCase{"OnlyRequired",
                    {{"t.csv", kTranscript}},
                    Calc({"--word", "合格=pass", "--word", "缓考=skip", "--only", "课程性质=必修",
                          "--format", "csv"}),
                    0,
                    "group,name,courses,average,credits,counted,fault_message,fault_file,"
                    "fault_line\n"
                    "t.csv,,3,0.850,8,2,,,\n"},
        ProgramCase{"ExceptByPrefix",
                    {{"t.csv", kTranscript}},
                    Calc({"--word", "合格=pass", "--except", "课程性质=任意选修*", "--except",
                          "课程名称=体育", "--format", "csv"}),
                    0,
                    "group,name,courses,average,credits,counted,fault_message,fault_file,"
                    "fault_line\n"
                    "t.csv,,3,0.850,8,2,,,\n"},
        ProgramCase{"NoSuchColumn",
                    {{"t.csv", kTranscript}},
                    Calc({"--only", "班级=1"}),
                    2,
                    "",
                    "t.csv:1: no column \"班级\" for --only"}),
    [](const auto& info) { return std::string(info.param.name); });

// 高等数学 has three attempts: 50, its make-up 75, and a retake 66.
INSTANTIATE_TEST_SUITE_P(
    Attempts, ChoiceTest,
    testing::Values(
        ProgramCase{"First",
                    {{"t.csv", kTranscript}},
                    Calc({"--word", "合格=pass", "--word", "缓考=skip", "--attempts", "first"}),
                    0,
                    "file   courses  average\nt.csv        3  1.333\n"},
        ProgramCase{"Best",
                    {{"t.csv", kTranscript}},
                    Calc({"--word", "合格=pass", "--word", "缓考=skip", "--attempts", "best"}),
                    0,
                    "file   courses  average\nt.csv        3  3.133\n"},
        ProgramCase{"Last",
                    {{"t.csv", kTranscript}},
                    Calc({"--word", "合格=pass", "--word", "缓考=skip", "--attempts", "last"}),
                    0,
                    "file   courses  average\nt.csv        3  2.467\n"},
        ProgramCase{"BestCapped",
                    {{"t.csv", kTranscript}},
                    Calc({"--word", "合格=pass", "--word", "缓考=skip", "--attempts", "best",
                          "--retake-cap", "60"}),
                    0,
                    "file   courses  average\nt.csv        3  2.000\n"},
        ProgramCase{"RetakeColumnNamed",
                    {{"t.csv", "课程,成绩,学分,重考\n数学,50,2,90\n"}},
                    Calc({"--attempts", "last", "--retake-column", "重考"}),
                    0,
                    "file   courses  average\nt.csv        1  4.000\n"},
        ProgramCase{"CapNeedsARule",
                    {{"t.csv", kTranscript}},
                    Calc({"--retake-cap", "60"}),
                    2,
                    "",
                    "--retake-cap needs --attempts first, best or last"},
        ProgramCase{"UnknownRule",
                    {{"t.csv", kTranscript}},
                    Calc({"--attempts", "most"}),
                    2,
                    "",
                    "unknown --attempts 'most'"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every course has 2 credits and every student one course, so each average is simply the point of
// the one grade. 甲 and 丁 tie at 90 with 乙's 86 between them in the file, which makes rank order
// differ from file order. The last grade is no number and no known word, so that student has no
// average to rank.
const std::string kClasses =
    "学号,姓名,班级,成绩,学分\n"
    "1,甲,一班,90,2\n"
    "2,乙,一班,86,2\n"
    "3,丙,二班,70,2\n"
    "4,丁,一班,90,2\n"
    "5,戊,二班,abc,2\n";

// A tie shares the better rank and uses up the next one: 甲 and 丁 are both 1 of 3, and 乙 is 3. In
// 二班 丙 is 1 of 1, because 戊's fault leaves that student out of the class size as well as the
// ranking. With --sort the lines go class by class; without it they keep the file's order and only
// gain the rank and of columns. Leaving out 学号 5 removes the fault, so the second case exits 0.
INSTANTIATE_TEST_SUITE_P(
    Ranks, ChoiceTest,
    testing::Values(ProgramCase{"WithinEachClass",
                                {{"t.csv", kClasses}},
                                Calc({"--by", "学号", "--rank-within", "班级", "--sort"}),
                                1,
                                "rank  of  学号  name  courses  average\n"
                                "   1   3  1     甲          1  4.000\n"
                                "   1   3  4     丁          1  4.000\n"
                                "   3   3  2     乙          1  3.700\n"
                                "   1   1  3     丙          1  2.000\n"
                                "   -   -  5     戊          1  t.csv:6: " +
                                    kIllegalGrade +
                                    " (成绩 \"abc\"; --word abc=skip, =pass or =POINT names it)\n"},
                    ProgramCase{
                        "InFileOrderWithoutSort",
                        {{"t.csv", kClasses}},
                        Calc({"--by", "学号", "--rank-within", "班级", "--except", "学号=5",
                              "--format", "csv"}),
                        0,
                        "group,学号,name,courses,average,credits,counted,fault_message,fault_file,"
                        "fault_line,rank,of\n"
                        "1,1,甲,1,4.000,2,1,,,,1,3\n"
                        "2,2,乙,1,3.700,2,1,,,,3,3\n"
                        "3,3,丙,1,2.000,2,1,,,,1,1\n"
                        "4,4,丁,1,4.000,2,1,,,,1,3\n"},
                    ProgramCase{"NoSuchColumn",
                                {{"t.csv", kClasses}},
                                Calc({"--by", "学号", "--rank-within", "专业"}),
                                2,
                                "",
                                "t.csv:1: no column \"专业\" for --rank-within"}),
    [](const auto& info) { return std::string(info.param.name); });

// All three rows must fall into one group although their keys differ by a trailing space or by
// ideographic spaces (U+3000, bytes E3 80 80) on both sides. The points 4, 3 and 2 at equal
// credits then give 3.000 over 6 credits. The literal is broken before 2023001 because a hex
// escape takes in every hex digit that follows, so joining the two pieces would change the last
// byte.
INSTANTIATE_TEST_SUITE_P(
    Keys, ChoiceTest,
    testing::Values(ProgramCase{
        "BlanksAroundKeysAndNames",
        {{"t.csv",
          "学号,姓名,成绩,学分\n"
          "2023001,张三,90,2\n"
          "2023001 ,张三 ,80,2\n"
          "\xE3\x80\x80"
          "2023001\xE3\x80\x80,\xE3\x80\x80张三,70,2\n"}},
        Calc({"--by", "学号", "--format", "json"}),
        0,
        "{\"group\":\"2023001\",\"name\":\"张三\",\"courses\":3,\"average\":\"3.000\","
        "\"fault\":null,\"keys\":{\"学号\":\"2023001\"},\"credits\":\"6\",\"counted\":3}"
        "\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Five rows give six detail lines: the make-up is an attempt of its own, but shares the place
// t.csv:2 with the 50 it replaces. Only the 75 counts, so the average is 2.7×4 / 4 = 2.700, while
// the pass still makes it two courses. A filtered row shows its point all the same; pass/fail and
// skipped words have none. In the JSON case 通过 is a pass without any --word, leaving 英语 alone to
// set the average.
INSTANTIATE_TEST_SUITE_P(
    Details, ChoiceTest,
    testing::Values(
        ProgramCase{"EveryRowAndWhy",
                    {{"t.csv", kTranscript}},
                    Calc({"--word", "合格=pass", "--word", "缓考=skip", "--attempts", "best",
                          "--except", "课程性质=任意选修*", "--details"}),
                    0,
                    "file   courses  average\n"
                    "t.csv        2  2.700\n"
                    "\n"
                    "file   place    course      grade  credit  point  counted\n"
                    "t.csv  t.csv:2  高等数学    50          4      0  dropped attempt\n"
                    "t.csv  t.csv:2  高等数学    75          4    2.7  yes\n"
                    "t.csv  t.csv:3  形势与政策  合格        1         pass/fail\n"
                    "t.csv  t.csv:4  电影赏析    95          2      4  filtered\n"
                    "t.csv  t.csv:5  体育        缓考        1         skipped word\n"
                    "t.csv  t.csv:6  高等数学    66          4    1.7  dropped attempt\n"},
        ProgramCase{"AsJson",
                    {{"t.csv", "课程,成绩,学分\n数学,通过,2\n英语,86,3\n"}},
                    Calc({"--details", "--format", "json"}),
                    0,
                    "{\"group\":\"t.csv\",\"name\":\"\",\"courses\":2,\"average\":\"3.700\","
                    "\"fault\":null,\"credits\":\"3\",\"counted\":1,\"rows\":["
                    "{\"file\":\"t.csv\",\"sheet\":null,\"line\":2,\"course\":\"数学\","
                    "\"grade\":\"通过\",\"credit\":\"2\",\"point\":null,\"counted\":false,"
                    "\"why\":\"pass/fail\"},"
                    "{\"file\":\"t.csv\",\"sheet\":null,\"line\":3,\"course\":\"英语\","
                    "\"grade\":\"86\",\"credit\":\"3\",\"point\":\"3.7\",\"counted\":true,"
                    "\"why\":null}]}\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The transcript of the first case holds 缓考 with no meaning given, which elsewhere exits 1; here
// the extension is refused instead, with 2 and no table. The second sheet has no fault in it, so
// its 2 can come only from the output path, whose folders do not exist.
INSTANTIATE_TEST_SUITE_P(
    Outputs, ChoiceTest,
    testing::Values(ProgramCase{"UnknownExtension",
                                {{"t.csv", kTranscript}},
                                Calc({"-o", "out.txt"}),
                                2,
                                "",
                                "--output writes .xlsx, .csv or .json, not 'out.txt'"},
                    ProgramCase{"UnwritableFile",
                                {{"t.csv", "成绩,学分\n90,1\n"}},
                                Calc({"-o", "no/such/folder/out.csv"}),
                                2,
                                "",
                                "no/such/folder/out.csv: cannot write"}),
    [](const auto& info) { return std::string(info.param.name); });

// -o writes by the extension; a CSV file starts with a byte-order mark,
// standard output never does.
TEST(OutputFileTest, CsvAndJsonLines) {
  QTemporaryDir folder;
  QFile table(folder.filePath(QStringLiteral("t.csv")));
  ASSERT_TRUE(table.open(QIODevice::WriteOnly));
  // The key 007 checks that a student number stays text: read as a number it would lose its zeros.
  // There is no name column, so the name is expected to be empty.
  table.write("学号,成绩,学分\n007,90,2\n");
  // Closing flushes the buffered bytes; the program opens the file by itself and could otherwise
  // find it empty.
  table.close();
  struct Case {
    const char* file;
    std::string content;
  };
  // The upper-case OUT.JSON shows that the extension is matched whatever its case. Only the CSV
  // content starts with the three bytes of the mark.
  const std::vector<Case> cases = {
      {"out.csv",
       "\xEF\xBB\xBFgroup,学号,name,courses,average,credits,counted,fault_message,fault_file,"
       "fault_line\n007,007,,1,4.000,2,1,,,\n"},
      {"OUT.JSON",
       "{\"group\":\"007\",\"name\":\"\",\"courses\":1,\"average\":\"4.000\",\"fault\":null,"
       "\"keys\":{\"学号\":\"007\"},\"credits\":\"2\",\"counted\":1}\n"},
  };
  for (const Case& c : cases) {
    // The folder is passed along with the arguments because both file names are relative: t.csv is
    // found there and the output is looked for there afterwards.
    const Ran ran =
        RunProgram({QStringLiteral("calc"), QStringLiteral("--by"), QStringLiteral("学号"),
                    QStringLiteral("-o"), QString::fromUtf8(c.file), QStringLiteral("t.csv")},
                   folder.path());
    EXPECT_EQ(ran.status, 0) << ran.err;
    // With -o the report goes to the file alone, so nothing may appear on standard output.
    EXPECT_EQ(ran.out, "") << c.file;
    QFile written(folder.filePath(QString::fromUtf8(c.file)));
    // Opened without the Text flag, so no line endings are translated and the comparison below is
    // byte for byte. A missing file ends the whole test here, while a failed EXPECT lets the next
    // case run.
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << c.file;
    EXPECT_EQ(written.readAll().toStdString(), c.content) << c.file;
  }
}

}  // namespace
}  // namespace gpa::cli::test
