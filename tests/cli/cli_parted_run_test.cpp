// The program reading a file in parts on several threads, cut every few
// bytes (GPA_CALC_PART_BYTES), prints what it prints reading it on one:
// the same lines, messages and status, for every cut.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <string>
#include <vector>

#include "program_case.h"
#include "run_program.h"

namespace gpa::cli::test {
namespace {

// Column order of all the test files: ClassFile writes its cells in this order but not the
// heading, so callers put this line in front.
const std::string kHeader = "学号,姓名,班级,课程,成绩,学分\n";

// `rows` rows of `students` students, one after another's rows or mixed, a
// row of each fourteen with `odd` for its grade and credit.
std::string ClassFile(int rows, int students, bool mixed, const std::string& odd = "",
                      const std::string& lineEnd = "\n") {
  std::string text;
  for (int r = 0; r < rows; ++r) {
    // Unmixed, a student's rows stand together: of 120 rows for 9 students, rows 0 to 13 give 0
    // and row 14 gives 126 / 120 = 1. Mixed, neighbours differ: 0, 7, 5, 3, 1 and so on. The step
    // of 7 reaches every student only while their number is no multiple of 7.
    const int s = mixed ? (r * 7) % students : r * students / rows;
    const std::string id = std::to_string(2023000 + s);
    // Rows 13, 27, 41 and so on take `odd` as their grade; the credit stays a number. An empty
    // `odd` changes no row. Other grades run from 55 to 100, row 1 getting 68.
    const std::string grade =
        r % 14 == 13 && !odd.empty() ? odd : std::to_string(55 + (r * 13) % 46);
    // Number, name and class all follow from s alone, so a student has the same ones in every row
    // and in every file of a case.
    text += id + ",学生" + std::to_string(s) + "," + std::to_string(s % 3 + 1) + "班,课程" +
            std::to_string(r % 9) + "," + grade + "," + std::to_string(1 + r % 4) + lineEnd;
  }
  return text;
}

// One command run: the files by name with their contents, and the arguments. `name` becomes part
// of the test's name, so it must be unique and hold only letters, digits and underscores.
struct PartedCase {
  const char* name;
  std::map<std::string, std::string> files;
  std::vector<std::string> arguments;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in PartedCase's namespace;
// failures then show the case's name.
void PrintTo(const PartedCase& c, std::ostream* os) {
  *os << c.name;
}

class PartedRunTest : public testing::TestWithParam<PartedCase> {};

TEST_P(PartedRunTest, PrintsWhatOneThreadPrints) {
  const PartedCase& c = GetParam();
  QTemporaryDir folder;
  ASSERT_NO_FATAL_FAILURE(WriteFiles(folder, c.files));
  const QStringList arguments = ArgumentList(c.arguments);
  // What -o wrote, taken away for the next run.
  const auto written = [&] {
    // Without an out.csv this gives empty bytes, so cases without -o compare equal here. Removing
    // the file keeps a run that writes nothing from passing on an earlier run's output.
    QFile file(folder.filePath(QStringLiteral("out.csv")));
    if (!file.open(QIODevice::ReadOnly)) return QByteArray();
    const QByteArray bytes = file.readAll();
    file.remove();
    return bytes;
  };
  // Small files are read on one thread unless told otherwise.
  const Ran one = RunProgram(arguments, folder.path());
  ASSERT_NE(one.status, -1);
  // Taken before the loop, or the first parted run would find this file still there.
  const QByteArray oneWrote = written();
  // A plain row is about 34 bytes, so the cuts fall inside characters and cells, about once a row,
  // and once in several rows.
  for (const char* every : {"1", "7", "40", "333"}) {
    const Ran parted =
        RunProgram(arguments, folder.path(), {}, {QStringLiteral("GPA_CALC_PART_BYTES=") + every});
    EXPECT_EQ(parted.status, one.status) << "every " << every;
    EXPECT_EQ(parted.out, one.out) << "every " << every;
    EXPECT_EQ(parted.err, one.err) << "every " << every;
    EXPECT_EQ(written(), oneWrote) << "every " << every;
  }
}

// Must stay below kHeader, which has to be initialised first. Ten students have six rows each,
// with LF inside the quoted name and CRLF inside the quoted course, so a line end alone does not
// mark a row's end. Row 7 has student 2023001, a course holding "1" in doubled quotes, and grade
// 67.
const std::string kQuotedLineEnds = [] {
  std::string text = kHeader;
  for (int r = 0; r < 60; ++r) {
    const std::string id = std::to_string(2023000 + r / 6);
    text += id + ",\"学生\n" + std::to_string(r / 6) + "\",1班,\"课程,\"\"" +
            std::to_string(r % 6) + "\"\"\r\n下\"," + std::to_string(60 + r % 40) + ",2\r\n";
  }
  return text;
}();

// The late faults follow a hundred good rows and precede thirty more, so small parts lie on both
// sides of them. In HalfFilledRows, student 2023001's first rows are 4 to 7, far from the
// half-filled one after row 149.
INSTANTIATE_TEST_SUITE_P(
    Files, PartedRunTest,
    testing::Values(
        PartedCase{"StudentsOneAfterAnother",
                   {{"c.csv", kHeader + ClassFile(120, 9, false)}},
                   {"calc", "--by", "学号", "--format", "csv", "c.csv"}},
        PartedCase{"StudentsMixed",
                   {{"c.csv", kHeader + ClassFile(120, 9, true)}},
                   {"calc", "--by", "学号", "c.csv"}},
        PartedCase{"FaultsAllOver",
                   {{"c.csv", kHeader + ClassFile(150, 12, true, "缓考")}},
                   {"calc", "--by", "学号", "--format", "json", "c.csv"}},
        PartedCase{"HalfFilledRows",
                   {{"c.csv", kHeader + ClassFile(150, 40, false, "") +
                                  "2023001,学生1,2班,课程1,,3\n" + ClassFile(40, 40, true)}},
                   {"calc", "--by", "学号", "--sort", "c.csv"}},
        PartedCase{"QuotedLineEndsAndCrlf",
                   {{"c.csv", kQuotedLineEnds}},
                   {"calc", "--by", "学号", "--by", "姓名", "--format", "csv", "c.csv"}},
        PartedCase{"ByteOrderMark",
                   {{"c.csv", "\xEF\xBB\xBF" + kHeader + ClassFile(100, 10, true, "", "\r\n")}},
                   {"calc", "--by", "学号", "--rank-within", "班级", "--sort", "c.csv"}},
        PartedCase{"FiltersAndWords",
                   {{"c.csv", kHeader + ClassFile(120, 9, true, "合格")}},
                   {"calc", "--by", "班级", "--only", "课程=课程1,课程2*", "--word", "合格=pass",
                    "c.csv"}},
        PartedCase{"TwoFilesOneStudentInBoth",
                   {{"a.csv", kHeader + ClassFile(80, 8, false)},
                    {"b.csv", kHeader + ClassFile(60, 12, true)}},
                   {"calc", "--by", "学号", "--format", "csv", "a.csv", "b.csv"}},
        PartedCase{"AWrongCellCountLate",
                   {{"c.csv", kHeader + ClassFile(100, 9, true) + "2023001,学生1,1班,课程1,90\n" +
                                  ClassFile(30, 9, true)}},
                   {"calc", "--by", "学号", "c.csv"}},
        PartedCase{"BytesThatAreNoTextLate",
                   {{"c.csv", kHeader + ClassFile(100, 9, true) +
                                  "2023001,\xFF\xFE,1班,课程1,90,2\n" + ClassFile(30, 9, true)}},
                   {"calc", "--by", "学号", "c.csv"}},
        PartedCase{"AQuoteNeverClosed",
                   {{"c.csv", kHeader + ClassFile(100, 9, true) +
                                  "2023001,\"学生1,1班,课程1,90,2\n" + ClassFile(30, 9, true)}},
                   {"calc", "--by", "学号", "c.csv"}},
        PartedCase{"HeaderAndBlankLines",
                   {{"c.csv", kHeader + "\n\n\n\n\n\n"}},
                   {"calc", "--by", "学号", "c.csv"}},
        PartedCase{"TitleAboveTheHeaderAndNoLineEndAtTheEnd",
                   {{"c.csv", "二〇二三级成绩\n" + kHeader + ClassFile(50, 5, true) +
                                  "2023001,学生1,1班,课程1,90,2"}},
                   {"calc", "--by", "学号", "-o", "out.csv", "c.csv"}}),
    [](const testing::TestParamInfo<PartedCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gpa::cli::test
