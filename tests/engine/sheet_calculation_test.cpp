/*
 * Tests the weighted average of grade points over rows of grade and credit texts, and above all
 * which fault is reported when several apply. Tables of sheets go through CalculateSheet and,
 * where an average stands, through FormatAverage to compare the printed text. A second group takes
 * any number of rows and also checks the row number that the outcome names. The same rows are then
 * fed one at a time to SheetRun, whose outcome must have the same fault and row as the whole-sheet
 * call. Row numbers count from 1, and 0 means that no row is named.
 */
#include "engine/sheet_calculation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/sheet_run.h"

namespace gpa {
namespace {

using Fault = SheetFault;
// An empty optional, so tables can say in the fault's place that none is expected.
constexpr std::optional<SheetFault> kAverage;  // the average stands

// Rows given as (row number 1 to 10, grade, credit); the others stay empty.
struct Row {
  // Counts from 1 like the rows in an outcome; the helpers subtract 1 for the index.
  int number;
  std::string grade;
  std::string credit;
};

// Spares each case from listing its empty rows. A number given twice would keep the later entry.
SheetTexts Sheet(std::initializer_list<Row> rows) {
  SheetTexts sheet;
  for (const Row& row : rows) sheet.at(row.number - 1) = {row.grade, row.credit};
  return sheet;
}

// The fault decides how a case is read: with a fault the average text is ignored, without one it
// must match.
struct SheetCase {
  const char* name;
  SheetTexts sheet;
  std::optional<SheetFault> fault;
  std::string average = "";  // the average's text when there is no fault
  // Used both for reading the sheet and for writing the average.
  char32_t separator = U'.';
};

void PrintTo(const SheetCase& c, std::ostream* os) {
  *os << c.name;
}

class CalculateSheetTest : public testing::TestWithParam<SheetCase> {};

// Credits below zero must end in a fault, since they could push the average off the scale: the
// grades 90 and 60 with the credits 3 and -1 would give (4 * 3 - 1 * 1) / (3 - 1) = 5.5, above the
// highest point of 4. Minus zero, and a tiny negative number that rounds to it, still count as
// zero.
TEST_P(CalculateSheetTest, GivesTheOutcome) {
  const SheetCase& c = GetParam();
  const CalcOutcome outcome = CalculateSheet(c.sheet, c.separator);
  EXPECT_EQ(outcome.fault, c.fault);
  // After a fault the average has no meaning to the test, so only the fault is compared.
  if (!c.fault) {
    EXPECT_EQ(FormatAverage(outcome.average, c.separator), c.average);
  }
}

SheetTexts TenRows(const std::string& grade, const std::string& credit) {
  SheetTexts sheet;
  sheet.fill({grade, credit});
  return sheet;
}

// All grades stay empty, so each row is half filled and yet the fault must be the one for an empty
// column.
SheetTexts CreditsOnly() {
  SheetTexts sheet;
  for (RowTexts& row : sheet) row.credit = "3";
  return sheet;
}

// The order of checks is what these cases protect. First come the faults of the whole sheet:
// nothing filled, a column empty throughout, then a half-filled row anywhere, even below an
// illegal grade. Next the rows are read from the top, each with its grade, its credit and last its
// score range, so 150 with the credit x is an illegal credit, but 150 in row 1 comes before abc in
// row 2. The credit sum is tested for zero at the end. A blank counts as filled, but it is no
// legal grade or credit.
INSTANTIATE_TEST_SUITE_P(
    FailureOrder, CalculateSheetTest,
    testing::Values(
        SheetCase{"NothingFilled", Sheet({}), Fault::NothingFilled},
        SheetCase{"CreditsButNoGrade", CreditsOnly(), Fault::ColumnEmpty},
        SheetCase{"GradesButNoCredit", Sheet({{1, "90", ""}, {5, "80", ""}}), Fault::ColumnEmpty},
        SheetCase{"GradeMissing", Sheet({{1, "90", "3"}, {2, "", "3"}}), Fault::HalfFilledRow},
        SheetCase{"CreditMissing", Sheet({{1, "90", "3"}, {2, "80", ""}}), Fault::HalfFilledRow},
        SheetCase{"HalfFilledRowBeatsEarlierIllegalGrade", Sheet({{1, "abc", "3"}, {10, "80", ""}}),
                  Fault::HalfFilledRow},
        SheetCase{"HalfFilledRowBeatsOverflow", Sheet({{1, "1e39", "3"}, {2, "80", ""}}),
                  Fault::HalfFilledRow},
        SheetCase{"BlankGradeIsNotEmpty", Sheet({{1, "90", "3"}, {2, " ", ""}}),
                  Fault::HalfFilledRow},
        SheetCase{"BlankGradeIsIllegal", Sheet({{1, " ", "3"}}), Fault::IllegalGrade},
        SheetCase{"SoundRowThenIllegalGrade", Sheet({{1, "90", "3"}, {2, "abc", "3"}}),
                  Fault::IllegalGrade},
        SheetCase{"RangeFaultInEarlierRowWins", Sheet({{1, "150", "3"}, {2, "abc", "3"}}),
                  Fault::ScoreOutOfRange},
        SheetCase{"GradeBeforeCredit", Sheet({{1, "abc", "x"}}), Fault::IllegalGrade},
        SheetCase{"CreditBeforeRange", Sheet({{1, "150", "x"}}), Fault::IllegalCredit},
        SheetCase{"PassFailCreditIsRead", Sheet({{1, "通过", "x"}}), Fault::IllegalCredit},
        SheetCase{"CommaCreditWithPointSeparator", Sheet({{1, "90", "1,5"}}), Fault::IllegalCredit},
        SheetCase{"BlankCredit", Sheet({{1, "90", " "}}), Fault::IllegalCredit},
        SheetCase{"ScoreBelowZero", Sheet({{1, "-0.5", "3"}}), Fault::ScoreOutOfRange},
        SheetCase{"ScoreAboveHundred", Sheet({{1, "100.0001", "3"}}), Fault::ScoreOutOfRange},
        SheetCase{"OnlyPassFailRows", Sheet({{1, "通过", "2"}, {2, "不过", "3"}}),
                  Fault::ZeroCreditSum},
        SheetCase{"ZeroCredits", Sheet({{1, "90", "0"}, {2, "80", "0"}}), Fault::ZeroCreditSum},
        SheetCase{"MinusZeroCreditSumsToZero", Sheet({{1, "90", "-0"}}), Fault::ZeroCreditSum}),
    [](const testing::TestParamInfo<SheetCase>& info) { return std::string(info.param.name); });

// Each average is the sum of point times credit over the sum of credits. ThreeRows has 3.7 * 3 +
// 2.7 * 2 + 4 * 4 = 32.5 over 9, so 3.611. A pass or fail word is left out of both sums: 通过 beside
// a 90 leaves 4.000. 不及格 has the point 0 but keeps its credit: (0 * 2 + 4 * 2) / 4 = 2.000. In
// ProductEntersTheSumUnrounded, 2.3 * 0.3 + 3.3 * 1.3 = 4.98 over 1.6 is 3.1125 in decimals, so
// the smallest rounding decides the last digit.
INSTANTIATE_TEST_SUITE_P(
    Averages, CalculateSheetTest,
    testing::Values(
        SheetCase{"OneRow", Sheet({{1, "90", "3"}}), kAverage, "4.000"},
        SheetCase{"OneRowWithPointOfThreePointSeven", Sheet({{1, "86", "1"}}), kAverage, "3.700"},
        SheetCase{"ExactHalfRoundsAway", Sheet({{1, "80", "15"}, {2, "95", "1"}}), kAverage,
                  "3.063"},
        SheetCase{"ThreeRows", Sheet({{1, "86", "3"}, {2, "75", "2"}, {3, "92", "4"}}), kAverage,
                  "3.611"},
        SheetCase{"OnePointSevenPlusTwoPointThree", Sheet({{1, "66", "1"}, {2, "72", "1"}}),
                  kAverage, "2.000"},
        SheetCase{"Words", Sheet({{1, "优秀", "2"}, {2, "良", "3"}, {3, "及格", "1"}}), kAverage,
                  "3.000"},
        SheetCase{"PassFailRowCountsNowhere", Sheet({{1, "通过", "2"}, {2, "90", "2"}}), kAverage,
                  "4.000"},
        SheetCase{"FailWordKeepsItsCredit", Sheet({{1, "不及格", "2"}, {2, "90", "2"}}), kAverage,
                  "2.000"},
        SheetCase{"MinusZeroScore", Sheet({{1, "-0", "3"}}), kAverage, "0.000"},
        SheetCase{"FractionCredit", Sheet({{1, "90", "2.5"}, {2, "80", "2.5"}}), kAverage, "3.500"},
        SheetCase{"ZeroCreditRowAccepted", Sheet({{1, "90", "0"}, {2, "80", "2"}}), kAverage,
                  "3.000"},
        SheetCase{"TenFullRows", TenRows("100", "8"), kAverage, "4.000"},
        SheetCase{"RowsAnywhere", Sheet({{3, "90", "1"}, {10, "80", "1"}}), kAverage, "3.500"},
        SheetCase{"BoundOfBand", Sheet({{1, "63.9", "1"}, {2, "89.9", "1"}}), kAverage, "2.350"},
        // Rounding each product to float first would give 3.113.
        SheetCase{"ProductEntersTheSumUnrounded", Sheet({{1, "72", "0.3"}, {2, "83", "1.3"}}),
                  kAverage, "3.112"},
        SheetCase{"CommaSeparator", Sheet({{1, "89,9", "1,5"}, {2, "95", "0,5"}}), kAverage,
                  "3,775", U','},
        SheetCase{"PointIsIllegalWithCommaSeparator", Sheet({{1, "89.9", "1"}}),
                  Fault::IllegalGrade, "", U','},
        SheetCase{"NonAsciiSeparator", Sheet({{1, "80", "1\u066B5"}, {2, "95", "0\u066B5"}}),
                  kAverage, "3\u066B250", U'\u066B'}),
    [](const testing::TestParamInfo<SheetCase>& info) { return std::string(info.param.name); });

// A grade that falls between two bands takes the band below it.
INSTANTIATE_TEST_SUITE_P(
    GapScores, CalculateSheetTest,
    testing::Values(SheetCase{"AfterBand1", Sheet({{1, "63.95", "1"}}), kAverage, "1.000"},
                    SheetCase{"AfterBand2", Sheet({{1, "65.99", "1"}}), kAverage, "1.500"},
                    SheetCase{"AfterBand9", Sheet({{1, "89.95", "2"}, {2, "90", "2"}}), kAverage,
                              "3.850"}),
    [](const testing::TestParamInfo<SheetCase>& info) { return std::string(info.param.name); });

// A credit below zero is refused like an illegal one, in the credit's place.
INSTANTIATE_TEST_SUITE_P(
    NegativeCredits, CalculateSheetTest,
    testing::Values(
        SheetCase{"WouldGiveFivePointFive", Sheet({{1, "90", "3"}, {2, "60", "-1"}}),
                  Fault::IllegalCredit},
        SheetCase{"WouldGiveMinusFour", Sheet({{1, "90", "-1"}, {2, "50", "2"}}),
                  Fault::IllegalCredit},
        SheetCase{"WouldCancelToZero", Sheet({{1, "90", "2"}, {2, "80", "-2"}}),
                  Fault::IllegalCredit},
        SheetCase{"LeastNegativeFloat", Sheet({{1, "90", "-1.4e-45"}}), Fault::IllegalCredit},
        SheetCase{"PassFailRow", Sheet({{1, "通过", "-1"}, {2, "90", "2"}}), Fault::IllegalCredit},
        SheetCase{"AfterAGradeFault", Sheet({{1, "abc", "-1"}}), Fault::IllegalGrade},
        SheetCase{"BeforeTheRange", Sheet({{1, "150", "-1"}}), Fault::IllegalCredit},
        SheetCase{"AfterAnEarlierRangeFault", Sheet({{1, "150", "1"}, {2, "90", "-1"}}),
                  Fault::ScoreOutOfRange},
        SheetCase{"TooLargeStaysOverflow", Sheet({{1, "90", "-1e39"}}), Fault::Overflow},
        SheetCase{"MinusZeroIsZero", Sheet({{1, "90", "-0"}, {2, "80", "2"}}), kAverage, "3.000"},
        SheetCase{"TinyNegativeRoundsToZero", Sheet({{1, "90", "-1e-50"}, {2, "80", "2"}}),
                  kAverage, "3.000"}),
    [](const testing::TestParamInfo<SheetCase>& info) { return std::string(info.param.name); });

// A single text too large for float is reported in its place in the reading order, even with a
// pass or fail word. The sums can overflow on their own. Two credits of 3e38 at the score 50 add
// up to 6e38, although the weighted sum is 0; one credit of 3e38 at 90 fits, but weighted it is
// 1.2e39. The largest float with the point 1.0 still fits both sums and gives 1.000.
INSTANTIATE_TEST_SUITE_P(
    Overflows, CalculateSheetTest,
    testing::Values(
        SheetCase{"Grade", Sheet({{1, "1e39", "3"}}), Fault::Overflow},
        SheetCase{"GradeBeforeIllegalCredit", Sheet({{1, "1e39", "x"}}), Fault::Overflow},
        SheetCase{"Credit", Sheet({{1, "90", "1e39"}}), Fault::Overflow},
        SheetCase{"CreditAfterIllegalGrade", Sheet({{1, "abc", "1e39"}}), Fault::IllegalGrade},
        SheetCase{"CreditBeforeRange", Sheet({{1, "150", "1e39"}}), Fault::Overflow},
        SheetCase{"PassFailRowCredit", Sheet({{1, "通过", "1e39"}}), Fault::Overflow},
        SheetCase{"CreditSum", Sheet({{1, "50", "3e38"}, {2, "50", "3e38"}}), Fault::Overflow},
        SheetCase{"WeightedSum", Sheet({{1, "90", "3e38"}}), Fault::Overflow},
        SheetCase{"LargestCreditWithPointOne", Sheet({{1, "60", "3.4028235e38"}}), kAverage,
                  "1.000"},
        SheetCase{"IllegalGradeBeforeLaterOverflow", Sheet({{1, "abc", "3"}, {2, "1e39", "3"}}),
                  Fault::IllegalGrade}),
    [](const testing::TestParamInfo<SheetCase>& info) { return std::string(info.param.name); });

// Compares the floats themselves, because three printed decimals would hide a small deviation in
// the sums or the division.
TEST(CalculateSheetValueTest, AverageCarriesTheFloatValue) {
  EXPECT_EQ(CalculateSheet(Sheet({{1, "86", "1"}}), U'.').average, 3.7f);
  EXPECT_EQ(CalculateSheet(Sheet({{1, "80", "15"}, {2, "95", "1"}}), U'.').average, 3.0625f);
  // 1.7f and 2.3f are both inexact, yet their sum over 2 must be exactly 2.
  EXPECT_EQ(CalculateSheet(Sheet({{1, "66", "1"}, {2, "72", "1"}}), U'.').average, 2.0f);
  EXPECT_EQ(CalculateSheet(Sheet({{1, "86", "3"}, {2, "75", "2"}, {3, "92", "4"}}), U'.').average,
            32.5f / 9.0f);
}

// Any number of rows, given in full; the row the outcome names (0: none).
struct RowsCase {
  const char* name;
  std::vector<RowTexts> rows;
  std::optional<SheetFault> fault;
  // Stays 0 for faults that belong to a column or a sum, as well as for an average.
  int row;
  std::string average = "";
};

void PrintTo(const RowsCase& c, std::ostream* os) {
  *os << c.name;
}

// Rows not listed in filled get rest, which is empty by default. A thousand rows of 良 with credit
// 2, the last replaced by 优秀, give (999 * 6 + 8) / 2000 = 3.001.
std::vector<RowTexts> Rows(std::size_t count, std::initializer_list<Row> filled,
                           RowTexts rest = {}) {
  std::vector<RowTexts> rows(count, rest);
  // at() throws for a number outside the rows; 0 turns into a huge index through the cast and
  // throws as well.
  for (const Row& row : filled)
    rows.at(static_cast<std::size_t>(row.number - 1)) = {row.grade, row.credit};
  return rows;
}

class CalculateRowsTest : public testing::TestWithParam<RowsCase> {};

// Passes a vector where the other tests pass a sheet of fixed size, so both ways into
// CalculateSheet are covered.
TEST_P(CalculateRowsTest, NamesTheRowThatStoppedTheRun) {
  const RowsCase& c = GetParam();
  const CalcOutcome outcome = CalculateSheet(c.rows, U'.');
  EXPECT_EQ(outcome.fault, c.fault);
  // Checked without a fault too, where the row must be 0.
  EXPECT_EQ(outcome.row, c.row);
  if (!c.fault) {
    EXPECT_EQ(FormatAverage(outcome.average, U'.'), c.average);
  }
}

// Row by row, the run marks the row it will name at the moment it meets it.
TEST_P(CalculateRowsTest, StreamedRunAgreesAndMarksTheNamedRow) {
  const RowsCase& c = GetParam();
  // One run serves one sheet: it gathers the rows in order, and its outcome is asked for after the
  // last one.
  SheetRun run(U'.');
  std::vector<int> marked;
  for (const RowTexts& row : c.rows) {
    // Rows() already includes the row just added, so it is that row's number counted from 1. Add
    // must be called for empty rows too, or later numbers would be too low.
    if (run.Add(row.grade, row.credit)) marked.push_back(static_cast<int>(run.Rows()));
  }
  const CalcOutcome outcome = run.Outcome();
  EXPECT_EQ(outcome.fault, c.fault);
  EXPECT_EQ(outcome.row, c.row);
  // A run cannot look ahead. With abc in row 1 and a half-filled row 4, it has to mark row 1,
  // which would be named if nothing else came, and then row 4, which takes precedence. A
  // half-filled row 6 must not add a third mark.
  EXPECT_LE(marked.size(), 2u);
  // A mark is only a candidate: a lone credit in row 3 may be marked, yet the fault is an empty
  // column and names no row. That is why marks are not checked when the row is 0.
  if (c.row != 0) {
    EXPECT_NE(std::ranges::find(marked, c.row), marked.end());
  }
}

// A row is named when its own texts stopped the run. Of several half-filled rows it is the first,
// here 4 and not 6. Overflow comes in both forms: 1e39 as a grade or credit names its row, while
// sums that grow too large name none, even if only one row is filled.
INSTANTIATE_TEST_SUITE_P(
    TenRows, CalculateRowsTest,
    testing::Values(
        RowsCase{"NothingFilledNamesNoRow", Rows(10, {}), Fault::NothingFilled, 0},
        RowsCase{"ColumnEmptyNamesNoRow", Rows(10, {{3, "", "2"}}), Fault::ColumnEmpty, 0},
        RowsCase{"FirstHalfFilledRow", Rows(10, {{1, "abc", "3"}, {4, "90", ""}, {6, "", "2"}}),
                 Fault::HalfFilledRow, 4},
        RowsCase{"IllegalGrade", Rows(10, {{1, "90", "3"}, {2, "abc", "3"}}), Fault::IllegalGrade,
                 2},
        RowsCase{"IllegalCredit", Rows(10, {{1, "90", "3"}, {3, "80", "x"}}), Fault::IllegalCredit,
                 3},
        RowsCase{"ScoreOutOfRange", Rows(10, {{5, "150", "3"}, {6, "abc", "3"}}),
                 Fault::ScoreOutOfRange, 5},
        RowsCase{"GradeOverflowNamesItsRow", Rows(10, {{1, "90", "3"}, {2, "1e39", "3"}}),
                 Fault::Overflow, 2},
        RowsCase{"CreditOverflowNamesItsRow", Rows(10, {{7, "90", "1e39"}}), Fault::Overflow, 7},
        RowsCase{"CreditSumOverflowNamesNoRow", Rows(10, {{1, "50", "3e38"}, {2, "50", "3e38"}}),
                 Fault::Overflow, 0},
        RowsCase{"WeightedSumOverflowNamesNoRow", Rows(10, {{1, "90", "3e38"}}), Fault::Overflow,
                 0},
        RowsCase{"ZeroCreditSumNamesNoRow", Rows(10, {{1, "90", "0"}}), Fault::ZeroCreditSum, 0},
        RowsCase{"AverageNamesNoRow", Rows(10, {{1, "86", "3"}}), kAverage, 0, "3.700"}),
    [](const testing::TestParamInfo<RowsCase>& info) { return std::string(info.param.name); });

// Beyond the window's ten rows the same rules hold in the same order.
INSTANTIATE_TEST_SUITE_P(
    AnyNumberOfRows, CalculateRowsTest,
    testing::Values(
        RowsCase{"NoRowsIsNothingFilled", {}, Fault::NothingFilled, 0},
        RowsCase{"OneRow", Rows(1, {{1, "90", "3"}}), kAverage, 0, "4.000"},
        RowsCase{"OneEmptyRow", Rows(1, {}), Fault::NothingFilled, 0},
        RowsCase{"SixtyRows", Rows(60, {}, {"86", "2"}), kAverage, 0, "3.700"},
        RowsCase{"ThousandRowsWithWords", Rows(1000, {{1000, "优秀", "2"}}, {"良", "2"}), kAverage,
                 0, "3.001"},
        RowsCase{"GradesButNoCreditOverEleven", Rows(11, {{11, "90", ""}}), Fault::ColumnEmpty, 0},
        RowsCase{"HalfFilledEleventhRowBeatsFirstIllegalGrade",
                 Rows(11, {{1, "abc", "3"}, {11, "", "3"}}, {"90", "1"}), Fault::HalfFilledRow, 11},
        RowsCase{"IllegalGradeInRowTwelve", Rows(12, {{12, "abc", "1"}}, {"90", "1"}),
                 Fault::IllegalGrade, 12},
        RowsCase{"CreditSumOverflowLate", Rows(20, {{19, "50", "3e38"}, {20, "50", "3e38"}}),
                 Fault::Overflow, 0},
        RowsCase{"OnlyPassFailRows", Rows(30, {}, {"通过", "2"}), Fault::ZeroCreditSum, 0}),
    [](const testing::TestParamInfo<RowsCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gpa
