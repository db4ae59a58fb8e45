// Rows read in parts, on threads of their own, and joined: the groups and the
// table rows must come out as when one reader reads them all.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <bit>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "cli/groups.h"
#include "cli/tables/table_reader.h"

namespace gpa::cli {
namespace {

struct Row {
  std::string key;
  std::string grade;
  std::string credit;
  std::string name = "";
};

// Everything a result shows, sums to the bit.
std::string Described(std::vector<GroupResult> results) {
  std::ostringstream out;
  for (const GroupResult& r : results) {
    const GroupFigures& f = r.figures;
    out << r.key << " name=" << r.name << " courses=" << f.courses
        << " fault=" << (f.outcome.fault ? static_cast<int>(*f.outcome.fault) : -1)
        << " row=" << f.outcome.row
        << " average=" << std::bit_cast<std::uint32_t>(f.outcome.average)
        << " credits=" << std::bit_cast<std::uint32_t>(f.credits) << " counted=" << f.counted
        << " at=" << (f.faultPlace ? f.faultPlace->line : 0) << " grade=" << f.faultGrade << "\n";
  }
  return out.str();
}

// Rows [from, to) added to `groups`, lines numbered from `firstLine`.
void AddRows(Groups& groups, const std::vector<Row>& rows, std::size_t from, std::size_t to,
             std::int64_t firstLine) {
  for (std::size_t i = from; i < to; ++i) {
    const Row& row = rows[i];
    const std::vector<std::string_view> keys = {row.key};
    const CourseRow course{row.grade, row.credit, {}, {}, {}};
    const RowPlace place{0, {}, firstLine + static_cast<std::int64_t>(i - from)};
    ASSERT_TRUE(groups.Add(groups.Find(keys, 0), course, row.name, place));
  }
}

struct JoinCase {
  const char* name;
  std::vector<Row> rows;
};

void PrintTo(const JoinCase& c, std::ostream* os) {
  *os << c.name;
}

class GroupsAppendTest : public testing::TestWithParam<JoinCase> {};

// Cut anywhere, once or twice, the parts joined give what one pass gives.
TEST_P(GroupsAppendTest, JoinedPartsAreOnePass) {
  const CourseRules rules;
  const std::vector<Row>& rows = GetParam().rows;
  Groups whole(rules, false);
  AddRows(whole, rows, 0, rows.size(), 2);
  const std::string expected = Described(whole.TakeResults());
  for (std::size_t cut = 0; cut <= rows.size(); ++cut) {
    for (std::size_t second = cut; second <= rows.size(); ++second) {
      Groups first(rules, false);
      AddRows(first, rows, 0, cut, 2);
      Groups middle(rules, false);
      AddRows(middle, rows, cut, second, 1);
      Groups last(rules, false);
      AddRows(last, rows, second, rows.size(), 1);
      // A part's lines count from 1; the one before it ended on line cut + 1.
      ASSERT_TRUE(first.Append(std::move(middle), static_cast<std::int64_t>(cut) + 1));
      ASSERT_TRUE(first.Append(std::move(last), static_cast<std::int64_t>(second) + 1));
      EXPECT_EQ(Described(first.TakeResults()), expected) << "cut at " << cut << " and " << second;
    }
  }
}

// A row of credit 2^24, after which adding 1 in float changes nothing, then `sixties` rows of
// 60 with credit 1, then `last`: float sums and exact sums part there.
std::vector<Row> LargeCreditThenSixties(int sixties, std::vector<Row> last = {}) {
  std::vector<Row> rows = {{"a", "100", "16777216"}};
  rows.insert(rows.end(), static_cast<std::size_t>(sixties), Row{"a", "60", "1"});
  rows.insert(rows.end(), last.begin(), last.end());
  return rows;
}

INSTANTIATE_TEST_SUITE_P(
    Groups, GroupsAppendTest,
    testing::Values(
        JoinCase{"GroupsInTheOrderOfFirstRows",
                 {{"b", "90", "2"},
                  {"a", "80", "3"},
                  {"b", "70", "1"},
                  {"c", "优秀", "2"},
                  {"a", "60", "2"},
                  {"b", "不及格", "4"}}},
        JoinCase{"TenRowsKeepTheWindowsFloatSums", LargeCreditThenSixties(9)},
        JoinCase{"ElevenRowsAreExact", LargeCreditThenSixties(10)},
        JoinCase{"ExactPastTenWithAnEmptyRowLast", LargeCreditThenSixties(9, {{"a", "", ""}})},
        JoinCase{"FloatOverflowWithinTenRows",
                 {{"a", "100", "3e38"}, {"b", "90", "1"}, {"a", "100", "3e38"}, {"a", "90", "1"}}},
        JoinCase{"TheFirstFaultyRowIsNamed",
                 {{"a", "90", "2"},
                  {"a", "缓考", "2"},
                  {"b", "80", "1"},
                  {"a", "101", "2"},
                  {"a", "80", "x"},
                  {"a", "70", "1"}}},
        JoinCase{"AHalfFilledRowAfterAFaultyOneIsNamed",
                 {{"a", "abc", "2"},
                  {"a", "90", "2"},
                  {"a", "", "3"},
                  {"a", "80", ""},
                  {"a", "def", "1"}}},
        JoinCase{"EmptyColumnsAndZeroCredits",
                 {{"a", "", ""},
                  {"b", "90", "0"},
                  {"a", "", ""},
                  {"c", "", "2"},
                  {"b", "合格", "1"},
                  {"c", "", "1"},
                  {"b", "80", "0"}}},
        JoinCase{"NamesAgreeOrDiffer",
                 {{"a", "90", "2", ""},
                  {"b", "90", "2", "乙"},
                  {"a", "80", "1", "甲"},
                  {"b", "80", "1", ""},
                  {"a", "70", "1", "甲"},
                  {"c", "70", "1", "丙"},
                  {"b", "60", "1", "丁"},
                  {"c", "60", "1", "丙"}}}),
    [](const testing::TestParamInfo<JoinCase>& info) { return std::string(info.param.name); });

// ---- The table read in parts ----

struct SplitCase {
  const char* name;
  std::string text;
  std::string partFrom;    // the part is asked for at the first byte of this text
  bool recordStartsThere;  // the reader before the part stops where it starts
};

void PrintTo(const SplitCase& c, std::ostream* os) {
  *os << c.name;
}

std::string RowText(const Record& record, std::int64_t lineOffset) {
  std::string text = std::to_string(record.line + lineOffset) + ":";
  for (std::string_view cell : record.cells) text.append(cell).append("|");
  return text + "\n";
}

class TablePartsTest : public testing::TestWithParam<SplitCase> {};

// The part starts at the line start after the offset asked for. Where a
// record really starts there, the first reader stops there and the two
// readers' rows are the table's; where a quoted cell holds that line end, the
// first reader passes it and reads the whole table itself.
TEST_P(TablePartsTest, RowsOfBothReadersAreTheTables) {
  const SplitCase& c = GetParam();
  QTemporaryDir folder;
  const std::string path = folder.filePath("t.csv").toStdString();
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(c.text.data(), static_cast<qint64>(c.text.size()));
  file.close();

  std::string whole;
  {
    const auto table = OpenTable(path, {});
    Record record;
    while (table->Next(record)) whole += RowText(record, 0);
  }
  const auto table = OpenTable(path, {});
  Record record;
  ASSERT_TRUE(table->Next(record));
  std::string joined = RowText(record, 0);
  TableParts* parts = table->Parts();
  ASSERT_NE(parts, nullptr);
  const std::size_t asked = c.text.find(c.partFrom);
  ASSERT_NE(asked, std::string::npos);
  const std::unique_ptr<TableReader> part = parts->PartFrom(asked);
  ASSERT_NE(part, nullptr);
  const std::uint64_t start = part->Parts()->Start();
  EXPECT_EQ(c.text[start - 1], '\n');
  EXPECT_GE(start, asked);
  parts->StopAt({start});
  while (table->Next(record)) joined += RowText(record, 0);
  if (!c.recordStartsThere) {
    EXPECT_FALSE(parts->StoppedAt());
    EXPECT_EQ(joined, whole);
    return;
  }
  ASSERT_EQ(parts->StoppedAt(), start);
  const std::int64_t line = parts->NextLine();
  while (part->Next(record)) joined += RowText(record, line - 1);
  EXPECT_EQ(joined, whole);

  // Read on from the part's start instead: the same rows again.
  const auto again = OpenTable(path, {});
  std::string resumed;
  ASSERT_TRUE(again->Next(record));
  resumed += RowText(record, 0);
  again->Parts()->StopAt({start});
  while (again->Next(record)) resumed += RowText(record, 0);
  again->Parts()->ResumeAt(start, line);
  while (again->Next(record)) resumed += RowText(record, 0);
  EXPECT_EQ(resumed, whole);
}

const std::string kHeader = "学号,姓名,课程,成绩,学分\n";

INSTANTIATE_TEST_SUITE_P(
    Tables, TablePartsTest,
    testing::Values(
        SplitCase{"AtALineStart", kHeader + "1,甲,a,90,2\n2,乙,b,80,3\n3,丙,c,70,1\n", "2,乙",
                  true},
        SplitCase{"InsideALine", kHeader + "1,甲,a,90,2\n2,乙,b,80,3\n3,丙,c,70,1\n", "乙,b", true},
        SplitCase{"InsideACharacter", kHeader + "1,甲,a,90,2\n2,乙,b,80,3\n3,丙,c,70,1\n",
                  "\x94\xB2,a", true},
        SplitCase{"AfterAByteOrderMark",
                  "\xEF\xBB\xBF" + kHeader + "1,甲,a,90,2\r\n2,乙,b,80,3\r\n3,丙,c,70,1\r\n",
                  "2,乙", true},
        SplitCase{"ALineEndInAQuotedCell",
                  kHeader + "1,甲,a,90,2\n2,\"乙\n3,丙,c,70,1\",b,80,3\n4,丁,d,60,2\n", "乙",
                  false},
        SplitCase{"ALineEndInAQuotedCellThenARecord",
                  kHeader + "1,\"甲\n\",a,90,2\n2,乙,b,80,3\n3,丙,c,70,1\n", "甲", false},
        SplitCase{"CrlfAndBlankLines", kHeader + "1,甲,a,90,2\r\n\r\n\r\n2,乙,b,80,3\r\n",
                  "\r\n\r\n", true},
        SplitCase{"FootersAndAJoinedTerm",
                  "学号,学年,学期,成绩,学分\n1,2021-2022,1,90,2\n1,2021-2022,2,,\n2,2022-2023,1,80,"
                  "3\n,,,,\n",
                  "1,2021-2022,2", true}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

struct UnsplitCase {
  const char* name;
  std::string text;
};

void PrintTo(const UnsplitCase& c, std::ostream* os) {
  *os << c.name;
}

class UnsplitTableTest : public testing::TestWithParam<UnsplitCase> {};

// Offsets in the text are offsets in the file only for UTF-8 known as such.
TEST_P(UnsplitTableTest, ReadOnOneThread) {
  QTemporaryDir folder;
  const std::string path = folder.filePath("t.csv").toStdString();
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(GetParam().text.data(), static_cast<qint64>(GetParam().text.size()));
  file.close();
  const auto table = OpenTable(path, {});
  Record record;
  ASSERT_TRUE(table->Next(record));
  EXPECT_EQ(table->Parts(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, UnsplitTableTest,
    testing::Values(UnsplitCase{"Gbk",
                                "\xD1\xA7\xBA\xC5,\xB3\xC9\xBC\xA8,\xD1\xA7\xB7\xD6\n1,90,2\n"},
                    UnsplitCase{"AsciiSoFar", "student,grade,credit\n1,90,2\n"}),
    [](const testing::TestParamInfo<UnsplitCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gpa::cli
