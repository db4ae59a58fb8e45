/*
 * Pins the catalogue to exact values: entry texts, subject codes, credits, the credit box choices
 * and the dated preset. The path through it runs from a position in the list to a code with
 * SubjectCodeOfSelection(), and from that code to a credit with CreditTextOfCode(); EntryText()
 * goes by position. Positions count from 1, and from position 12 on the code is one higher, so the
 * two must not be mixed up. The tests share no state and can run in any order. A change to the
 * catalogue's data has to be matched here.
 */
#include "catalogue/catalogue.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "texts/program_texts.h"

namespace gpa {
namespace {

// Counts the bytes that start a character. UTF-8 continuation bytes have 10 as their top two bits,
// so masking with 0xC0 gives 0x80 for them. The bytes E2 80 9D give C0, 80, 80 and count as one
// character. The input is taken to be valid UTF-8.
std::size_t CodePoints(std::string_view utf8) {
  std::size_t count = 0;
  for (unsigned char byte : utf8) {
    if ((byte & 0xC0) != 0x80) ++count;
  }
  return count;
}

// One parameterised case. The string views point at literals, which last for the whole run, so
// cases can be copied freely.
struct EntryCase {
  const char* name;
  int position;
  std::string_view text;
  std::int32_t code;
  std::string_view credit;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EntryCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const EntryCase& c, std::ostream* os) {
  *os << c.name;
}

class CatalogueEntryTest : public testing::TestWithParam<EntryCase> {};

// The credit is looked up with the code the catalogue returns, not with the position: position 12
// gives code 13, and code 13 gives "2".
TEST_P(CatalogueEntryTest, TextCodeAndCredit) {
  const EntryCase& c = GetParam();
  EXPECT_EQ(EntryText(c.position), c.text);
  EXPECT_EQ(SubjectCodeOfSelection(c.position), c.code);
  EXPECT_EQ(CreditTextOfCode(SubjectCodeOfSelection(c.position)), c.credit);
}

// The cases sit where the rules change: either side of the skipped code 12, the blank separators,
// entries without a credit and both ends of the list. The last argument turns each case's name
// into part of the test's name, so names must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Entries, CatalogueEntryTest,
    testing::Values(EntryCase{"first_entry", 1, "马克思主义哲学原理", 1, "3"},
                    EntryCase{"position_11_carries_code_11", 11, "高等数学", 11, "5"},
                    EntryCase{"position_12_skips_code_12", 12, "线性代数", 13, "2"},
                    EntryCase{"blank_entry_18_two_blanks", 18, "  ", 19, ""},
                    EntryCase{"blank_entry_28_four_blanks", 28, "    ", 29, ""},
                    EntryCase{"blank_entry_36_four_blanks", 36, "    ", 37, ""},
                    EntryCase{"entry_40_closing_quotation_mark", 40, "可编程控制器与应用\u201d", 41,
                              "2"},
                    EntryCase{"entry_47_ascii_digit", 47, "线性代数2", 48, "2"},
                    EntryCase{"blank_entry_50_four_blanks", 50, "    ", 51, ""},
                    EntryCase{"entry_51_one_credit", 51, "人文素质类", 52, "1"},
                    EntryCase{"entry_52_no_credit", 52, "社会科学类", 53, ""},
                    EntryCase{"entry_53_no_credit", 53, "自然科学与技术科学类", 54, ""},
                    EntryCase{"entry_54_one_credit", 54, "体育类", 55, "1"},
                    EntryCase{"blank_entry_58_four_blanks", 58, "    ", 59, ""},
                    EntryCase{"entry_59_last_code_with_credit", 59, "编程与调试", 60, "2"},
                    EntryCase{"entry_60_beyond_credit_table", 60, "硬件组装及维护实践", 61, ""},
                    EntryCase{"entry_64_beyond_credit_table", 64, "汇编语言课程设计", 65, ""},
                    EntryCase{"entry_65_three_trailing_blanks", 65, "毕业设计或论文   ", 66, ""}),
    [](const testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

TEST(Catalogue, HasSixtyFiveEntries) {
  EXPECT_EQ(EntryCount(), 65);
}

TEST(Catalogue, CodesFollowPositionWithCodeTwelveSkipped) {
  for (int position = 1; position <= EntryCount(); ++position) {
    // Position 11 gives 11, position 12 gives 13 and the last position, 65, gives 66.
    const std::int32_t expected = position <= 11 ? position : position + 1;
    EXPECT_EQ(SubjectCodeOfSelection(position), expected) << "position " << position;
  }
}

// 0 and 66 are the nearest positions outside the list of 65. All such input gives code 0 or an
// empty text, so callers need no range check of their own.
TEST(Catalogue, NoSelectionOrPositionOutsideListGivesCodeZero) {
  EXPECT_EQ(SubjectCodeOfSelection(std::nullopt), 0);
  EXPECT_EQ(SubjectCodeOfSelection(0), 0);
  EXPECT_EQ(SubjectCodeOfSelection(66), 0);
  EXPECT_EQ(SubjectCodeOfSelection(-1), 0);
  EXPECT_EQ(EntryText(0), "");
  EXPECT_EQ(EntryText(66), "");
}

// EntryText() answers with an empty string outside the list, so an entry may not be empty itself.
// Separators pass because they consist of blanks.
TEST(Catalogue, EveryEntryIsNonEmptyAndNoneIsThePrompt) {
  for (int position = 1; position <= EntryCount(); ++position) {
    EXPECT_FALSE(EntryText(position).empty()) << "position " << position;
    EXPECT_NE(EntryText(position), texts::kSubjectPrompt) << "position " << position;
  }
}

TEST(Catalogue, OddEntriesKeepTheirExactBytes) {
  // Entry 40 ends in the closing quotation mark U+201D with no opening mark.
  const std::string_view entry40 = EntryText(40);
  // Nine Chinese characters and the quotation mark.
  EXPECT_EQ(CodePoints(entry40), 10u);
  // Spelled as bytes to fix the encoding: E2 80 9D is U+201D. The next two lines rule out its
  // opening partner U+201C and the plain ASCII mark.
  EXPECT_TRUE(entry40.ends_with("\xE2\x80\x9D"));
  EXPECT_EQ(entry40.find("\xE2\x80\x9C"), std::string_view::npos);
  EXPECT_EQ(entry40.find('"'), std::string_view::npos);

  EXPECT_EQ(EntryText(47).back(), '2');

  const std::string_view entry65 = EntryText(65);
  // Seven characters and three blanks. The two checks below pin the blanks to exactly three, since
  // a fourth would satisfy the first of them as well.
  EXPECT_EQ(CodePoints(entry65), 10u);
  EXPECT_TRUE(entry65.ends_with("   "));
  EXPECT_FALSE(entry65.ends_with("    "));
}

// A blank entry is one where no character other than a blank is found. The positions are collected
// first and compared as a whole, so an extra separator fails as surely as a lost one.
TEST(Catalogue, BlankEntriesAreExactlyTheFiveSeparators) {
  std::vector<int> blankPositions;
  for (int position = 1; position <= EntryCount(); ++position) {
    if (EntryText(position).find_first_not_of(' ') == std::string_view::npos) {
      blankPositions.push_back(position);
    }
  }
  EXPECT_EQ(blankPositions, (std::vector<int>{18, 28, 36, 50, 58}));
}

// The whole credit table, code by code: every code from -5 to 70, and codes far outside it.
TEST(CreditTable, EveryCodeFromMinusFiveToSeventyAndFarOutside) {
  // Only codes with a credit are listed; a code not found here must give an empty text. Between 1
  // and 60 those are 12, which no entry has, 19, 29, 37, 51 and 59, which belong to the blank
  // entries, and 53 and 54, whose entries carry no credit.
  std::map<std::int32_t, std::string_view> listed;
  for (std::int32_t code : {52, 55}) listed[code] = "1";
  for (std::int32_t code : {2,  3,  5,  6,  8,  13, 15, 30, 34, 35, 39, 40, 41,
                            42, 43, 44, 45, 46, 47, 48, 49, 56, 57, 58, 60}) {
    listed[code] = "2";
  }
  for (std::int32_t code : {1, 4, 9, 10, 16, 18, 21, 22, 23, 28, 31, 32, 33, 36, 38, 50}) {
    listed[code] = "3";
  }
  for (std::int32_t code : {7, 17, 24, 25, 26, 27}) listed[code] = "4";
  for (std::int32_t code : {11, 14, 20}) listed[code] = "5";

  for (std::int32_t code = -5; code <= 70; ++code) {
    const auto it = listed.find(code);
    EXPECT_EQ(CreditTextOfCode(code), it == listed.end() ? "" : it->second) << "code " << code;
  }
  // The ends of the 32-bit range catch a lookup that computes an index from the code and overflows
  // or wraps round into the table.
  for (std::int32_t code : {INT32_MIN, -11, 1000, INT32_MAX}) {
    EXPECT_EQ(CreditTextOfCode(code), "") << "code " << code;
  }
}

TEST(CreditChoices, TwelveInOrderEndingWithEmpty) {
  // begin() and end() come from two separate calls, so CreditChoices() has to hand out the same
  // underlying storage each time; a container returned by value would give iterators that do not
  // belong together.
  const std::vector<std::string_view> choices(CreditChoices().begin(), CreditChoices().end());
  const std::vector<std::string_view> expected{"3", "2", "2.5", "1", "1.5", "3.5",
                                               "4", "5", "6",   "7", "8",   ""};
  EXPECT_EQ(choices, expected);
}

TEST(SubjectPrompt, IsTheSubjectListPrompt) {
  // Compares the characters and not the addresses, as the prompt is a C string.
  EXPECT_STREQ(texts::kSubjectPrompt, "请选择学科");
}

// applies tells whether the preset is expected on that date.
struct PresetDateCase {
  const char* name;
  int year;
  int month;
  int day;
  bool applies;
};

void PrintTo(const PresetDateCase& c, std::ostream* os) {
  *os << c.name;
}

class SemesterPresetDateTest : public testing::TestWithParam<PresetDateCase> {};

// The preset is all or nothing: seven rows inside the period and an empty result outside it.
TEST_P(SemesterPresetDateTest, AppliesOnlyFromJanuaryToMay2003) {
  const PresetDateCase& c = GetParam();
  EXPECT_EQ(SemesterPreset(c.year, c.month, c.day).size(), c.applies ? 7u : 0u);
}

// Both ends of the period are tested together with the days just outside: 31 December 2002 and 1
// June 2003. The January, March and May dates of other years fail if only the month is looked at.
INSTANTIATE_TEST_SUITE_P(
    Dates, SemesterPresetDateTest,
    testing::Values(PresetDateCase{"first_of_january_2003", 2003, 1, 1, true},
                    PresetDateCase{"mid_march_2003", 2003, 3, 15, true},
                    PresetDateCase{"thirty_first_of_may_2003", 2003, 5, 31, true},
                    PresetDateCase{"last_day_of_2002", 2002, 12, 31, false},
                    PresetDateCase{"first_of_june_2003", 2003, 6, 1, false},
                    PresetDateCase{"first_of_october_2003", 2003, 10, 1, false},
                    PresetDateCase{"last_day_of_2003", 2003, 12, 31, false},
                    PresetDateCase{"january_2004", 2004, 1, 1, false},
                    PresetDateCase{"may_2004", 2004, 5, 31, false},
                    PresetDateCase{"march_2002", 2002, 3, 1, false},
                    PresetDateCase{"march_2024", 2024, 3, 1, false}),
    [](const testing::TestParamInfo<PresetDateCase>& info) {
      return std::string(info.param.name);
    });

TEST(SemesterPreset, SevenRowsWithTheirOwnTextsAndCodes) {
  // The last day of the period, so the rows are also those given at its edge.
  const auto preset = SemesterPreset(2003, 5, 31);
  struct Expected {
    int row;
    std::string_view course;
    std::int32_t code;
    std::string_view credit;
  };
  // Rows count from 1 like the sheet's. The course texts are checked against these literals, not
  // against EntryText(), and each credit is looked up from the preset's own code: row 4 has code
  // 13, which gives "2".
  const Expected expected[] = {
      {1, "大学英语", 7, "4"},
      {2, "机械制图", 17, "4"},
      {3, "计算机技能", 3, "2"},
      {4, "线性代数", 13, "2"},
      {5, "马克思主义政治经济学原理", 2, "2"},
      {6, "电路与电子技术", 20, "5"},
      {7, "概率与数理统计", 18, "3"},
  };
  // An ASSERT, because the loop indexes expected by the preset's size; a longer preset would read
  // past the end of the array.
  ASSERT_EQ(preset.size(), std::size(expected));
  for (std::size_t i = 0; i < preset.size(); ++i) {
    // Adds the index to any failure message in the loop, since the comparisons alone do not say
    // which row they belong to.
    SCOPED_TRACE(i);
    EXPECT_EQ(preset[i].row, expected[i].row);
    EXPECT_EQ(preset[i].course, expected[i].course);
    EXPECT_EQ(preset[i].code, expected[i].code);
    EXPECT_EQ(CreditTextOfCode(preset[i].code), expected[i].credit);
  }
}

}  // namespace
}  // namespace gpa
