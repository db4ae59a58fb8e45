#include "sheet_calculation.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace gpa {
namespace {

using Kind = CalcOutcome::Kind;

const std::string kNothingFilled = "您没有填入任何数据，请先填写！";
const std::string kColumnEmpty = "成绩和学分栏是必须的，某一栏您一个数据都没有填写，请填写完整！";
const std::string kHalfFilled = "您在某一行填写了成绩或绩点，但是相应的绩点或成绩没有填写！";
const std::string kIllegalGrade = "您填写的成绩中有非法数据，请点击资料查看！";
const std::string kIllegalCredit = "很抱歉，但是您填写的学分中有非法字符！";
const std::string kOutOfRange = "很抱歉，您输入的成绩超出范围（0～100），请正确填写！";
const std::string kZeroCreditSum = "  平均学分绩点的分母为零，请正确填写！ ";

// Rows given as (row number 1 to 10, grade, credit); the others stay empty.
struct Row {
  int number;
  std::string grade;
  std::string credit;
};

SheetTexts Sheet(std::initializer_list<Row> rows) {
  SheetTexts sheet;
  for (const Row& row : rows) sheet.at(row.number - 1) = {row.grade, row.credit};
  return sheet;
}

struct SheetCase {
  const char* name;
  SheetTexts sheet;
  Kind kind;
  std::string text;  // the average's text or the message
  char32_t separator = U'.';
};

void PrintTo(const SheetCase& c, std::ostream* os) {
  *os << c.name;
}

class CalculateSheetTest : public testing::TestWithParam<SheetCase> {};

TEST_P(CalculateSheetTest, GivesTheOutcome) {
  const SheetCase& c = GetParam();
  const SheetTexts before = c.sheet;
  const CalcOutcome outcome = CalculateSheet(c.sheet, c.separator);
  EXPECT_EQ(outcome.kind, c.kind);
  EXPECT_EQ(outcome.text, c.text);
  EXPECT_EQ(outcome.caption, c.kind == Kind::Notice ? "提示" : "");
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(c.sheet[i].grade, before[i].grade);
    EXPECT_EQ(c.sheet[i].credit, before[i].credit);
  }
}

SheetTexts TenRows(const std::string& grade, const std::string& credit) {
  SheetTexts sheet;
  sheet.fill({grade, credit});
  return sheet;
}

SheetTexts CreditsOnly() {
  SheetTexts sheet;
  for (RowTexts& row : sheet) row.credit = "3";
  return sheet;
}

INSTANTIATE_TEST_SUITE_P(
    FailureOrder, CalculateSheetTest,
    testing::Values(
        SheetCase{"NothingFilled", Sheet({}), Kind::Notice, kNothingFilled},
        SheetCase{"CreditsButNoGrade", CreditsOnly(), Kind::Notice, kColumnEmpty},
        SheetCase{"GradesButNoCredit", Sheet({{1, "90", ""}, {5, "80", ""}}), Kind::Notice,
                  kColumnEmpty},
        SheetCase{"GradeMissing", Sheet({{1, "90", "3"}, {2, "", "3"}}), Kind::Notice, kHalfFilled},
        SheetCase{"CreditMissing", Sheet({{1, "90", "3"}, {2, "80", ""}}), Kind::Notice,
                  kHalfFilled},
        SheetCase{"HalfFilledRowBeatsEarlierIllegalGrade", Sheet({{1, "abc", "3"}, {10, "80", ""}}),
                  Kind::Notice, kHalfFilled},
        SheetCase{"HalfFilledRowBeatsOverflow", Sheet({{1, "1e39", "3"}, {2, "80", ""}}),
                  Kind::Notice, kHalfFilled},
        SheetCase{"BlankGradeIsNotEmpty", Sheet({{1, "90", "3"}, {2, " ", ""}}), Kind::Notice,
                  kHalfFilled},
        SheetCase{"BlankGradeIsIllegal", Sheet({{1, " ", "3"}}), Kind::Notice, kIllegalGrade},
        SheetCase{"SoundRowThenIllegalGrade", Sheet({{1, "90", "3"}, {2, "abc", "3"}}),
                  Kind::Notice, kIllegalGrade},
        SheetCase{"RangeFaultInEarlierRowWins", Sheet({{1, "150", "3"}, {2, "abc", "3"}}),
                  Kind::Notice, kOutOfRange},
        SheetCase{"GradeBeforeCredit", Sheet({{1, "abc", "x"}}), Kind::Notice, kIllegalGrade},
        SheetCase{"CreditBeforeRange", Sheet({{1, "150", "x"}}), Kind::Notice, kIllegalCredit},
        SheetCase{"PassFailCreditIsRead", Sheet({{1, "通过", "x"}}), Kind::Notice, kIllegalCredit},
        SheetCase{"CommaCreditWithPointSeparator", Sheet({{1, "90", "1,5"}}), Kind::Notice,
                  kIllegalCredit},
        SheetCase{"BlankCredit", Sheet({{1, "90", " "}}), Kind::Notice, kIllegalCredit},
        SheetCase{"ScoreBelowZero", Sheet({{1, "-0.5", "3"}}), Kind::Notice, kOutOfRange},
        SheetCase{"ScoreAboveHundred", Sheet({{1, "100.0001", "3"}}), Kind::Notice, kOutOfRange},
        SheetCase{"OnlyPassFailRows", Sheet({{1, "通过", "2"}, {2, "不过", "3"}}),
                  Kind::PlainNotice, kZeroCreditSum},
        SheetCase{"ZeroCredits", Sheet({{1, "90", "0"}, {2, "80", "0"}}), Kind::PlainNotice,
                  kZeroCreditSum},
        SheetCase{"MinusZeroCreditSumsToZero", Sheet({{1, "90", "-0"}}), Kind::PlainNotice,
                  kZeroCreditSum}),
    [](const testing::TestParamInfo<SheetCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Averages, CalculateSheetTest,
    testing::Values(
        SheetCase{"OneRow", Sheet({{1, "90", "3"}}), Kind::Average, "4.000"},
        SheetCase{"OneRowWithPointOfThreePointSeven", Sheet({{1, "86", "1"}}), Kind::Average,
                  "3.700"},
        SheetCase{"ExactHalfRoundsAway", Sheet({{1, "80", "15"}, {2, "95", "1"}}), Kind::Average,
                  "3.063"},
        SheetCase{"ThreeRows", Sheet({{1, "86", "3"}, {2, "75", "2"}, {3, "92", "4"}}),
                  Kind::Average, "3.611"},
        SheetCase{"OnePointSevenPlusTwoPointThree", Sheet({{1, "66", "1"}, {2, "72", "1"}}),
                  Kind::Average, "2.000"},
        SheetCase{"Words", Sheet({{1, "优秀", "2"}, {2, "良", "3"}, {3, "及格", "1"}}),
                  Kind::Average, "3.000"},
        SheetCase{"PassFailRowCountsNowhere", Sheet({{1, "通过", "2"}, {2, "90", "2"}}),
                  Kind::Average, "4.000"},
        SheetCase{"FailWordKeepsItsCredit", Sheet({{1, "不及格", "2"}, {2, "90", "2"}}),
                  Kind::Average, "2.000"},
        SheetCase{"MinusZeroScore", Sheet({{1, "-0", "3"}}), Kind::Average, "0.000"},
        SheetCase{"FractionCredit", Sheet({{1, "90", "2.5"}, {2, "80", "2.5"}}), Kind::Average,
                  "3.500"},
        SheetCase{"ZeroCreditRowAccepted", Sheet({{1, "90", "0"}, {2, "80", "2"}}), Kind::Average,
                  "3.000"},
        SheetCase{"TenFullRows", TenRows("100", "8"), Kind::Average, "4.000"},
        SheetCase{"RowsAnywhere", Sheet({{3, "90", "1"}, {10, "80", "1"}}), Kind::Average, "3.500"},
        SheetCase{"BoundOfBand", Sheet({{1, "63.9", "1"}, {2, "89.9", "1"}}), Kind::Average,
                  "2.350"},
        // Rounding each product to float first would give 3.113.
        SheetCase{"ProductEntersTheSumUnrounded", Sheet({{1, "72", "0.3"}, {2, "83", "1.3"}}),
                  Kind::Average, "3.112"},
        SheetCase{"CommaSeparator", Sheet({{1, "89,9", "1,5"}, {2, "95", "0,5"}}), Kind::Average,
                  "3,775", U','},
        SheetCase{"PointIsIllegalWithCommaSeparator", Sheet({{1, "89.9", "1"}}), Kind::Notice,
                  kIllegalGrade, U','},
        SheetCase{"NonAsciiSeparator", Sheet({{1, "80", "1\u066B5"}, {2, "95", "0\u066B5"}}),
                  Kind::Average, "3\u066B250", U'\u066B'}),
    [](const testing::TestParamInfo<SheetCase>& info) { return std::string(info.param.name); });

// A grade that falls between two bands takes the band below it.
INSTANTIATE_TEST_SUITE_P(
    GapScores, CalculateSheetTest,
    testing::Values(SheetCase{"AfterBand1", Sheet({{1, "63.95", "1"}}), Kind::Average, "1.000"},
                    SheetCase{"AfterBand2", Sheet({{1, "65.99", "1"}}), Kind::Average, "1.500"},
                    SheetCase{"AfterBand9", Sheet({{1, "89.95", "2"}, {2, "90", "2"}}),
                              Kind::Average, "3.850"}),
    [](const testing::TestParamInfo<SheetCase>& info) { return std::string(info.param.name); });

// A credit below zero is refused like an illegal one, in the credit's place.
INSTANTIATE_TEST_SUITE_P(
    NegativeCredits, CalculateSheetTest,
    testing::Values(
        SheetCase{"WouldGiveFivePointFive", Sheet({{1, "90", "3"}, {2, "60", "-1"}}), Kind::Notice,
                  kIllegalCredit},
        SheetCase{"WouldGiveMinusFour", Sheet({{1, "90", "-1"}, {2, "50", "2"}}), Kind::Notice,
                  kIllegalCredit},
        SheetCase{"WouldCancelToZero", Sheet({{1, "90", "2"}, {2, "80", "-2"}}), Kind::Notice,
                  kIllegalCredit},
        SheetCase{"LeastNegativeFloat", Sheet({{1, "90", "-1.4e-45"}}), Kind::Notice,
                  kIllegalCredit},
        SheetCase{"PassFailRow", Sheet({{1, "通过", "-1"}, {2, "90", "2"}}), Kind::Notice,
                  kIllegalCredit},
        SheetCase{"AfterAGradeFault", Sheet({{1, "abc", "-1"}}), Kind::Notice, kIllegalGrade},
        SheetCase{"BeforeTheRange", Sheet({{1, "150", "-1"}}), Kind::Notice, kIllegalCredit},
        SheetCase{"AfterAnEarlierRangeFault", Sheet({{1, "150", "1"}, {2, "90", "-1"}}),
                  Kind::Notice, kOutOfRange},
        SheetCase{"TooLargeStaysOverflow", Sheet({{1, "90", "-1e39"}}), Kind::Overflow, ""},
        SheetCase{"MinusZeroIsZero", Sheet({{1, "90", "-0"}, {2, "80", "2"}}), Kind::Average,
                  "3.000"},
        SheetCase{"TinyNegativeRoundsToZero", Sheet({{1, "90", "-1e-50"}, {2, "80", "2"}}),
                  Kind::Average, "3.000"}),
    [](const testing::TestParamInfo<SheetCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Overflows, CalculateSheetTest,
    testing::Values(
        SheetCase{"Grade", Sheet({{1, "1e39", "3"}}), Kind::Overflow, ""},
        SheetCase{"GradeBeforeIllegalCredit", Sheet({{1, "1e39", "x"}}), Kind::Overflow, ""},
        SheetCase{"Credit", Sheet({{1, "90", "1e39"}}), Kind::Overflow, ""},
        SheetCase{"CreditAfterIllegalGrade", Sheet({{1, "abc", "1e39"}}), Kind::Notice,
                  kIllegalGrade},
        SheetCase{"CreditBeforeRange", Sheet({{1, "150", "1e39"}}), Kind::Overflow, ""},
        SheetCase{"PassFailRowCredit", Sheet({{1, "通过", "1e39"}}), Kind::Overflow, ""},
        SheetCase{"CreditSum", Sheet({{1, "50", "3e38"}, {2, "50", "3e38"}}), Kind::Overflow, ""},
        SheetCase{"WeightedSum", Sheet({{1, "90", "3e38"}}), Kind::Overflow, ""},
        SheetCase{"LargestCreditWithPointOne", Sheet({{1, "60", "3.4028235e38"}}), Kind::Average,
                  "1.000"},
        SheetCase{"IllegalGradeBeforeLaterOverflow", Sheet({{1, "abc", "3"}, {2, "1e39", "3"}}),
                  Kind::Notice, kIllegalGrade}),
    [](const testing::TestParamInfo<SheetCase>& info) { return std::string(info.param.name); });

TEST(CalculateSheetValueTest, AverageCarriesTheFloatValue) {
  EXPECT_EQ(CalculateSheet(Sheet({{1, "86", "1"}}), U'.').average, 3.7f);
  EXPECT_EQ(CalculateSheet(Sheet({{1, "80", "15"}, {2, "95", "1"}}), U'.').average, 3.0625f);
  EXPECT_EQ(CalculateSheet(Sheet({{1, "66", "1"}, {2, "72", "1"}}), U'.').average, 2.0f);
  EXPECT_EQ(CalculateSheet(Sheet({{1, "86", "3"}, {2, "75", "2"}, {3, "92", "4"}}), U'.').average,
            32.5f / 9.0f);
}

TEST(CalculateSheetValueTest, SecondRunGivesTheSameOutcome) {
  const SheetTexts sheet = Sheet({{1, "86", "3"}, {2, "75", "2"}, {3, "92", "4"}});
  const CalcOutcome first = CalculateSheet(sheet, U'.');
  const CalcOutcome second = CalculateSheet(sheet, U'.');
  EXPECT_EQ(first.average, second.average);
  EXPECT_EQ(first.text, second.text);
}

}  // namespace
}  // namespace gpa
