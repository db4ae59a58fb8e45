// The pieces of the command line that a whole run shows only in part.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/group_calculation.h"
#include "cli/groups.h"
#include "cli/report.h"
#include "cli/tables/cell_number.h"
#include "cli/tables/text_decoder.h"
#include "cli/tables/utf8.h"

namespace gpa::cli {
namespace {

struct NumberCase {
  double value;
  char32_t separator;
  const char* text;
};

// Numbers read as a spreadsheet's General format shows them.
TEST(CellNumberTest, GeneralFormat) {
  const NumberCase cases[] = {
      {86, U'.', "86"},
      {92.5, U'.', "92.5"},
      {0.5, U'.', "0.5"},
      {2021000000, U'.', "2021000000"},
      {202100000012345, U'.', "202100000012345"},
      {0.1 + 0.2, U'.', "0.3"},
      {0.3 * 82 + 0.7 * 86, U'.', "84.8"},
      {89.95, U'.', "89.95"},
      {1e21, U'.', "1e+21"},
      {1e-10, U'.', "1e-10"},
      {-0.0, U'.', "0"},
      {2.5, U',', "2,5"},
      {2.5, U'\u066B', "2\u066B5"},
  };
  for (const NumberCase& c : cases) {
    EXPECT_EQ(GeneralNumberText(c.value, c.separator), c.text) << c.text;
  }
  EXPECT_EQ(GeneralNumberText(std::string_view("85.0"), U'.'), "85");
  EXPECT_EQ(GeneralNumberText(std::string_view("2.021E9"), U'.'), "2021000000");
  EXPECT_EQ(GeneralNumberText(std::string_view("84.699999999999989"), U'.'), "84.7");
  EXPECT_EQ(GeneralNumberText(std::string_view("12a"), U','), "12a");
  // Stored texts at the edges of those passed on as they stand.
  const std::pair<std::string_view, std::string_view> stored[] = {
      {"0", "0"},
      {"007", "7"},
      {"2.50", "2.5"},
      {"2.", "2"},
      {"0.000000001", "0.000000001"},
      {"0.0000000001", "1e-10"},
      {"123456789012345", "123456789012345"},
      {"1234567890123456", "1234567890123460"},
      {"1234567.12345678", "1234567.12345678"},
      {"1234567.123456789", "1234567.12345679"},
      {"-3", "-3"},
  };
  for (const auto& [text, shown] : stored) {
    EXPECT_EQ(GeneralNumberText(text, U','), WithSeparator(std::string(shown), U',')) << text;
  }
  EXPECT_EQ(WithSeparator("1.5E-3", U','), "1,5E-3");
}

// A character split between two chunks reads the same as a whole one.
TEST(TextDecoderTest, CharactersSplitAcrossChunks) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"\xEF\xBB\xBF成绩,学分\n", "成绩,学分\n"},                // UTF-8 with its mark
      {"a\xB3\xC9\xBC\xA8,\xD1\xA7\xB7\xD6\n", "a成绩,学分\n"},  // GBK
      {"\xB3\xC9\x80x", "成€x"},                                 // code page 936's euro sign
  };
  for (const auto& [raw, decoded] : cases) {
    for (std::size_t cut = 0; cut <= raw.size(); ++cut) {
      TextDecoder decoder;
      std::string out;
      ASSERT_TRUE(decoder.Decode(raw.substr(0, cut), false, out)) << decoder.Error();
      ASSERT_TRUE(decoder.Decode(raw.substr(cut), true, out)) << decoder.Error();
      EXPECT_EQ(out, decoded) << "cut at " << cut;
    }
  }
}

// Once the first line has chosen the encoding, the rest read in pieces of
// any size decodes as it does whole: a character finished from the next
// piece, and the piece after that starting mid-character.
TEST(TextDecoderTest, PiecesOfAnySize) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"UTF-8", "\xEF\xBB\xBF学号,成绩\n2023,优秀\né,\xF0\x9D\x84\x9E,ü成绩学分\n"},
      {"GBK", "\xD1\xA7\xBA\xC5,\xB3\xC9\xBC\xA8\n1,\xD3\xC5\xD0\xE3\xB3\xC9\xBC\xA8\n"},
      {"a character cut short at the end", "成绩,学分\n成\xE7\xBB"},
      {"GBK after UTF-8", "成绩,学分\n成绩成绩\xB3\xC9"},
  };
  for (const auto& [name, raw] : cases) {
    const std::size_t firstLine = raw.find('\n') + 1;
    TextDecoder whole;  // the first line, then the rest at once
    std::string expected;
    const bool wholeOk =
        whole.Decode(std::string_view(raw).substr(0, firstLine), false, expected) &&
        whole.Decode(std::string_view(raw).substr(firstLine), true, expected);
    for (std::size_t piece = 1; piece <= 12; ++piece) {
      TextDecoder decoder;
      std::string out;
      bool ok = decoder.Decode(std::string_view(raw).substr(0, firstLine), false, out);
      for (std::size_t at = firstLine; ok && at < raw.size(); at += piece) {
        const bool last = at + piece >= raw.size();
        ok = decoder.Decode(std::string_view(raw).substr(at, piece), last, out);
      }
      EXPECT_EQ(ok, wholeOk) << name << ", pieces of " << piece;
      EXPECT_EQ(out, expected) << name << ", pieces of " << piece;
      EXPECT_EQ(decoder.Error(), whole.Error()) << name << ", pieces of " << piece;
    }
  }
}

// The encoding is chosen from the bytes at hand at the first byte beyond
// ASCII; a later chunk that breaks it is an error.
TEST(TextDecoderTest, BytesThatBreakTheChosenEncoding) {
  struct Case {
    const char* name;
    std::string first;
    std::string second;
    std::string before;  // what is decoded up to the fault
  };
  const Case cases[] = {
      {"GBK after UTF-8", "成绩\n", "\xB3\xC9\n", "成绩\n"},
      {"unfinished GBK character", "\xB3\xC9\n", "\xB3", "成\n"},
      {"NUL in UTF-8", "ab", std::string("\0c", 2), "ab"},
      {"NUL in GBK", "\xB3\xC9", std::string("\0", 1), "成"},
      {"truncated at the end", "ab\xE6", "\x88", "ab"},
  };
  for (const Case& c : cases) {
    TextDecoder decoder;
    std::string out;
    EXPECT_TRUE(decoder.Decode(c.first, false, out)) << c.name;
    EXPECT_FALSE(decoder.Decode(c.second, true, out)) << c.name;
    EXPECT_EQ(out, c.before) << c.name;
  }
}

// ASCII is passed over many bytes at a time: a NUL byte or one that is no
// UTF-8 stops the text exactly where it stands, at any place in a long run.
TEST(TextDecoderTest, AFaultyByteStopsTheTextWhereverItFalls) {
  const std::string ascii = "2023000000,student,course,92.5,2\n2023000001,x,y,60,1\n";
  for (const char faulty : {'\0', '\xFF'}) {
    for (std::size_t at = 0; at < ascii.size(); ++at) {
      std::string text = ascii;
      text[at] = faulty;
      TextDecoder decoder;
      std::string out;
      EXPECT_TRUE(decoder.Decode("\xEF\xBB\xBF成绩,", false, out));  // UTF-8 chosen
      EXPECT_FALSE(decoder.Decode(text, true, out)) << at;
      EXPECT_EQ(out, "成绩," + ascii.substr(0, at)) << at;
    }
  }
}

// Chinese text is passed over sixteen bytes at a time as well: with a byte
// changed at any place, into one that breaks the text or one that keeps it
// valid, it reads as it reads byte by byte, where no sixteen are at hand.
TEST(TextDecoderTest, ChineseTextReadsAsItDoesByteByByte) {
  const std::string text = "2023000000,学生0,课程0,优秀,2\n2023000001,学生1,中等,60,1\n号码,\n";
  const std::string changes[] = {
      std::string(1, '\0'),
      "\xFF",
      "a",
      "\x80",
      "\xE0",
      "\xED",
      "\xE5",
      "\xC3",
      "\xF0",
      "\xA0",
      "\x9F",
      "\xBF",
      "\xEF",
  };
  const auto read = [](const std::string& raw, std::size_t piece, std::string& out,
                       std::string& error) {
    TextDecoder decoder;
    bool ok = decoder.Decode("\xEF\xBB\xBF成绩,", false, out);  // UTF-8 chosen
    for (std::size_t at = 0; ok && at < raw.size(); at += piece) {
      ok = decoder.Decode(std::string_view(raw).substr(at, piece), at + piece >= raw.size(), out);
    }
    error = decoder.Error();
    return ok;
  };
  for (const std::string& change : changes) {
    for (std::size_t at = 0; at < text.size(); ++at) {
      std::string raw = text;
      raw.replace(at, 1, change);
      std::string whole;
      std::string byByte;
      std::string wholeError;
      std::string byByteError;
      const bool wholeOk = read(raw, raw.size(), whole, wholeError);
      EXPECT_EQ(wholeOk, read(raw, 1, byByte, byByteError)) << at << " " << change;
      EXPECT_EQ(whole, byByte) << at << " " << change;
      EXPECT_EQ(wholeError, byByteError) << at << " " << change;
    }
  }
}

TEST(TextDecoderTest, TextThatIsNotUtf8ThroughoutIsGbk) {
  TextDecoder decoder;
  std::string out;
  EXPECT_TRUE(decoder.Decode("成\xB3", true, out));
  EXPECT_EQ(decoder.Chosen(), TextDecoder::Encoding::Gbk);
  EXPECT_EQ(out, "鎴惓");  // E6 88 90 B3, as GBK reads them
}

// Each character of a text, as the text report measures its columns: a byte that starts no valid
// character stands for itself, so a broken text still moves on one byte at a time.
TEST(Utf8Test, CharactersOneByOne) {
  const struct {
    std::string text;
    std::vector<char32_t> characters;
  } cases[] = {
      {"a1", {U'a', U'1'}},       {"\xC3\xA9", {U'\u00E9'}},
      {"学号", {U'学', U'号'}},   {"\xF0\x9F\x98\x80x", {U'\U0001F600', U'x'}},
      {"\xFF\xC3", {0xFF, 0xC3}}, {"\xE5\xAD", {0xE5, 0xAD}},
      {"\xC0\x80", {0xC0, 0x80}},
  };
  for (const auto& c : cases) {
    std::vector<char32_t> got;
    for (std::size_t i = 0; i < c.text.size();) got.push_back(NextUtf8Character(c.text, i));
    EXPECT_EQ(got, c.characters) << c.text;
  }
}

TEST(ReportTest, EqualAverageTextsShareARankAndFaultsComeLast) {
  auto result = [](const char* key, std::optional<SheetFault> fault, float average) {
    GroupResult r;
    r.key = key;
    r.figures.outcome = {fault, average, 0};
    r.figures.courses = 1;
    return r;
  };
  // 3.6114 and 3.6106 both show 3.611.
  const std::vector<GroupResult> results = {
      result("a", std::nullopt, 3.0f),    result("b", SheetFault::IllegalGrade, 0),
      result("c", std::nullopt, 3.6114f), result("d", std::nullopt, 3.6106f),
      result("e", std::nullopt, 4.0f),
  };
  const std::vector<ReportLine> lines = MakeReport(results, {"f.csv"}, U'.', Ranking{true, true});
  std::vector<std::string> order;
  std::vector<std::optional<std::int64_t>> ranks;
  for (const ReportLine& line : lines) {
    order.push_back(line.group);
    ranks.push_back(line.rank);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"e", "c", "d", "a", "b"}));
  EXPECT_EQ(ranks, (std::vector<std::optional<std::int64_t>>{1, 2, 2, 4, std::nullopt}));
}

RowVerdict CountedRow(float credit) {
  return {RowStatus::Counted, {}, credit, 1.0f};
}

// Up to ten rows the credit sum is the window's, a float stored after each
// row; from the eleventh row on it is exact, the first ten rows included,
// whether or not a row past the tenth adds to it. 2^24 + 1 rounds back to
// 2^24 in float, so the two sums part at once.
TEST(GroupCalculationTest, ExactSumsFromTheEleventhRow) {
  constexpr float kLarge = 16777216.0f;  // 2^24
  struct Case {
    const char* name;
    int ones;         // rows of credit 1 after one of 2^24
    bool emptyAfter;  // and then an empty row
    float credits;
  };
  const Case cases[] = {
      {"ten rows: the window's float sum", 9, false, kLarge},
      {"eleven counted rows: exact", 10, false, static_cast<float>(16777216.0L + 10)},
      {"ten counted and an empty row: exact", 9, true, static_cast<float>(16777216.0L + 9)},
      {"thirty rows: exact", 29, false, static_cast<float>(16777216.0L + 29)},
  };
  for (const Case& c : cases) {
    GroupCalculation calculation;
    calculation.Add(CountedRow(kLarge));
    for (int i = 0; i < c.ones; ++i) calculation.Add(CountedRow(1.0f));
    if (c.emptyAfter) {
      RowVerdict empty;
      empty.emptyGrade = true;
      empty.emptyCredit = true;
      calculation.Add(empty);
    }
    EXPECT_EQ(calculation.Credits(), c.credits) << c.name;
    const CalcOutcome outcome = calculation.Outcome();
    EXPECT_FALSE(outcome.fault) << c.name;
    EXPECT_EQ(outcome.average, 1.0f) << c.name;
  }
}

// Groups come out in the order of their first rows, taken one at a time or
// all at once.
TEST(GroupsTest, TakenInTheOrderOfFirstRows) {
  const CourseRules rules;
  const std::vector<std::string> keyOrder = {"b", "a", "b", "c", "a", "b"};
  auto fill = [&](Groups& groups) {
    CourseRow row{"90", "2", {}, {}, {}};
    for (std::size_t i = 0; i < keyOrder.size(); ++i) {
      const std::vector<std::string_view> keys = {keyOrder[i]};
      ASSERT_TRUE(groups.Add(groups.Find(keys, 0), row, "", {0, {}, std::int64_t(i) + 2}));
    }
  };
  Groups byOne(rules, false);
  fill(byOne);
  std::vector<std::pair<std::string, std::int64_t>> taken;
  GroupResult result;
  while (byOne.TakeNext(result)) taken.emplace_back(result.key, result.figures.courses);
  EXPECT_EQ(taken,
            (std::vector<std::pair<std::string, std::int64_t>>{{"b", 3}, {"a", 2}, {"c", 1}}));

  Groups all(rules, false);
  fill(all);
  std::vector<std::pair<std::string, std::int64_t>> together;
  for (const GroupResult& r : all.TakeResults()) together.emplace_back(r.key, r.figures.courses);
  EXPECT_EQ(together, taken);
}

// A report written line by line is the report written whole.
TEST(ReportTest, LineByLineWritesWhatTheWholeReportWrites) {
  auto result = [](const char* key, std::optional<SheetFault> fault, float average) {
    GroupResult r;
    r.key = key;
    r.keys = {key};
    r.name = "张三";
    r.figures.outcome = {fault, average, fault ? 3 : 0};
    r.figures.courses = 4;
    r.figures.credits = 7.5f;
    r.figures.counted = 4;
    if (fault) r.figures.faultPlace = RowPlace{0, {}, 5};
    r.figures.faultGrade = "A,\"";
    return r;
  };
  for (const Format format : {Format::Csv, Format::Json}) {
    ReportLayout layout;
    layout.format = format;
    layout.keyHeadings = {"学号"};
    ASSERT_TRUE(WrittenLineByLine(layout));
    const std::vector<GroupResult> results = {
        result("1,\"x\"", std::nullopt, 3.25f),
        result("2", SheetFault::IllegalGrade, 0),
        result("3\n", SheetFault::HalfFilledRow, 0),
    };
    std::ostringstream whole;
    WriteReport(MakeReport(results, {"f.csv"}, U'.', {}), layout, whole);
    std::ostringstream byLine;
    WriteReportHeading(layout, byLine);
    for (GroupResult r : results) WriteReportLine(MakeLine(r, {"f.csv"}, U'.'), layout, byLine);
    EXPECT_EQ(byLine.str(), whole.str());
  }
  ReportLayout ranked;
  ranked.format = Format::Csv;
  ranked.ranked = true;
  EXPECT_FALSE(WrittenLineByLine(ranked));
}

}  // namespace
}  // namespace gpa::cli
