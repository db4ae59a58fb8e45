/*
 * Pins down the grade scale's words, score bands and printed reference table against one another.
 * Words and scores each go through GradePointOf, which takes a text and a score, and the expected
 * points are written out by hand or read from GradeBands. Score texts first pass through
 * ParseNumberText, so the cases cover rounding to float as well as the choice of band. The
 * reference table is read back cell by cell and compared with the same bands and words, so a
 * change to a bound or a point has to be made in both places.
 */
#include "engine/grade_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/grade_reference_table.h"
#include "engine/number_text.h"

namespace gpa {
namespace {

TEST(GradeWordsTest, PositionsAndPassFailWords) {
  // The order is the contract: MatchGradeWord returns a position counted from 1, so 优秀 is 1 and
  // 通过, at index 11, is 12. The pass/fail words are the last four, 12 to 15.
  const char* const words[] = {"优秀", "良好", "中等", "及格", "不及格", "优", "良",  "中",
                               "及",   "不及", "不",   "通过", "不通过", "过", "不过"};
  for (int position = 1; position <= 15; ++position) {
    const std::string word = words[position - 1];
    EXPECT_EQ(MatchGradeWord(word), position) << word;
    EXPECT_EQ(IsPassFailWord(word), position >= 12) << word;
  }
}

// No trimming and no partial match: one blank before, after or inside a word is enough to lose it,
// and the empty text is no word either.
TEST(GradeWordsTest, OnlyTheWholeTextMatches) {
  for (const char* text : {"优秀 ", " 优秀", "优 秀", "优秀优秀", "", " ", "A", "85", "通过 "}) {
    EXPECT_EQ(MatchGradeWord(text), std::nullopt) << '"' << text << '"';
    EXPECT_FALSE(IsPassFailWord(text)) << '"' << text << '"';
  }
}

// A text can therefore never be both a word and a number, so trying one reading before the other
// cannot change the result.
TEST(GradeWordsTest, WordsAreNoNumberTexts) {
  for (const GradeWord& word : GradeWords()) {
    EXPECT_EQ(ParseNumberText(word.text, U'.').kind, NumberKind::NotANumber) << word.text;
  }
}

struct WordPointCase {
  const char* word;
  float point;
};

// A case prints as its word and point, also in the test's name that ctest lists.
void PrintTo(const WordPointCase& c, std::ostream* os) {
  *os << c.word << " " << c.point;
}

class WordGradePointTest : public testing::TestWithParam<WordPointCase> {};

TEST_P(WordGradePointTest, WordWithScoreZeroTakesItsPoint) {
  // A score of 0 alone would give 0 points, so 4.0 for 优秀 shows that the word overrides the score.
  EXPECT_EQ(GradePointOf(GetParam().word, 0.0f), GetParam().point);
}

// These are the words at positions 1 to 11; the pass/fail words are not among them.
INSTANTIATE_TEST_SUITE_P(FiveLevelWords, WordGradePointTest,
                         testing::Values(WordPointCase{"优秀", 4.0f}, WordPointCase{"良好", 3.0f},
                                         WordPointCase{"中等", 2.0f}, WordPointCase{"及格", 1.0f},
                                         WordPointCase{"不及格", 0.0f}, WordPointCase{"优", 4.0f},
                                         WordPointCase{"良", 3.0f}, WordPointCase{"中", 2.0f},
                                         WordPointCase{"及", 1.0f}, WordPointCase{"不及", 0.0f},
                                         WordPointCase{"不", 0.0f}));

struct ScoreCase {
  const char* name;
  const char* text;            // read as a number text, as the sheet does
  std::optional<float> point;  // none: out of range
};

void PrintTo(const ScoreCase& c, std::ostream* os) {
  *os << c.name << " \"" << c.text << '"';
}

class ScoreGradePointTest : public testing::TestWithParam<ScoreCase> {};

TEST_P(ScoreGradePointTest, ScoreTakesItsBand) {
  const ScoreCase& c = GetParam();
  const ParsedNumber score = ParseNumberText(c.text, U'.');
  // Stops here when the text is no number, since the value would then mean nothing to the checks
  // below.
  ASSERT_EQ(score.kind, NumberKind::Number);
  EXPECT_EQ(GradePointOf(c.text, score.value), c.point);
  // An expected point of none also stands for out of range, so both functions must draw the limits
  // at the same place.
  EXPECT_EQ(InScoreRange(score.value), c.point.has_value());
}

// Floats just below 64 lie about 0.0000038 apart, so 59.999999 is read as exactly 60 and earns
// 1.0, while 63.999998 stays below 64 and keeps 1.0 instead of 1.5. At the lower limit, -0 equals
// 0 and is in range, but the smallest negative float is not.
INSTANTIATE_TEST_SUITE_P(
    Bands, ScoreGradePointTest,
    testing::Values(
        ScoreCase{"Zero", "0", 0.0f}, ScoreCase{"MinusZero", "-0", 0.0f},
        ScoreCase{"MinusSeparatorAlone", "-.", 0.0f}, ScoreCase{"JustBelowSixty", "59.9", 0.0f},
        ScoreCase{"RoundsUpToSixty", "59.999999", 1.0f}, ScoreCase{"Sixty", "60", 1.0f},
        ScoreCase{"TopOfBand1", "63.9", 1.0f}, ScoreCase{"RoundsOntoTopOfBand1", "63.900001", 1.0f},
        ScoreCase{"Sixtyfour", "64", 1.5f}, ScoreCase{"TopOfBand2", "65.9", 1.5f},
        ScoreCase{"TopOfBand3", "67.9", 1.7f}, ScoreCase{"TopOfBand4", "71.9", 2.0f},
        ScoreCase{"TopOfBand5", "74.9", 2.3f}, ScoreCase{"TopOfBand6", "77.9", 2.7f},
        ScoreCase{"TopOfBand7", "81.9", 3.0f}, ScoreCase{"TopOfBand8", "84.9", 3.3f},
        ScoreCase{"TopOfBand9", "89.9", 3.7f}, ScoreCase{"Ninety", "90", 4.0f},
        ScoreCase{"Hundred", "100", 4.0f}, ScoreCase{"RoundsDownToHundred", "100.000001", 4.0f},
        // Scores between two bands take the band below.
        ScoreCase{"GapAfterBand1", "63.95", 1.0f}, ScoreCase{"GapAfterBand2", "65.99", 1.5f},
        ScoreCase{"GapAfterBand3", "67.95", 1.7f}, ScoreCase{"GapAfterBand4", "71.95", 2.0f},
        ScoreCase{"GapAfterBand5", "74.95", 2.3f}, ScoreCase{"GapAfterBand6", "77.95", 2.7f},
        ScoreCase{"GapAfterBand7", "81.95", 3.0f}, ScoreCase{"GapAfterBand8", "84.95", 3.3f},
        ScoreCase{"GapAfterBand9", "89.95", 3.7f},
        ScoreCase{"GapJustAboveBound", "63.900002", 1.0f},
        ScoreCase{"GapJustBelowBand", "63.999998", 1.0f},
        ScoreCase{"AboveHundred", "100.0001", std::nullopt},
        ScoreCase{"HundredAndOne", "101", std::nullopt},
        ScoreCase{"HundredPointOne", "100.1", std::nullopt},
        ScoreCase{"BelowZero", "-0.5", std::nullopt},
        ScoreCase{"LeastNegative", "-1.4e-45", std::nullopt},
        ScoreCase{"TenToThe38", "1e38", std::nullopt}),
    [](const testing::TestParamInfo<ScoreCase>& info) { return std::string(info.param.name); });

TEST(GradePointTest, EveryScoreFromZeroToHundredHasThePointOfTheHighestBandBelowIt) {
  // Every float score from 50 up, so that each bound and each gap is crossed.
  const auto bands = GradeBands();
  // Kept across the loop: scores only rise, so the band only moves forward and is never searched
  // for again.
  std::size_t band = 0;
  // The step aims at 101, not 100, because nextafter(100, 100) returns 100 and the loop would
  // never end.
  for (float score = 50.0f; score <= 100.0f; score = std::nextafter(score, 101.0f)) {
    while (band + 1 < bands.size() && bands[band + 1].lowest <= score) ++band;
    // The empty text matches no word, which leaves the score to decide. The assertion stops at the
    // first mismatch rather than reporting millions of scores.
    ASSERT_EQ(GradePointOf("", score), bands[band].gradePoint) << score;
  }
}

TEST(GradePointTest, NaNHasNoPointAndIsOutOfRange) {
  // Comparisons with NaN are false, so a range check that only rejects scores below 0 or above 100
  // would let it through.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(GradePointOf("", nan), std::nullopt);
  EXPECT_FALSE(InScoreRange(nan));
}

TEST(GradeBandsTest, BoundsAreTheFloatsNearestTheDecimals) {
  // Each top that ends in .9 lies 0.00000153 above its decimal.
  for (const GradeBand& band : GradeBands().subspan(1, 9)) {
    EXPECT_NEAR(band.highest - std::floor(band.highest), 0.9, 2e-6);
    EXPECT_GT(static_cast<double>(band.highest), std::floor(band.highest) + 0.9);
  }
  EXPECT_EQ(GradeBands().front().lowest, 0.0f);
  // 60 itself belongs to the next band, so the lowest band's upper bound is exclusive.
  EXPECT_FALSE(GradeBands().front().highestIncluded);
  EXPECT_EQ(GradeBands().back().highest, 100.0f);
}

// The reference table, read back as numbers, says what the scale computes.
class GradeReferenceTableTest : public testing::Test {
 protected:
  // Finds a cell by its top left position only. A position covered by a cell that starts elsewhere
  // gives "(joined)", which keeps it distinct from a cell whose text is empty.
  static std::string_view Cell(int row, int column) {
    for (const ReferenceCell& cell : GradeReferenceTable()) {
      if (cell.firstRow == row && cell.firstColumn == column) return cell.text;
    }
    return "(joined)";
  }
  static float Number(std::string_view text) {
    const ParsedNumber parsed = ParseNumberText(text, U'.');
    // Not an ASSERT, which cannot be used in a function that returns a value; a bad text is
    // reported and the run goes on.
    EXPECT_EQ(parsed.kind, NumberKind::Number) << text;
    return parsed.value;
  }
};

TEST_F(GradeReferenceTableTest, CoversEveryPositionOnceInReadingOrder) {
  constexpr int kRows = kReferenceHeadingRows + kReferenceBodyRows;
  int covered[kRows][kReferenceColumns] = {};
  // Below any order, so that a first cell at row 0, column 0 with order 0 still counts as rising.
  int previous = -1;
  for (const ReferenceCell& cell : GradeReferenceTable()) {
    const int order = cell.firstRow * kReferenceColumns + cell.firstColumn;
    EXPECT_GT(order, previous) << cell.text;
    previous = order;
    // These four checks must come before the loops, which use the cell's last row and column as
    // indexes into covered.
    ASSERT_LE(cell.firstRow, cell.lastRow);
    ASSERT_LE(cell.firstColumn, cell.lastColumn);
    ASSERT_LT(cell.lastRow, kRows);
    ASSERT_LT(cell.lastColumn, kReferenceColumns);
    for (int r = cell.firstRow; r <= cell.lastRow; ++r) {
      for (int c = cell.firstColumn; c <= cell.lastColumn; ++c) ++covered[r][c];
    }
  }
  // A count of 0 is a hole in the table, 2 or more an overlap of joined cells.
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kReferenceColumns; ++c) EXPECT_EQ(covered[r][c], 1) << r << ',' << c;
  }
}

TEST_F(GradeReferenceTableTest, Heading) {
  EXPECT_EQ(Cell(0, 0), "成 绩");
  EXPECT_EQ(Cell(0, 2), "绩点");
  EXPECT_EQ(Cell(1, 0), "百分制");
  EXPECT_EQ(Cell(1, 1), "五级制、两级制");
}

TEST_F(GradeReferenceTableTest, RangesAndPointsAgreeWithTheBands) {
  const auto bands = GradeBands();
  // Body rows 1 to 10 hold bands 10 down to 1, written "highest~lowest".
  for (int body = 1; body <= 10; ++body) {
    // Body row 1 is table row 2, below two heading rows, and holds bands[10]; body row 10 is table
    // row 11 and holds bands[1].
    const GradeBand& band = bands[11 - body];
    const std::string_view range = Cell(body + 1, 0);
    const std::size_t tilde = range.find('~');
    // Without a tilde, tilde + 1 would wrap to 0 and the whole text would be taken as the lower
    // bound.
    ASSERT_NE(tilde, std::string_view::npos) << range;
    EXPECT_EQ(Number(range.substr(0, tilde)), band.highest) << range;
    EXPECT_EQ(Number(range.substr(tilde + 1)), band.lowest) << range;
    EXPECT_EQ(Number(Cell(body + 1, 2)), band.gradePoint) << range;
  }
  EXPECT_EQ(Cell(12, 0), "<60");
  EXPECT_EQ(bands[0].highest, 60.0f);
  EXPECT_EQ(Number(Cell(12, 2)), bands[0].gradePoint);
}

TEST_F(GradeReferenceTableTest, WordsStandBesideTheirPoints) {
  for (int row = 2; row <= 12; ++row) {
    const std::string_view word = Cell(row, 1);
    // A word joined down several rows is checked only at its first row, against the point that
    // stands there.
    if (word.empty() || word == "(joined)") continue;
    EXPECT_EQ(GradePointOf(word, 0.0f), Number(Cell(row, 2))) << word;
  }
  EXPECT_TRUE(IsPassFailWord(Cell(13, 1)));
  EXPECT_TRUE(IsPassFailWord(Cell(14, 1)));
  // The point column holds a note here instead of a number, which is why the loop above ends at
  // row 12.
  EXPECT_EQ(Cell(13, 2), "计学分不\n算绩点");
}

}  // namespace
}  // namespace gpa
