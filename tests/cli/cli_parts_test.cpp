// The pieces of the command line that a whole run shows only in part.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cell_number.h"
#include "report.h"
#include "text_decoder.h"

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

TEST(TextDecoderTest, TextThatIsNotUtf8ThroughoutIsGbk) {
  TextDecoder decoder;
  std::string out;
  EXPECT_TRUE(decoder.Decode("成\xB3", true, out));
  EXPECT_EQ(decoder.Chosen(), TextDecoder::Encoding::Gbk);
  EXPECT_EQ(out, "鎴惓");  // E6 88 90 B3, as GBK reads them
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

}  // namespace
}  // namespace gpa::cli
